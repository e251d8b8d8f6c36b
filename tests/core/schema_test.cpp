// The schema definition and the delivered database built from it.
#include "core/db.h"
#include "core/schema.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>
#include <map>

namespace veltrona {
namespace {

// Maps every table name to its column count. Comparing the sizes first and then looking up each
// schema table catches a missing table, an extra one and a wrong column count, and each failure
// names the table.
TEST(SchemaTest, HasEveryTableWithItsColumnCount) {
    const std::map<std::string, size_t> expected{{"Baumassnahme", 13},
                                                 {"Bauleistung", 81},
                                                 {"Objekt", 7},
                                                 {"Aufmassblatt", 29},
                                                 {"Messung", 14},
                                                 {"Messpunkt", 11},
                                                 {"Abrechnungsbereich", 15},
                                                 {"Abzugsberechnung", 39},
                                                 {"Auftraggeber", 4},
                                                 {"Auftragnehmer", 4},
                                                 {"Ort", 2},
                                                 {"QSNr", 2},
                                                 {"Lage_zur_Achse", 2},
                                                 {"Gegenpol", 2},
                                                 {"Geraetetyp", 5},
                                                 {"Messmethode", 2},
                                                 {"Teilleistung1", 2},
                                                 {"Teilleistung2", 2},
                                                 {"Teilleistung3", 2},
                                                 {"Waehrung", 2},
                                                 {"TPD", 4},
                                                 {"ZTVT", 6},
                                                 {"ZTV_Asphalt", 23},
                                                 {"Standard", 34},
                                                 {"Version", 3}};
    ASSERT_EQ(Schema().size(), expected.size());
    for (const TableDef& table : Schema()) {
        // ASSERT stops at the first unknown table, since at() on the next line would throw for it.
        ASSERT_TRUE(expected.count(table.name)) << table.name;
        EXPECT_EQ(table.columns.size(), expected.at(table.name)) << table.name;
    }
}

// Each list table keeps its Text column at index 0, ahead of its Integer column at index 1.
TEST(SchemaTest, ListTablesKeepTheirTextBeforeTheKeyWhereBoundSo) {
    for (const char* name :
         {"Gegenpol", "Geraetetyp", "Messmethode", "Teilleistung1", "Teilleistung2", "Teilleistung3"}) {
        const TableDef& table = SchemaTable(name);
        EXPECT_EQ(table.columns[0].type, ColumnType::Text) << name;
        EXPECT_EQ(table.columns[1].type, ColumnType::Integer) << name;
    }
    // These columns are pinned to fixed positions by name, so inserting or reordering a column in
    // ZTVT or Bauleistung breaks these checks.
    EXPECT_EQ(SchemaTable("ZTVT").columns[1].name, "Fassung");
    EXPECT_EQ(SchemaTable("Bauleistung").columns[57].name, "AD_Bemerk9");
    // Waehrungs_ID has the Byte type in the currency table and in both tables that refer to it, so
    // the three keep the same width.
    for (const char* name : {"Waehrung", "Abzugsberechnung", "Standard"})
        EXPECT_EQ(SchemaTable(name).Column("Waehrungs_ID")->type, ColumnType::Byte) << name;
}

// Key columns are compared in order, so a key on the same columns in another order fails.
TEST(SchemaTest, KeysOfTheProjectTables) {
    const std::map<std::string, std::vector<std::string>> keys{{"Objekt", {"Bauleistung_ID", "LfdNr"}},
                                                               {"Messung", {"Aufmassblatt_ID", "LfdNr"}},
                                                               {"Messpunkt", {"Bauleistung_ID", "LfdNr"}},
                                                               {"Abrechnungsbereich", {"AbrBer_ID"}},
                                                               {"Abzugsberechnung", {"Bauleistung_ID"}}};
    for (const auto& [table, columns] : keys)
        EXPECT_EQ(SchemaTable(table).Index("PrimaryKey")->columns, columns) << table;
    // Aufmassblatt's pair of work and sheet number is checked on the index named SecondaryKey, not
    // on PrimaryKey.
    EXPECT_EQ(SchemaTable("Aufmassblatt").Index("SecondaryKey")->columns,
              (std::vector<std::string>{"Bauleistung_ID", "LfdNr"}));
}

// Opens the fixture's delivered database and checks the seed rows that code looks up by fixed id
// or by text.
TEST(DeliveredDatabaseTest, HoldsTheSeededRowsAndTheCurrentVersion) {
    test::CFixtureDb fixture;
    CDb& db = fixture.Db();
    auto version = db.All<CVersion>();
    // Exactly one Version row, checked before its fields are read.
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].VersNr, "4.0");
    EXPECT_EQ(version[0].Datum.substr(0, 10), "2020-09-09");
    EXPECT_EQ(db.All<CStandard>().size(), 1u);
    // Ten counter-poles and the blank row 0 that sheets without one point to.
    EXPECT_EQ(db.All<CGegenpol>().size(), 11u);
    CGegenpol none;
    // Row 0 exists in both Gegenpol and Geraetetyp and holds a single blank, not an empty text.
    ASSERT_TRUE(db.Get(0, none));
    EXPECT_EQ(none.Gegenpol, " ");
    CGeraetetyp noDevice;
    ASSERT_TRUE(db.Get(0, noDevice));
    EXPECT_EQ(noDevice.Geraetetyp, " ");
    EXPECT_EQ(db.GetMessmethodeText(3), "Nivellement");
    // The position schemes of the levelling import, so that a first work can be stored.
    std::vector<std::string> schemes;
    for (const CLZA& scheme : db.All<CLZA>())
        schemes.push_back(scheme.LZA);
    EXPECT_EQ(schemes, (std::vector<std::string>{"li ; re", "li ; mi ; re", "li ; mi1 ; mi2 ; re",
                                                 "re1 ; re2 ; re3 ; re4"}));
    // The lookups by text return the seeded ids: 1 for this rule and 1 for EUR.
    EXPECT_EQ(db.FindZTVTByVorschrift("ZTVT - StB 95 (Asphaltoberbau)"), 1);
    EXPECT_EQ(db.FindWaehrung("EUR"), 1);
    // The id that BlankQSNrId returns reads back as a single blank.
    EXPECT_EQ(db.GetQSNrText(db.BlankQSNrId()), " ");
    CZTVA lw;
    // Record 5 of CZTVA carries its rule name and two numeric limits, which are compared exactly
    // as floats.
    ASSERT_TRUE(db.Get(5, lw));
    EXPECT_EQ(lw.Vorschrift, "ZTV LW 16");
    EXPECT_EQ(lw.ED_DE, 15.0f);
    EXPECT_EQ(lw.vergueteter_ME, 10.0f);
    // This is checked last, after all the reads and lookups above, so none of them may set the
    // flag.
    EXPECT_FALSE(db.IsModified()) << "opening must not count as a change";
}

} // namespace
} // namespace veltrona
