// The evaluation view's rules without widgets: intensity steps, the print modes after a job,
// remark cleaning, and storing remarks, place and date as one batch each.
#include "core/db.h"
#include "edit/auswertung_remark.h"
#include "edit/auswertung_view_settings.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Up steps by 10 while the intensity is at most 245, so it stops at 250, or at 255 from 245. Down
// steps by 10 while the intensity is above 54, so 200 ends at 50 and 55 ends at 45. With marking
// off, neither direction changes the value.
TEST(EvaluationViewSettings, IntensityStepsStopAtTheirBounds) {
    struct Case {
        bool markieren;
        int start;
        bool up;
        int presses;
        int expected;
    };
    const Case cases[] = {
        {true, 200, true, 5, 250},  // 200 → 250 in five steps
        {true, 200, true, 6, 250},  // a sixth step: 250 > 245
        {true, 245, true, 1, 255},  // 245 still steps
        {true, 200, false, 15, 50}, // down in steps of 10 to 50
        {true, 200, false, 16, 50}, // 50 is not above 54
        {true, 55, false, 1, 45},   // 55 is
        {false, 200, true, 3, 200}, // no steps while the marking is off
        {false, 200, false, 3, 200},
    };
    for (const Case& c : cases) {
        SAuswertungViewSettings settings;
        settings.markieren = c.markieren;
        settings.intensity = c.start;
        for (int i = 0; i < c.presses; ++i)
            c.up ? settings.IntensityUp() : settings.IntensityDown();
        EXPECT_EQ(settings.intensity, c.expected) << c.start << (c.up ? " up " : " down ") << c.presses;
    }
}

TEST(EvaluationViewSettings, PrintOptionsStartAsTheDefaults) {
    CStandard defaults;
    defaults.Ausw_AG = true;
    // Ausw_AG set in the defaults turns on ohneGeprueftAG. Marking starts off and the intensity
    // starts at 200.
    const SAuswertungViewSettings settings = SAuswertungViewSettings::FromDefaults(defaults);
    EXPECT_TRUE(settings.ohneGeprueftAG);
    EXPECT_FALSE(settings.ohneAufgestelltAN);
    EXPECT_FALSE(settings.markieren);
    EXPECT_EQ(settings.intensity, 200);
}

// A compensation or deduction job reopens its own dialog after printing or cancelling, but not
// after the preview was closed. An evaluation job reopens nothing. In every case the mode is set
// back to Auswertung through the reference.
TEST(EvaluationViewSettings, ACompensationOrDeductionJobReopensItsDialogUnlessThePreviewWasClosed) {
    struct Case {
        PrintMode mode;
        PrintJobEnd end;
        ReopenAfterPrint reopen;
    };
    const Case cases[] = {
        {PrintMode::Ausgleich, PrintJobEnd::Cancelled, ReopenAfterPrint::Ausgleich},
        {PrintMode::Ausgleich, PrintJobEnd::Printed, ReopenAfterPrint::Ausgleich},
        {PrintMode::Ausgleich, PrintJobEnd::PreviewClosed, ReopenAfterPrint::Nothing},
        {PrintMode::Abzug, PrintJobEnd::Printed, ReopenAfterPrint::AbzugWizard},
        {PrintMode::Abzug, PrintJobEnd::Cancelled, ReopenAfterPrint::AbzugWizard},
        {PrintMode::Abzug, PrintJobEnd::PreviewClosed, ReopenAfterPrint::Nothing},
        {PrintMode::Auswertung, PrintJobEnd::Printed, ReopenAfterPrint::Nothing},
        {PrintMode::Auswertung, PrintJobEnd::Cancelled, ReopenAfterPrint::Nothing},
    };
    for (const Case& c : cases) {
        PrintMode mode = c.mode;
        EXPECT_EQ(AfterPrintJob(mode, c.end), c.reopen)
            << static_cast<int>(c.mode) << static_cast<int>(c.end);
        EXPECT_EQ(mode, PrintMode::Auswertung);
    }
}

// CR, LF, tab, NUL and DEL each become one blank, so CR LF gives two. The cut counts UTF-8
// characters: the umlaut line keeps 50 characters, more than 50 bytes.
TEST(EvaluationRemark, ControlCharactersBecomeBlanksAndTheTextIsCutAtFiftyCharacters) {
    const std::string fifty(50, 'x');
    const std::string umlauts = "Übergang Brücke, Öl auf Fahrbahn: Äste, Rüttelstreifen, Schäden!";
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"Riss\r\nbreit\tca. 5 cm", "Riss  breit ca. 5 cm"},
        {std::string("a\0b", 3) + "\x7f", "a b "},
        {fifty + "yz", fifty},
        // Characters, not bytes, and never half of one.
        {umlauts, "Übergang Brücke, Öl auf Fahrbahn: Äste, Rüttelstre"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanRemark(c.in), c.out) << c.in;
}

// Two points, 1 and 2, at stations 0,1 and 0,2 on one sheet. The modified flag is cleared after
// setup.
class EvaluationStore : public ::testing::Test {
protected:
    void SetUp() override {
        work = f.AddWork(f.AddProject());
        sheet = f.AddSheet(work, 1);
        f.AddRow(sheet, work, 1.0f, {4.0f}, 0.1f);
        f.AddRow(sheet, work, 2.0f, {4.0f}, 0.2f);
        f.Db().SetModified(false);
    }
    CMesspunktSatz Point(float lfdNr) {
        CMesspunktSatz point;
        EXPECT_TRUE(f.Db().Get(std::vector<Value>{Value{std::int64_t{work}}, Value{double{lfdNr}}}, point));
        return point;
    }

    CFixtureDb f;
    int work = -1;
    int sheet = -1;
};

TEST_F(EvaluationStore, ARemarkGoesIntoTheRowAndItsMeasuringPoint) {
    // The remark must land both in the sheet's row and in the measuring point with the same
    // running number.
    ASSERT_TRUE(StoreRemark(f.Db(), work, sheet, 2.0f, "Bohrkern").Ok());
    CMessung row;
    ASSERT_TRUE(f.Db().GetMessung(sheet, 2.0f, row));
    EXPECT_EQ(row.Bemerkungen, "Bohrkern");
    EXPECT_EQ(Point(2.0f).Bemerkungen, "Bohrkern");
    // Point 1 was not named and keeps its empty remark.
    EXPECT_EQ(Point(1.0f).Bemerkungen, "");
    EXPECT_TRUE(f.Db().IsModified());
}

TEST_F(EvaluationStore, AnUnknownPointStoresNothing) {
    // Running number 9 has no row, so nothing is stored and the flag stays clear.
    const EditResult result = StoreRemark(f.Db(), work, sheet, 9.0f, "x");
    EXPECT_EQ(result.code, EditResult::Code::NotFound);
    EXPECT_FALSE(result.message.empty());
    EXPECT_FALSE(f.Db().IsModified());
}

TEST_F(EvaluationStore, PlaceAndDateGoIntoTheWork) {
    // The date is stored as a number and read back unchanged.
    ASSERT_TRUE(StorePlaceDate(f.Db(), work, "Kiel", 1773489600).Ok());
    CBauleistung record;
    ASSERT_TRUE(f.Db().Get(work, record));
    EXPECT_EQ(record.Auswertungsort, "Kiel");
    EXPECT_EQ(record.Auswertungsdatum, 1773489600);
    // An unknown work id reports NotFound even with a date of 0.
    EXPECT_EQ(StorePlaceDate(f.Db(), 77, "Kiel", 0).code, EditResult::Code::NotFound);
}

} // namespace
} // namespace veltrona::test
