// What single steps do to the rows of an old file.
#include "core/records.h"
#include "core/upgrade/updates.h"
#include "tests/upgrade/upgrade_fixture.h"

namespace veltrona::test {
namespace {

// Wrap a literal into a Value; Int and Real pick the integer and the real constructor for the same
// number, which matters where a test compares a whole Value and not a number read out of it.
Value Int(std::int64_t v) {
    return Value{v};
}
Value Real(double v) {
    return Value{v};
}
// Copies the C string into a std::string before wrapping it.
Value Text(const char* v) {
    return Value{std::string(v)};
}

// Each test opens a file of an old version through the fixture, writes rows into its tables,
// upgrades it and reads single cells back.
class UpgradeStepsTest : public ::testing::Test, public UpgradeFixture {
protected:
    // Runs the check with a recording dialog and requires the outcome Upgraded; an ASSERT in a
    // void helper only leaves this helper, so the test body goes on, but the failure is already
    // recorded.
    void Upgrade() {
        CRecordingDialog dialog;
        ASSERT_EQ(RunCheck(dialog), UpdateOutcome::Upgraded);
    }
    // Reads column from the row of table whose keyColumn equals key, on the fixture's open db.
    Value Read(const std::string& table, const std::string& column, const std::string& keyColumn,
               const Value& key) {
        return ReadValue(db, table, column, keyColumn, key);
    }
};

TEST_F(UpgradeStepsTest, BillingAreasTakeTheStationsOfTheirPoints) {
    OpenOld(10);
    InsertRow(db, "Messpunkt", {{"Bauleistung_ID", Int(1)}, {"LfdNr", Real(3)}, {"Station", Real(1.25)}});
    InsertRow(db, "Messpunkt", {{"Bauleistung_ID", Int(2)}, {"LfdNr", Real(9)}, {"Station", Real(7.5)}});
    // The point of LfdNr 9 belongs to another work, so the end of area 0 has none.
    InsertRow(
        db, "Abrechnungsbereich",
        {{"Bauleistung_ID", Int(1)}, {"AbrBer_ID", Int(0)}, {"LfdNr_von", Real(3)}, {"LfdNr_bis", Real(9)}});
    Upgrade();
    EXPECT_EQ(AsReal(Read("Abrechnungsbereich", "Station_Anfang", "AbrBer_ID", Int(0))), 1.25);
    // The missing end reads 0.0; the 7.5 of the point under work 2 must not be taken.
    EXPECT_EQ(AsReal(Read("Abrechnungsbereich", "Station_Ende", "AbrBer_ID", Int(0))), 0.0);
}

TEST_F(UpgradeStepsTest, OnlyTheDeliveredTpdRowIsNotOwn) {
    OpenOld(12);
    InsertRow(db, "TPD", {{"TPD_ID", Int(5)}, {"Vorschrift", Text("TPD - StB 89")}, {"Fassung", Text("90")}});
    Upgrade();
    // The row at ID 0 keeps eigene_Def 0, while the user's row at ID 5 is marked -1 although its
    // text looks like a delivered one; the new regulation then reads back at ID 6.
    EXPECT_EQ(AsInteger(Read("TPD", "eigene_Def", "TPD_ID", Int(0))), 0);
    EXPECT_EQ(AsInteger(Read("TPD", "eigene_Def", "TPD_ID", Int(5))), -1);
    EXPECT_EQ(AsInteger(Read("TPD", "TPD_ID", "Vorschrift", Text("TP D-StB 12"))), 6);
}

TEST_F(UpgradeStepsTest, MeasuringMethodAndPlaceComeWithVersion15) {
    OpenOld(13);
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(4)}, {"Baumassnahme_ID", Int(1)}});
    Upgrade();
    // A work of the old file gets Messmethode_ID 0, and the single Standard row gets Waehrungs_ID
    // 1, OrtAuswertung_ID 0 and all four Aufm and Ausw flags false.
    EXPECT_EQ(AsInteger(Read("Bauleistung", "Messmethode_ID", "Bauleistung_ID", Int(4))), 0);
    const std::vector<CStandard> standard = AllRecords<CStandard>(db);
    ASSERT_EQ(standard.size(), 1u);
    EXPECT_EQ(standard[0].Waehrungs_ID, 1);
    EXPECT_EQ(standard[0].OrtAuswertung_ID, 0);
    EXPECT_FALSE(standard[0].Aufm_AG || standard[0].Aufm_AN || standard[0].Ausw_AG || standard[0].Ausw_AN);
}

TEST_F(UpgradeStepsTest, AsphaltBaseRowsAreFoundOrAddedAtTheSmallestFreeId) {
    OpenOld(16);
    // A user row holds ID 0 and the delivered base row is gone: it comes back at ID 2.
    db.Execute("DELETE FROM ZTVT");
    InsertRow(db, "ZTVT", {{"ZTVT_ID", Int(0)}, {"Vorschrift", Text("eigene")}, {"eigene_Def", Int(-1)}});
    InsertRow(db, "ZTVT",
              {{"ZTVT_ID", Int(1)},
               {"Vorschrift", Text("ZTVT - StB 95 (Asphaltoberbau)")},
               {"Fassung", Text("98")},
               {"eigene_Def", Int(0)},
               {"ED_ATS", Real(3.0)},
               {"AD_ATS", Real(10.0)}});
    Upgrade();
    // IDs 0 and 1 are taken, so the base row comes back at 2, the smallest free ID; the row with
    // the same text plus (Asphaltoberbau) is found at 1.
    EXPECT_EQ(AsInteger(Read("ZTVT", "ZTVT_ID", "Vorschrift", Text("ZTVT - StB 95"))), 2);
    // Each ZTV Asphalt edition points def_ZTVT_ID at its matching ZTVT row: the plain 07 edition
    // at the re-added 2, the (Asphaltoberbau) edition at 1.
    EXPECT_EQ(AsInteger(Read("ZTV_Asphalt", "def_ZTVT_ID", "Vorschrift", Text("ZTV Asphalt - StB 07"))), 2);
    EXPECT_EQ(AsInteger(Read("ZTV_Asphalt", "def_ZTVT_ID", "Vorschrift",
                             Text("ZTV Asphalt - StB 07 (Asphaltoberbau)"))),
              1);
}

// One sheet's three old partial-work IDs and the texts its three columns must hold after the
// upgrade.
struct PartialWorkCase {
    std::int64_t ids[3];
    const char* texts[3];
};

TEST_F(UpgradeStepsTest, PartialWorkIdsBecomeTexts) {
    // The same ID yields a different text per column, so 1 gives AB, Abi2 and ATS; 0, -1 and IDs
    // with no text in that column, such as 4 and 7, give an empty text.
    const PartialWorkCase cases[] = {
        {{1, 1, 1}, {"AB", "Abi2", "ATS"}},
        {{5, 3, 3}, {"Abi2", "Abi", "Abi1"}},
        {{0, 4, 7}, {"", "", ""}},
        {{-1, 2, 2}, {"", "Abi1", "TDS"}},
    };
    OpenOld(20);
    std::int64_t id = 0;
    // Braced initializers run left to right, so the sheet ID takes id before Int(100 + id++)
    // raises it: sheet 0 lies in work 100, sheet 1 in work 101.
    for (const PartialWorkCase& c : cases)
        InsertRow(db, "Aufmassblatt",
                  {{"Aufmassblatt_ID", Int(id)},
                   {"Bauleistung_ID", Int(100 + id++)}, // each sheet alone in its work: nothing merges
                   {"Teilleistung1_ID", Int(c.ids[0])},
                   {"Teilleistung2_ID", Int(c.ids[1])},
                   {"Teilleistung3_ID", Int(c.ids[2])}});
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(1)}, {"Rautiefe", Int(2)}});
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(2)}, {"Rautiefe", Int(0)}});
    Upgrade();
    // Reset so the check loop meets the sheets in insertion order, with the same IDs.
    id = 0;
    for (const PartialWorkCase& c : cases) {
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(AsText(Read("Aufmassblatt", "Teilleistung" + std::to_string(column + 1),
                                  "Aufmassblatt_ID", Int(id))),
                      c.texts[column])
                << "sheet " << id << " column " << column + 1;
        ++id;
    }
    // Rautiefe 2 sets RautiefeOK to -1 and 0 leaves it 0; work 2 also reads BlOld 1, and the old
    // number survives, read back as the real 2.0.
    EXPECT_EQ(AsInteger(Read("Bauleistung", "RautiefeOK", "Bauleistung_ID", Int(1))), -1);
    EXPECT_EQ(AsInteger(Read("Bauleistung", "RautiefeOK", "Bauleistung_ID", Int(2))), 0);
    EXPECT_EQ(AsInteger(Read("Bauleistung", "BlOld", "Bauleistung_ID", Int(2))), 1);
    EXPECT_EQ(AsReal(Read("Bauleistung", "Rautiefe", "Bauleistung_ID", Int(1))), 2.0);
}

// LayerTypes depends in these cases only on which columns are filled: an empty column gives 0, a
// filled one the sum of 1, 2 and 8 for itself and each filled column before it, so all three
// filled give 1, 3 and 11, and the first with the third give 1, 0 and 9.
TEST(UpgradeLayerTypes, FollowTheFilledPartialWorkColumns) {
    struct Case {
        std::array<std::string, 3> texts;
        std::array<std::uint8_t, 3> types;
    };
    const Case cases[] = {
        {{"AB", "Abi2", "ATS"}, {1, 3, 11}}, {{"", "", ""}, {0, 0, 0}},       {{"AB", "", ""}, {1, 0, 0}},
        {{"", "Abi1", ""}, {0, 2, 0}},       {{"", "", "ATS"}, {0, 0, 8}},    {{"AB", "", "ATS"}, {1, 0, 9}},
        {{"", "Abi1", "ATS"}, {0, 2, 10}},   {{"AB", "Abi1", ""}, {1, 3, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUpdate04::LayerTypes(c.texts), c.types)
            << c.texts[0] << "|" << c.texts[1] << "|" << c.texts[2];
}

TEST_F(UpgradeStepsTest, ColumnTypeChangesKeepValuesAndKeys) {
    OpenOld(25);
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(7)}, {"Rautiefe", Int(3)}, {"Name", Text("A 7")}});
    // Both Messung rows sit on sheet 1 and differ only by LfdNr, so together they exercise the
    // two-part key checked at the end.
    InsertRow(db, "Messung", {{"Aufmassblatt_ID", Int(1)}, {"LfdNr", Real(2)}, {"Schicht4", Int(5)}});
    InsertRow(db, "Messung", {{"Aufmassblatt_ID", Int(1)}, {"LfdNr", Real(1)}, {"Schicht1", Real(4.5)}});
    Upgrade();
    EXPECT_EQ(Read("Bauleistung", "Rautiefe", "Bauleistung_ID", Int(7)), Real(3.0)); // stored as a real
    EXPECT_EQ(AsText(Read("Bauleistung", "Name", "Bauleistung_ID", Int(7))), "A 7");
    // Schicht4 was written as an integer and must come back as the real 5.0, while Schicht1
    // already held a real.
    EXPECT_EQ(Read("Messung", "Schicht4", "LfdNr", Real(2)), Real(5.0));
    EXPECT_EQ(AsReal(Read("Messung", "Schicht1", "LfdNr", Real(1))), 4.5);
    // Rows older than 3.6 have no position across the road.
    EXPECT_EQ(AsInteger(Read("Messung", "LageZurAchse", "LfdNr", Real(1))), -99999999);
    // The primary key is back: a second row with the same key is refused.
    EXPECT_THROW(InsertRow(db, "Messung", {{"Aufmassblatt_ID", Int(1)}, {"LfdNr", Real(1)}}), CEngineError);
    // Bauleistung's key is Bauleistung_ID alone, so a second row 7 is refused as well.
    EXPECT_THROW(InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(7)}}), CEngineError);
}

TEST_F(UpgradeStepsTest, SpecialEvaluationFollowsTheOldSchleswigHolsteinFlag) {
    OpenOld(30);
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(1)}, {"DeckSchicht48", Int(-1)}});
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(2)}, {"DeckSchicht48", Int(0)}});
    // Standard carries the flag too, so its own SpAuswertung must also become 1.
    db.Execute("UPDATE Standard SET DeckSchicht48 = -1");
    Upgrade();
    EXPECT_EQ(AsInteger(Read("Bauleistung", "SpAuswertung", "Bauleistung_ID", Int(1))), 1);
    EXPECT_EQ(AsInteger(Read("Bauleistung", "SpAuswertung", "Bauleistung_ID", Int(2))), 0);
    EXPECT_EQ(AllRecords<CStandard>(db).at(0).SpAuswertung, 1);
}

// The delivered base row may carry ID 0; it is found like any other.
TEST_F(UpgradeStepsTest, FullBuildRegulationsGetTheAsphaltBaseRowEvenWithIdZero) {
    OpenOld(31);
    // Moving every row off ID 0 first leaves 0 free, so the next statement gives it to the base
    // row alone.
    db.Execute("UPDATE ZTVT SET ZTVT_ID = ZTVT_ID + 10");
    db.Execute("UPDATE ZTVT SET ZTVT_ID = 0 WHERE Vorschrift = 'ZTVT - StB 95 (Asphaltoberbau)'");
    // Setting every def_ZTVT_ID to 7 makes a rewritten reference stand apart from an untouched
    // one.
    db.Execute("UPDATE ZTV_Asphalt SET def_ZTVT_ID = 7");
    InsertRow(db, "Bauleistung",
              {{"Bauleistung_ID", Int(1)}, {"ZTV_Asphalt_ID", Int(2)}, {"ZTVT_ID", Int(5)}});
    InsertRow(db, "Bauleistung",
              {{"Bauleistung_ID", Int(2)}, {"ZTV_Asphalt_ID", Int(4)}, {"ZTVT_ID", Int(5)}});
    InsertRow(db, "Bauleistung",
              {{"Bauleistung_ID", Int(3)}, {"ZTV_Asphalt_ID", Int(3)}, {"ZTVT_ID", Int(5)}});
    Upgrade();
    // Works on ZTV_Asphalt 2 and 4 now point at the base row's ID 0, as do those two ZTV_Asphalt
    // rows; ZTV_Asphalt 3 and its work keep 7 and 5.
    EXPECT_EQ(AsInteger(Read("Bauleistung", "ZTVT_ID", "Bauleistung_ID", Int(1))), 0);
    EXPECT_EQ(AsInteger(Read("Bauleistung", "ZTVT_ID", "Bauleistung_ID", Int(2))), 0);
    EXPECT_EQ(AsInteger(Read("Bauleistung", "ZTVT_ID", "Bauleistung_ID", Int(3))), 5);
    EXPECT_EQ(AsInteger(Read("ZTV_Asphalt", "def_ZTVT_ID", "ZTV_Asphalt_ID", Int(2))), 0);
    EXPECT_EQ(AsInteger(Read("ZTV_Asphalt", "def_ZTVT_ID", "ZTV_Asphalt_ID", Int(4))), 0);
    EXPECT_EQ(AsInteger(Read("ZTV_Asphalt", "def_ZTVT_ID", "ZTV_Asphalt_ID", Int(3))), 7);
}

TEST_F(UpgradeStepsTest, OwnRegulationRowsDoNotStopTheDeliveredOnes) {
    OpenOld(32);
    InsertRow(db, "ZTV_Asphalt",
              {{"ZTV_Asphalt_ID", Int(20)}, {"Vorschrift", Text("ZTV LW 16")}, {"eigene_Def", Int(-1)}});
    Upgrade();
    // The delivered ZTV LW 16 row is still added beside the own row of the same text: exactly one
    // row with eigene_Def 0, at 21, one past the own row's 20.
    CStatement count = db.Prepare("SELECT COUNT(*), MAX(ZTV_Asphalt_ID) FROM ZTV_Asphalt WHERE Vorschrift = "
                                  "'ZTV LW 16' AND eigene_Def = 0");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(AsInteger(count.Column(0)), 1);
    EXPECT_EQ(AsInteger(count.Column(1)), 21);
}

TEST_F(UpgradeStepsTest, MissingCounterPolesAreAddedAfterTheLargestId) {
    OpenOld(39);
    InsertRow(db, "Gegenpol", {{"Gegenpol_ID", Int(4)}, {"Gegenpol", Text("AL 30x50")}});
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(1)}, {"Geraetetyp_ID", Int(3)}});
    InsertRow(db, "Aufmassblatt", {{"Aufmassblatt_ID", Int(1)}, {"Bauleistung_ID", Int(1)}});
    InsertRow(db, "Aufmassblatt", {{"Aufmassblatt_ID", Int(2)}, {"Bauleistung_ID", Int(9)}}); // work is gone
    Upgrade();
    const std::vector<CGegenpol> poles = AllRecords<CGegenpol>(db);
    // Ten counter-poles after the largest ID, and the blank row 0 of sheets without one.
    ASSERT_EQ(poles.size(), 11u);
    EXPECT_EQ(poles[0].Gegenpol, " ");
    EXPECT_EQ(poles[0].Gegenpol_ID, 0);
    // The existing pole keeps ID 4, the largest before the upgrade, so the added ones start at 5
    // with AL 30x60 and end at 13 with ST RO 30.
    EXPECT_EQ(poles[1].Gegenpol, "AL 30x50");
    EXPECT_EQ(poles[1].Gegenpol_ID, 4);
    EXPECT_EQ(poles[2].Gegenpol, "AL 30x60");
    EXPECT_EQ(poles[2].Gegenpol_ID, 5);
    EXPECT_EQ(poles[10].Gegenpol, "ST RO 30");
    EXPECT_EQ(poles[10].Gegenpol_ID, 13);
    // Each sheet takes the device type of its work: sheet 1 gets work 1's 3, sheet 2, whose work 9
    // is missing, gets 0; the new Gegenpol3 column starts at 0, the blank row.
    EXPECT_EQ(AsInteger(Read("Aufmassblatt", "GeraeteTyp_ID", "Aufmassblatt_ID", Int(1))), 3);
    EXPECT_EQ(AsInteger(Read("Aufmassblatt", "GeraeteTyp_ID", "Aufmassblatt_ID", Int(2))), 0);
    EXPECT_EQ(Read("Aufmassblatt", "Gegenpol3", "Aufmassblatt_ID", Int(1)), Int(0));
}

// A file that an earlier program left half upgraded: columns and tables that exist count
// as added, a column that has its new type keeps it.
TEST_F(UpgradeStepsTest, HalfUpgradedFilesAreFinished) {
    OpenOld(14);
    // These columns and the table Ort already exist before the upgrade runs; the values written
    // into them must survive it.
    db.Execute("ALTER TABLE Messung ADD COLUMN HoeheDecke DOUBLE");
    db.Execute("ALTER TABLE Aufmassblatt ADD COLUMN LastKalDate LONG");
    db.Execute("CREATE TABLE Ort (Ort VARCHAR(50), Ort_ID SMALLINT)");
    InsertRow(db, "Messung", {{"Aufmassblatt_ID", Int(1)}, {"LfdNr", Real(1)}, {"HoeheDecke", Real(101.5)}});
    InsertRow(db, "Aufmassblatt", {{"Aufmassblatt_ID", Int(1)}, {"LastKalDate", Int(1600000000)}});
    Upgrade();
    EXPECT_EQ(AsReal(Read("Messung", "HoeheDecke", "LfdNr", Real(1))), 101.5);
    EXPECT_EQ(AsInteger(Read("Aufmassblatt", "LastKalDate", "Aufmassblatt_ID", Int(1))), 1600000000);
    // The Ort table created in advance still receives its blank row 0.
    EXPECT_EQ(AsText(Read("Ort", "Ort", "Ort_ID", Int(0))), " ");
}

} // namespace
} // namespace veltrona::test
