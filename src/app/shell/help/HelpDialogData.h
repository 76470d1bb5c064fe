#pragma once

#include "app/state/records/DialogTypes.h"

#include <string>
#include <vector>

namespace Quarn {

/// Explains a dialog, a button that opens none, or both.
struct HelpDialogEntry {
    DialogType dialogTypeId = DialogType::None;
    HelpModeEntryID helpModeEntryId = HelpModeEntryID::None;
    std::string title;
    std::string content;
};

struct HelpDialogData {
    std::vector<HelpDialogEntry> entries;

    /// Reads assets/help/help.json.
    static HelpDialogData Shipped();
};

} // namespace Quarn
