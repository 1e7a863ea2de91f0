#include "platform/Roster.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
struct Member {
    explicit Member(Roster<Member>& roster, int id) : roster(roster), id(id) { roster.Add(this, place); }
    ~Member() { roster.Remove(place); }
    Roster<Member>& roster;
    int id;
    size_t place = 0;
};

std::vector<int> Ids(Roster<Member>& roster) {
    std::vector<int> ids;
    for (const Member* m : roster.Members())
        ids.push_back(m->id);
    return ids;
}
} // namespace

// Members leave in any order, between reads or several at once, and join again: the list always holds
// exactly the live ones in the order they joined.
TEST(RosterTest, HoldsTheLiveMembersInTheOrderTheyJoined) {
    Roster<Member> roster;
    std::vector<std::unique_ptr<Member>> members;
    for (int id = 0; id < 8; ++id)
        members.push_back(std::make_unique<Member>(roster, id));
    members[0].reset();
    members[7].reset();
    members[3].reset();
    EXPECT_EQ(Ids(roster), (std::vector<int>{1, 2, 4, 5, 6}));
    members[5].reset(); // its place moved when the gaps closed
    members.push_back(std::make_unique<Member>(roster, 8));
    members[1].reset();
    EXPECT_EQ(Ids(roster), (std::vector<int>{2, 4, 6, 8}));
    members.clear();
    EXPECT_TRUE(roster.Members().empty());
}
