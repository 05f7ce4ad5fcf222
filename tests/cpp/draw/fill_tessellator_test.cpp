// Fills tessellated one group of contours at a time: the groups, their coverage together, and
// the stop between groups.
#include "draw/fill_tessellator.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "draw/flat_path.hpp"
#include "mesh_geometry.hpp"

namespace korvel {
namespace {

using namespace korvel::test;
using Groups = std::vector<std::vector<std::uint32_t>>;

std::vector<Point> square(float x, float y, float side) { return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}; }

FlatPath path_of(const Contours& contours) {
    FlatPath path;
    for (const auto& contour : contours) {
        path.contours.push_back({path.points.size(), contour.size() + 1, true});
        path.points.insert(path.points.end(), contour.begin(), contour.end());
        path.points.push_back(contour.front());
    }
    return path;
}

Groups sorted(Groups groups) {
    std::ranges::sort(groups);
    return groups;
}

TEST(ContourGroups, GroupsAreApartFromEachOther) {
    struct Case {
        const char* name;
        Contours contours;
        Groups groups;
    };
    const Case cases[] = {
        {"apart in x", {square(0, 0, 1), square(2, 0, 1)}, {{0}, {1}}},
        {"apart in y", {square(0, 2, 1), square(0, 0, 1)}, {{0}, {1}}},
        {"a hole stays with its outline", {square(0, 0, 3), square(1, 1, 1)}, {{0, 1}}},
        {"overlapping", {square(0, 0, 2), square(1, 1, 2)}, {{0, 1}}},
        {"touching edges are not a gap", {square(0, 0, 1), square(1, 0, 1)}, {{0, 1}}},
        // Apart only once the middle row is cut off along y: then the rows split along x.
        {"cut in x, then y, then x",
         {square(0, 0, 1), square(2, 0, 1), {{0, 2}, {3, 2}, {3, 3}, {0, 3}}, square(0, 4, 1), square(2, 4, 1),
          square(1.5f, 4.2f, 0.2f)},
         {{0}, {1}, {2}, {3}, {4}, {5}}},
        // A frame around a square, and a bar beside: the frame's two pieces overlap in x and y.
        {"a frame keeps what it surrounds",
         {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, square(1, 1, 2), square(1.5f, 1.5f, 1), square(5, 0, 1)},
         {{0, 1, 2}, {3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sorted(separate_contour_groups(path_of(c.contours))), sorted(c.groups)) << c.name;
    }
}

// Grouped or not, the fill covers each point clear of the outlines once when an odd number of
// contours hold it, else never.
TEST(ContourGroups, TheGroupsFillWhatTheWholePathFills) {
    Contours contours;
    for (int i = 0; i < 12; ++i) {
        const float x = -2.2f + 0.37f * static_cast<float>(i % 6), y = -2.0f + 0.9f * static_cast<float>(i / 6);
        contours.push_back(square(x, y, i % 3 == 0 ? 0.5f : 0.3f));  // some neighbours overlap
    }
    contours.push_back(square(-1, 0.5f, 1.5f));  // with a star inside, crossing itself
    contours.push_back({{-0.25f, 1.9f}, {0.2f, 0.6f}, {-0.9f, 1.45f}, {0.4f, 1.45f}, {-0.7f, 0.6f}});
    const FlatPath path = path_of(contours);
    ASSERT_GT(separate_contour_groups(path).size(), 3u);
    const Mesh mesh = tessellate_fill(path, kRed);
    ASSERT_TRUE(well_formed(mesh));
    expect_even_odd_fill(mesh, contours);
}

TEST(ContourGroups, AStopBetweenGroupsLeavesNoMesh) {
    Contours contours;
    for (int i = 0; i < 100; ++i) contours.push_back(square(static_cast<float>(i) * 2, 0, 1));
    const FlatPath path = path_of(contours);
    int asked = 0;
    InterruptPoller poller([&] { return ++asked == 3; }, std::chrono::milliseconds(0));
    EXPECT_TRUE(empty(tessellate_fill(path, kRed, &poller)));
    EXPECT_EQ(asked, 3);
    InterruptPoller never({});
    EXPECT_NEAR(mesh_area(tessellate_fill(path, kRed, &never)), 100.0, 1e-4);
}

}  // namespace
}  // namespace korvel
