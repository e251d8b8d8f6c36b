// Thickness compensation and billing thickness: the giver -> receiver steps, the caps with
// their notes, manual mode, row F and the minimum-thickness notes.
#include "eval/ausgleich.h"
#include "eval/regulation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace veltrona {
namespace {

// Layer values of one case in record order DS, BS, TS1, TS2, FS; a target of 0 means absent.
struct AutoCase {
    // Test name suffix. The lambda at the end of the instantiation turns it into the gtest
    // parameter name, so each name must be unique and a valid identifier.
    const char* name;
    // Target per layer. A value above 0 marks the layer present in the test body, so a layer with
    // target 5.0 and mean 0 still takes part.
    double soll[kAusSchichten];
    // Mean thickness per layer. It is copied into ist unchanged.
    double ist[kAusSchichten];
    // Factor passed as m_Faktor. It bounds the paid over-thickness, e.g. 4.0 × 1.10 = 4.4 cm for
    // DS.
    double faktor;
    // Passed straight to Automatic. True keeps the surface course from giving to any layer but the
    // one it lies on.
    bool onlyLayerAbove;
    // Expected billing thickness per layer, compared within 1e-9.
    double abr[kAusSchichten];
    // Expected compensated flag per layer. An empty brace list means all are false.
    bool ausgeglichen[kAusSchichten];
    // Expected notes in the exact order Automatic adds them. Cap notes follow the compensation
    // notes.
    std::vector<std::string> notes;
};

// Runs BillingThicknessesAndNotes once per AutoCase value listed below.
class AutomaticTest : public ::testing::TestWithParam<AutoCase> {};

// Mirrors the automatic part of Build: it fills the five layers, computes under- and
// over-thickness, runs the giver-to-receiver steps, then checks every layer and the note list.
TEST_P(AutomaticTest, BillingThicknessesAndNotes) {
    const auto& c = GetParam();
    CAusgleich a;
    a.m_Faktor = c.faktor;
    for (AusgleichSchicht s : kAll<AusgleichSchicht>) {
        a.m_Schicht[s].vorhanden = c.soll[Index(s)] > 0;
        a.m_Schicht[s].soll = c.soll[Index(s)];
        a.m_Schicht[s].ist = c.ist[Index(s)];
    }
    // The under- and over-thickness figures are computed before the compensation steps run; the
    // test keeps that order.
    a.ComputeUnderOver();
    a.Automatic(c.onlyLayerAbove);
    for (AusgleichSchicht s : kAll<AusgleichSchicht>) {
        EXPECT_NEAR(a.m_Schicht[s].abr, c.abr[Index(s)], 1e-9) << AusgleichName(s);
        EXPECT_EQ(a.m_Schicht[s].ausgeglichen, c.ausgeglichen[Index(s)]) << AusgleichName(s);
    }
    // ASSERT rather than EXPECT, so a wrong note count stops the test before the notes are
    // compared pairwise against a list of another length.
    ASSERT_EQ(a.m_AnzBemerkungen, static_cast<int>(c.notes.size()));
    for (std::size_t i = 0; i < c.notes.size(); ++i)
        EXPECT_EQ(a.m_Bemerkung[i], c.notes[i]);
}

// The factor comes from the regulation's own computation for 5 % paid over-thickness rather than
// from a 1.05 literal. BillingEqualToCap then uses the very value the regulation yields.
const double k5Percent = CZTVAsphalt([] {
                             CZTVA set;
                             set.vergueteter_ME = 5;
                             return set;
                         }())
                             .PaidOverThicknessFactor();

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticTest,
    ::testing::Values(
        AutoCase{"DSGivesBSPaid",
                 {4.0, 5.0, 0, 0, 0},
                 {4.6, 4.5, 0, 0, 0},
                 1.10,
                 false,
                 {4.1, 5.0, 0, 0, 0},
                 {false, true, false, false, false},
                 {"Ausgleich: 0.50 cm von 'Deckschicht' 4.60 nach 'Binderschicht' 4.50",
                  "Deckschicht: 2.5 % vergüteter Mehreinbau, entspricht 0.10 cm"}},
        AutoCase{"DSGivesBSUnpaid",
                 {4.0, 5.0, 0, 0, 0},
                 {4.6, 4.5, 0, 0, 0},
                 1.0,
                 false,
                 {4.0, 5.0, 0, 0, 0},
                 {false, true, false, false, false},
                 {"Ausgleich: 0.50 cm von 'Deckschicht' 4.60 nach 'Binderschicht' 4.50",
                  "Deckschicht: 0.10 cm nicht vergüteter Mehreinbau"}},
        AutoCase{"ReceiverWithMeanZero",
                 {4.0, 5.0, 0, 0, 0},
                 {4.6, 0, 0, 0, 0},
                 1.10,
                 false,
                 {4.4, 0, 0, 0, 0},
                 {},
                 {"Deckschicht: 0.20 cm nicht vergüteter Mehreinbau",
                  "Deckschicht: 10.0 % vergüteter Mehreinbau, entspricht 0.40 cm"}},
        AutoCase{"OnlyLayerAboveWithoutTS2",
                 {4.0, 8.0, 10.0, 0, 0},
                 {4.5, 8.3, 9.0, 0, 0},
                 1.10,
                 true,
                 {4.4, 8.0, 9.3, 0, 0},
                 {false, false, true, false, false},
                 {"Ausgleich: 0.30 cm von 'Binderschicht' 8.30 nach 'Tragschicht 1' 9.00",
                  "Deckschicht: 0.10 cm nicht vergüteter Mehreinbau",
                  "Deckschicht: 10.0 % vergüteter Mehreinbau, entspricht 0.40 cm"}},
        AutoCase{"AllLayersAboveWithoutTS2",
                 {4.0, 8.0, 10.0, 0, 0},
                 {4.5, 8.3, 9.0, 0, 0},
                 1.10,
                 false,
                 {4.0, 8.0, 9.8, 0, 0},
                 {false, false, true, false, false},
                 {"Ausgleich: 0.30 cm von 'Binderschicht' 8.30 nach 'Tragschicht 1' 9.00",
                  "Ausgleich: 0.50 cm von 'Deckschicht' 4.50 nach 'Tragschicht 1' 9.30"}},
        // Without BS the surface course gives to TS2 first, and to TS1 only in the last step.
        AutoCase{"DSGivesTS2ThenTS1",
                 {4.0, 0, 10.0, 8.0, 0},
                 {4.4, 0, 9.9, 7.8, 0},
                 1.10,
                 false,
                 {4.1, 0, 10.0, 8.0, 0},
                 {false, false, true, true, false},
                 {"Ausgleich: 0.20 cm von 'Deckschicht' 4.40 nach 'Tragschicht 2' 7.80",
                  "Ausgleich: 0.10 cm von 'Deckschicht' 4.20 nach 'Tragschicht 1' 9.90",
                  "Deckschicht: 2.5 % vergüteter Mehreinbau, entspricht 0.10 cm"}},
        // TS2 as top layer is paid up to the factor, TS1 never above its target, FS never capped.
        AutoCase{"CapsWithoutSurfaceCourse",
                 {0, 0, 10.0, 8.0, 20.0},
                 {0, 0, 10.5, 8.8, 25.0},
                 1.05,
                 false,
                 {0, 0, 10.0, 8.4, 25.0},
                 {},
                 {"Tragschicht 2: 0.40 cm nicht vergüteter Mehreinbau",
                  "Tragschicht 1: 0.50 cm nicht vergüteter Mehreinbau"}},
        // BS under a surface course is capped at its target.
        AutoCase{"BinderCappedUnderSurface",
                 {4.0, 8.0, 0, 0, 0},
                 {4.0, 8.4, 0, 0, 0},
                 1.10,
                 false,
                 {4.0, 8.0, 0, 0, 0},
                 {},
                 {"Binderschicht: 0.40 cm nicht vergüteter Mehreinbau"}},
        // 4.07 - 0.57 leaves DS 4e-16 above its target: rounding noise, neither given nor paid.
        AutoCase{"RoundingNoiseIsNoThickness",
                 {3.5, 4.0, 10.0, 0, 0},
                 {4.07, 3.43, 9.5, 0, 0},
                 1.10,
                 false,
                 {3.5, 4.0, 9.5, 0, 0},
                 {false, true, false, false, false},
                 {"Ausgleich: 0.57 cm von 'Deckschicht' 4.07 nach 'Binderschicht' 3.43"}},
        // 5 % is exactly 1.05: a billing equal to its cap is not capped by 0.00 cm.
        AutoCase{"BillingEqualToCap",
                 {4.0, 0, 0, 0, 0},
                 {4.2, 0, 0, 0, 0},
                 k5Percent,
                 false,
                 {4.2, 0, 0, 0, 0},
                 {},
                 {"Deckschicht: 5.0 % vergüteter Mehreinbau, entspricht 0.20 cm"}}),
    [](const auto& param) { return std::string(param.param.name); });

// AddNote accepts twelve notes and reports the thirteenth as rejected. The count stays at 12 and
// the twelfth note is not overwritten.
TEST(AusgleichTest, TheThirteenthNoteIsDropped) {
    CAusgleich a;
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(a.AddNote("Bemerkung " + std::to_string(i)));
    EXPECT_FALSE(a.AddNote("Bemerkung 13"));
    EXPECT_EQ(a.m_AnzBemerkungen, 12);
    EXPECT_EQ(a.m_Bemerkung[11], "Bemerkung 12");
}

TEST(AusgleichTest, UnderAndOverThicknessOfEntriesAndFreeRows) {
    CAusgleich a;
    a.m_Schicht[AusgleichSchicht::DS] = {.soll = 4.0, .ist = 3.5};
    a.m_Schicht[AusgleichSchicht::BS] = {.soll = 4.0, .ist = 4.0};
    a.m_Schicht[AusgleichSchicht::TS1] = {.soll = 10.0, .ist = 0};
    a.m_Frei[0] = {.name = "Vlies", .soll = 2.0, .ist = 1.5};
    a.m_Frei[1] = {.name = "Sand", .soll = 2.0, .ist = 2.5};
    a.ComputeUnderOver();
    EXPECT_DOUBLE_EQ(a.m_Schicht[AusgleichSchicht::DS].minder, 0.5);
    EXPECT_DOUBLE_EQ(a.m_Schicht[AusgleichSchicht::DS].mehr, 0);
    EXPECT_DOUBLE_EQ(a.m_Schicht[AusgleichSchicht::BS].minder, 0);
    EXPECT_DOUBLE_EQ(a.m_Schicht[AusgleichSchicht::BS].mehr, 0);
    EXPECT_DOUBLE_EQ(a.m_Schicht[AusgleichSchicht::TS1].minder, 0); // a mean of 0 is no under-thickness
    EXPECT_DOUBLE_EQ(a.m_Frei[0].minder, 0.5);
    EXPECT_DOUBLE_EQ(a.m_Frei[1].mehr, 0.5);
}

// Rows C and D of a work with DS (col 3), BS (col 1) and TS1 (col 0).
SGridFigures Grid(double dsSoll, double dsIst, double bsSoll, double bsIst, double tsSoll, double tsIst) {
    // Grid fills only the target and mean cells of the DS, BS and TS1 columns. All other columns
    // keep their default figures.
    SGridFigures grid;
    grid.target[AuswSpalte::DS] = dsSoll;
    grid.mean[AuswSpalte::DS] = dsIst;
    grid.target[AuswSpalte::BS] = bsSoll;
    grid.mean[AuswSpalte::BS] = bsIst;
    grid.target[AuswSpalte::TS1] = tsSoll;
    grid.mean[AuswSpalte::TS1] = tsIst;
    return grid;
}

// ThreeLayerWork builds a DS/BS/TS1 work in automatic mode with targets 4, 8 and 10. Soll_Abi1 is
// the binder target, as AbsentLayersTakeNoPart shows. The place and date are the values Build is
// checked to copy.
CBauleistung ThreeLayerWork() {
    CBauleistung work;
    work.Deckschicht_ID = 5;   // AC 11 D S
    work.Binderschicht_ID = 4; // AC 16 B S
    work.Tragschicht_ID = 3;   // AC 32 T S
    work.Soll_Deckschicht = 4;
    work.Soll_Abi1 = 8;
    work.Soll_Tragschicht = 10;
    work.autom_Berechnung = true;
    work.AD_Ort = "Halle";
    work.AD_Datum = 1700000000;
    return work;
}

// Uses the figures of OnlyLayerAboveWithoutTS2. With the flag set, BS gives 0.3 to TS1, which ends
// at 9.3. Under kSpecialLSA the flag has no effect: DS also gives its 0.5, so TS1 ends at 9.8 and
// DS at 4.0.
TEST(AusgleichBuildTest, LSAIgnoresOnlyLayerAbove) {
    auto work = ThreeLayerWork();
    work.Ausgleich_nur1Schicht = true;
    const auto grid = Grid(4.0, 4.5, 8.0, 8.3, 10.0, 9.0);

    CAusgleich only;
    // Build takes the work, the factor and the grid figures, and copies place, date and factor
    // into the record.
    only.Build(work, 1.10, grid);
    EXPECT_NEAR(only.m_Schicht[AusgleichSchicht::TS1].abr, 9.3, 1e-9);

    work.SpAuswertung = kSpecialLSA;
    CAusgleich lsa;
    lsa.Build(work, 1.10, grid);
    EXPECT_NEAR(lsa.m_Schicht[AusgleichSchicht::TS1].abr, 9.8, 1e-9);
    EXPECT_NEAR(lsa.m_Schicht[AusgleichSchicht::DS].abr, 4.0, 1e-9);
    EXPECT_EQ(lsa.m_Ort, "Halle");
    EXPECT_EQ(lsa.m_Datum, 1700000000);
    EXPECT_DOUBLE_EQ(lsa.m_Faktor, 1.10);
}

// A work without BS has ID 0 and target 0. The grid's BS figures 8.0/7.0, which would otherwise
// take 0.5 cm from DS, are ignored. DS 4.5 instead gives 0.5 to TS1 9.5, so both end on their
// targets.
TEST(AusgleichBuildTest, AbsentLayersTakeNoPart) {
    auto work = ThreeLayerWork();
    work.Binderschicht_ID = 0;
    work.Soll_Abi1 = 0;
    // Row D and C may hold figures of a column the work does not have; they are not read.
    const auto grid = Grid(4.0, 4.5, 8.0, 7.0, 10.0, 9.5);
    CAusgleich a;
    a.Build(work, 1.0, grid);
    EXPECT_FALSE(a.m_Schicht[AusgleichSchicht::BS].vorhanden);
    EXPECT_DOUBLE_EQ(a.m_Schicht[AusgleichSchicht::BS].soll, 0);
    EXPECT_NEAR(a.m_Schicht[AusgleichSchicht::TS1].abr, 10.0, 1e-9);
    EXPECT_NEAR(a.m_Schicht[AusgleichSchicht::DS].abr, 4.0, 1e-9);
    EXPECT_EQ(a.m_Bemerkung[0], "Ausgleich: 0.50 cm von 'Deckschicht' 4.50 nach 'Tragschicht 1' 9.50");
}

// In manual mode Build takes the AD_ values stored in the work instead of computing them. The
// tolerance is 1e-6 because these are stored as floats. No layer is marked compensated.
TEST(AusgleichBuildTest, ManualModeTakesTheStoredValues) {
    auto work = ThreeLayerWork();
    work.autom_Berechnung = false;
    work.AD_Deckschicht = 4.2f;
    work.AD_Abi1 = 7.5f;
    work.AD_Tragschicht = 9.75f;
    work.Name_OB1 = "Vlies";
    work.Soll_OB1 = 2;
    work.Ist_OB1 = 1.5;
    work.AD_OB1 = 1.5;
    work.AD_Bemerk1 = "erste";
    work.AD_Bemerk12 = "letzte";
    CAusgleich a;
    a.Build(work, 1.10, Grid(4.0, 4.5, 8.0, 8.3, 10.0, 9.0));
    EXPECT_NEAR(a.m_Schicht[AusgleichSchicht::DS].abr, 4.2, 1e-6);
    EXPECT_NEAR(a.m_Schicht[AusgleichSchicht::BS].abr, 7.5, 1e-6);
    EXPECT_NEAR(a.m_Schicht[AusgleichSchicht::TS1].abr, 9.75, 1e-6);
    EXPECT_FALSE(a.m_Schicht[AusgleichSchicht::TS1].ausgeglichen);
    EXPECT_EQ(a.m_Frei[0].name, "Vlies");
    EXPECT_DOUBLE_EQ(a.m_Frei[0].abr, 1.5);
    // Manual mode counts all twelve note slots, empty ones included, as notes.
    EXPECT_EQ(a.m_AnzBemerkungen, 12);
    EXPECT_EQ(a.m_Bemerkung[0], "erste");
    EXPECT_EQ(a.m_Bemerkung[5], "");
    EXPECT_EQ(a.m_Bemerkung[11], "letzte");

    // Row F prints two decimals per column. Columns 0, 1 and 3 hold TS1, BS and DS. Column 4 is DS
    // + BS: 4.20 + 7.50 = 11.70. Column 5 adds TS1: 21.45. Columns 6 and 7 (TS2, FS) stay empty
    // because the work has neither.
    const auto f = a.RowF(work);
    const GridTexts expected = {"9.75", "7.50", "", "4.20", "11.70", "21.45", "", ""};
    EXPECT_EQ(f, expected);
}

// RowF writes only the layers the work has by ID. Column 5 sums the layers it holds, but not FS:
// here it is TS2 alone at 8.40, while FS 20.00 appears only in its own column 7.
TEST(AusgleichBuildTest, RowFFollowsTheLayersOfTheWork) {
    CBauleistung work;
    work.Tragschicht2_ID = 4;
    work.Fundschicht_ID = 1;
    work.Soll_Tragschicht2 = 8;
    CAusgleich a;
    a.m_Schicht[AusgleichSchicht::TS2].abr = 8.4;
    a.m_Schicht[AusgleichSchicht::FS].abr = 20;
    a.m_Schicht[AusgleichSchicht::DS].abr = 4; // not a layer of the work: not written
    const GridTexts expected = {"", "", "", "", "", "8.40", "8.40", "20.00"};
    EXPECT_EQ(a.RowF(work), expected);
}

// Layer IDs for DS, BS, TS1 and TS2, their billing thicknesses, and the minimum-thickness notes
// expected in order.
struct MinimumCase {
    int deckschicht, binderschicht, tragschicht, tragschicht2;
    double abr[kAusSchichten];
    std::vector<std::string> notes;
};

class MinimumNoteTest : public ::testing::TestWithParam<MinimumCase> {};

// A layer counts as present when its ID is non-zero. FS always has ID 0 here. Only the IDs and
// billing thicknesses reach AddMinimumNotes.
TEST_P(MinimumNoteTest, NotesForBillingBelowTheMinimum) {
    const auto& c = GetParam();
    CBauleistung work;
    work.Deckschicht_ID = static_cast<std::int16_t>(c.deckschicht);
    work.Binderschicht_ID = static_cast<std::int16_t>(c.binderschicht);
    work.Tragschicht_ID = static_cast<std::int16_t>(c.tragschicht);
    work.Tragschicht2_ID = static_cast<std::int16_t>(c.tragschicht2);
    CAusgleich a;
    const int ids[kAusSchichten] = {c.deckschicht, c.binderschicht, c.tragschicht, c.tragschicht2, 0};
    for (AusgleichSchicht s : kAll<AusgleichSchicht>) {
        a.m_Schicht[s].vorhanden = ids[Index(s)] != 0;
        a.m_Schicht[s].abr = c.abr[Index(s)];
    }
    a.AddMinimumNotes(work);
    ASSERT_EQ(a.m_AnzBemerkungen, static_cast<int>(c.notes.size()));
    for (std::size_t i = 0; i < c.notes.size(); ++i)
        EXPECT_EQ(a.m_Bemerkung[i], c.notes[i]);
}

// A billing equal to the minimum adds no note: 2.75 against 2.75 is silent, while 2.7 is noted.
// With both base courses below 8 cm, the TS2 note comes before the TS1 note.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinimumNoteTest,
    ::testing::Values(
        MinimumCase{5,
                    0,
                    0,
                    0,
                    {2.7, 0, 0, 0, 0},
                    {"Die Mindestdicke der Deckschicht  \"AC 11 D S\" (2.75 cm) ist unterschritten"}},
        MinimumCase{5, 0, 0, 0, {2.75, 0, 0, 0, 0}, {}},
        MinimumCase{34, 0, 0, 0, {0.5, 0, 0, 0, 0}, {}}, // DSK: no grain, no minimum
        MinimumCase{0,
                    4,
                    0,
                    0,
                    {0, 3.9, 0, 0, 0},
                    {"Die Mindestdicke der Binderschicht \"AC 16 B S\" (4.00 cm) ist unterschritten"}},
        MinimumCase{0, 1, 0, 0, {0, 1.0, 0, 0, 0}, {}}, // "1-lagig" has no grain
        MinimumCase{0,
                    0,
                    3,
                    4,
                    {0, 0, 7.9, 7.99, 0},
                    {"Die Mindestdicke der Tragschicht 2 \"AC 22 T S\" (8 cm) ist unterschritten",
                     "Die Mindestdicke der Tragschicht 1 \"AC 32 T S\" (8 cm) ist unterschritten"}},
        MinimumCase{0, 0, 1, 8, {0, 0, 5.0, 5.0, 0}, {}})); // ATS and AC 16 T D are no regular base mixes

// The compensation confirmed by the user goes into the work and comes back from it unchanged
// in manual mode; automatic mode keeps nothing but the choices, place and date.
CAusgleich ConfirmedRecord() {
    // A confirmed record with every layer billed, two free rows and two notes. The write tests
    // store it in a work and read it back.
    CAusgleich a;
    a.m_Schicht[AusgleichSchicht::DS].abr = 4.1;
    a.m_Schicht[AusgleichSchicht::BS].abr = 7.55;
    a.m_Schicht[AusgleichSchicht::TS1].abr = 9.75;
    a.m_Schicht[AusgleichSchicht::TS2].abr = 8.0;
    a.m_Schicht[AusgleichSchicht::FS].abr = 20.25;
    a.m_Frei[0] = {.name = "Vlies", .soll = 2.0, .ist = 1.5, .abr = 1.5};
    a.m_Frei[1] = {.name = "Sand", .soll = 3.0, .ist = 3.25, .abr = 3.0};
    a.AddNote("erste");
    a.AddNote("zweite");
    a.m_Ort = "Halle";
    a.m_Datum = 1700000000;
    return a;
}

// One write scenario: the mode to store and whether only the layer directly above gives.
struct WriteCase {
    const char* name;
    bool automatic;
    bool onlyLayerAbove;
};

class WriteAusgleichTest : public ::testing::TestWithParam<WriteCase> {};

// WriteAusgleich must always store the mode, the only-layer choice, place and date, and must clear
// the stale note 12. In automatic mode every billing, free-row and note field must be emptied. In
// manual mode LoadManual must return the confirmed values.
TEST_P(WriteAusgleichTest, TheWorkHoldsWhatTheNextBuildReads) {
    const auto& c = GetParam();
    CBauleistung work = ThreeLayerWork();
    work.Tragschicht2_ID = 4;
    work.Fundschicht_ID = 1;
    // Stale manual values of an earlier confirmation: they must not survive.
    work.AD_Bemerk12 = "alt";
    work.AD_Deckschicht = 9.9f;
    work.Name_OB2 = "alt";

    WriteAusgleich(ConfirmedRecord(), c.automatic, c.onlyLayerAbove, work);
    EXPECT_EQ(work.autom_Berechnung, c.automatic);
    EXPECT_EQ(work.Ausgleich_nur1Schicht, c.onlyLayerAbove);
    EXPECT_EQ(work.AD_Ort, "Halle");
    EXPECT_EQ(work.AD_Datum, 1700000000);
    EXPECT_EQ(work.AD_Bemerk12, "");

    // Automatic mode: the stale AD_Deckschicht 9.9 and Name_OB2 must have been overwritten with
    // zero and empty.
    if (c.automatic) {
        const float billing[] = {work.AD_Deckschicht,  work.AD_Abi1,       work.AD_Tragschicht,
                                 work.AD_Tragschicht2, work.AD_Fundchicht, work.Soll_OB1,
                                 work.Ist_OB1,         work.AD_OB1,        work.Soll_OB2,
                                 work.Ist_OB2,         work.AD_OB2};
        for (float value : billing)
            EXPECT_EQ(value, 0);
        // The concatenation is empty only if each of the four strings is empty.
        EXPECT_EQ(work.Name_OB1 + work.Name_OB2 + work.AD_Bemerk1 + work.AD_Bemerk2, "");
        return;
    }
    CAusgleich back;
    // LoadManual reads back the manual fields written above. Values go through 32-bit floats,
    // hence the 1e-6 tolerance.
    back.LoadManual(work);
    const CAusgleich confirmed = ConfirmedRecord();
    for (AusgleichSchicht s : kAll<AusgleichSchicht>) // stored as 32-bit floats
        EXPECT_NEAR(back.m_Schicht[s].abr, confirmed.m_Schicht[s].abr, 1e-6) << AusgleichName(s);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(back.m_Frei[r].name, confirmed.m_Frei[r].name);
        EXPECT_NEAR(back.m_Frei[r].soll, confirmed.m_Frei[r].soll, 1e-6);
        EXPECT_NEAR(back.m_Frei[r].ist, confirmed.m_Frei[r].ist, 1e-6);
        EXPECT_NEAR(back.m_Frei[r].abr, confirmed.m_Frei[r].abr, 1e-6);
    }
    EXPECT_EQ(back.m_Bemerkung[0], "erste");
    EXPECT_EQ(back.m_Bemerkung[1], "zweite");
    EXPECT_EQ(back.m_Bemerkung[2], "");
    // Column 5 is 9.75 + 7.55 + 4.10 + 8.00 = 29.40. FS 20.25 is excluded from the sum and appears
    // only in column 7.
    const GridTexts rowF = {"9.75", "7.55", "", "4.10", "11.65", "29.40", "8.00", "20.25"};
    EXPECT_EQ(back.RowF(work), rowF);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteAusgleichTest,
                         ::testing::Values(WriteCase{"Manual", false, true},
                                           WriteCase{"ManualAllAbove", false, false},
                                           WriteCase{"AutomaticClearsTheManualFields", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A thickness of 99 typed in automatic mode must not reach the work. The next Build recomputes: DS
// 4.5 gives 0.2 to BS 7.8, leaving 4.3, which the factor 1.0 caps at 4.0.
TEST(WriteAusgleichTest, AutomaticModeIgnoresTypedBillingThicknesses) {
    CBauleistung work = ThreeLayerWork();
    CAusgleich typed = ConfirmedRecord();
    typed.m_Schicht[AusgleichSchicht::DS].abr = 99; // typed into the dialog, then confirmed in automatic mode
    WriteAusgleich(typed, true, false, work);
    CAusgleich built;
    built.Build(work, 1.0, Grid(4.0, 4.5, 8.0, 7.8, 10.0, 10.0));
    EXPECT_NEAR(built.m_Schicht[AusgleichSchicht::DS].abr, 4.0, 1e-9); // 0.2 cm given to BS, the rest capped
    EXPECT_NEAR(built.m_Schicht[AusgleichSchicht::BS].abr, 8.0, 1e-9);
    EXPECT_EQ(built.m_Bemerkung[0], "Ausgleich: 0.20 cm von 'Deckschicht' 4.50 nach 'Binderschicht' 7.80");
}

} // namespace
} // namespace veltrona
