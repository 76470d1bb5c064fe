/*
 * Supplies one fixed colour table, shared by every caller, that turns a participant's index into a
 * colour. The table is built at compile time and handed out as a view, so a call copies and
 * allocates nothing.
 */
#include "app/state/interfaces/IMatchmakerManager.h"

namespace Quarn {

// The table has 49 entries, so valid indices run from 0 to 48, and the span does no range check of
// its own. Index 0 gives (200, 0, 0); a selection's `colorId` is one higher, so there the same
// colour is 1 and 0 stays free for the default outline.
std::span<const Color> IMatchmakerManager::Palette() {
    // Other viewers colour the same indices, so the order must not change.
    static constexpr Color k_Palette[] = {
        Color::FromBytes(200, 0, 0),    Color::FromBytes(77, 112, 238), Color::FromBytes(0, 163, 200),
        Color::FromBytes(170, 77, 154), Color::FromBytes(182, 152, 0),  Color::FromBytes(147, 77, 238),
        Color::FromBytes(16, 158, 89),  Color::FromBytes(190, 87, 0),   Color::FromBytes(117, 92, 238),
        Color::FromBytes(9, 160, 137),  Color::FromBytes(187, 33, 66),  Color::FromBytes(78, 158, 114),
        Color::FromBytes(160, 77, 190), Color::FromBytes(51, 132, 174), Color::FromBytes(195, 43, 0),
        Color::FromBytes(97, 102, 238), Color::FromBytes(5, 162, 168),  Color::FromBytes(179, 55, 110),
        Color::FromBytes(130, 155, 57), Color::FromBytes(153, 77, 214), Color::FromBytes(33, 145, 132),
        Color::FromBytes(185, 130, 0),  Color::FromBytes(137, 82, 238), Color::FromBytes(14, 159, 105),
        Color::FromBytes(196, 11, 22),  Color::FromBytes(26, 162, 171), Color::FromBytes(167, 77, 166),
        Color::FromBytes(68, 119, 217), Color::FromBytes(197, 22, 0),   Color::FromBytes(87, 107, 238),
        Color::FromBytes(2, 163, 184),  Color::FromBytes(174, 66, 132), Color::FromBytes(156, 153, 29),
        Color::FromBytes(150, 77, 226), Color::FromBytes(25, 151, 111), Color::FromBytes(187, 108, 0),
        Color::FromBytes(127, 87, 238), Color::FromBytes(11, 159, 121), Color::FromBytes(191, 22, 44),
        Color::FromBytes(52, 160, 143), Color::FromBytes(163, 77, 178), Color::FromBytes(60, 125, 196),
        Color::FromBytes(192, 65, 0),   Color::FromBytes(107, 97, 238), Color::FromBytes(7, 161, 153),
        Color::FromBytes(183, 44, 88),  Color::FromBytes(104, 157, 86), Color::FromBytes(157, 77, 202),
        Color::FromBytes(42, 138, 153),
    };
    // The span only points at the array, which must stay `static`: a local array would be gone
    // once the call returns.
    return k_Palette;
}

} // namespace Quarn
