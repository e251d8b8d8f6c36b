// Billing areas without widgets: points found by station, the completion of what was left
// out, the ends kept in order, and storing and deleting as one batch.
#include "core/db.h"
#include "edit/abr_bereich_rules.h"
#include "eval/konvert.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Five points 100 m apart from km 0.1; running numbers follow the stations.
const std::vector<SPunktStation> kPoints = {{1, 0.1f}, {2, 0.2f}, {3, 0.3f}, {4, 0.4f}, {5, 0.5f}};

// Each case completes a copy of the entry and checks all four fields and the return value, which
// is true only when something was filled in. Start stations round up to a point and end stations
// round down. In "only the end station", 0,350 lies between points 3 (0,3) and 4 (0,4), so the end
// becomes 3. The start, left empty, becomes the first point 1 at 0,100. In "start station between
// points", 0,250 gives start 3, and the end is taken from the last point.
TEST(AbrBereichRules, CompletionFillsWhatWasLeftOutOnceFromWhatWasEntered) {
    // In an entry, {} for a running number and "" for a station mean "not entered"; the four
    // fields are lfdVon, lfdBis, stationAnfang and stationEnde in that order.
    struct Case {
        const char* name;
        SAreaEntry entry;
        SAreaEntry expected;
        bool completed;
    };
    const Case cases[] = {
        {"only the end station", {{}, {}, "", "0,350"}, {1.0f, 3.0f, "0,100", "0,350"}, true},
        {"only the end number", {{}, 4.0f, "", ""}, {1.0f, 4.0f, "0,100", "0,400"}, true},
        {"start station between points", {{}, {}, "0,250", ""}, {3.0f, 5.0f, "0,250", "0,500"}, true},
        {"start beyond the last point", {{}, 5.0f, "0,900", "0,500"}, {5.0f, 5.0f, "0,900", "0,500"}, true},
        {"end before the first point", {1.0f, {}, "0,100", "0,050"}, {1.0f, 1.0f, "0,100", "0,050"}, true},
        {"nothing entered", {}, {1.0f, 5.0f, "0,100", "0,500"}, true},
        {"complete", {2.0f, 4.0f, "0,200", "0,400"}, {2.0f, 4.0f, "0,200", "0,400"}, false},
    };
    for (const Case& c : cases) {
        // CompleteAreaEntry changes the entry in place and the cases are const, so it works on a
        // copy.
        SAreaEntry entry = c.entry;
        EXPECT_EQ(CompleteAreaEntry(entry, kPoints, kDecimalNotation), c.completed) << c.name;
        EXPECT_EQ(entry.lfdVon, c.expected.lfdVon) << c.name;
        EXPECT_EQ(entry.lfdBis, c.expected.lfdBis) << c.name;
        EXPECT_EQ(entry.stationAnfang, c.expected.stationAnfang) << c.name;
        EXPECT_EQ(entry.stationEnde, c.expected.stationEnde) << c.name;
        // What was completed is complete: the second OK stores.
        EXPECT_FALSE(CompleteAreaEntry(entry, kPoints, kDecimalNotation)) << c.name;
    }
}

TEST(AbrBereichRules, StationsFindTheirPointsAndTheEndsStayInOrder) {
    SAreaEntry entry{2.0f, 4.0f, "0,200", "0,400"};
    // Two digits after the comma are read as metres, so 0,15 is 15 m and not 150 m.
    entry.stationEnde = ReformatAreaStation("0,15", kDecimalNotation);
    EXPECT_EQ(entry.stationEnde, "0,015") << "two places after the mark are metres 0 to 99";
    entry.stationEnde = ReformatAreaStation("0 + 150", kDecimalNotation);
    EXPECT_EQ(entry.stationEnde, "0,150");
    // false means the end. Station 0,150 rounds down to point 1 at 0,1. The start, still 2, then
    // lies after the end and is pulled back to 1.
    MatchStation(entry, kPoints, false);
    EXPECT_EQ(entry.lfdBis, 1.0f);
    EXPECT_EQ(entry.lfdVon, 1.0f) << "the start follows an end that lies before it";

    entry.stationAnfang = "0,450";
    // true means the start. Station 0,450 rounds up to point 5 at 0,5, which lies after the end 1,
    // so the end is pushed to 5.
    MatchStation(entry, kPoints, true);
    EXPECT_EQ(entry.lfdVon, 5.0f);
    EXPECT_EQ(entry.lfdBis, 5.0f) << "the end follows a start that lies after it";

    // A running number brings its station; an empty station finds nothing and stays empty.
    entry.lfdVon = 2.0f;
    // With kPlusNotation, the station looked up for number 2 is written as "0 + 200" and not
    // "0,200".
    MatchNumber(entry, kPoints, true, kPlusNotation);
    EXPECT_EQ(entry.stationAnfang, "0 + 200");
    EXPECT_EQ(ReformatAreaStation("  ", kDecimalNotation), "");
    entry.stationEnde.clear();
    // An empty end station leaves lfdBis at the 5 it had before.
    MatchStation(entry, kPoints, false);
    EXPECT_EQ(entry.lfdBis, 5.0f);
}

// The rows get running numbers 1, 2, 3 at stations 0,3, 0,1, 0,2. Sorted by station, they come out
// as 2, 3, 1.
TEST(AbrBereichRules, PointsComeInStationOrderAndAreasAreStoredAndDeletedInOneBatch) {
    CFixtureDb f;
    const int work = f.AddWork(f.AddProject());
    const int sheet = f.AddSheet(work, 1);
    f.AddRow(sheet, work, 1, {4}, 0.3f);
    f.AddRow(sheet, work, 2, {4}, 0.1f);
    f.AddRow(sheet, work, 3, {4}, 0.2f);
    const auto points = PointsInStationOrder(f.Db(), work);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].lfdNr, 2.0f);
    EXPECT_EQ(points[2].lfdNr, 1.0f);

    CAbrBereich area;
    area.Bauleistung_ID = work;
    // The end station is written in plus notation and still reads as 0.2 km, so WriteAreaEntry
    // accepts both notations.
    WriteAreaEntry({2.0f, 3.0f, "0,100", "0 + 200"}, area);
    EXPECT_FLOAT_EQ(area.Station_Ende, 0.2f);
    // true stores a new area and gives it an id; the later call with false changes that same row.
    ASSERT_TRUE(StoreAbrBereich(f.Db(), area, true).Ok());
    EXPECT_GE(area.AbrBer_ID, 0);
    area.Kostenstelle = "4711";
    ASSERT_TRUE(StoreAbrBereich(f.Db(), area, false).Ok());
    CAbrBereich stored;
    ASSERT_TRUE(f.Db().Get(area.AbrBer_ID, stored));
    EXPECT_EQ(stored.Kostenstelle, "4711");
    EXPECT_EQ(stored.LfdNr_von, 2.0f);

    ASSERT_TRUE(DeleteAbrBereich(f.Db(), area.AbrBer_ID).Ok());
    EXPECT_FALSE(f.Db().Get(area.AbrBer_ID, stored));
    // A second delete of the same id reports NotFound and not success.
    EXPECT_EQ(DeleteAbrBereich(f.Db(), area.AbrBer_ID).code, EditResult::Code::NotFound);
}

} // namespace
} // namespace veltrona::test
