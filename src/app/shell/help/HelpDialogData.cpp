/*
 * Turns the JSON help asset into one flat list of entries, dialogs first and buttons after them.
 * Each key is looked up in a table of names whose positions are the enum's values, so the tables
 * have to keep the order of the enums. A key that matches no name is skipped without a message,
 * whereas malformed JSON or a missing section makes the JSON library throw.
 */
#include "app/shell/help/HelpDialogData.h"

#include "platform/Files.h"

#include <nlohmann/json.hpp>

#include <array>

namespace Quarn {
namespace {

// The index is the enum value: "Account" at index 1 becomes the DialogType with value 1.
constexpr std::array k_DialogNames{"None",
                                   "Account",
                                   "Projects",
                                   "Filters",
                                   "MeasureTool",
                                   "ClippingTool",
                                   "OrbitSelect",
                                   "CameraOptions",
                                   "SceneOptions",
                                   "Sequence",
                                   "SelectTool",
                                   "SunStudy",
                                   "BimInfo",
                                   "LandingScreen",
                                   "NavigationMode",
                                   "StatsInfo",
                                   "ARCardSelection",
                                   "GizmoMode",
                                   "InfoSelect",
                                   "DebugOptions",
                                   "CollaborationMenu",
                                   "CollaborationUserList",
                                   "CollaborationUserInfo",
                                   "LoginScreen",
                                   "LinkSharing",
                                   "AnnotationTool"};
constexpr std::array k_EntryNames{
    "None",   "Sync", "HomeReset", "OrbitSelect", "LookAround",  "SunStudyDial", "Back",        "Scale",
    "Target", "Ok",   "Cancel",    "ARSelect",    "MeasureTool", "Microphone",   "LinkSharing", "AnnotationsTool"};
// With 26 names, AnnotationTool has to be 25. This catches a name added on one side only, but not
// two names in swapped order.
static_assert(k_DialogNames.size() == static_cast<std::size_t>(DialogType::AnnotationTool) + 1);
static_assert(k_EntryNames.size() == static_cast<std::size_t>(HelpModeEntryID::AnnotationsTool) + 1);

// The caller has to pair the enum with its own table, since names occur in both: "MeasureTool" is
// 4 among the dialogs and 12 among the entries. Empty for an unknown name.
template <class Enum, std::size_t Count>
std::optional<Enum> Named(const std::array<const char*, Count>& names, const std::string& name) {
    for (std::size_t index = 0; index < Count; ++index) {
        if (name == names[index])
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

} // namespace

HelpDialogData HelpDialogData::Shipped() {
    const nlohmann::json json = nlohmann::json::parse(ReadAsset("help/help.json"));
    HelpDialogData data;
    for (const auto& [name, text] : json.at("dialogs").items()) {
        // The value is an array of title and content. helpModeEntryId stays None, which the
        // controller's lookup by dialog requires.
        if (const auto dialog = Named<DialogType>(k_DialogNames, name))
            data.entries.push_back({.dialogTypeId = *dialog, .title = text.at(0), .content = text.at(1)});
    }
    for (const auto& [name, text] : json.at("entries").items()) {
        if (const auto entry = Named<HelpModeEntryID>(k_EntryNames, name))
            data.entries.push_back({.helpModeEntryId = *entry, .title = text.at(0), .content = text.at(1)});
    }
    return data;
}

} // namespace Quarn
