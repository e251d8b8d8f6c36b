// The 2.3 step: one-layer sheets of a construction work become sheets whose rows hold all
// layers.
#include "core/records.h"
#include "tests/upgrade/upgrade_fixture.h"

#include <map>

namespace veltrona::test {
namespace {

// Short wrappers so that the rows in InsertRow read as typed values.
Value Int(std::int64_t v) {
    return Value{v};
}
Value Real(double v) {
    return Value{v};
}
Value Text(const char* v) {
    return Value{std::string(v)};
}

class SheetMergeTest : public ::testing::Test, public UpgradeFixture {
protected:
    // Fills only the three layer names and the first three measurement types; every other column
    // keeps its default.
    void AddSheet(int id, int work, int number, const char* t1, const char* t2, const char* t3, int type1,
                  int type2, int type3) {
        InsertRow(db, "Aufmassblatt",
                  {{"Aufmassblatt_ID", Int(id)},
                   {"Bauleistung_ID", Int(work)},
                   {"LfdNr", Int(number)},
                   {"Teilleistung1", Text(t1)},
                   {"Teilleistung2", Text(t2)},
                   {"Teilleistung3", Text(t3)},
                   {"MessType1", Int(type1)},
                   {"MessType2", Int(type2)},
                   {"MessType3", Int(type3)}});
    }
    // The layer number picks the column Schicht1 to Schicht5, so each row carries one layer's
    // value, as rows of a one-layer sheet did.
    void AddRow(int sheet, double lfdNr, int layer, double value, const char* remark = "") {
        InsertRow(db, "Messung",
                  {{"Aufmassblatt_ID", Int(sheet)},
                   {"LfdNr", Real(lfdNr)},
                   {"Schicht" + std::to_string(layer), Real(value)},
                   {"Bemerkungen", Text(remark)}});
    }
    // Filters every Messung record by sheet and keeps AllRecords' key order, so the indexes below
    // follow the stored order.
    std::vector<CMessung> Rows(int sheet) {
        std::vector<CMessung> rows;
        for (const CMessung& row : AllRecords<CMessung>(db))
            if (row.Aufmassblatt_ID == sheet)
                rows.push_back(row);
        return rows;
    }
};

// Three sheets of work 1 each hold one layer. Rows that share a running number move onto sheet 10,
// the emptied sheet 11 disappears, and the unmatched row stays on sheet 12. Work 1's base-course
// settings move into its second base-course fields, and work 2 is left unchanged.
TEST_F(SheetMergeTest, RowsOfOneNumberMergeIntoTheFirstSheet) {
    // A 2.2 file, so the 2.3 step is among those the check runs.
    OpenOld(22);
    // Non-zero base-course values, so the test can follow their move into the Tragschicht2
    // columns.
    InsertRow(db, "Bauleistung",
              {{"Bauleistung_ID", Int(1)},
               {"Tragschicht_ID", Int(3)},
               {"AD_Tragschicht", Real(2.5)},
               {"Soll_Tragschicht", Real(10)}});
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(2)}});
    // Surface, binder and base course each on a sheet of their own, as 2.2 set their types.
    AddSheet(10, 1, 1, "AB", "", "", 1, 0, 0);
    AddSheet(11, 1, 2, "", "Abi1", "", 0, 2, 0);
    AddSheet(12, 1, 3, "", "", "ATS", 0, 0, 8);
    AddRow(10, 1, 1, 4.0, "a");
    AddRow(10, 2, 1, 4.2);
    AddRow(10, 3, 1, 0.0);
    AddRow(11, 1, 2, 8.0, "b");
    AddRow(11, 2, 2, -1.0); // missing value: taken over as well
    AddRow(11, 3, 2, 8.4);
    AddRow(12, 1, 3, 12.0);
    AddRow(12, 4, 3, 11.0); // no partner: stays on its sheet
    // Another work with the same running numbers is left alone.
    AddSheet(20, 2, 1, "SMA", "", "", 1, 0, 0);
    AddRow(20, 1, 1, 3.5, "c");
    CRecordingDialog dialog;
    ASSERT_EQ(RunCheck(dialog), UpdateOutcome::Upgraded);

    const std::vector<CMessung> first = Rows(10);
    ASSERT_EQ(first.size(), 3u);
    // Remarks join with one blank in sheet order: "a" and "b". Sheet 12's empty remark adds
    // nothing, not even a trailing blank.
    EXPECT_EQ(first[0].Bemerkungen, "a b");
    EXPECT_EQ((std::vector<float>{first[0].Schicht1, first[0].Schicht2, first[0].Schicht3}),
              (std::vector<float>{4.0f, 8.0f, 12.0f}));
    // Row 2: the -1.0 from sheet 11 is taken over, and layer 3 stays 0.0 because sheet 12 has no
    // row 2.
    EXPECT_EQ((std::vector<float>{first[1].Schicht1, first[1].Schicht2, first[1].Schicht3}),
              (std::vector<float>{4.2f, -1.0f, 0.0f}));
    // Row 3: surface 0.0 from sheet 10 plus binder 8.4; sheet 12 has no row 3.
    EXPECT_EQ((std::vector<float>{first[2].Schicht1, first[2].Schicht2, first[2].Schicht3}),
              (std::vector<float>{0.0f, 8.4f, 0.0f}));
    // Each binder row found a partner on sheet 10, so sheet 11 ends up with no rows.
    EXPECT_TRUE(Rows(11).empty());
    ASSERT_EQ(Rows(12).size(), 1u);
    // Row 4 had no partner, so it keeps its sheet and its number.
    EXPECT_EQ(Rows(12)[0].LfdNr, 4.0f);
    ASSERT_EQ(Rows(20).size(), 1u);
    EXPECT_EQ(Rows(20)[0].Bemerkungen, "c");

    std::map<int, CAufmassblatt> sheets;
    for (const CAufmassblatt& sheet : AllRecords<CAufmassblatt>(db))
        sheets[sheet.Aufmassblatt_ID] = sheet;
    EXPECT_EQ(sheets.count(11), 0u) << "the emptied binder sheet is deleted";
    ASSERT_EQ(sheets.count(10), 1u);
    EXPECT_EQ(sheets[10].Teilleistung1, "AB");
    EXPECT_EQ(sheets[10].Teilleistung2, "Abi1");
    EXPECT_EQ(sheets[10].Teilleistung3, "ATS");
    EXPECT_EQ((std::vector<int>{sheets[10].MessType1, sheets[10].MessType2, sheets[10].MessType3}),
              (std::vector<int>{1, 2, 8}));
    ASSERT_EQ(sheets.count(12), 1u);
    // Sheet 12 still holds a row, yet its layer name and types are cleared after its layer moved
    // to sheet 10.
    EXPECT_EQ(sheets[12].Teilleistung3, "");
    EXPECT_EQ((std::vector<int>{sheets[12].MessType1, sheets[12].MessType2, sheets[12].MessType3}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(sheets[20].Teilleistung1, "SMA");

    const std::vector<CBauleistung> works = AllRecords<CBauleistung>(db);
    ASSERT_EQ(works.size(), 2u);
    // Work 1's base-course values 3, 2.5 and 10 now sit in the Tragschicht2 fields, and the
    // original fields read 0.
    EXPECT_EQ(works[0].Tragschicht2_ID, 3);
    EXPECT_EQ(works[0].AD_Tragschicht2, 2.5f);
    EXPECT_EQ(works[0].Soll_Tragschicht2, 10.0f);
    EXPECT_EQ(works[0].Tragschicht_ID, 0);
    EXPECT_EQ(works[0].Soll_Tragschicht, 0.0f);
}

// A sheet that measured two layers hands each column the type it had there.
TEST_F(SheetMergeTest, TwoLayerSheetKeepsItsColumnTypes) {
    // Base course on sheet 1 and surface plus binder on sheet 2 end up as one sheet with all three
    // layer names. The binder keeps type 3 from the two-layer sheet.
    OpenOld(22);
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(1)}});
    AddSheet(1, 1, 1, "", "", "ATS", 0, 0, 8);
    AddSheet(2, 1, 2, "AB", "Abi1", "", 1, 3, 0);
    AddRow(1, 1, 3, 12.0);
    AddRow(2, 1, 1, 4.0);
    CRecordingDialog dialog;
    ASSERT_EQ(RunCheck(dialog), UpdateOutcome::Upgraded);
    const std::vector<CAufmassblatt> sheets = AllRecords<CAufmassblatt>(db);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Teilleistung1 + "|" + sheets[0].Teilleistung2 + "|" + sheets[0].Teilleistung3,
              "AB|Abi1|ATS");
    EXPECT_EQ((std::vector<int>{sheets[0].MessType1, sheets[0].MessType2, sheets[0].MessType3}),
              (std::vector<int>{1, 3, 8}));
}

// Values no program wrote (text in number columns, huge numbers) are merged like others and
// do not stop the upgrade.
TEST_F(SheetMergeTest, OddStoredValuesDoNotBreakTheMerge) {
    OpenOld(22);
    InsertRow(db, "Bauleistung", {{"Bauleistung_ID", Int(1)}});
    AddSheet(1, 1, 1, "AB", "", "", 1, 0, 0);
    // A measurement type of 300 is stored here as one of the odd values.
    AddSheet(2, 1, 2, "", "Abi1", "", 300, 0, 0);
    AddRow(1, 1, 1, 1e300);
    AddRow(2, 1, 2, 5.0);
    // Text in number columns: "nan" as the running number and "x" as a layer value.
    InsertRow(db, "Messung", {{"Aufmassblatt_ID", Int(1)}, {"LfdNr", Text("nan")}, {"Schicht1", Text("x")}});
    InsertRow(db, "Messung", {{"Aufmassblatt_ID", Int(2)}, {"LfdNr", Text("nan")}, {"Schicht2", Real(2.0)}});
    CRecordingDialog dialog;
    ASSERT_EQ(RunCheck(dialog), UpdateOutcome::Upgraded);
    // Sheet 1 keeps its row 1, now merged with sheet 2's 5.0, and its "nan" row. Sheet 2 keeps
    // only its own "nan" row.
    EXPECT_EQ(Rows(1).size(), 2u);
    EXPECT_EQ(Rows(2).size(), 1u) << "rows without a number merge with nothing";
}

} // namespace
} // namespace veltrona::test
