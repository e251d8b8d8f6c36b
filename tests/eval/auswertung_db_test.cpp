// Whole evaluations of small construction works built in a fixture database, compared line
// by line and grid cell by grid cell with reference files under tests/data/eval.
#include "core/db.h"
#include "eval/auswertung.h"
#include "eval/evaluate_work.h"
#include "eval/konvert.h"
#include "tests/support/builders.h"
#include "tests/support/fixture_db.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace veltrona {
namespace {

// Reference directory fixed at build time through the VELTRONA_EVAL_TEST_DATA_DIR definition.
const std::string kDataDir = VELTRONA_EVAL_TEST_DATA_DIR;

// One letter per set flag, always in the order U, M, Z, A, so a flag combination prints the same
// way in every reference file. No set flag gives an empty string.
std::string Flags(const CAuswertungszeile& line, AuswSpalte column) {
    std::string flags;
    if (line.UnterGrenze[column])
        flags += 'U';
    if (line.Fehlt[column])
        flags += 'M';
    if (line.Null[column])
        flags += 'Z';
    if (line.NichtVorhanden[column])
        flags += 'A';
    return flags;
}

// Every line with every field and flag, then the grid and the header texts.
std::string Dump(const CAuswertung& a) {
    std::ostringstream out;
    out << "Vorschrift: " << a.Vorschrift() << "\n";
    out << "Bereich: " << a.Bereich() << "\nLaenge: " << a.Laenge()
        << "\nMesspunkte: " << a.AnzahlMesspunkte() << "\nOrt: " << a.Ort() << "\nDatum: " << a.Datum()
        << "\nNotation: " << a.Notation() << "\nSchichtaufbau: " << a.Schichtaufbau()
        << "\nBereich-ID: " << a.AbrBerId() << "\nZeilen: " << a.First() << " - " << a.Last()
        << "\nMin/Max: " << a.MinStationIndex() << " / " << a.MaxStationIndex() << "\n";
    out << "Anzahl:";
    for (AuswSpalte c : kAll<AuswSpalte>)
        out << " " << a.ValueCount(c);
    out << "\n";
    // The letters follow GridRow order, so the row with index 0 prints as A.
    static const char* kRowNames = "ABCDEFGH";
    for (GridRow r : kAll<GridRow>) {
        out << kRowNames[Index(r)] << ":";
        for (AuswSpalte c : kAll<AuswSpalte>)
            out << " [" << a.GridText(r, c) << "]";
        out << "\n";
    }
    // O marks an object line, P a measuring point. Each column shows its display text, its raw
    // value and its flags.
    for (const auto& line : a.Zeilen()) {
        out << (line.Objekt ? "O" : "P") << " " << line.Nummer << " | " << line.Station << " | "
            << CKonvert::Fixed(line.StationWert, 3) << " | " << line.LZA << " | " << line.ObjektName << " |";
        for (AuswSpalte c : kAll<AuswSpalte>)
            out << " " << a.Text(line, c) << "=" << CKonvert::General(line.Wert[c]) << "/" << Flags(line, c);
        out << " | " << line.Bemerkung << " |";
        // All five heights of a line are printed, including unused ones.
        for (int h = 0; h < 5; ++h)
            out << " " << line.Hoehe(h);
        out << " | " << line.LageZurAchse() << "\n";
    }
    return out.str();
}

// Compares the dump with a stored reference file, or writes the file instead when the environment
// variable is set.
void ExpectMatchesReference(const std::string& actual, const std::string& name) {
    const std::string path = kDataDir + "/" + name;
    // When the variable is set, the reference is overwritten and nothing is compared, so the test
    // passes whatever the output is.
    if (std::getenv("VELTRONA_WRITE_REFERENCE")) {
        // Binary mode keeps the line endings byte for byte as they were produced.
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE()
            << "missing reference " << path
            << "; write it with: VELTRONA_WRITE_REFERENCE=1 eval_tests --gtest_filter='AuswertungDbTest.*'";
        return;
    }
    std::stringstream expected;
    expected << in.rdbuf();
    // Line by line, so that a difference names its line.
    std::istringstream e(expected.str()), a(actual);
    std::string expectedLine, actualLine;
    int number = 0;
    // Reads both sides in step until both end. A shorter side is shown as <end>, so each surplus
    // line on the longer side is reported with its 1-based number.
    while (true) {
        const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
        const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
        ++number;
        if (!moreExpected && !moreActual)
            break;
        EXPECT_EQ(moreActual ? actualLine : "<end>", moreExpected ? expectedLine : "<end>")
            << name << " line " << number;
    }
}

// SetUp stores an asphalt and a base-course regulation plus a project, and prepares m_work with
// their IDs, stations 1.0 to 1.5, place and date. The work itself is stored only by AddWork, so
// each test sets its layers first.
class AuswertungDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDb& db = m_fixture.Db();
        CZTVA asphalt;
        asphalt.Vorschrift = "ZTV Asphalt-StB";
        asphalt.Fassung = "07/13";
        asphalt.ED_DE = 25;
        asphalt.ED_DEBI = 20;
        asphalt.ED_DEATS = 15;
        asphalt.ED_DEBIATS = 10;
        asphalt.ED_TDS = 20;
        asphalt.AD_KL_DE = 10;
        asphalt.AD_KL_DEBI = 10;
        asphalt.AD_KL_DEATS = 6;
        asphalt.AD_KL_DEBIATS = 5;
        asphalt.AD_KL_TDS = 12;
        // The regulations are added before the work so that the work can refer to their IDs.
        ASSERT_TRUE(db.Add(asphalt));
        CZTVT base;
        base.Vorschrift = "ZTV T-StB";
        base.Fassung = "95";
        base.ED_ATS = 1.5f;
        base.AD_ATS = 5;
        ASSERT_TRUE(db.Add(base));
        m_project = m_fixture.AddProject();
        m_work.Baumassnahme_ID = m_project;
        m_work.Name = "B 202";
        m_work.ZTV_Asphalt_ID = static_cast<std::int16_t>(asphalt.ZTV_Asphalt_ID);
        m_work.ZTVT_ID = static_cast<std::int16_t>(base.ZTVT_ID);
        m_work.Station_Anfang = 1.0f;
        m_work.Station_Ende = 1.5f;
        m_work.Auswertungsort = "Kiel";
        m_work.Auswertungsdatum = 1709208000; // 29 February 2024, noon UTC
    }

    void AddWork() { ASSERT_TRUE(m_fixture.Db().Add(m_work)); }

    // Stores one measurement row on a sheet. The running number is a float so that a row can sit
    // between two others, e.g. 7.5. In these tests a value of -1 marks a missing measurement.
    void Row(int sheet, float lfdNr, std::vector<float> values, float station, const std::string& lza = "",
             const std::string& remark = "", double height = 0, int lage = -99999999) {
        CMessung row = test::MakeMessung(sheet, lfdNr, std::move(values), station);
        row.LZA = lza;
        row.Bemerkungen = remark;
        row.HoeheDecke = height;
        row.LageZurAchse = lage;
        bool written = false;
        // The written flag is an out-parameter only; the test does not check it.
        ASSERT_TRUE(m_fixture.Db().StoreMessung(row, m_work.Bauleistung_ID, CMesspunktSatz{}, written));
    }

    // Adds an object over a station range. Running numbers increase from m_objectNumber unless a
    // test resets it.
    void Object(const std::string& name, float from, float to, bool measured) {
        CBLObjekt object;
        object.Bauleistung_ID = m_work.Bauleistung_ID;
        object.Name = name;
        object.Station_Anfang = from;
        object.Station_Ende = to;
        object.Messwerte_erfassen = measured;
        object.LfdNr = m_objectNumber++;
        ASSERT_TRUE(m_fixture.Db().Add(object));
    }

    test::CFixtureDb m_fixture;
    CBauleistung m_work;
    int m_project = -1;
    std::int16_t m_objectNumber = 1;
};

// Surface and binder course on an asphalt base course, two sheets of different
// measurement types, objects with and without measurement, a billing area.
TEST_F(AuswertungDbTest, SurfaceBinderAndBaseCourse) {
    m_work.Deckschicht_ID = 5;   // AC 11 D S
    m_work.Binderschicht_ID = 3; // AC 22 B S
    m_work.Tragschicht_ID = 4;   // AC 22 T S
    m_work.Soll_Deckschicht = 4.0f;
    m_work.Soll_Abi1 = 8.0f;
    m_work.Soll_Tragschicht = 10.0f;
    m_work.PlusNotation = true;
    AddWork();
    const int work = m_work.Bauleistung_ID;
    // Sheet 1: DS, DS+BS, DS+BS+TS1. Sheet 2: DS+BS, BS, TS1.
    const int sheet1 = m_fixture.AddSheet(work, 1, {1, 3, 7, 0, 0});
    const int sheet2 = m_fixture.AddSheet(work, 2, {3, 2, 4, 0, 0});
    // Values are depths from the top, so the BS column shows 12.1 − 4.2 = 7.9 and TS1 shows 22.4 −
    // 12.1 = 10.3.
    Row(sheet1, 1, {4.2f, 12.1f, 22.4f}, 1.0f, "li", "Anfang", 102.345, 150);
    Row(sheet1, 2, {3.8f, 11.6f, 21.0f}, 1.0f, "re");
    Row(sheet1, 3, {-1, 12.0f, 22.0f}, 1.05f);
    Row(sheet1, 4, {2.8f, 10.4f, 19.0f}, 1.1f);
    Row(sheet1, 5, {4.1f, 12.2f, 22.2f}, 1.2f);
    Row(sheet2, 6, {12.3f, 8.2f, 10.5f}, 1.3f, "mi");
    Row(sheet2, 7, {11.9f, -1, 9.0f}, 1.35f);
    // A row with number 7.5 between rows 7 and 8, with all values 0.
    Row(sheet2, 7.5f, {0, 0, 0}, 1.42f);
    Row(sheet2, 8, {12.0f, 7.9f, 0}, 1.45f);
    Row(sheet2, 9, {12.4f, 8.0f, 10.2f}, 1.5f, "", "Ende");
    Object("Kreuzung", 1.15f, 1.25f, false);
    Object("Brücke", 1.4f, 1.44f, true);
    CAbrBereich area;
    area.Bauleistung_ID = work;
    area.LfdNr_von = 2;
    area.LfdNr_bis = 6;
    area.Station_Anfang = 1.0f;
    area.Station_Ende = 1.3f;
    ASSERT_TRUE(m_fixture.Db().Add(area));

    CAuswertung a;
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    ExpectMatchesReference(Dump(a), "surface_binder_base.txt");
    // A few cells spelled out, so that the reference is read once by a person.
    ASSERT_GE(a.Count(), 10);
    EXPECT_EQ(a.GridText(GridRow::D, AuswSpalte::DeckeTS), "22.0");
    EXPECT_EQ(a.GridText(GridRow::E, AuswSpalte::TS1), "8.50");
    EXPECT_EQ(a.Zeilen()[0].Station, "1 + 000");
    // A repeated station 1.0 is shown as a ditto mark instead of the station text.
    EXPECT_EQ(a.Zeilen()[1].Station, "\"");
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::BS), "7.9");   // 12.1 - 4.2
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::TS1), "10.3"); // 22.4 - 12.1

    // Selecting the area rebuilds the evaluation over rows 2 to 6. Its range 1.0 to 1.3 prints as
    // 1+000 - 1+300 with length 300.
    ASSERT_TRUE(a.SelectBillingArea(m_fixture.Db(), area.AbrBer_ID));
    ExpectMatchesReference(Dump(a), "surface_binder_base_area.txt");
    EXPECT_EQ(a.Bereich(), "1+000 - 1+300");
    EXPECT_EQ(a.Laenge(), "300");

    // An area ID of −1 returns to the whole work, whose range runs to 1+500.
    ASSERT_TRUE(a.SelectBillingArea(m_fixture.Db(), -1));
    EXPECT_EQ(a.AbrBerId(), -1);
    EXPECT_EQ(a.Bereich(), "1+000 - 1+500");
}

// A billing area whose only point has every value missing has no means. Its range keeps the
// work's compensation; rebuilt from the area, every billing thickness is 0 and every cell of
// row F is written empty, "Decke + TS" too.
TEST_F(AuswertungDbTest, RebuiltOnAnAreaWithoutMeansRowFIsEmptyEverywhere) {
    m_work.Deckschicht_ID = 5;   // AC 11 D S
    m_work.Binderschicht_ID = 3; // AC 22 B S
    m_work.Tragschicht_ID = 4;   // AC 22 T S
    m_work.Soll_Deckschicht = 4.0f;
    m_work.Soll_Abi1 = 8.0f;
    m_work.Soll_Tragschicht = 10.0f;
    m_work.autom_Berechnung = true;
    AddWork();
    const int sheet = m_fixture.AddSheet(m_work.Bauleistung_ID, 1, {1, 3, 7, 0, 0});
    Row(sheet, 1, {4.2f, 12.1f, 22.4f}, 1.0f);
    Row(sheet, 2, {4.0f, 12.0f, 22.0f}, 1.1f);
    Row(sheet, 3, {-1, -1, -1}, 1.2f);
    CAbrBereich area;
    area.Bauleistung_ID = m_work.Bauleistung_ID;
    area.LfdNr_von = 3;
    area.LfdNr_bis = 3;
    ASSERT_TRUE(m_fixture.Db().Add(area));

    // The whole work has means, so its row F holds text. This is checked first so that the
    // equality below compares real figures.
    CAuswertung whole;
    ASSERT_EQ(EvaluateWork(m_fixture.Db(), m_work.Bauleistung_ID, SRangeChoice{}, whole), EvaluateStatus::Ok);
    ASSERT_FALSE(whole.GridText(GridRow::F, AuswSpalte::DeckeTS).empty());

    CAuswertung a;
    SRangeChoice choice;
    choice.areaId = area.AbrBer_ID;
    ASSERT_EQ(EvaluateWork(m_fixture.Db(), m_work.Bauleistung_ID, choice, a), EvaluateStatus::Ok);
    EXPECT_EQ(a.GridText(GridRow::C, AuswSpalte::DS), "");
    // Without a rebuild, the area keeps the work's compensation, so row F is identical even though
    // row C has no DS mean.
    EXPECT_EQ(a.Grid(GridRow::F), whole.Grid(GridRow::F));

    // With a rebuild, the compensation comes from the area's empty means, so every billing
    // thickness is 0 and row F is all empty.
    choice.rebuildCompensation = true;
    ASSERT_EQ(EvaluateWork(m_fixture.Db(), m_work.Bauleistung_ID, choice, a), EvaluateStatus::Ok);
    EXPECT_EQ(a.Grid(GridRow::F), GridTexts{});
    for (const SAusgleichSchicht& layer : a.Ausgleich().m_Schicht)
        EXPECT_EQ(layer.abr, 0);
}

// Schleswig-Holstein cap, texture depth and decimal notation on a surface course alone.
TEST_F(AuswertungDbTest, SurfaceCourseWithSpecialRuleSH) {
    // SpAuswertung 1 selects the SH rule. The first value 5.2 is capped to 4.8 and then reduced
    // for texture depth. The star marks the capped value; 4.8 itself passes unstarred.
    m_work.Deckschicht_ID = 10; // SMA 11 S
    m_work.Soll_Deckschicht = 4.0f;
    m_work.SpAuswertung = 1;
    m_work.RautiefeOK = true;
    m_work.Rautiefe = 2;
    AddWork();
    const int sheet = m_fixture.AddSheet(m_work.Bauleistung_ID, 1, {1, 0, 0, 0, 0});
    Row(sheet, 1, {5.2f}, 1.0f);
    Row(sheet, 2, {4.8f}, 1.1f);
    Row(sheet, 3, {3.1f}, 1.2f);
    Row(sheet, 4, {-1}, 1.3f);
    CAuswertung a;
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    ExpectMatchesReference(Dump(a), "surface_sh.txt");
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::DS), "* 4.6"); // capped to 4.8, less 0.2 of texture depth
    EXPECT_EQ(a.Text(a.Zeilen()[1], AuswSpalte::DS), "4.6");
    EXPECT_EQ(a.Vorschrift(), "ZTV Asphalt-StB (Fassung: 07/13) und Anforderungen gemäß SH");
}

// Sachsen-Anhalt: more than 5 % missing surface-course values are replaced by the limit.
TEST_F(AuswertungDbTest, MissingValuesUnderLSA) {
    // SpAuswertung 2 selects the LSA rule. One of three DS values is missing, more than 5 %, so it
    // is replaced and starred, as is the 4.7.
    m_work.Deckschicht_ID = 11; // SMA 8 S
    m_work.Binderschicht_ID = 3;
    m_work.Soll_Deckschicht = 4.0f;
    m_work.Soll_Abi1 = 6.0f;
    m_work.SpAuswertung = 2;
    AddWork();
    const int sheet = m_fixture.AddSheet(m_work.Bauleistung_ID, 1, {1, 3, 0, 0, 0});
    Row(sheet, 1, {-1, 10.0f}, 1.0f);
    Row(sheet, 2, {4.7f, 10.5f}, 1.1f);
    Row(sheet, 3, {4.0f, 10.0f}, 1.2f);
    CAuswertung a;
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    ExpectMatchesReference(Dump(a), "surface_binder_lsa.txt");
    EXPECT_EQ(a.Text(a.Zeilen()[0], AuswSpalte::DS), "* 3.0");
    EXPECT_EQ(a.Text(a.Zeilen()[1], AuswSpalte::DS), "* 4.5");
}

// An ID with no stored work makes BuildEvaluation fail and leaves an evaluation with no lines and
// no measuring points.
TEST_F(AuswertungDbTest, UnknownWorkGivesEmptyEvaluation) {
    CAuswertung a;
    EXPECT_FALSE(a.BuildEvaluation(m_fixture.Db(), 4711));
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.AnzahlMesspunkte(), 0);
}

// The three objects are added in running-number order 3, 2, 1. Zweites and Drittes both start at
// 1.2, and the evaluation lists them by running number 2 before 3, after Erstes at 1.1.
TEST_F(AuswertungDbTest, ObjectsWithEqualStartsKeepTheirRunningNumberOrder) {
    m_work.Deckschicht_ID = 5;
    m_work.Soll_Deckschicht = 4.0f;
    AddWork();
    // Stored in an order other than their running numbers: the key order decides.
    m_objectNumber = 3;
    Object("Drittes", 1.2f, 1.25f, true);
    m_objectNumber = 2;
    Object("Zweites", 1.2f, 1.3f, true);
    m_objectNumber = 1;
    Object("Erstes", 1.1f, 1.2f, true);
    const int sheet = m_fixture.AddSheet(m_work.Bauleistung_ID, 1, {1, 0, 0, 0, 0});
    Row(sheet, 1, {4.0f}, 1.4f);
    CAuswertung a;
    ASSERT_TRUE(a.BuildEvaluation(m_fixture.Db(), m_work.Bauleistung_ID));
    // Four lines: the three objects and the single measuring point at 1.4.
    ASSERT_EQ(a.Count(), 4);
    EXPECT_EQ(a.Zeilen()[0].ObjektName, "Erstes");
    EXPECT_EQ(a.Zeilen()[1].ObjektName, "Zweites");
    EXPECT_EQ(a.Zeilen()[2].ObjektName, "Drittes");
}

} // namespace
} // namespace veltrona
