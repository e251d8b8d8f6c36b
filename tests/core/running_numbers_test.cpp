// Running numbers stay unique across the sheets of a construction work.
#include "core/db.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Collects the LfdNr values of the measurement points (points true) or of the measurements whose
// column equals owner, asking for them by LfdNr so that they can be compared with ascending lists.
std::vector<float> Numbers(CDb& db, const char* column, int owner, bool points) {
    std::vector<float> numbers;
    if (points) {
        for (const auto& p : db.Select<CMesspunktSatz>(column, Value{std::int64_t{owner}}, "LfdNr"))
            numbers.push_back(p.LfdNr);
    } else {
        for (const auto& r : db.Select<CMessung>(column, Value{std::int64_t{owner}}, "LfdNr"))
            numbers.push_back(r.LfdNr);
    }
    return numbers;
}

// Sheet 1 holds 1 to 4 and sheet 2 holds 5 to 9 of the same work. Room for two rows at 5 on sheet
// 1 moves every number from 5 upward on the other sheet up by two, so 5..9 becomes 7..11 and the
// work's points show a gap at 5 and 6. Sheet 1's numbers lie below 5 and stay put.
TEST(RunningNumbersTest, InsertingTwoRowsAtFiveMovesAnotherSheetsFiveToNineUpByTwo) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    const int work = fixture.AddWork(fixture.AddProject());
    const int edited = fixture.AddSheet(work, 1);
    const int other = fixture.AddSheet(work, 2);
    for (int n = 1; n <= 4; ++n)
        fixture.AddRow(edited, work, float(n), {4});
    for (int n = 5; n <= 9; ++n)
        fixture.AddRow(other, work, float(n), {4});

    ASSERT_TRUE(db.MakeRoomForRows(work, edited, 5, 2));
    EXPECT_EQ(Numbers(db, "Aufmassblatt_ID", other, false), (std::vector<float>{7, 8, 9, 10, 11}));
    EXPECT_EQ(Numbers(db, "Bauleistung_ID", work, true), (std::vector<float>{1, 2, 3, 4, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Numbers(db, "Aufmassblatt_ID", edited, false), (std::vector<float>{1, 2, 3, 4}));
}

TEST(RunningNumbersTest, NoMoveWhenThereIsRoomOrTheCountIsNegative) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    const int work = fixture.AddWork(fixture.AddProject());
    const int edited = fixture.AddSheet(work, 1);
    const int other = fixture.AddSheet(work, 2);
    fixture.AddRow(other, work, 10, {4});
    db.SetModified(false);
    // The other sheet's only number is 10, so 5 and 6 are still free and nothing moves; a negative
    // count at 9 moves nothing either.
    ASSERT_TRUE(db.MakeRoomForRows(work, edited, 5, 2));
    ASSERT_TRUE(db.MakeRoomForRows(work, edited, 9, -3));
    EXPECT_EQ(Numbers(db, "Aufmassblatt_ID", other, false), (std::vector<float>{10}));
    // 10 - (9 + 1.6) = -0.6 rounds to -1: one step up
    ASSERT_TRUE(db.MakeRoomForRows(work, edited, 9, 2));
    EXPECT_EQ(Numbers(db, "Aufmassblatt_ID", other, false), (std::vector<float>{11}));
}

TEST(RunningNumbersTest, AppendNumberFollowsThePointBeforeTheSheetsFirst) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    const int work = fixture.AddWork(fixture.AddProject());
    const int first = fixture.AddSheet(work, 1);
    const int second = fixture.AddSheet(work, 2);
    fixture.AddRow(first, work, 1, {4});
    fixture.AddRow(first, work, 2, {4});
    fixture.AddRow(second, work, 3, {4});
    // Sheet 2's first point is 3 and the point before it is 2, so the next number is 3; sheet 1
    // has no point before its first and gets 1.
    EXPECT_EQ(db.AppendNumber(work, second, 0), 3.0f);
    EXPECT_EQ(db.AppendNumber(work, first, 0), 1.0f);
    CAufmassblatt empty;
    empty.Bauleistung_ID = work;
    // Sheet order 3 puts this sheet, which has no points, after both others, so its number follows
    // the work's last point, 3.
    empty.LfdNr = 3;
    // Add fills in Aufmassblatt_ID, which the next line passes on.
    ASSERT_TRUE(db.Add(empty));
    EXPECT_EQ(db.AppendNumber(work, empty.Aufmassblatt_ID, 0), 4.0f) << "after the last point";
}

} // namespace
} // namespace veltrona
