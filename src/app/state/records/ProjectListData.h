/*
 * Holds the landing screen's filter and sort choices as plain values with memberwise equality. By
 * default every server type passes and sorting is by date, ascending.
 */
#pragma once

#include "app/state/records/Flags.h"

#include <string>

namespace Quarn {

// Each server type is one bit, so they combine with `|`: Local and Cloud give 5. `All` is 1 + 2 +
// 4 and must grow with any new type.
enum class ProjectServerType { None = 0, Local = 1, Network = 2, Cloud = 4, All = 7 };
template <>
inline constexpr bool k_IsFlagSet<ProjectServerType> = true;

/// Which projects the landing screen lists.
struct ProjectListFilterData {
    ProjectServerType projectServerType = ProjectServerType::All;
    std::string searchString;

    bool operator==(const ProjectListFilterData&) const = default;
};

enum class ProjectSortField { SortByDate, SortByName, SortByServer, SortByOrganization, SortByCollaborators };
enum class ProjectSortMethod { Ascending, Descending };

struct ProjectListSortData {
    ProjectSortField sortField = ProjectSortField::SortByDate;
    ProjectSortMethod method = ProjectSortMethod::Ascending;

    bool operator==(const ProjectListSortData&) const = default;
};

} // namespace Quarn
