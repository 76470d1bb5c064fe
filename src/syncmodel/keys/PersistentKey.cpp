/*
 * Builds item keys from old manifest text and from protobuf messages, and writes them back as
 * messages. A type name given as text ends in the KeyTypeName constructor, which looks it up in a
 * table made on first use and shares the stored string on a match. Two keys of one known kind
 * therefore hold the same pointer, which settles the comparison of their type names without
 * reading characters.
 */
#include "syncmodel/keys/PersistentKey.h"

#include "syncmodel/items/DataUtils.h"
#include "syncmodel/items/SyncModelDescriptorAttribute.h"

#include "Id.pb.h"

#include <array>
#include <stdexcept>

namespace Quarn {
namespace {

/// The kinds' names and the empty one, never destroyed, so that keys in static storage may outlive them.
const std::array<std::shared_ptr<const std::string>, 7>& KnownNames() {
    static const auto* names = [] {
        auto* list = new std::array<std::shared_ptr<const std::string>, 7>;
        // The bound and the cast rely on SyncModelKind running from 0 to 5 without gaps. A new
        // kind needs a longer array, and the empty name has to move on from slot 6.
        for (size_t index = 0; index < 6; ++index) {
            const auto* name = new std::string(GetTypeName(static_cast<SyncModelKind>(index)));
            // Without a count: copying a key then touches no shared counter.
            (*list)[index] = std::shared_ptr<const std::string>(std::shared_ptr<void>{}, name);
        }
        (*list)[6] = std::shared_ptr<const std::string>(std::shared_ptr<void>{}, new std::string);
        return list;
    }();
    return *names;
}

} // namespace

KeyTypeName::KeyTypeName(std::string_view name) {
    for (const auto& known : KnownNames()) {
        if (*known == name) {
            m_Name = known;
            return;
        }
    }
    m_Name = std::make_shared<const std::string>(name);
}

PersistentKey PersistentKey::Decode(std::string_view text) {
    constexpr char k_Separator = ';';
    const auto separator = text.find(k_Separator);
    if (separator == std::string_view::npos)
        throw std::invalid_argument("'" + std::string(text) + "' is not an encoded key");

    const auto rest = text.substr(separator + 1);
    // "SyncMesh;12;x" gives the type SyncMesh and the name 12. Without a second semicolon find
    // returns npos, and substr then takes the whole rest.
    return {std::string(text.substr(0, separator)), std::string(rest.substr(0, rest.find(k_Separator)))};
}

PersistentKey PersistentKey::FromData(const Morvane::AssetKeyData& data) {
    // An unset submessage reads as a default one in protobuf, so without this check a missing id
    // would pass as an empty name.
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
    return "<[" + TypeName.str() + "][" + Name + "]>";
}

} // namespace Quarn
