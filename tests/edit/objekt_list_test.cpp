// The object list of a construction work: by running number, and the range queries.
#include "core/objekt_list.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Builds a list from name and start pairs. SortAndNumberObjekte then orders it by start and gives
// each object its LfdNr, which Names appends to the name.
ObjektList Objects(std::initializer_list<std::pair<const char*, float>> objects) {
    ObjektList list;
    for (const auto& [name, start] : objects) {
        CBLObjekt object;
        object.Name = name;
        object.Station_Anfang = start;
        list.push_back(object);
    }
    SortAndNumberObjekte(list);
    return list;
}

// Joins each name with its running number, so "B1" numbered 2 reads "B12".
std::vector<std::string> Names(const ObjektList& list) {
    std::vector<std::string> names;
    for (const CBLObjekt& object : list)
        names.push_back(object.Name + std::to_string(object.LfdNr));
    return names;
}

TEST(ObjektList, SortedByStartWithEqualStartsInTheirOrder) {
    EXPECT_EQ(Names(Objects({{"C", 0.3f}, {"A", 0.1f}, {"B1", 0.2f}, {"B2", 0.2f}})),
              (std::vector<std::string>{"A1", "B12", "B23", "C4"}));
}

// Objects are found by LfdNr. Replacing without a change of start keeps the order and numbers; a
// moved start re-sorts and renumbers. An unknown number (9) fails. Removing does not renumber, so
// after removing 2 the list reads B1, A'3.
TEST(ObjektList, ReplacingResortsOnlyWhenTheStartMoves) {
    ObjektList list = Objects({{"A", 0.1f}, {"B", 0.2f}, {"C", 0.3f}});
    CBLObjekt object;
    ASSERT_TRUE(GetObjekt(list, 1, object));
    object.Name = "A'";
    ASSERT_TRUE(ReplaceObjekt(list, object));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A'1", "B2", "C3"}));
    object.Station_Anfang = 0.5f;
    ASSERT_TRUE(ReplaceObjekt(list, object));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B1", "C2", "A'3"}));
    object.LfdNr = 9;
    EXPECT_FALSE(ReplaceObjekt(list, object));
    EXPECT_FALSE(GetObjekt(list, 9, object));
    EXPECT_TRUE(RemoveObjekt(list, 2));
    EXPECT_FALSE(RemoveObjekt(list, 2));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B1", "A'3"}));
}

TEST(ObjektList, RangeQueriesIncludeBothEnds) {
    const ObjektList list = Objects({{"A", 0.1f}, {"B", 0.2f}, {"C", 0.3f}, {"D", 0.4f}});
    EXPECT_EQ(CountObjekteStartingIn(list, 0.2f, 0.3f), 2);
    EXPECT_EQ(CountObjekteStartingIn(list, 0.5f, 0.9f), 0);
    struct Case {
        int after;
        float notBeyond;
        int expected;
    } cases[] = {{-1, 1.0f, 1}, {1, 1.0f, 2}, {2, 1.0f, -1}, {-1, 0.15f, -1}, {-1, 0.2f, 1}};
    for (const Case& test : cases)
        EXPECT_EQ(NextObjektInRange(list, test.after, 0.2f, 0.3f, test.notBeyond), test.expected)
            << test.after << " " << test.notBeyond;
}

} // namespace
} // namespace veltrona
