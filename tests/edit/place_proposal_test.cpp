// The place a new sheet, the compensation and the evaluation propose: their own place, the
// work's last used place by date, then the defaults' places.
#include "core/db.h"
#include "edit/place_proposal.h"
#include "edit/sheet_load.h"
#include "tests/support/fixture_db.h"

#include <functional>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Each test gets one work in a fresh project and the places 1 and 2. The helpers write the work,
// its sheets and the defaults through the database, so ProposedPlace sees only stored data.
class PlaceProposal : public ::testing::Test {
protected:
    PlaceProposal() {
        m_work = f.AddWork(f.AddProject());
        // Places 1 and 2 besides the delivered blank place 0.
        Db().Database().Execute("INSERT INTO Ort (Ort_ID, Ort) VALUES (1, 'Kiel'), (2, 'Eutin')");
    }
    CDb& Db() { return f.Db(); }
    CBauleistung Work() {
        CBauleistung work;
        EXPECT_TRUE(Db().Get(m_work, work));
        return work;
    }
    void ChangeWork(const std::function<void(CBauleistung&)>& change) {
        CBauleistung work = Work();
        change(work);
        ASSERT_TRUE(Db().Change(work));
    }
    // Fetches the sheet the fixture created, then writes its place and date through Change.
    void AddSheet(int number, const std::string& place, std::int32_t date) {
        CAufmassblatt sheet;
        ASSERT_TRUE(Db().Get(f.AddSheet(m_work, number), sheet));
        sheet.Ort = place;
        sheet.aufgestellt_am = date;
        ASSERT_TRUE(Db().Change(sheet));
    }
    // The defaults hold place IDs, where 1 and 2 refer to the rows the constructor inserted and 0
    // to the blank one. They are saved before the proposals are asked for.
    void SetDefaults(int evaluationPlace, int sheetPlace) {
        Db().Defaults().OrtAuswertung_ID = static_cast<std::int16_t>(evaluationPlace);
        Db().Defaults().OrtAufmassblatt_ID = static_cast<std::int16_t>(sheetPlace);
        ASSERT_TRUE(Db().SaveDefaults());
    }
    CFixtureDb f;
    int m_work = -1;
};

// The cases rely only on kMay being earlier than kJune.
constexpr std::int32_t kMay = 1715000000, kJune = 1718000000;

TEST_F(PlaceProposal, EachUseFindsThePlaceByOneRule) {
    struct Case {
        const char* name;
        const char* evaluation; // the work's stored places with their dates
        std::int32_t evaluationDate;
        const char* compensation;
        std::int32_t compensationDate;
        std::vector<std::pair<const char*, std::int32_t>> sheets;
        int evaluationDefault, sheetDefault;
        const char* forSheet;
        const char* forEvaluation;
        const char* forCompensation;
    };
    // Trace of the second case: the evaluation default is 1 (Kiel) and the sheet default is 2
    // (Eutin). A sheet proposes Eutin, while evaluation and compensation both propose Kiel. In "a
    // blank place is none" the places hold only spaces and the evaluation default is 0, so every
    // use falls back to Eutin.
    const Case cases[] = {
        {"nothing anywhere", "", 0, "", 0, {}, 0, 0, "", "", ""},
        {"the defaults, each use its own first", "", 0, "", 0, {}, 1, 2, "Eutin", "Kiel", "Kiel"},
        {"a blank place is none", " ", 0, "  ", 0, {{" ", kJune}}, 0, 2, "Eutin", "Eutin", "Eutin"},
        {"a sheet's place goes everywhere", "", 0, "", 0, {{"Plön", kMay}}, 1, 1, "Plön", "Plön", "Plön"},
        {"the latest date wins",
         "Lübeck",
         kMay,
         "",
         0,
         {{"Plön", kJune}, {"Mölln", kMay}},
         1,
         1,
         "Plön",
         "Lübeck",
         "Plön"},
        {"an evaluation dated later than the sheets",
         "Lübeck",
         kJune,
         "",
         0,
         {{"Plön", kMay}},
         0,
         0,
         "Lübeck",
         "Lübeck",
         "Lübeck"},
        {"own places stay", "Lübeck", 0, "Heide", 0, {{"Plön", kJune}}, 0, 0, "Plön", "Lübeck", "Heide"},
        {"undated: the later sheet before the evaluation",
         "Lübeck",
         0,
         "",
         0,
         {{"Plön", 0}, {"Mölln", 0}},
         0,
         0,
         "Mölln",
         "Lübeck",
         "Mölln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case clears the sheets and overwrites the work's four place fields and both
        // defaults, so nothing from the previous case remains.
        Db().Database().Execute("DELETE FROM Aufmassblatt");
        ChangeWork([&](CBauleistung& work) {
            work.Auswertungsort = c.evaluation;
            work.Auswertungsdatum = c.evaluationDate;
            work.AD_Ort = c.compensation;
            work.AD_Datum = c.compensationDate;
        });
        // Sheets are numbered from 1 in list order. In the undated case Mölln is sheet 2 and wins
        // over Plön even though both dates are 0.
        int number = 1;
        for (const auto& [place, date] : c.sheets)
            AddSheet(number++, place, date);
        SetDefaults(c.evaluationDefault, c.sheetDefault);
        EXPECT_EQ(ProposedPlace(Db(), Work(), PlaceUse::Sheet), c.forSheet);
        EXPECT_EQ(ProposedPlace(Db(), Work(), PlaceUse::Evaluation), c.forEvaluation);
        EXPECT_EQ(ProposedPlace(Db(), Work(), PlaceUse::Compensation), c.forCompensation);
    }
}

// A new sheet opened in the editor starts with the proposal; an existing one keeps its own.
TEST_F(PlaceProposal, ANewSheetStartsWithIt) {
    AddSheet(1, "Plön", kMay);
    SetDefaults(1, 1);
    // Sheet ID -1 asks for a new sheet, which takes the proposed Plön. The existing sheet loaded
    // below keeps its own empty place even though Plön is still proposed.
    EXPECT_EQ(LoadSheetForEditing(Db(), m_work, -1).context.sheet.Ort, "Plön");
    CAufmassblatt empty;
    ASSERT_TRUE(Db().Get(f.AddSheet(m_work, 2), empty));
    EXPECT_EQ(LoadSheetForEditing(Db(), m_work, empty.Aufmassblatt_ID).context.sheet.Ort, "");
}

} // namespace
} // namespace veltrona::test
