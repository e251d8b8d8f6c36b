// Measured values to layer thicknesses.
#include "eval/konvert.h"
#include "eval/messpunkt_builder.h"
#include "tests/support/builders.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>
#include <vector>

namespace veltrona {
namespace {

// One derivation case: the target layer bit, the masks and values of the row's columns in column
// order, and the expected thickness, with -1 standing for a missing value.
struct DeriveCase {
    const char* name;
    int target;
    std::vector<int> masks;
    std::vector<float> values;
    float expected;
};

class DeriveLayerThicknessTest : public ::testing::TestWithParam<DeriveCase> {};

TEST_P(DeriveLayerThicknessTest, StepByStep) {
    const auto& c = GetParam();
    SRowValues row;
    // Only the first masks.size() columns are filled; the rest keep the defaults of SRowValues.
    for (size_t i = 0; i < c.masks.size(); ++i) {
        row.masks[i] = static_cast<LayerMask>(c.masks[i]);
        row.values[i] = c.values[i];
    }
    EXPECT_EQ(DeriveLayerThickness(static_cast<LayerMask>(c.target), row), c.expected) << c.name;
}

// A column whose mask equals the target is taken directly; otherwise the target is a package
// column minus another column, e.g. DS+BS 10 - BS 4 = DS 6. A lone package gives 0, a negative
// remainder clamps to 0, and a missing operand gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeriveLayerThicknessTest,
    ::testing::Values(
        // The worked examples of the derivation.
        DeriveCase{"DS from DS+BS minus BS", 1, {3, 2}, {10.0f, 4.0f}, 6.0f},
        DeriveCase{"BS from DS+BS minus DS", 2, {3, 1}, {10.0f, 4.0f}, 6.0f},
        DeriveCase{"TS2 from DS+BS+TS2 minus DS+BS", 8, {11, 3}, {25.0f, 10.0f}, 15.0f},
        DeriveCase{"DS from DS+BS alone cannot be separated", 1, {3}, {10.0f}, 0.0f},
        DeriveCase{"BS with DS missing", 2, {1, 3}, {-1.0f, 10.0f}, -1.0f},
        // Edge cases of the derivation.
        DeriveCase{"DS direct", 1, {1, 3}, {4.0f, 12.0f}, 4.0f},
        DeriveCase{"BS of DS / DS+BS", 2, {1, 3}, {4.0f, 12.0f}, 8.0f},
        DeriveCase{"TS1 absent", 4, {1, 3}, {4.0f, 12.0f}, 0.0f},
        DeriveCase{"TS2 absent", 8, {1, 3}, {4.0f, 12.0f}, 0.0f},
        DeriveCase{"FS absent", 16, {1, 3}, {4.0f, 12.0f}, 0.0f},
        DeriveCase{"direct missing passes through", 1, {1, 3}, {-1.0f, 12.0f}, -1.0f},
        DeriveCase{"direct zero passes through", 1, {1, 3}, {0.0f, 12.0f}, 0.0f},
        DeriveCase{"first column of the same mask wins", 1, {1, 1}, {4.0f, 5.0f}, 4.0f},
        DeriveCase{"package missing gives missing", 2, {1, 3}, {4.0f, -1.0f}, -1.0f},
        DeriveCase{"negative remainder clamps", 2, {3, 1}, {4.0f, 5.0f}, 0.0f},
        DeriveCase{"smallest rest wins", 4, {31, 15, 3}, {40.0f, 30.0f, 10.0f}, 0.0f},
        // TS1 from DS+BS+TS1 = 20, DS = 4, BS = 6: the first pass takes DS+BS+TS1 itself, then
        // DS (S = 20 - 4 = 16, Y = BS); the second pass takes DS+BS+TS1 again (S = 36) and then
        // BS, which it adds: 6 + 16 = 22. Odd, but the rule as written.
        DeriveCase{"first pass subtracts, second adds", 4, {7, 1, 2}, {20.0f, 4.0f, 6.0f}, 22.0f},
        // TS1 from DS+BS+TS1 = 20 and DS+BS = 10: exact remainder.
        DeriveCase{"exact remainder", 4, {7, 3}, {20.0f, 10.0f}, 10.0f},
        // TS1 from TS2+TS1 = 20 and DS+TS2 = 12 and DS = 4: X = TS2; first pass takes DS+TS2
        // (S = 20 - 12 = 8, Y = DS), second pass takes DS and adds: 4 + 8 = 12.
        DeriveCase{"second pass adds", 4, {12, 9, 1}, {20.0f, 12.0f, 4.0f}, 12.0f},
        DeriveCase{"second pass missing", 4, {12, 9, 1}, {20.0f, 12.0f, -1.0f}, -1.0f},
        DeriveCase{"first pass with remainder 0", 4, {12, 9}, {0.0f, 12.0f}, 0.0f},
        DeriveCase{"nothing measured", 1, {0, 0, 0, 0, 0}, {5.0f, 5.0f, 5.0f, 5.0f, 5.0f}, 0.0f}));

// The expected value is computed as a float difference, so the derivation must subtract in single
// precision for exact equality.
TEST(DeriveLayerThicknessTest, KeepsSinglePrecision) {
    SRowValues row;
    row.masks[0] = 3;
    row.values[0] = 10.3f;
    row.masks[1] = 2;
    row.values[1] = 4.1f;
    EXPECT_EQ(DeriveLayerThickness(kLayerDS, row), 10.3f - 4.1f); // a float difference
}

// rule goes into SpAuswertung and mix into Deckschicht_ID; expected is the DS after any cap, and
// capped says whether the cap applied.
struct CapCase {
    int rule;
    int mix;
    float ds;
    float expected;
    bool capped;
};

class RowThicknessTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(RowThicknessTest, SpecialRuleCaps) {
    const auto& c = GetParam();
    CBauleistung work;
    work.SpAuswertung = c.rule;
    work.Deckschicht_ID = static_cast<std::int16_t>(c.mix);
    SRowValues row;
    row.masks[0] = 1;
    row.values[0] = c.ds;
    row.masks[1] = 3;
    // The DS+BS column is set to ds + 5, so BS derives to 5 whatever the cap does to DS.
    row.values[1] = c.ds + 5;
    const SRowThickness t = RowThickness(row, work);
    EXPECT_EQ(t.DS, c.expected);
    EXPECT_EQ(t.dsCapped, c.capped);
    EXPECT_EQ(t.BS, (c.ds + 5) - c.ds); // BS is never capped and uses the uncapped DS column
}

// Rule 1 caps DS above 4.8 for mix 5 (4.81 gives 4.8, 4.8 stays). Rule 2 caps mix 10 at 5.5 and
// mix 11 at 4.5 but leaves mix 5 alone. Rules 3 and 0 leave 7.0 uncapped.
INSTANTIATE_TEST_SUITE_P(Cases, RowThicknessTest,
                         ::testing::Values(CapCase{1, 5, 4.8f, 4.8f, false}, CapCase{1, 5, 4.81f, 4.8f, true},
                                           CapCase{2, 10, 5.6f, 5.5f, true}, CapCase{2, 11, 4.6f, 4.5f, true},
                                           CapCase{2, 5, 7.0f, 7.0f, false},
                                           CapCase{3, 10, 7.0f, 7.0f, false},
                                           CapCase{0, 10, 7.0f, 7.0f, false}));

// index picks the checked column (4 for DS, 3 for BS as DS+BS - DS in these cases); text and
// underLimit are the expected display text and limit mark.
struct ComputedCase {
    int index;
    float ds, dsbs;
    int rule;
    int mix;
    const char* text;
    bool underLimit;
};

class ComputedRowValueTest : public ::testing::TestWithParam<ComputedCase> {};

TEST_P(ComputedRowValueTest, TextAndMark) {
    const auto& c = GetParam();
    CBauleistung work;
    // These targets, with ED_DE = 25, put the limits at 4.0 × 0.75 = 3.0 for DS and 4.4 × 0.75 =
    // 3.3 for BS.
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 4.4f;
    work.SpAuswertung = c.rule;
    work.Deckschicht_ID = static_cast<std::int16_t>(c.mix);
    CZTVA asphalt;
    asphalt.ED_DE = 25; // factor 0.75 for every layer
    SRowValues row;
    row.masks[0] = 1;
    row.values[0] = c.ds;
    row.masks[1] = 3;
    row.values[1] = c.dsbs;
    const SComputedValue v = ComputedRowValue(c.index, row, work, asphalt);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(v.underLimit, c.underLimit);
}

// Values print with one decimal and a point; missing (-1) prints "#" and 0 prints nothing. A
// capped DS shows the rule's sheet text with a star and comma and is never marked under limit.
// Only values strictly below the limit are marked: 2.9 is, 3.0 is not. Index 0 or a negative index
// gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputedRowValueTest,
    ::testing::Values(
        ComputedCase{4, 4.0f, 8.0f, 0, 5, "4.0", false}, ComputedCase{4, 2.9f, 8.0f, 0, 5, "2.9", true},
        ComputedCase{4, 3.0f, 8.0f, 0, 5, "3.0", false}, // equal to 4.0 × 0.75
        ComputedCase{9, 2.9f, 8.0f, 0, 5, "2.9", true},  // index above 4 counts as 4
        ComputedCase{4, -1.0f, 8.0f, 0, 5, "#", false}, ComputedCase{4, 0.0f, 8.0f, 0, 5, "", false},
        ComputedCase{4, 4.9f, 9.0f, 1, 5, "* 4,8", false}, ComputedCase{4, 4.8f, 9.0f, 1, 5, "4.8", false},
        ComputedCase{4, 5.6f, 9.0f, 2, 10, "* 5,5", false},
        ComputedCase{4, 4.6f, 9.0f, 2, 11, "* 4,5", false}, ComputedCase{4, 4.6f, 9.0f, 2, 12, "4.6", false},
        // BS = 7.7 - 4.4: 3.3 in single precision equals 4.4 × 0.75 at hundredths.
        ComputedCase{3, 4.4f, 7.7f, 0, 5, "3.3", false}, ComputedCase{3, 4.4f, 7.6f, 0, 5, "3.2", true},
        ComputedCase{0, 4.4f, 7.6f, 0, 5, "", false}, ComputedCase{-3, 4.4f, 7.6f, 0, 5, "", false}));

// --- from the database ---------------------------------------------------------------------------

class AssembleTest : public ::testing::Test {
protected:
    // One work with two sheets whose first two columns are swapped: sheet 1 measures DS then
    // DS+BS, sheet 2 DS+BS then DS.
    void SetUp() override {
        m_work = m_fixture.AddWork(m_fixture.AddProject());
        m_sheet1 = m_fixture.AddSheet(m_work, 1, {1, 3, 0, 0, 0});
        m_sheet2 = m_fixture.AddSheet(m_work, 2, {3, 1, 0, 0, 0});
    }
    // Stores a measurement with fixed heights, LZA and a side distance, together with a measuring
    // point whose areas are the distinct numbers 1 to 6, so each copied field can be traced into
    // the built point.
    void AddRow(int sheet, float lfdNr, float v1, float v2, float station, const std::string& remark = {}) {
        CMessung row = test::MakeMessung(sheet, lfdNr, {v1, v2}, station);
        row.LZA = "R";
        row.Bemerkungen = remark;
        row.Hoehe3 = 1;
        row.HoeheDeckbuch = 2;
        row.HoeheDecke = 3;
        row.Hoehe4 = 4;
        row.Hoehe5 = 5;
        row.LageZurAchse = 150;
        CMesspunktSatz point;
        point.Flaeche_TS = 1;
        point.Flaeche_BS = 2;
        point.Flaeche_DS = 3;
        point.Flaeche_Decke = 4;
        point.Flaeche_Gesamt = 5;
        point.Flaeche_TS2 = 6;
        point.Bemerkungen = "Punkt";
        bool written = false;
        // written is filled by StoreMessung and is not checked here.
        ASSERT_TRUE(m_fixture.Db().StoreMessung(row, m_work, point, written));
    }
    test::CFixtureDb m_fixture;
    int m_work = -1, m_sheet1 = -1, m_sheet2 = -1;
};

TEST_F(AssembleTest, SheetBySheetByRunningNumber) {
    // Rows are added out of order on purpose; the list must come back sorted by sheet, then by
    // running number.
    AddRow(m_sheet2, 1, 12.0f, 4.0f, 0.5f);
    AddRow(m_sheet1, 3, 4.0f, 12.0f, 0.3f, "drei");
    AddRow(m_sheet1, 2, -1.0f, 12.0f, 0.7f);
    MesspunktList list;
    ASSERT_TRUE(AssembleMesspunkte(m_fixture.Db(), m_work, list));
    ASSERT_EQ(list.points.size(), 3u);
    // maxStation is the largest station among the points, 0.7 from sheet 1's row 2.
    EXPECT_EQ(list.maxStation, 0.7f);
    EXPECT_EQ(list.points[0].LfdNr, 2.0f);
    EXPECT_EQ(list.points[0].DS, -1.0f);
    // DS is missing in row 2, so BS, derived as DS+BS - DS, is missing too.
    EXPECT_EQ(list.points[0].BS, -1.0f);
    EXPECT_EQ(list.points[1].LfdNr, 3.0f);
    EXPECT_EQ(list.points[1].DS, 4.0f);
    // BS = DS+BS 12 - DS 4 = 8.
    EXPECT_EQ(list.points[1].BS, 8.0f);
    EXPECT_EQ(list.points[1].TS1, 0.0f);
    EXPECT_EQ(list.points[1].Bemerkungen, "drei");
    EXPECT_EQ(list.points[1].Station, 0.3f);
    EXPECT_EQ(list.points[1].LZA, "R");
    EXPECT_EQ(list.points[1].Aufmassblatt_ID, m_sheet1);
    EXPECT_EQ(list.points[1].Bauleistung_ID, m_work);
    EXPECT_EQ(list.points[1].Flaeche_TS, 1.0f);
    EXPECT_EQ(list.points[1].Flaeche_TS2, 6.0f);
    EXPECT_EQ(list.points[1].Hoehen[0], 1.0);
    EXPECT_EQ(list.points[1].Hoehen[2], 3.0);
    EXPECT_EQ(list.points[1].LageZurAchse, 150);
    EXPECT_EQ(list.points[2].Aufmassblatt_ID, m_sheet2);
    // The swapped columns of sheet 2 give the same thicknesses: DS comes from column 2 and BS = 12
    // - 4 = 8.
    EXPECT_EQ(list.points[2].DS, 4.0f); // DS column 2 of sheet 2
    EXPECT_EQ(list.points[2].BS, 8.0f);

    // The single-row builder looks the measuring point up itself and agrees.
    CAufmassblatt sheet;
    ASSERT_TRUE(m_fixture.Db().Get(m_sheet1, sheet));
    CMessung row;
    ASSERT_TRUE(m_fixture.Db().GetMessung(m_sheet1, 3, row));
    CBauleistung work;
    ASSERT_TRUE(m_fixture.Db().Get(m_work, work));
    // The point built for a single row must compare equal, field by field through ==, to the point
    // that AssembleMesspunkte built for the same row.
    EXPECT_EQ(BuildMesspunkt(m_fixture.Db(), sheet, row, work), list.points[1]);
}

TEST_F(AssembleTest, RowWithoutMeasuringPointHasStationZero) {
    AddRow(m_sheet1, 1, 4.0f, 12.0f, 0.3f);
    // Deletes the measuring point keyed by the work and running number 1.0, leaving the
    // measurement row itself in place.
    ASSERT_TRUE(m_fixture.Db().Delete<CMesspunktSatz>({Value{std::int64_t{m_work}}, Value{1.0}}));
    MesspunktList list;
    ASSERT_TRUE(AssembleMesspunkte(m_fixture.Db(), m_work, list));
    ASSERT_EQ(list.points.size(), 1u);
    // Without a measuring point, the station, LZA and areas come out zero or empty, while the
    // thicknesses are still derived from the measured values.
    EXPECT_EQ(list.points[0].Station, 0.0f);
    EXPECT_EQ(list.points[0].LZA, "");
    EXPECT_EQ(list.points[0].Flaeche_DS, 0.0f);
    EXPECT_EQ(list.points[0].DS, 4.0f);
    EXPECT_EQ(list.maxStation, 0.0f);
}

TEST_F(AssembleTest, MissingWorkGivesEmptyList) {
    MesspunktList list;
    // The list is pre-filled to show that a failing call clears it; 4711 names no work in the
    // fixture.
    list.points.resize(3);
    EXPECT_FALSE(AssembleMesspunkte(m_fixture.Db(), 4711, list));
    EXPECT_TRUE(list.points.empty());
}

TEST_F(AssembleTest, SheetEditorPointsSkipTheEditedSheet) {
    AddRow(m_sheet1, 1, 4.0f, 12.0f, 0.1f);
    AddRow(m_sheet2, 2, 12.0f, 4.5f, 0.2f);
    MesspunktList list;
    // With false, the rows of the edited sheet come from their measuring points alone: sheet ID -1
    // and thickness 0, but the point's remark and station are kept. Rows of other sheets are built
    // in full, e.g. BS = 12 - 4.5 = 7.5.
    ASSERT_TRUE(SheetEditorPoints(m_fixture.Db(), m_work, m_sheet1, false, list));
    ASSERT_EQ(list.points.size(), 2u);
    EXPECT_EQ(list.points[0].Aufmassblatt_ID, -1);
    EXPECT_EQ(list.points[0].DS, 0.0f);
    EXPECT_EQ(list.points[0].Bemerkungen, "Punkt");
    EXPECT_EQ(list.points[0].Station, 0.1f);
    EXPECT_EQ(list.points[1].Aufmassblatt_ID, m_sheet2);
    EXPECT_EQ(list.points[1].DS, 4.5f);
    EXPECT_EQ(list.points[1].BS, 7.5f);
    EXPECT_EQ(list.points[1].LageZurAchse, 150);
    // Running number 1 from the edited sheet is found only with false as the third argument, while
    // number 2 from sheet 2 is found with true; number 3 does not exist.
    EXPECT_EQ(FindPoint(list, 1, true), nullptr);
    ASSERT_NE(FindPoint(list, 1, false), nullptr);
    ASSERT_NE(FindPoint(list, 2, true), nullptr);
    EXPECT_EQ(FindPoint(list, 3, false), nullptr);

    // With true, the edited sheet's rows are built in full as well, so the point has its sheet ID
    // and BS = 12 - 4 = 8.
    ASSERT_TRUE(SheetEditorPoints(m_fixture.Db(), m_work, m_sheet1, true, list));
    EXPECT_EQ(list.points[0].Aufmassblatt_ID, m_sheet1);
    EXPECT_EQ(list.points[0].BS, 8.0f);
}

} // namespace
} // namespace veltrona
