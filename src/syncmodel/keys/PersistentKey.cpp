#include "syncmodel/keys/PersistentKey.h"

#include "syncmodel/items/DataUtils.h"
#include "syncmodel/items/SyncModelDescriptorAttribute.h"

#include "Id.pb.h"

#include <stdexcept>

namespace Quarn {

PersistentKey PersistentKey::Decode(std::string_view text) {
    constexpr char k_Separator = ';';
    const auto separator = text.find(k_Separator);
    if (separator == std::string_view::npos)
        throw std::invalid_argument("'" + std::string(text) + "' is not an encoded key");

    const auto rest = text.substr(separator + 1);
    return {std::string(text.substr(0, separator)), std::string(rest.substr(0, rest.find(k_Separator)))};
}

PersistentKey PersistentKey::FromData(const Morvane::AssetKeyData& data) {
    DataUtils::Require(data.has_id(), "AssetKeyData.id");
    return {SyncModelDescriptorAttribute::FromAssetType(data.assettype()).SyncModelType, data.id().value()};
}

Morvane::AssetKeyData PersistentKey::ToData() const {
    Morvane::AssetKeyData data;
    data.set_assettype(SyncModelDescriptorAttribute::FromPersistentKey(*this).AssetTypeEnum());
    data.mutable_id()->set_value(Name);
    return data;
}

std::string PersistentKey::ToString() const {
    return "<[" + TypeName + "][" + Name + "]>";
}

} // namespace Quarn
