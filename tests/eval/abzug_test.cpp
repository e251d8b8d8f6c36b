// Deduction: unit prices by ratio and by sum, billing lines with their single-value
// compensation and station, the single-value and mean deductions, maxima and total, and the
// compensation listing.
#include "eval/abzug.h"
#include "eval/konvert.h"
#include "eval/money.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace veltrona {
namespace {

using Texts = std::array<std::string, kAbzSchichten>;

Texts TextsOf(const AbzugArray<std::string>& texts) {
    return texts.items;
}

// A work with TS1 (AC 22 T S), BS (AC 22 B S) and DS (AC 11 D S).
CBauleistung Work() {
    CBauleistung work;
    work.Tragschicht_ID = 4;
    work.Binderschicht_ID = 3;
    work.Deckschicht_ID = 5;
    return work;
}

// Targets, limits, billing thicknesses and mean limits of that work: TS1 10 / 8.5, BS 8 / 8,
// DS 4 / 3, Decke 12 / 9.6, Decke + TS 22 / 19.8.
SGridFigures Grid() {
    SGridFigures g;
    g.target = {10, 8, 0, 4, 12, 22, 0, 0};
    g.limit = {8.5, 8, 0, 3, 9.6, 19.8, 0, 0};
    g.billing = {9.5, 8, 0, 4, 12, 21.5, 0, 0};
    return g;
}

// A measured line; values by deduction layer TS1, BS, DS (Decke and Decke + TS are derived).
CAuswertungszeile Point(const std::string& number, const std::string& station, float ts1, float bs,
                        float ds) {
    CAuswertungszeile line;
    line.Nummer = number;
    line.Station = station;
    line.Wert[AuswSpalte::TS1] = ts1;
    line.Wert[AuswSpalte::BS] = bs;
    line.Wert[AuswSpalte::DS] = ds;
    line.Wert[AuswSpalte::Decke] = bs + ds;
    line.Wert[AuswSpalte::DeckeTS] = ts1 + bs + ds;
    return line;
}

CAuswertungszeile ObjectLine(const std::string& number, const std::string& name) {
    CAuswertungszeile line;
    line.Nummer = number;
    line.ObjektName = name;
    line.Objekt = true;
    return line;
}

// Every measuring point has the area 10 × its running number for every layer.
const FlaechenQuelle kAreas = [](float lfdNr, AbzugArray<float>& areas) {
    for (auto& area : areas)
        area = 10 * lfdNr;
    return true;
};

// --- unit prices ----------------------------------------------------------------------------------------

struct PriceCase {
    const char* name;
    float aepTS, aepTS2, aepBS, aepDS;
    bool einzelDecke, ratioRule;
    double billingBS; // row F of column 1
    double targetTS1; // row D of column 0
    Texts aep, ep;
};

class PriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceTest, OfferedAndBillingUnitPrices) {
    const auto& c = GetParam();
    CAbzug abzug;
    abzug.m_Einstellung.AEP_TS = c.aepTS;
    abzug.m_Einstellung.AEP_TS2 = c.aepTS2;
    abzug.m_Einstellung.AEP_BS = c.aepBS;
    abzug.m_Einstellung.AEP_DS = c.aepDS;
    abzug.m_Einstellung.Einzel_Decke = c.einzelDecke;
    abzug.m_Einstellung.EP_berechnen = c.ratioRule;
    auto grid = Grid();
    grid.billing[AuswSpalte::BS] = c.billingBS;
    grid.target[AuswSpalte::TS1] = c.targetTS1;
    // Row F of the packages as the compensation writes it: 8.8 of 12 and 18.3 of 22.
    grid.billing[AuswSpalte::Decke] = 8.8;
    grid.billing[AuswSpalte::DeckeTS] = 18.3;
    grid.billing[AuswSpalte::DS] = 3.8;
    abzug.ComputePrices(grid);
    EXPECT_EQ(TextsOf(abzug.m_AEP), c.aep);
    EXPECT_EQ(TextsOf(abzug.m_EP), c.ep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PriceTest,
    ::testing::Values(
        // 9.5/10 × 20, 8/8 × 15, 3.8/4 × 10, 8.8/12 × 25, 18.3/22 × 45
        PriceCase{"RatioRule",
                  20,
                  0,
                  15,
                  10,
                  true,
                  true,
                  8,
                  10,
                  {"20.00", "15.00", "10.00", "25.00", "45.00", ""},
                  {"19.00", "15.00", "9.50", "18.33", "37.43", ""}},
        PriceCase{"SumRule",
                  20,
                  0,
                  15,
                  10,
                  true,
                  false,
                  8,
                  10,
                  {"20.00", "15.00", "10.00", "25.00", "45.00", ""},
                  {"19.00", "15.00", "9.50", "24.50", "43.50", ""}},
        // No BS billing thickness: the BS price is empty and "Decke" is the DS price alone.
        PriceCase{"SumRuleWithEmptyBinderPrice",
                  20,
                  0,
                  15,
                  10,
                  true,
                  false,
                  0,
                  10,
                  {"20.00", "15.00", "10.00", "25.00", "45.00", ""},
                  {"19.00", "", "9.50", "9.50", "28.50", ""}},
        // "Decke" needs its single-value selection; "Decke + TS" a base-course price.
        PriceCase{"PackagesNeedTheirConditions",
                  0,
                  0,
                  15,
                  10,
                  false,
                  true,
                  8,
                  10,
                  {"", "15.00", "10.00", "", "", ""},
                  {"", "15.00", "9.50", "", "", ""}},
        // A TS2 price makes "Decke + TS", but TS2 without a target has no billing price; nor
        // has TS1 without a target.
        PriceCase{"NoTargetNoPrice",
                  20,
                  12,
                  15,
                  10,
                  false,
                  false,
                  8,
                  0,
                  {"20.00", "15.00", "10.00", "", "57.00", "12.00"},
                  {"", "15.00", "9.50", "", "24.50", ""}},
        // "Decke" without a BS price is not offered, even with a DS price.
        PriceCase{"DeckeNeedsBinderPrice",
                  0,
                  0,
                  0,
                  10,
                  true,
                  true,
                  8,
                  10,
                  {"", "", "10.00", "", "", ""},
                  {"", "", "9.50", "", "", ""}}),
    [](const auto& param) { return std::string(param.param.name); });

// Unit prices and deductions are money: an exact half cent rounds up, whatever the order of
// the double operations would have given.
struct HalfCentCase {
    const char* name;
    double billing, target; // rows F and D of the surface course
    float aepDS, aepBS, aepTS;
    AbzugSchicht schicht; // the deduction layer whose price is checked
    std::string ep;
};

class HalfCentPriceTest : public ::testing::TestWithParam<HalfCentCase> {};

TEST_P(HalfCentPriceTest, RoundsHalfUpAtTheCent) {
    const auto& c = GetParam();
    CAbzug abzug;
    abzug.m_Einstellung.AEP_DS = c.aepDS;
    abzug.m_Einstellung.AEP_BS = c.aepBS;
    abzug.m_Einstellung.AEP_TS = c.aepTS;
    abzug.m_Einstellung.EP_berechnen = true;
    SGridFigures grid;
    grid.billing[SpalteOf(c.schicht)] = c.billing;
    grid.target[SpalteOf(c.schicht)] = c.target;
    abzug.ComputePrices(grid);
    EXPECT_EQ(abzug.m_EP[c.schicht], c.ep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HalfCentPriceTest,
    ::testing::Values(
        // 6.30 / 6.6 × 7.37 = 7.035
        HalfCentCase{"SurfaceCourse7035", 6.30, 6.6, 7.37f, 0, 0, AbzugSchicht::DS, "7.04"},
        // 4.20 / 4.0 × 36.90 = 38.745
        HalfCentCase{"SurfaceCourse38745", 4.20, 4.0, 36.90f, 0, 0, AbzugSchicht::DS, "38.75"},
        // The ratio rule of "Decke + TS" on the package's offered price 54.90:
        // 15.98 / 18.8 × 54.90 = 46.665
        HalfCentCase{"PackageRatioRule", 15.98, 18.8, 14.90f, 20.0f, 20.0f, AbzugSchicht::DeckeTS, "46.67"},
        // 1.03 / 1.00 × 6.83 = 7.0349 lies below the half cent
        HalfCentCase{"JustBelowAHalfCent", 1.03, 1.0, 6.83f, 0, 0, AbzugSchicht::DS, "7.03"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DeductionTest, HalfCentDeductionsRoundUpAndAddUpAsPrinted) {
    CBauleistung work;
    work.Deckschicht_ID = 5;
    SGridFigures grid;
    grid.target[AuswSpalte::DS] = 4.0;
    grid.limit[AuswSpalte::DS] = 3.4;
    grid.billing[AuswSpalte::DS] = 4.0;
    CAbzugsberechnung settings;
    settings.AEP_DS = 9.5f;
    settings.Einzel_DS = true;
    // Two lines of 100 m² at 3.2: (3.4 - 3.2) / 4.0 × 3.75 × 9.50 × 100 = 178.125 each.
    const std::vector<CAuswertungszeile> lines = {Point("10", "1 + 000", 0, 0, 3.2f),
                                                  Point("10", "1 + 025", 0, 0, 3.2f)};
    CAbzug abzug;
    abzug.Compute(work, settings, grid, lines, 0, 1, kAreas);
    ASSERT_EQ(abzug.m_Zeilen.size(), 2u);
    EXPECT_EQ(abzug.m_Zeilen[0].BetragCent[AbzugSchicht::DS], 17813);
    EXPECT_EQ(abzug.m_Einzel[AbzugSchicht::DS], "356.26");
    EXPECT_EQ(abzug.m_Max[AbzugSchicht::DS], "356.26");
    EXPECT_EQ(abzug.m_Gesamt, "356.26");

    // The mean: (3.6 - 3.45) / 4.0 × 3.75 × 10.00 × 100 = 140.625, with 10.00 = 3.45 / 4.0 × 11.59
    // as shown.
    grid.billing[AuswSpalte::DS] = 3.45;
    grid.meanLimit[AuswSpalte::DS] = 3.6;
    settings.AEP_DS = 11.59f;
    settings.Einzel_DS = false;
    settings.Mittel_DS = true;
    settings.Flaeche_DS = 100;
    abzug.Compute(work, settings, grid, {}, 0, -1, kAreas);
    EXPECT_EQ(abzug.m_EP[AbzugSchicht::DS], "10.00");
    EXPECT_EQ(abzug.m_Mittel[AbzugSchicht::DS], "140.63");
    EXPECT_EQ(abzug.m_Gesamt, "140.63");
}

// --- billing lines --------------------------------------------------------------------------------------

TEST(BillingLineTest, BinderLiftedToItsLimitGoesToTheCompensationListOnly) {
    CAbzug abzug;
    abzug.m_Einstellung.Ausgleich_nur1Schicht = true;
    // DS 0.3 over its target, BS 0.3 short: DS -> BS lifts BS exactly to 8.00.
    const std::vector<CAuswertungszeile> lines = {Point("1", "0 + 100", 9.0f, 7.7f, 4.3f),
                                                  // DS 0.1 over: BS stays 0.2 short.
                                                  Point("2", "0 + 200", 9.0f, 7.6f, 4.1f)};
    abzug.BuildLines(Work(), Grid(), lines, 0, 1, kAreas);

    ASSERT_EQ(abzug.m_AusgleichZeilen.size(), 2u);
    const auto& lifted = abzug.m_AusgleichZeilen[0];
    EXPECT_FLOAT_EQ(lifted.Wert[AbzugSchicht::BS], 8.0f);
    EXPECT_FLOAT_EQ(lifted.Wert[AbzugSchicht::DS], 4.0f);
    EXPECT_FLOAT_EQ(lifted.WertVorher[AbzugSchicht::BS], 7.7f);
    EXPECT_NEAR(lifted.Ausgleich[kPaarDSBS], 0.3, 1e-6);
    EXPECT_TRUE(lifted.Ausgeglichen[AbzugSchicht::BS]);

    ASSERT_EQ(abzug.m_Zeilen.size(), 1u);
    const auto& line = abzug.m_Zeilen[0];
    EXPECT_EQ(line.Nummer, "2");
    EXPECT_FLOAT_EQ(line.Wert[AbzugSchicht::BS], 7.7f);
    EXPECT_TRUE(line.Abzug[AbzugSchicht::BS]);
    EXPECT_FALSE(line.Abzug[AbzugSchicht::DS]);
    EXPECT_EQ(line.Teilflaeche[AbzugSchicht::BS], "20.00");
    // The compensation list holds the line as it was before its areas were filled in.
    const auto& copy = abzug.m_AusgleichZeilen[1];
    EXPECT_EQ(copy.Teilflaeche[AbzugSchicht::BS], "");
    EXPECT_EQ(copy.BetragCent[AbzugSchicht::BS], 0);
}

struct CompensationCase {
    const char* name;
    bool onlyLayerAbove;
    float ts1, bs, ds;
    float after[3]; // TS1, BS, DS
    float moved[kPaare];
};

class LineCompensationTest : public ::testing::TestWithParam<CompensationCase> {};

TEST_P(LineCompensationTest, GiverToReceiverInOrder) {
    const auto& c = GetParam();
    CAbrechnungszeile line;
    const auto source = Point("1", "0 + 100", c.ts1, c.bs, c.ds);
    for (AbzugSchicht s : kAll<AbzugSchicht>)
        line.Wert[s] = source.Wert[SpalteOf(s)];
    line.ResetAusgleich();
    line.Compensate(Work(), Grid(), c.onlyLayerAbove);
    EXPECT_NEAR(line.Wert[AbzugSchicht::TS1], c.after[0], 1e-6);
    EXPECT_NEAR(line.Wert[AbzugSchicht::BS], c.after[1], 1e-6);
    EXPECT_NEAR(line.Wert[AbzugSchicht::DS], c.after[2], 1e-6);
    for (int p = 0; p < kPaare; ++p)
        EXPECT_NEAR(line.Ausgleich[p], c.moved[p], 1e-5) << "pair " << p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCompensationTest,
    ::testing::Values(
        // DS gives BS 0.2, then TS1 what is left of its 0.5; BS at its target gives nothing.
        CompensationCase{
            "AllLayersAbove", false, 8.0f, 7.8f, 4.5f, {8.3f, 8.0f, 4.0f}, {0.2f, 0, 0, 0, 0.3f, 0}},
        CompensationCase{"OnlyLayerAbove", true, 8.0f, 7.8f, 4.5f, {8.0f, 8.0f, 4.3f}, {0.2f, 0, 0, 0, 0, 0}},
        // BS over its target gives TS1 only in the last step, and only up to TS1's limit.
        CompensationCase{
            "BinderGivesBase", false, 8.2f, 8.6f, 4.0f, {8.5f, 8.3f, 4.0f}, {0, 0, 0, 0, 0, 0.3f}},
        // Single values are rounded half up to two decimals after every step: 4.46 - 0.333 = 4.127.
        CompensationCase{
            "RoundedToHundredths", true, 9.0f, 7.667f, 4.46f, {9.0f, 8.0f, 4.13f}, {0.333f, 0, 0, 0, 0, 0}},
        // A receiver of 0 (not measured) receives nothing.
        CompensationCase{"ZeroReceiver", false, 0, 7.5f, 4.5f, {0, 8.0f, 4.0f}, {0.5f, 0, 0, 0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BillingLineTest, StationsOfSameStationLines) {
    CAbzug abzug;
    // Lines 2, 3 and 5 show the same-station mark; 1 and 4 are not deducted.
    const std::vector<CAuswertungszeile> lines = {
        Point("1", "0 + 100", 9.0f, 8.0f, 4.0f), Point("2", "\"", 9.0f, 8.0f, 2.9f),
        Point("3", "\"", 9.0f, 8.0f, 2.9f),      ObjectLine("3", "Brücke"),
        Point("4", "0 + 200", 9.0f, 8.0f, 4.0f), Point("5", "\"", 9.0f, 8.0f, 2.9f),
        Point("7", "\"", 9.0f, 8.0f, 2.9f)};
    abzug.BuildLines(Work(), Grid(), lines, 0, static_cast<int>(lines.size()) - 1, kAreas);
    std::vector<std::string> stations;
    for (const auto& line : abzug.m_Zeilen)
        stations.push_back(line.Nummer + ":" + line.Station);
    // 2 takes the station of 1; 3 follows 2 and keeps the mark; 5 follows 3 only by the list,
    // not by its number; 7 does not follow 5.
    EXPECT_EQ(stations, (std::vector<std::string>{"2:0 + 100", "3:\"", "5:0 + 200", "7:0 + 200"}));

    // A range leaves the lines before it out, but their stations still count.
    abzug.BuildLines(Work(), Grid(), lines, 2, 3, kAreas);
    ASSERT_EQ(abzug.m_Zeilen.size(), 1u);
    EXPECT_EQ(abzug.m_Zeilen[0].Station, "0 + 100");
}

TEST(BillingLineTest, PointsWithoutAreasGetZeroAreas) {
    CAbzug abzug;
    const std::vector<CAuswertungszeile> lines = {Point("1", "0 + 100", 9.0f, 8.0f, 2.9f)};
    abzug.BuildLines(Work(), Grid(), lines, 0, 0, [](float, AbzugArray<float>&) { return false; });
    ASSERT_EQ(abzug.m_Zeilen.size(), 1u);
    EXPECT_EQ(abzug.m_Zeilen[0].Teilflaeche[AbzugSchicht::DS], "0.00");
}

TEST(BillingLineTest, OnlyParticipatingLayersAreFlagged) {
    auto work = Work();
    work.Binderschicht_ID = 0;
    CAbrechnungszeile line;
    line.Wert[AbzugSchicht::BS] = 1.0f; // far below the BS limit of the grid, but the work has no BS
    line.Wert[AbzugSchicht::DS] = 3.0f; // at its limit: not below
    line.Wert[AbzugSchicht::TS1] = 8.49f;
    EXPECT_TRUE(line.FlagUnderLimit(work, Grid()));
    EXPECT_FALSE(line.Abzug[AbzugSchicht::BS]);
    EXPECT_FALSE(line.Abzug[AbzugSchicht::DS]);
    EXPECT_TRUE(line.Abzug[AbzugSchicht::TS1]);
    EXPECT_FALSE(line.Abzug[AbzugSchicht::Decke]); // "Decke" takes part only with a binder course
}

// --- deductions -----------------------------------------------------------------------------------------

TEST(DeductionTest, SingleValueDeductionOfOneLine) {
    CBauleistung work;
    work.Deckschicht_ID = 5;
    SGridFigures grid;
    grid.target[AuswSpalte::DS] = 4.0;
    grid.limit[AuswSpalte::DS] = 3.4;
    grid.billing[AuswSpalte::DS] = 4.0;
    CAbzugsberechnung settings;
    settings.AEP_DS = 10;
    settings.Einzel_DS = true;
    const std::vector<CAuswertungszeile> lines = {Point("10", "1 + 000", 0, 0, 3.2f)};
    CAbzug abzug;
    abzug.Compute(work, settings, grid, lines, 0, 0, kAreas);
    EXPECT_EQ(abzug.m_EP[AbzugSchicht::DS], "10.00");
    ASSERT_EQ(abzug.m_Zeilen.size(), 1u);
    EXPECT_EQ(abzug.m_Zeilen[0].Teilflaeche[AbzugSchicht::DS], "100.00");
    // (3.4 - 3.2) / 4.0 × 3.75 × 10 × 100
    EXPECT_EQ(abzug.m_Zeilen[0].BetragCent[AbzugSchicht::DS], 18750);
    EXPECT_EQ(abzug.m_Einzel[AbzugSchicht::DS], "187.50");
    EXPECT_EQ(abzug.m_Mittel[AbzugSchicht::DS], "");
    EXPECT_EQ(abzug.m_Max[AbzugSchicht::DS], "187.50");
    EXPECT_EQ(abzug.m_Gesamt, "187.50");
}

// A thickness with a third decimal is charged with it: the stored single rounded to the
// nearest thousandth, the limit and target at hundredths, the price at cents, the area at
// hundredths, the exact product rounded once at the cent.
TEST(DeductionTest, SingleValuesAreChargedAtThousandthsAndRoundedOnceAtTheCent) {
    struct Case {
        const char* name;
        float value; // DS as stored
        double limit;
        std::int64_t cents;
        const char* shortfall; // as the printout shows it
    };
    // Target 4.0, price 10.00, area 100.00 m²: 0.001 cm short costs 0.9375.
    const Case cases[] = {
        {"third decimal", 3.404f, 3.60, 18375, "0.196"},         // 0.196: not 187.50 for 0.20
        {"stored just below", 3.405f, 3.60, 18281, "0.195"},     // 3.4049999: 182.8125
        {"half cent rounds up", 3.604f, 3.61, 563, "0.006"},     // 5.625
        {"hundredths as before", 3.2f, 3.40, 18750, "0.20"},     // 187.50
        {"a tenth of a cent left", 3.589f, 3.60, 1031, "0.011"}, // 10.3125
    };
    CBauleistung work;
    work.Deckschicht_ID = 5;
    CAbzugsberechnung settings;
    settings.AEP_DS = 10;
    settings.Einzel_DS = true;
    for (const Case& c : cases) {
        SGridFigures grid;
        grid.target[AuswSpalte::DS] = 4.0;
        grid.limit[AuswSpalte::DS] = c.limit;
        grid.billing[AuswSpalte::DS] = 4.0;
        const std::vector<CAuswertungszeile> lines = {Point("10", "1 + 000", 0, 0, c.value)};
        CAbzug abzug;
        abzug.Compute(work, settings, grid, lines, 0, 0, kAreas);
        ASSERT_EQ(abzug.m_Zeilen.size(), 1u) << c.name;
        EXPECT_EQ(abzug.m_Zeilen[0].BetragCent[AbzugSchicht::DS], c.cents) << c.name;
        EXPECT_EQ(abzug.m_Einzel[AbzugSchicht::DS], CentsText(c.cents)) << c.name;
        EXPECT_EQ(ThousandthsText(ShortfallThousandths(HundredthsOf(c.limit), c.value)), c.shortfall)
            << c.name;
    }
}

struct MeanCase {
    const char* name;
    double meanLimit, billing;
    bool selected;
    std::string expected;
};

class MeanDeductionTest : public ::testing::TestWithParam<MeanCase> {};

TEST_P(MeanDeductionTest, StrictComparison) {
    const auto& c = GetParam();
    CBauleistung work;
    work.Deckschicht_ID = 5;
    SGridFigures grid;
    grid.target[AuswSpalte::DS] = 4.0;
    grid.meanLimit[AuswSpalte::DS] = c.meanLimit;
    grid.billing[AuswSpalte::DS] = c.billing;
    CAbzug abzug;
    abzug.m_Einstellung.AEP_DS = 10;
    abzug.m_Einstellung.Mittel_DS = c.selected;
    abzug.m_Einstellung.Flaeche_DS = 1000;
    abzug.Compute(work, abzug.m_Einstellung, grid, {}, 0, -1, kAreas);
    EXPECT_EQ(abzug.m_Mittel[AbzugSchicht::DS], c.expected);
    EXPECT_EQ(abzug.m_Max[AbzugSchicht::DS], c.expected);
    EXPECT_EQ(abzug.m_Gesamt, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeanDeductionTest,
                         ::testing::Values(
                             // (3.6 - 3.5) / 4 × 3.75 × (3.5 / 4 × 10 = 8.75) × 1000
                             MeanCase{"Below", 3.6, 3.5, true, "820.31"},
                             MeanCase{"EqualIsNoDeduction", 3.6, 3.6, true, ""},
                             MeanCase{"Above", 3.6, 3.7, true, ""},
                             MeanCase{"NotSelected", 3.6, 3.5, false, ""}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DeductionTest, MaximaAndTotal) {
    auto work = Work();
    auto grid = Grid();
    grid.meanLimit[AuswSpalte::TS1] = 9.6; // TS1: mean deduction (9.6 - 9.5) / 10 × 3.75 × 19 × 100 = 71.25
    grid.meanLimit[AuswSpalte::DS] = 3.9;  // DS: billing 4.0, no mean deduction
    CAbzugsberechnung settings;
    settings.Ausgleich_nur1Schicht = true;
    settings.AEP_TS = 20;
    settings.AEP_BS = 15;
    settings.AEP_DS = 10;
    settings.Einzel_TS = settings.Einzel_BS = settings.Einzel_DS = true;
    settings.Mittel_TS = settings.Mittel_DS = true;
    settings.Flaeche_TS = 100;
    settings.Flaeche_DS = 100;
    // Point 2: TS1 8.4 (single deduction 0.1 / 10 × 3.75 × 19 × 20 = 14.25); DS 2.9 (0.1 / 4
    // × 3.75 × 10 × 20 = 18.75). Point 3: BS 7.9 (0.1 / 8 × 3.75 × 15 × 30 = 21.09375).
    const std::vector<CAuswertungszeile> lines = {Point("2", "0 + 100", 8.4f, 8.0f, 2.9f),
                                                  Point("3", "0 + 200", 9.0f, 7.9f, 4.0f)};
    CAbzug abzug;
    abzug.Compute(work, settings, grid, lines, 0, 1, kAreas);
    EXPECT_EQ(TextsOf(abzug.m_Einzel), (Texts{"14.25", "21.09", "18.75", "", "", ""}));
    EXPECT_EQ(TextsOf(abzug.m_Mittel), (Texts{"71.25", "", "", "", "", ""}));
    EXPECT_EQ(TextsOf(abzug.m_Max), (Texts{"71.25", "21.09", "18.75", "", "", ""}));
    EXPECT_EQ(abzug.m_Gesamt, "111.09");
    // Layers not selected for single values keep zero amounts.
    EXPECT_EQ(abzug.m_Zeilen[0].BetragCent[AbzugSchicht::Decke], 0);
}

TEST(DeductionTest, NewSettingsOfAWorkWithoutThem) {
    const auto settings = NewAbzugsberechnung(7);
    EXPECT_EQ(settings.Bauleistung_ID, 7);
    EXPECT_TRUE(settings.Ausgleich_nur1Schicht);
    EXPECT_EQ(settings.Waehrungs_ID, 255);
    EXPECT_FALSE(settings.EP_berechnen);
    EXPECT_FLOAT_EQ(settings.AEP_DS, 0.0f);
}

// --- compensation listing -------------------------------------------------------------------------------

TEST(CompensationListingTest, ReceivedAmountsAndRemainingShortfall) {
    CAbzug abzug;
    abzug.m_Einstellung.Ausgleich_nur1Schicht = false;
    // 1: BS 7.8 gets 0.2 from DS 4.5; TS1 8.0 then gets 0.3 from DS and stays 0.2 short.
    // 2: only DS flagged: not in the compensation list.
    const std::vector<CAuswertungszeile> lines = {Point("1", "0 + 100", 8.0f, 7.8f, 4.5f),
                                                  Point("2", "0 + 200", 9.0f, 8.0f, 2.9f)};
    const auto grid = Grid();
    abzug.BuildLines(Work(), grid, lines, 0, 1, kAreas);
    ASSERT_EQ(abzug.m_AusgleichZeilen.size(), 1u);

    const auto ts1 = abzug.AusgleichListe(AbzugSchicht::TS1, grid);
    ASSERT_EQ(ts1.size(), 1u);
    EXPECT_EQ(ts1[0].nummer, "1");
    EXPECT_EQ(ts1[0].vorher, "8.0");
    EXPECT_EQ(ts1[0].mit, (std::vector<std::string>{"", "", "0.3"})); // from TS2, BS, DS
    EXPECT_EQ(ts1[0].nachher, "8.3");
    EXPECT_EQ(ts1[0].unterschreitung, "0.20");

    const auto bs = abzug.AusgleichListe(AbzugSchicht::BS, grid);
    ASSERT_EQ(bs.size(), 1u);
    EXPECT_EQ(bs[0].vorher, "7.8");
    EXPECT_EQ(bs[0].mit, (std::vector<std::string>{"0.2"}));
    EXPECT_EQ(bs[0].nachher, "8.0");
    EXPECT_EQ(bs[0].unterschreitung, ""); // lifted to its limit

    EXPECT_TRUE(abzug.AusgleichListe(AbzugSchicht::TS2, grid).empty());
    EXPECT_TRUE(abzug.AusgleichListe(AbzugSchicht::DS, grid).empty());
}

} // namespace
} // namespace veltrona
