// The linked list of mission ids: appending, looking up and renumbering nodes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "missions/MissionList.h"
#include "platform/core/Log.h"

namespace gs::test {
namespace {

// Builds short lists of mission ids and checks their order, the exact node a lookup returns and
// the effect of renumbering. idsOf walks from Mision1 along the owning Siguiente pointers, so one
// comparison covers both order and length. The last test links its nodes by hand, because it is
// about tearing a list down.
std::vector<int> idsOf(const MissionList& list) {
    std::vector<int> ids;
    for (const Mision* node = list.Mision1.get(); node; node = node->Siguiente.get())
        ids.push_back(node->idMision);
    return ids;
}

void append(MissionList& list, std::initializer_list<int> ids) {
    for (const int id : ids) list.InsertarMision(std::make_unique<Mision>(id));
}

TEST(MissionList, NodesAreAppendedInOrderAndFoundByTheirFirstMatch) {
    MissionList list;
    EXPECT_FALSE(list.MisionExist(0));
    EXPECT_EQ(list.BuscarMision(0), nullptr);

    // The repeated 3 shows which of two equal nodes a lookup picks, and the 0 shows that zero is
    // an ordinary id once appended, although an empty list does not find it.
    append(list, {3, 7, 3, 0});
    list.InsertarMision(nullptr);
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 7, 3, 0}));

    const struct {
        int id;
        bool exists;
        const Mision* found;
    } cases[] = {
        {3, true, list.Mision1.get()},
        {7, true, list.Mision1->Siguiente.get()},
        {0, true, list.Mision1->Siguiente->Siguiente->Siguiente.get()},
        {5, false, nullptr},
        {-1, false, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(list.MisionExist(c.id), c.exists) << c.id;
        EXPECT_EQ(list.BuscarMision(c.id), c.found) << c.id;
    }
}

TEST(MissionList, AChangeRenumbersOnlyTheFirstMatchAndSaysSo) {
    const struct {
        int id, nueva;
        std::vector<int> after;
        int logged;
    } cases[] = {
        {3, 12, {12, 7, 3}, 1},
        {7, 3, {3, 3, 3}, 1},
        {9, 12, {3, 7, 3}, 0},
    };
    for (const auto& c : cases) {
        MissionList list;
        append(list, {3, 7, 3});
        // Capturing starts after the append, so only lines logged by ChangeMision count: 7 to 3
        // gives 3, 3, 3 and one line, while 9 matches nothing and logs none.
        LogCapture cap;
        list.ChangeMision(c.id, Mision(c.nueva));
        EXPECT_EQ(idsOf(list), c.after) << c.id;
        EXPECT_EQ(cap.count("Se cambio la mision"), c.logged) << c.id;
    }
}

// A list built up over a long run must go without exhausting the stack on its way out.
TEST(MissionList, AVeryLongListIsDestroyedWithoutRecursion) {
    auto list = std::make_unique<MissionList>();
    list->Mision1 = std::make_unique<Mision>(0);
    Mision* tail = list->Mision1.get();
    for (int i = 1; i < 1'000'000; ++i) {
        tail->Siguiente = std::make_unique<Mision>(i % 24);
        tail = tail->Siguiente.get();
    }
    // Default destruction of a unique_ptr chain nests a destructor call per node, deep enough here
    // to overflow the stack, so getting past this reset is the whole check.
    list.reset();
}

}  // namespace
}  // namespace gs::test
