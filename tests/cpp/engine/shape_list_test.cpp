/*
 * Checks ShapeList. ShapeList::sharing builds a list from an earlier list and a new record vector,
 * reusing the earlier list's records wherever the new ones match. records_shared_with counts how
 * many records two lists hold in common. Each case checks that the new list reads back exactly the
 * vector it was built from, shares at least a given number of records, and leaves the earlier list
 * as it was.
 */
#include "engine/shape_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/animation_fixtures.hpp"

namespace korvel {
namespace {

using testing::circle;
using Records = std::vector<ShapeRecord>;

// Circles with ids first through last, both included.
Records circles(std::uint64_t first, std::uint64_t last) {
    Records records;
    for (std::uint64_t id = first; id <= last; ++id) records.push_back(circle(id));
    return records;
}

// A list made from an edited copy of 1,024 records (32 whole chunks) holds exactly the edited records, and shares
// with the list before at least `shared` of them.
TEST(ShapeList, ListsFromEditedRecordsShareWhatTheEditLeftWhole) {
    const Records original = circles(1, 1024);
    const ShapeList before(original);
    struct Case {
        const char* edit;
        std::function<void(Records&)> apply;
        std::size_t shared;
    };
    // The bounds allow one 32-record chunk lost for each place edited: one changed, removed or
    // inserted record costs one chunk, and edits at both ends cost two. Reversing, clearing, or
    // giving every record the same id leaves nothing that must be shared.
    const Case cases[] = {
        {"none", [](Records&) {}, 1024},
        {"one changed", [](Records& r) { r[500] = circle(501, 0, 0.5f); }, 1024 - 32},
        {"first removed", [](Records& r) { r.erase(r.begin()); }, 1023 - 32},
        {"one removed", [](Records& r) { r.erase(r.begin() + 700); }, 1023 - 32},
        {"one put in front", [](Records& r) { r.insert(r.begin(), circle(5000)); }, 1024 - 32},
        {"some appended", [](Records& r) { r.push_back(circle(5000)); r.push_back(circle(5001)); }, 1024 - 32},
        {"layers changed at both ends", [](Records& r) { r.front().layer = 1; r.back().layer = 1; }, 1024 - 64},
        {"reversed", [](Records& r) { std::ranges::reverse(r); }, 0},
        {"all removed", [](Records& r) { r.clear(); }, 0},
        {"ids repeated", [](Records& r) { std::ranges::fill(r, circle(7)); }, 0},
    };
    for (const Case& c : cases) {
        Records edited = original;
        c.apply(edited);
        const ShapeList after = ShapeList::sharing(before, edited);
        EXPECT_EQ(after.records(), edited) << c.edit;
        EXPECT_EQ(after.size(), edited.size()) << c.edit;
        EXPECT_EQ(after.empty(), edited.empty()) << c.edit;
        EXPECT_GE(after.records_shared_with(before), c.shared) << c.edit;
        EXPECT_EQ(before.records(), original) << c.edit;
    }
}

// Many small edits in a row (a lecture's plays) neither lose records nor stop sharing: the small
// chunks an edit leaves are merged into their neighbours by the next list.
TEST(ShapeList, RepeatedEditsKeepSharing) {
    Records records = circles(1, 300);
    ShapeList list(records);
    // The steps cycle through appending, erasing at step % size and raising one layer. After each
    // step the bound allows up to 96 records, three chunks, to go unshared.
    for (std::uint64_t step = 0; step < 500; ++step) {
        if (step % 3 == 0) records.push_back(circle(1000 + step));
        if (step % 3 == 1) records.erase(records.begin() + static_cast<std::ptrdiff_t>(step % records.size()));
        if (step % 3 == 2) records[(step * 7) % records.size()].layer += 1;
        const ShapeList next = ShapeList::sharing(list, records);
        ASSERT_EQ(next.records(), records) << step;
        EXPECT_GE(next.records_shared_with(list), records.size() - 3 * 32) << step;
        list = next;
    }
}

TEST(ShapeList, DuplicateIdsInTheEarlierListStillGiveTheNewRecords) {
    Records repeated(100, circle(3));
    // Every record has id 3, so ids cannot tell records apart. Record 40 differs by layer and the
    // edit changes record 70's layer, and the new list must still match the edited vector record
    // for record.
    repeated[40] = circle(3, 2);
    const ShapeList before(repeated);
    Records edited = repeated;
    edited[70].layer = 5;
    EXPECT_EQ(ShapeList::sharing(before, edited).records(), edited);
    EXPECT_TRUE(ShapeList(Records{}).empty());
    EXPECT_TRUE(ShapeList().records().empty());
}

}  // namespace
}  // namespace korvel
