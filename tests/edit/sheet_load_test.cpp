// Opening a sheet for the editor: its rows come with the station, position and areas of their
// measuring points, and only the points of the sheet's running numbers are read.
#include "core/db.h"
#include "core/engine/sqlite.h"
#include "edit/sheet_load.h"
#include "edit/sheet_save.h"
#include "tests/support/builders.h"
#include "tests/support/fixture_db.h"

#include <cstring>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Counts the result rows the engine hands out for statements that read the Messpunkt table.
class CPointRowCounter {
public:
    explicit CPointRowCounter(CDb& db) : m_handle(db.Database().Handle()) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_ROW, &CPointRowCounter::OnTrace, this);
    }
    CPointRowCounter(const CPointRowCounter&) = delete;
    CPointRowCounter& operator=(const CPointRowCounter&) = delete;
    ~CPointRowCounter() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    int Rows() const { return m_rows; }

private:
    static int OnTrace(unsigned, void* context, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strstr(sql, "FROM \"Messpunkt\""))
            ++static_cast<CPointRowCounter*>(context)->m_rows;
        return 0;
    }
    sqlite3* m_handle;
    int m_rows = 0;
};

struct CThreeSheets {
    // Sheets of ten rows each, numbered 1 to 30 through the work; row n lies at n * 10 m,
    // on the left for odd numbers, with an area of n m² for the surface course.
    CThreeSheets() {
        work = f.AddWork(f.AddProject());
        for (int s = 0; s < 3; ++s) {
            sheets[s] = f.AddSheet(work, s + 1);
            for (int r = 1; r <= 10; ++r) {
                const int n = s * 10 + r;
                CMesspunktSatz point;
                point.Flaeche_DS = static_cast<float>(n);
                bool written = false;
                EXPECT_TRUE(
                    f.Db().StoreMessung(MakeMessung(sheets[s], static_cast<float>(n), {4.0f},
                                                    static_cast<float>(n) * 0.01f, n % 2 == 1 ? "li" : "re"),
                                        work, point, written));
            }
        }
    }
    CFixtureDb f;
    int work = -1;
    int sheets[3] = {};
};

TEST(SheetLoad, RowsCarryTheirPointsPlaceAndAreas) {
    CThreeSheets w;
    for (int s = 0; s < 3; ++s) {
        const SSheetLoad load = LoadSheetForEditing(w.f.Db(), w.work, w.sheets[s]);
        ASSERT_TRUE(load.loaded);
        ASSERT_EQ(load.rows.size(), 10U);
        ASSERT_EQ(load.rowPoints.size(), 10U);
        for (int r = 0; r < 10; ++r) {
            const int n = s * 10 + r + 1;
            SCOPED_TRACE(n);
            EXPECT_EQ(load.rows[r].LfdNr, static_cast<float>(n));
            EXPECT_FLOAT_EQ(load.rows[r].Station, static_cast<float>(n) * 0.01f);
            EXPECT_EQ(load.rows[r].LZA, n % 2 == 1 ? "li" : "re");
            EXPECT_EQ(load.rowPoints[r].LfdNr, static_cast<float>(n));
            EXPECT_EQ(load.rowPoints[r].Flaeche_DS, static_cast<float>(n));
        }
        EXPECT_EQ(load.highestLfdNr, static_cast<float>(s * 10 + 10));
    }
}

TEST(SheetLoad, ReadsOnlyThePointsOfTheSheetsRunningNumbers) {
    CThreeSheets w;
    CPointRowCounter counter(w.f.Db());
    const SSheetLoad load = LoadSheetForEditing(w.f.Db(), w.work, w.sheets[1]);
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(counter.Rows(), 10); // the work has 30
}

TEST(SheetLoad, AnEmptySheetReadsNoPoint) {
    CThreeSheets w;
    const int empty = w.f.AddSheet(w.work, 4);
    CPointRowCounter counter(w.f.Db());
    const SSheetLoad load = LoadSheetForEditing(w.f.Db(), w.work, empty);
    ASSERT_TRUE(load.loaded);
    EXPECT_TRUE(load.rows.empty());
    EXPECT_EQ(counter.Rows(), 0);
}

// The editor's save hands over only what the grid shows: a loaded row keeps its levelling
// heights and its point's areas, a row the grid no longer has is deleted, and the load is
// brought up to date for the next save.
TEST(SheetLoad, TheEditorsSaveKeepsWhatTheGridDoesNotShow) {
    CThreeSheets t;
    CMessung levelled;
    ASSERT_TRUE(t.f.Db().Get(std::vector<Value>{IntValue(t.sheets[1]), RealValue(11)}, levelled));
    levelled.HoeheDecke = 123.456;
    ASSERT_TRUE(t.f.Db().Change(levelled));
    SSheetLoad load = LoadSheetForEditing(t.f.Db(), t.work, t.sheets[1]);
    ASSERT_TRUE(load.loaded);
    std::vector<CMessung> edited = load.rows;
    edited.front().Schicht1 = 5.5f;
    edited.pop_back();
    CAufmassblatt sheet = load.context.sheet;
    ASSERT_TRUE(StoreEditedSheet(t.f.Db(), sheet, load, edited).Ok());

    CMessung stored;
    ASSERT_TRUE(t.f.Db().Get(std::vector<Value>{IntValue(t.sheets[1]), RealValue(11)}, stored));
    EXPECT_FLOAT_EQ(stored.Schicht1, 5.5f);
    EXPECT_DOUBLE_EQ(stored.HoeheDecke, 123.456);
    CMesspunktSatz point;
    ASSERT_TRUE(t.f.Db().Get(std::vector<Value>{IntValue(t.work), RealValue(11)}, point));
    EXPECT_FLOAT_EQ(point.Flaeche_DS, 11);
    EXPECT_EQ(t.f.Db().Select<CMessung>("Aufmassblatt_ID", IntValue(t.sheets[1])).size(), 9u);
    EXPECT_FLOAT_EQ(load.highestLfdNr, 19);
    EXPECT_FALSE(load.isNew);
}

} // namespace
} // namespace veltrona::test
