/*
 * Converts a texture between message and struct. The image stays encoded: its bytes are copied and
 * never looked at.
 */
#include "syncmodel/items/SyncTexture.h"

#include "Texture.pb.h"

namespace Quarn {

SyncTexture SyncTexture::FromData(const Morvane::TextureData& data) {
    SyncTexture texture(SyncId::FromData(data.id()), data.name());
    texture.ConvertToNormalMap = data.converttonormalmap();
    texture.Source.assign(data.source().begin(), data.source().end());
    return texture;
}

Morvane::TextureData SyncTexture::ToData() const {
    Morvane::TextureData data;
    *data.mutable_id() = Id.ToData();
    data.set_name(Name);
    data.set_converttonormalmap(ConvertToNormalMap);
    // Protobuf keeps bytes in a `std::string`. Building it from a range sets its length
    // explicitly, so zero bytes inside the image do not cut it short.
    data.set_source(std::string(Source.begin(), Source.end()));
    return data;
}

} // namespace Quarn
