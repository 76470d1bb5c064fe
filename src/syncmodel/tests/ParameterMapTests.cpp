/*
 * Checks that the map iterates by name whatever the order of insertion, and that lookups match
 * whole names.
 */
#include "syncmodel/items/ParameterMap.h"

#include <gmock/gmock.h>

namespace Quarn {
namespace {

TEST(ParameterMap, KeepsNamesSortedAndTheFirstOfEqualNames) {
    ParameterMap parameters{{"Mark", {"7", "Identity", true}}, {"Level", {"2", "Constraints", true}}};
    // A second "Mark" is refused and changes nothing, so the value stays "7".
    EXPECT_FALSE(parameters.emplace("Mark", {"8", "Identity", false}).second);
    EXPECT_TRUE(parameters.emplace("Area", {"12 m²", "Dimensions", true}).second);
    // Indexing with an unknown name inserts an empty parameter, unlike `find` and `at` below.
    parameters["Comments"].Value = "none";

    std::vector<std::string> names;
    for (const auto& [name, parameter] : parameters)
        names.push_back(name);
    EXPECT_THAT(names, testing::ElementsAre("Area", "Comments", "Level", "Mark"));
    EXPECT_EQ(parameters.at("Mark").Value, "7");
    EXPECT_EQ(parameters.find("Comments")->second.Value, "none");
    EXPECT_TRUE(parameters.contains("Level"));
    EXPECT_FALSE(parameters.contains("Lev"));
    EXPECT_EQ(parameters.find("Zone"), parameters.end());
    EXPECT_THROW((void)parameters.at("Zone"), std::out_of_range);
}

} // namespace
} // namespace Quarn
