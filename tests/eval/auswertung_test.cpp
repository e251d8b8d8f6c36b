// The thickness evaluation, built from points in memory: targets and limits,
// lines, objects, special rules, range statistics.
#include "core/messpunkt.h"
#include "eval/auswertung.h"
#include "tests/support/builders.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace veltrona {
namespace {

// Builds a billing object of work 1 that spans stations from..to. The object tests show that
// `measured` (Messwerte_erfassen) decides what happens to a point inside the object. A point
// inside "Kreuzung" or "Zweite" (true) keeps a line. A point inside "Brücke" (false) gets none.
CBLObjekt Object(const std::string& name, float from, float to, bool measured = false) {
    CBLObjekt o;
    o.Bauleistung_ID = 1;
    o.Name = name;
    o.Station_Anfang = from;
    o.Station_Ende = to;
    o.Messwerte_erfassen = measured;
    return o;
}

// Surface course AC 11 D S (4.0 cm) on binder AC 22 B S (8.0 cm); factors 0.75 / 0.85 etc.
CBauleistung SurfaceAndBinderWork() {
    // Stations run from 1.0 to 1.25. With PlusNotation the range tests print this as "1+000 -
    // 1+250", length 250, so (1.25 - 1.0) × 1000 metres. The BS column's target comes from
    // Soll_Abi1, as row D's "8.0" shows.
    CBauleistung w;
    w.Bauleistung_ID = 1;
    w.Deckschicht_ID = 5;
    w.Binderschicht_ID = 3;
    w.Soll_Deckschicht = 4.0f;
    w.Soll_Abi1 = 8.0f;
    w.Station_Anfang = 1.0f;
    w.Station_Ende = 1.25f;
    return w;
}

// Each ED_/AD_ percentage becomes a factor on the target. For example, ED_DE 25 gives the DS limit
// 0.75 × 4.0 = 3.00 in row E, and AD_KL_DE 10 gives the mean limit 0.90 × 4.0 = 3.60 in row G.
// ED_ATS is subtracted in cm instead, so TS1 shows "SD - 1.5".
SRegulationSets Sets() {
    SRegulationSets sets;
    CZTVA& a = sets.asphalt.stored;
    a.Vorschrift = "ZTV Asphalt-StB";
    a.Fassung = "07/13";
    a.ED_DE = 25;
    a.ED_DEBI = 20;
    a.ED_DEATS = 15;
    a.ED_DEBIATS = 10;
    a.ED_TDS = 20;
    a.AD_KL_DE = 10;
    a.AD_GR_DE = 5;
    a.AD_KL_DEBI = 10;
    a.AD_KL_DEATS = 6;
    a.AD_KL_DEBIATS = 5;
    a.AD_KL_TDS = 12;
    sets.baseCourse.Vorschrift = "ZTV T-StB";
    sets.baseCourse.Fassung = "95";
    sets.baseCourse.ED_ATS = 1.5f;
    sets.baseCourse.AD_ATS = 5;
    return sets;
}

using Row = std::vector<std::string>;
// Copies the cell texts of one grid row into a vector, so that a whole row compares in one
// EXPECT_EQ and a failure prints every cell.
Row GridRowOf(const CAuswertung& a, GridRow row) {
    return Row(a.Grid(row).begin(), a.Grid(row).end());
}

// Row D is in column order: TS1, BS, BS2, DS, Decke, DeckeTS, TS2, FS. Decke is 4 + 8 = 12.0.
// DeckeTS is DS + BS + TS1 + TS2 = 4 + 8 + 10 + 6 = 28.0, which leaves out BS2's 3.0. Where row A
// has no factor (BS, BS2), row E repeats the target. FS has neither factor nor limit.
TEST(AuswertungLimitsTest, SurfaceBinderAndBaseCourses) {
    CBauleistung w = SurfaceAndBinderWork();
    w.Tragschicht_ID = 4;  // AC 22 T S, kind 2
    w.Tragschicht2_ID = 9; // AC 16 T S, kind 2
    w.Fundschicht_ID = 1;
    w.Soll_Tragschicht = 10.0f;
    w.Soll_Tragschicht2 = 6.0f;
    w.Soll_Fundschicht = 20.0f;
    w.Soll_Abi2 = 3.0f;
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), {}, {});
    // Row E traced: TS1 10 - 1.5 = 8.50, DS 0.75 × 4 = 3.00, Decke 0.80 × 12 = 9.60, DeckeTS 0.90
    // × 28 = 25.20, TS2 6 - 1.5 = 4.50. Row G: 0.95 × 10 = 9.50, 0.90 × 4 = 3.60, 0.90 × 12 =
    // 10.80, 0.95 × 28 = 26.60, 0.95 × 6 = 5.70.
    EXPECT_EQ(GridRowOf(a, GridRow::D), (Row{"10.0", "8.0", "3.0", "4.0", "12.0", "28.0", "6.0", "20.0"}));
    EXPECT_EQ(GridRowOf(a, GridRow::A),
              (Row{"SD - 1.5", "", "", "0.75 x SD", "0.80 x SD", "0.90 x SD", "SD - 1.5", ""}));
    EXPECT_EQ(GridRowOf(a, GridRow::E), (Row{"8.50", "8.00", "3.00", "3.00", "9.60", "25.20", "4.50", ""}));
    EXPECT_EQ(GridRowOf(a, GridRow::H),
              (Row{"0.95 x SD", "", "", "0.90 x SD", "0.90 x SD", "0.95 x SD", "0.95 x SD", ""}));
    EXPECT_EQ(GridRowOf(a, GridRow::G), (Row{"9.50", "", "", "3.60", "10.80", "26.60", "5.70", ""}));
    // The heading joins the regulation's name and its Fassung in one text.
    EXPECT_EQ(a.Vorschrift(), "ZTV Asphalt-StB (Fassung: 07/13)");
    EXPECT_EQ(a.Schichtaufbau(), 11);
    // Without measuring points, the work's targets and limits still fill rows A, D, E, G and H.
    // Rows B and C (sums and means) stay as eight empty cells.
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.Bereich(), ""); // no lines
    EXPECT_EQ(a.Laenge(), "");
    EXPECT_EQ(a.AnzahlMesspunkte(), 0);
    EXPECT_EQ(GridRowOf(a, GridRow::B), Row(8, ""));
    EXPECT_EQ(GridRowOf(a, GridRow::C), Row(8, ""));
}

TEST(AuswertungLimitsTest, TwoStageConstruction) {
    CBauleistung w = SurfaceAndBinderWork();
    w.Tragschicht_ID = 4;
    w.Soll_Tragschicht = 10.0f;
    w.Flags = 8;
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), {}, {});
    EXPECT_EQ(a.GridText(GridRow::A, AuswSpalte::BS), "0.75 x SD");
    EXPECT_EQ(a.GridText(GridRow::E, AuswSpalte::BS), "6.00");
    EXPECT_EQ(a.GridText(GridRow::A, AuswSpalte::DeckeTS), "0.85 x SD");
    EXPECT_EQ(a.GridText(GridRow::E, AuswSpalte::DeckeTS), "18.70");
    EXPECT_EQ(a.GridText(GridRow::G, AuswSpalte::DeckeTS), "");
    EXPECT_EQ(a.GridText(GridRow::H, AuswSpalte::DeckeTS), "");
}

TEST(AuswertungLimitsTest, TragdeckschichtAlone) {
    CBauleistung w;
    w.Tragschicht_ID = 2; // TDS
    w.Soll_Tragschicht = 10.0f;
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), {}, {});
    EXPECT_EQ(a.GridText(GridRow::A, AuswSpalte::TS1), "0.80 x SD");
    EXPECT_EQ(a.GridText(GridRow::E, AuswSpalte::TS1), "8.00");
    EXPECT_EQ(a.GridText(GridRow::H, AuswSpalte::TS1), "0.88 x SD");
    EXPECT_EQ(a.GridText(GridRow::G, AuswSpalte::TS1), "8.80");
    EXPECT_EQ(a.GridText(GridRow::D, AuswSpalte::DeckeTS), ""); // no surface course: no "Decke + TS" target
    EXPECT_EQ(a.Schichtaufbau(), 3);
}

// Deckschicht_ID 21 puts 0.85 on the DS limit (3.40). With GrossesBaulos, row G becomes 0.90 × 4 =
// 3.60.
TEST(AuswertungLimitsTest, PorousAsphaltAndNoFactor) {
    CBauleistung w = SurfaceAndBinderWork();
    w.Deckschicht_ID = 21; // PA 8
    w.GrossesBaulos = true;
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), {}, {});
    EXPECT_EQ(a.GridText(GridRow::A, AuswSpalte::DS), "0.85 x SD");
    EXPECT_EQ(a.GridText(GridRow::E, AuswSpalte::DS), "3.40");
    EXPECT_EQ(a.GridText(GridRow::G, AuswSpalte::DS), "3.60"); // 10 % on a large lot
    EXPECT_EQ(a.GridText(GridRow::H, AuswSpalte::DeckeTS), "");
    // With every DS percentage at 0, rows A and H are blank, and rows E and G fall back to the
    // target 4.00 itself.
    SRegulationSets none = Sets();
    none.asphalt.stored.ED_DE = 0;
    none.asphalt.stored.AD_KL_DE = 0;
    none.asphalt.stored.AD_GR_DE = 0;
    w.Deckschicht_ID = 5;
    a.BuildEvaluation(w, none, {}, {});
    EXPECT_EQ(a.GridText(GridRow::A, AuswSpalte::DS), "");
    EXPECT_EQ(a.GridText(GridRow::E, AuswSpalte::DS), "4.00");
    EXPECT_EQ(a.GridText(GridRow::H, AuswSpalte::DS), "");
    EXPECT_EQ(a.GridText(GridRow::G, AuswSpalte::DS), "4.00");
}

// LayerStructureCode is a static function of the layer IDs alone. Each step here changes one ID of
// the same work: adding BS moves the code from 1 to 4, and an asphalt TS moves it to 11. The TDS
// (2) together with a surface course gives 0. Dropping DS while adding TS2 gives 8, dropping BS
// then gives 3, and an unknown TS ID 99 gives 0.
TEST(AuswertungLayerStructureTest, Codes) {
    CBauleistung w;
    w.Deckschicht_ID = 5;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 1); // k of Tragschicht_ID 0
    w.Binderschicht_ID = 3;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 4);
    w.Tragschicht_ID = 4;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 11);
    w.Tragschicht_ID = 2;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 0);
    w.Deckschicht_ID = 0;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 0);
    w.Tragschicht2_ID = 4;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 8);
    w.Binderschicht_ID = 0;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 3);
    w.Tragschicht_ID = 99;
    EXPECT_EQ(CAuswertung::LayerStructureCode(w), 0);
}

TEST(AuswertungLinesTest, ValuesFlagsAndDerivedColumns) {
    CBauleistung w = SurfaceAndBinderWork();
    CMesspunkt p1 = test::MakeMesspunkt(1, 1.0f, 4.2f, 8.04f);
    p1.LZA = "li";
    p1.Bemerkungen = "gut";
    p1.Hoehen[0] = 101.2345;
    p1.LageZurAchse = -250;
    const std::vector<CMesspunkt> points = {p1, test::MakeMesspunkt(2, 1.0f, 2.9f, -1),
                                            test::MakeMesspunkt(3, 1.05f, 0, 8.0f),
                                            test::MakeMesspunkt(4, 1.1f, 3.0f, 7.9f, 5.0f, 0, 12.0f)};
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), points, {});
    ASSERT_EQ(a.Count(), 4);
    const auto& l = a.Zeilen();
    EXPECT_EQ(l[0].Nummer, "1");
    // Without PlusNotation, a station prints with a decimal comma and three places.
    EXPECT_EQ(l[0].Station, "1,000");
    EXPECT_DOUBLE_EQ(l[0].StationWert, 1.0);
    EXPECT_EQ(l[0].LZA, "li");
    EXPECT_EQ(l[0].Bemerkung, "gut");
    EXPECT_EQ(l[0].Hoehe(0), "101.234"); // 101.2345 lies just below the half in binary
    EXPECT_EQ(l[0].Hoehe(1), "");
    EXPECT_EQ(l[0].LageZurAchse(), "-250");
    EXPECT_EQ(a.Text(l[0], AuswSpalte::DS), "4.2");
    EXPECT_EQ(a.Text(l[0], AuswSpalte::BS), "8.0");
    EXPECT_EQ(l[0].Wert[AuswSpalte::BS], 8.04f); // the unrounded thickness
    // Decke is built from the one-decimal texts, 4.2 + 8.0 = 12.2, not from the raw 4.2 + 8.04 =
    // 12.24, so Wert holds 12.2f.
    EXPECT_EQ(a.Text(l[0], AuswSpalte::Decke), "12.2");
    EXPECT_EQ(l[0].Wert[AuswSpalte::Decke], 12.2f);
    EXPECT_TRUE(l[0].NichtVorhanden[AuswSpalte::TS1]);
    EXPECT_TRUE(l[0].NichtVorhanden[AuswSpalte::TS2]);
    EXPECT_TRUE(l[0].NichtVorhanden[AuswSpalte::DeckeTS]); // no base course
    EXPECT_FALSE(l[0].UnterGrenze[AuswSpalte::DS]);

    // Point 2 shares station 1.0 with point 1, so its station shows only the ditto mark.
    EXPECT_EQ(l[1].Station, "\"");
    EXPECT_TRUE(l[1].UnterGrenze[AuswSpalte::DS]); // 2.9 < 3.00
    EXPECT_TRUE(l[1].Fehlt[AuswSpalte::BS]);
    EXPECT_EQ(a.Text(l[1], AuswSpalte::BS), "");
    EXPECT_EQ(l[1].Wert[AuswSpalte::BS], 0.0f);
    // BS missing: "Decke" is 0 with the missing flag and below its limit.
    EXPECT_TRUE(l[1].Fehlt[AuswSpalte::Decke]);
    EXPECT_EQ(l[1].Wert[AuswSpalte::Decke], 0.0f);
    EXPECT_EQ(a.Text(l[1], AuswSpalte::Decke), "");
    EXPECT_TRUE(l[1].UnterGrenze[AuswSpalte::Decke]);
    // ProblemKindOf ranks the flags per cell. Decke is both missing and under its limit, and it
    // reports Missing. BS is missing, yet it reports None.
    EXPECT_EQ(ProblemKindOf(l[1], AuswSpalte::Decke), ProblemKind::Missing);
    EXPECT_EQ(ProblemKindOf(l[1], AuswSpalte::DS), ProblemKind::UnderLimit);
    EXPECT_EQ(ProblemKindOf(l[1], AuswSpalte::BS), ProblemKind::None);

    // A DS of 0 makes Decke zero too (Null), rather than 8.0.
    EXPECT_TRUE(l[2].Null[AuswSpalte::DS]);
    EXPECT_TRUE(l[2].Null[AuswSpalte::Decke]);
    EXPECT_EQ(ProblemKindOf(l[2], AuswSpalte::Decke), ProblemKind::Zero);
    EXPECT_FALSE(l[2].UnterGrenze[AuswSpalte::DS]); // a zero value is not below the limit itself

    // Layers that the work lacks keep their text but are flagged absent; FS has no flags.
    EXPECT_EQ(a.Text(l[3], AuswSpalte::TS1), "5.0");
    EXPECT_TRUE(l[3].NichtVorhanden[AuswSpalte::TS1]);
    EXPECT_EQ(a.Text(l[3], AuswSpalte::FS), "12.0");
    EXPECT_FALSE(l[3].NichtVorhanden[AuswSpalte::FS]);
    // 3.0 + 7.9 = 10.9 for Decke.
    EXPECT_FALSE(l[3].UnterGrenze[AuswSpalte::DS]); // 3.0 equals 3.00
    EXPECT_EQ(a.Text(l[3], AuswSpalte::Decke), "10.9");
    EXPECT_FALSE(l[3].UnterGrenze[AuswSpalte::Decke]); // 10.9 >= 9.60 (limit of DEBI 20 %: 9.60)
}

TEST(AuswertungLinesTest, DeckePlusTSAtHundredths) {
    // DS 1.0 + BS 1.0 + TS1 1.6 = 3.6 in single precision (3.5999999) against "3.60".
    CBauleistung w;
    w.Deckschicht_ID = 5;
    w.Binderschicht_ID = 3;
    w.Tragschicht_ID = 4;
    w.Soll_Deckschicht = 1.0f;
    w.Soll_Abi1 = 1.0f;
    w.Soll_Tragschicht = 2.0f;
    SRegulationSets sets = Sets();
    sets.asphalt.stored.ED_DEBIATS = 10; // 4.0 × 0.9 = 3.60
    CAuswertung a;
    a.BuildEvaluation(
        w, sets,
        {test::MakeMesspunkt(1, 0, 1.0f, 1.0f, 1.6f), test::MakeMesspunkt(2, 0.1f, 1.0f, 1.0f, 1.5f)}, {});
    ASSERT_EQ(a.GridText(GridRow::E, AuswSpalte::DeckeTS), "3.60");
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::DeckeTS), "3.6");
    EXPECT_FALSE(a.Zeilen()[0].UnterGrenze[AuswSpalte::DeckeTS]);
    EXPECT_TRUE(a.Zeilen()[1].UnterGrenze[AuswSpalte::DeckeTS]);
}

// Rautiefe 3 mm is taken off the surface course in cm. DS 4.0 shows 3.7. DS 0.2 would go below
// zero and shows blank with the Null flag. The capped point's 4.8 becomes "* 4.5", where the star
// marks DSGekappt.
TEST(AuswertungLinesTest, TextureDepthAndCappedSurfaceCourse) {
    CBauleistung w = SurfaceAndBinderWork();
    w.RautiefeOK = true;
    w.Rautiefe = 3; // mm
    CMesspunkt capped = test::MakeMesspunkt(3, 1.2f, 4.8f, 8.0f);
    capped.DSGekappt = 1;
    CAuswertung a;
    a.BuildEvaluation(
        w, Sets(),
        {test::MakeMesspunkt(1, 1.0f, 4.0f, 8.0f), test::MakeMesspunkt(2, 1.1f, 0.2f, 8.0f), capped}, {});
    ASSERT_EQ(a.Count(), 3);
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::DS), "3.7");
    EXPECT_EQ(a.Text(a.Zeilen()[1], AuswSpalte::DS), "");
    EXPECT_TRUE(a.Zeilen()[1].Null[AuswSpalte::DS]);
    EXPECT_EQ(a.Text(a.Zeilen()[2], AuswSpalte::DS), "* 4.5");
    EXPECT_EQ(a.Text(a.Zeilen()[2], AuswSpalte::Decke), "12.5"); // read back past "* "
}

// The six objects lie at stations 0.0 to 0.5, all before the first point at 2.0. Five object lines
// come first and take point 1's number. Then comes point 1's line (index 5). The sixth object
// follows with number "2", then point 2, so there are 8 lines. AnzahlMesspunkte counts only the
// two point lines.
TEST(AuswertungObjectsTest, FiveObjectsBeforeAPointAndTheSixthBeforeTheNext) {
    CBauleistung w = SurfaceAndBinderWork();
    std::vector<CBLObjekt> objects;
    for (int i = 0; i < 6; ++i)
        objects.push_back(Object("O" + std::to_string(i + 1), 0.1f * static_cast<float>(i),
                                 0.1f * static_cast<float>(i) + 0.01f, true));
    CAuswertung a;
    a.BuildEvaluation(w, Sets(),
                      {test::MakeMesspunkt(1, 2.0f, 4.0f, 8.0f), test::MakeMesspunkt(2, 2.1f, 4.0f, 8.0f)},
                      objects);
    ASSERT_EQ(a.Count(), 8);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(a.Zeilen()[i].Objekt);
        EXPECT_EQ(a.Zeilen()[i].ObjektName, "O" + std::to_string(i + 1));
        EXPECT_EQ(a.Zeilen()[i].Nummer, "1");
    }
    EXPECT_FALSE(a.Zeilen()[5].Objekt);
    EXPECT_TRUE(a.Zeilen()[6].Objekt);
    EXPECT_EQ(a.Zeilen()[6].ObjektName, "O6");
    EXPECT_EQ(a.Zeilen()[6].Nummer, "2");
    EXPECT_EQ(a.AnzahlMesspunkte(), 2);
}

TEST(AuswertungObjectsTest, PointsInsideObjectsAndFractionalRunningNumbers) {
    CBauleistung w = SurfaceAndBinderWork();
    // Given out of order; equal starts keep their given (running-number) order.
    const std::vector<CBLObjekt> objects = {Object("Brücke", 1.1f, 1.2f, false),
                                            Object("Kreuzung", 1.0f, 1.05f, true),
                                            Object("Zweite", 1.1f, 1.3f, true)};
    const std::vector<CMesspunkt> points = {
        test::MakeMesspunkt(1, 1.0f, 4.0f, 8.0f), test::MakeMesspunkt(2, 1.02f, 4.0f, 8.0f),
        test::MakeMesspunkt(3, 1.15f, 4.0f, 8.0f), test::MakeMesspunkt(12.5f, 1.25f, 4.0f, 8.0f),
        test::MakeMesspunkt(4, 1.2f, 4.0f, 8.0f)};
    CAuswertung a;
    // The objects are sorted by start: Kreuzung (1.0) first, then Brücke and Zweite (both 1.1) in
    // their given order. The point lines keep the points' given order: point 4 at 1.2 comes after
    // 12.5 at 1.25.
    a.BuildEvaluation(w, Sets(), points, objects);
    std::vector<std::string> summary;
    for (const auto& line : a.Zeilen())
        summary.push_back(line.Nummer.Str() + (line.Objekt ? " O " + line.ObjektName.Str()
                                                           : " P " + a.Text(line, AuswSpalte::DS)));
    // Point 3 lies inside "Brücke" (no measurement); 12.5 is an object line of the object
    // that contains its station.
    EXPECT_EQ(summary, (std::vector<std::string>{"1 O Kreuzung", "1 P 4.0", "2 P 4.0", "3 O Brücke",
                                                 "3 O Zweite", " O Zweite", "4 P 4.0"}));
    EXPECT_EQ(a.Zeilen()[5].Station, "");
    EXPECT_EQ(a.Text(a.Zeilen()[5], AuswSpalte::DS), "");
    // Points 1, 2 and 4 give measured lines. Point 3 is swallowed by Brücke, and 12.5 becomes an
    // object line, so 3 points remain.
    EXPECT_EQ(a.AnzahlMesspunkte(), 3);
}

TEST(AuswertungRangeTest, MeanHalfUpCorrection) {
    CBauleistung w = SurfaceAndBinderWork();
    // 3.1 + 3.17 as single-precision values: the mean 6.27 / 2 lies just below 3.135.
    CAuswertung a;
    a.BuildEvaluation(
        w, Sets(), {test::MakeMesspunkt(1, 1.0f, 3.1f, 8.0f), test::MakeMesspunkt(2, 1.1f, 3.17f, 8.0f)}, {});
    // Row B sums the two DS values (6.27) and row C divides by ValueCount 2. The near-tie 3.135
    // must come out half-up as "3.14".
    EXPECT_EQ(a.GridText(GridRow::B, AuswSpalte::DS), "6.27");
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "3.14");
    EXPECT_EQ(a.ValueCount(AuswSpalte::DS), 2);
    // 3.125 prints "3.12" (an exact tie); 3.12 as a double lies above 3.12, so the difference
    // is just below 0.005 and the mean is corrected to "3.13".
    a.BuildEvaluation(
        w, Sets(), {test::MakeMesspunkt(1, 1.0f, 3.0f, 8.0f), test::MakeMesspunkt(2, 1.1f, 3.25f, 8.0f)}, {});
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "3.13");
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::Decke), "11.10"); // "Decke": 11.0 and 11.2 (3.25 prints 3.2)
    // 0.125 prints "0.12" and 0.12 as a double lies below it: the difference is 0.005 and
    // more, so no correction.
    a.BuildEvaluation(
        w, Sets(), {test::MakeMesspunkt(1, 1.0f, 0.125f, 8.0f), test::MakeMesspunkt(2, 1.1f, 0.125f, 8.0f)},
        {});
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "0.12");
    EXPECT_EQ(a.GridText(GridRow::B, AuswSpalte::BS2), ""); // column 2 has no sums
    EXPECT_EQ(a.GridText(GridRow::B, AuswSpalte::TS1), ""); // no target
}

// Points are given out of station order (1.05 is third). This separates line indices from station
// order for the min/max queries.
TEST(AuswertungRangeTest, RangeTextsLengthAndSelection) {
    CBauleistung w = SurfaceAndBinderWork();
    w.PlusNotation = true;
    CAuswertung a;
    a.BuildEvaluation(w, Sets(),
                      {test::MakeMesspunkt(1, 1.0f, 4.0f, 8.0f), test::MakeMesspunkt(2, 1.1f, 3.0f, 8.0f),
                       test::MakeMesspunkt(3, 1.05f, 5.0f, 8.0f), test::MakeMesspunkt(4, 1.2f, 4.0f, 8.0f)},
                      {});
    // With PlusNotation, the range comes from the work's Station_Anfang and Station_Ende as
    // km+metres, and the length is in whole metres.
    EXPECT_EQ(a.Bereich(), "1+000 - 1+250");
    EXPECT_EQ(a.Laenge(), "250");
    EXPECT_EQ(a.First(), 0);
    EXPECT_EQ(a.Last(), 3);
    EXPECT_EQ(a.MinStationIndex(), 0);
    EXPECT_EQ(a.MaxStationIndex(), 3);
    a.SelectRange(1, 2);
    EXPECT_EQ(a.GridText(GridRow::B, AuswSpalte::DS), "8.00");
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "4.00");
    EXPECT_EQ(a.MinStationIndex(), 2);
    EXPECT_EQ(a.MaxStationIndex(), 1);
    EXPECT_EQ(a.AnzahlMesspunkte(), 2);

    CAbrBereich area;
    area.AbrBer_ID = 7;
    area.LfdNr_von = 2;
    area.LfdNr_bis = 3;
    area.Station_Anfang = 1.1f;
    area.Station_Ende = 1.15f;
    a.SelectBillingArea(area);
    EXPECT_EQ(a.AbrBerId(), 7);
    EXPECT_EQ(a.First(), 1);
    EXPECT_EQ(a.Last(), 2);
    EXPECT_EQ(a.Bereich(), "1+100 - 1+150");
    EXPECT_EQ(a.Laenge(), "50");

    // "von" after "bis": no figures, no crash.
    area.LfdNr_von = 4;
    area.LfdNr_bis = 1;
    a.SelectBillingArea(area);
    EXPECT_EQ(a.First(), 3);
    EXPECT_EQ(a.Last(), 0);
    EXPECT_EQ(a.GridText(GridRow::B, AuswSpalte::DS), "");
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "");
    EXPECT_EQ(a.ValueCount(AuswSpalte::DS), 0);
    EXPECT_EQ(a.AnzahlMesspunkte(), 0);

    // Unknown numbers select the whole construction work's lines.
    area.LfdNr_von = 40;
    area.LfdNr_bis = 50;
    a.SelectBillingArea(area);
    EXPECT_EQ(a.First(), 0);
    EXPECT_EQ(a.Last(), 3);
}

// The length is the distance between the range's ends, whichever way the stationing runs: an
// area from 4 + 275 down to 4 + 050 is 225 m long, for the whole work as for an area.
TEST(AuswertungRangeTest, ADescendingRangeIsAsLongAsTheAscendingOne) {
    struct Case {
        float from, to;
        const char* range;
        const char* length;
    };
    // Each case is checked twice: once for the whole work and once as a billing area over both
    // points. The length is the absolute difference × 1000: |4.275 - 4.05| × 1000 = 225, and equal
    // ends give 0.
    const Case cases[] = {
        {4.05f, 4.275f, "4+050 - 4+275", "225"}, {4.275f, 4.05f, "4+275 - 4+050", "225"},
        {0.0f, 1.0f, "0+000 - 1+000", "1000"},   {1.0f, 0.0f, "1+000 - 0+000", "1000"},
        {12.3f, 12.3f, "12+300 - 12+300", "0"},
    };
    for (const Case& c : cases) {
        CBauleistung w = SurfaceAndBinderWork();
        w.PlusNotation = true;
        w.Station_Anfang = c.from;
        w.Station_Ende = c.to;
        CAuswertung a;
        a.BuildEvaluation(
            w, Sets(), {test::MakeMesspunkt(1, 4.1f, 4.0f, 8.0f), test::MakeMesspunkt(2, 4.2f, 4.0f, 8.0f)},
            {});
        EXPECT_EQ(a.Bereich(), c.range);
        EXPECT_EQ(a.Laenge(), c.length) << c.range << " (work)";
        CAbrBereich area;
        area.AbrBer_ID = 3;
        area.LfdNr_von = 1;
        area.LfdNr_bis = 2;
        area.Station_Anfang = c.from;
        area.Station_Ende = c.to;
        a.SelectBillingArea(area);
        EXPECT_EQ(a.Bereich(), c.range);
        EXPECT_EQ(a.Laenge(), c.length) << c.range << " (area)";
    }
}

// Out-of-range and negative selections, and a billing area with default fields, must leave an
// evaluation with no lines untouched. LineIndexWithStation returns its argument (2) when there is
// no earlier line to resolve to.
TEST(AuswertungRangeTest, EmptyEvaluationAndProfileNumbers) {
    CBauleistung w = SurfaceAndBinderWork();
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), {}, {});
    a.SelectRange(0, -1);
    a.SelectRange(3, 7);
    CAbrBereich area;
    area.AbrBer_ID = 1;
    a.SelectBillingArea(area);
    EXPECT_EQ(a.AnzahlMesspunkte(), 0);
    EXPECT_EQ(a.StationOfLine(0), "");
    EXPECT_EQ(a.LineIndexWithStation(2), 2);
    // With ProfilNr, station 12.0 prints as the bare profile number "12". Bereich and Laenge stay
    // blank.
    w.ProfilNr = true;
    a.BuildEvaluation(w, Sets(), {test::MakeMesspunkt(1, 12.0f, 4.0f, 8.0f)}, {});
    EXPECT_EQ(a.Zeilen()[0].Station, "12");
    EXPECT_EQ(a.Bereich(), "");
    EXPECT_EQ(a.Laenge(), "");
}

TEST(AuswertungRangeTest, StationOfLineResolvesSameStationMarks) {
    CBauleistung w = SurfaceAndBinderWork();
    const std::vector<CMesspunkt> points = {test::MakeMesspunkt(1, 1.2f, 4.0f, 8.0f),
                                            test::MakeMesspunkt(2, 1.2f, 4.0f, 8.0f),
                                            test::MakeMesspunkt(3, 1.1f, 4.0f, 8.0f)};
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), points, {});
    EXPECT_EQ(a.Zeilen()[0].Station, "1,200");
    EXPECT_EQ(a.Zeilen()[1].Station, "\"");
    EXPECT_EQ(a.StationOfLine(1), "1,200");
    EXPECT_EQ(a.LineIndexWithStation(1), 0);
    EXPECT_EQ(a.LineIndexWithStation(2), 2);
    w.Flags = 16; // descending
    a.BuildEvaluation(w, Sets(), points, {});
    EXPECT_EQ(a.StationOfLine(1), "1,100");
    EXPECT_EQ(a.LineIndexWithStation(1), 0);
}

TEST(AuswertungRangeTest, ObjectLinesHaveNoStationOfTheirOwn) {
    // At most five objects go before one point: the sixth comes between two points of the same
    // station, whose mark must still resolve to the first point's station.
    std::vector<CBLObjekt> objects;
    for (int i = 0; i < 6; ++i)
        objects.push_back(Object("Schacht " + std::to_string(i + 1), 1.0f + 0.01f * static_cast<float>(i),
                                 1.0f + 0.01f * static_cast<float>(i)));
    const std::vector<CMesspunkt> points = {test::MakeMesspunkt(1, 1.2f, 4.0f, 8.0f),
                                            test::MakeMesspunkt(2, 1.2f, 4.0f, 8.0f),
                                            test::MakeMesspunkt(3, 1.24f, 3.0f, 8.0f)};
    CAuswertung a;
    a.BuildEvaluation(SurfaceAndBinderWork(), Sets(), points, objects);
    ASSERT_EQ(a.Count(), 9);
    ASSERT_TRUE(a.Zeilen()[6].Objekt);
    ASSERT_EQ(a.Zeilen()[7].Station, "\"");
    EXPECT_EQ(a.StationOfLine(7), "1,200");
    EXPECT_EQ(a.LineIndexWithStation(7), 5);
    EXPECT_EQ(a.LineIndexWithStation(6), 5);
    // An object line inside the range neither counts as station 0 nor hides the smallest.
    a.SelectRange(5, 8);
    EXPECT_EQ(a.MinStationIndex(), 5);
    EXPECT_EQ(a.MaxStationIndex(), 8);
}

class MissingValueRuleTest : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(MissingValueRuleTest, MoreThanFivePercent) {
    const auto [rule, missing, replaced] = GetParam();
    CBauleistung w = SurfaceAndBinderWork();
    w.SpAuswertung = rule;
    std::vector<CMesspunkt> points;
    for (int i = 0; i < 100; ++i)
        points.push_back(test::MakeMesspunkt(static_cast<float>(i + 1), 1.0f + 0.001f * static_cast<float>(i),
                                             i < missing ? -1.0f : 4.0f, 8.0f));
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), points, {});
    const auto& line = a.Zeilen()[0];
    // A replaced value shows the row-E limit 3.00 with the "* " mark. The cell keeps its Fehlt
    // flag either way.
    EXPECT_EQ(a.Text(line, AuswSpalte::DS), replaced ? "* 3.0" : "");
    EXPECT_EQ(line.Wert[AuswSpalte::DS], replaced ? 3.0f : 0.0f);
    EXPECT_TRUE(line.Fehlt[AuswSpalte::DS]);
    EXPECT_EQ(line.Wert[AuswSpalte::Decke], 0.0f); // derived columns stay 0: their flags are never cleared
    EXPECT_TRUE(line.Fehlt[AuswSpalte::Decke]);
    // Replaced values count as values: 100 instead of 100 - missing.
    EXPECT_EQ(a.ValueCount(AuswSpalte::DS), replaced ? 100 : 100 - missing);
}

// Under rules 2 and 3, 6 of 100 missing (6 %) are replaced and 5 of 100 are not. Rule 1 does not
// replace at 6, and rule 0 does not replace even at 50.
INSTANTIATE_TEST_SUITE_P(Cases, MissingValueRuleTest,
                         ::testing::Values(std::make_tuple(2, 6, true), std::make_tuple(2, 5, false),
                                           std::make_tuple(3, 6, true), std::make_tuple(3, 5, false),
                                           std::make_tuple(1, 6, false), std::make_tuple(0, 50, false)));

// The replaced value's text is the limit as row E shows it, read back and cut to one decimal
// as a double: 3.15 gives "* 3.1", where the single-precision value kept in the line would
// give "* 3.2".
TEST(MissingValueRuleTest, ReplacedTextIsTheLimitOfRowE) {
    CBauleistung w = SurfaceAndBinderWork();
    w.SpAuswertung = 2;
    w.Soll_Deckschicht = 4.2f;
    std::vector<CMesspunkt> points;
    for (int i = 0; i < 20; ++i)
        points.push_back(test::MakeMesspunkt(static_cast<float>(i + 1), 1.0f + 0.001f * static_cast<float>(i),
                                             i < 2 ? -1.0f : 4.0f, 8.0f));
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), points, {});
    // 2 of 20 points missing is 10 %, so the rule applies. The limit is 0.75 × 4.2 = 3.15.
    ASSERT_EQ(a.GridText(GridRow::E, AuswSpalte::DS), "3.15");
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::DS), "* 3.1");
    EXPECT_EQ(a.Zeilen()[0].Wert[AuswSpalte::DS], 3.15f);
    EXPECT_EQ(a.Text(a.Zeilen()[2], AuswSpalte::DS), "4.0");
}

// Without lines, the missing-value share would divide by zero. The build must still finish with no
// lines.
TEST(MissingValueRuleTest, NoLinesNoDivision) {
    CBauleistung w = SurfaceAndBinderWork();
    w.SpAuswertung = 2;
    CAuswertung a;
    a.BuildEvaluation(w, Sets(), {}, {});
    EXPECT_EQ(a.Count(), 0);
}

TEST(ColumnMapTest, LayerTypes) {
    const AuswSpalte expected[7] = {AuswSpalte::TS1, AuswSpalte::TS2,   AuswSpalte::BS,     AuswSpalte::DS,
                                    AuswSpalte::FS,  AuswSpalte::Decke, AuswSpalte::DeckeTS};
    // ColumnOfLayerType maps layer types 0..6 to columns in a different order than the grid. Any
    // type outside 0..6 gives std::nullopt.
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(ColumnOfLayerType(type), expected[type]);
    EXPECT_EQ(ColumnOfLayerType(7), std::nullopt);
    EXPECT_EQ(ColumnOfLayerType(-1), std::nullopt);
}

} // namespace
} // namespace veltrona
