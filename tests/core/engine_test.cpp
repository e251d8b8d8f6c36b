// The engine layer: keyed files, row sets in table and dynaset mode, batches.
#include "core/delivered_database.h"
#include "core/engine/database.h"
#include "core/engine/engine_error.h"
#include "core/engine/rowset.h"
#include "core/record_binding.h"
#include "core/record_insert.h"
#include "tests/support/builders.h"
#include "tests/support/temp_folder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Each test gets a newly created, password-protected file "t.mdb" holding the full schema. AddRow
// inserts one Messung row carrying a single layer value.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.Open(m_folder.File("t.mdb"), "geheim", /*create=*/true);
        CreateSchema(m_db);
    }
    void AddRow(int sheet, float lfdNr, float value) {
        CMessung row = test::MakeMessung(sheet, lfdNr, {value});
        InsertRecord(m_db, row);
    }
    test::CTempFolder m_folder;
    CDatabase m_db;
};

// Closes the fixture's connection first, then opens the same file with a wrong password. This must
// throw a CEngineError whose description contains "Passwort", and must leave the connection
// closed.
TEST_F(EngineTest, WrongPasswordFailsAtOpenWithAGermanMessage) {
    m_db.Close();
    CDatabase other;
    try {
        other.Open(m_folder.File("t.mdb"), "falsch");
        FAIL() << "opened with a wrong password";
    } catch (const CEngineError& error) {
        EXPECT_NE(error.Description().find("Passwort"), std::string::npos) << error.Description();
        EXPECT_FALSE(other.IsOpen());
    }
}

TEST_F(EngineTest, AForeignFileIsRefusedNotCrashed) {
    // 4096 bytes of 'x' are not a database file. Open must throw a CEngineError rather than crash.
    test::WriteTextFile(m_folder.File("foreign.mdb"), std::string(4096, 'x'));
    CDatabase other;
    EXPECT_THROW(other.Open(m_folder.File("foreign.mdb"), "geheim"), CEngineError);
}

int PageSize(CDatabase& db) {
    CStatement statement = db.Prepare("PRAGMA page_size");
    return statement.Step() ? static_cast<int>(statement.ColumnInteger(0)) : 0;
}

// Files of earlier versions have smaller pages: they open, are read and written as they are,
// and a wrong password is refused for them as for new files.
TEST(EnginePageSize, NewFilesGetLargePagesAndFilesOfEarlierVersionsKeepTheirs) {
    test::CTempFolder folder;
    // The current size is created without a size argument and the earlier one with it. For each
    // size, a row is written, the file is reopened and written again, and both rows are summed.
    // The size is then checked in read-only mode, and a wrong password is refused.
    for (const int size : {CDatabase::kPageSize, CDatabase::kEarlierPageSize}) {
        SCOPED_TRACE(size);
        const std::string path = folder.File("p" + std::to_string(size) + ".mdb");
        {
            CDatabase made;
            if (size == CDatabase::kPageSize)
                made.Open(path, "geheim", /*create=*/true);
            else
                made.Open(path, "geheim", /*create=*/true, size);
            CreateSchema(made);
            InsertRecord(made, test::MakeMessung(1, 1, {4.5f}));
        }
        {
            CDatabase reopened;
            reopened.Open(path, "geheim");
            EXPECT_EQ(PageSize(reopened), size);
            InsertRecord(reopened, test::MakeMessung(1, 2, {5.5f}));
        }
        {
            CDatabase again;
            again.Open(path, "geheim");
            CStatement sum = again.Prepare("SELECT sum(Schicht1) FROM Messung");
            ASSERT_TRUE(sum.Step());
            // 4.5 + 5.5 is exactly 10.0 in binary floating point, so an exact comparison holds.
            EXPECT_EQ(sum.ColumnReal(0), 10.0);
        }
        {
            CDatabase readOnly;
            readOnly.OpenReadOnly(path, "geheim");
            EXPECT_EQ(PageSize(readOnly), size);
        }
        CDatabase wrong;
        try {
            wrong.Open(path, "falsch");
            ADD_FAILURE() << "opened with a wrong password";
        } catch (const CEngineError& error) {
            EXPECT_NE(error.Description().find("Passwort"), std::string::npos) << error.Description();
        }
    }
}

// Rows are inserted out of key order. Table mode walks them by the primary key (Aufmassblatt_ID,
// LfdNr), giving (1,1), (1,2), (2,1), (2,3).
TEST_F(EngineTest, TableModeWalksByPrimaryKeyAndSeeksTwoKeys) {
    AddRow(2, 3, 30);
    AddRow(1, 2, 20);
    AddRow(2, 1, 10);
    AddRow(1, 1, 11);
    CRowSet set(m_db, SchemaTable("Messung"));
    std::vector<std::pair<int, float>> order;
    for (; !set.IsEOF(); set.MoveNext())
        order.emplace_back(int(AsInteger(set.Field("Aufmassblatt_ID"))), float(AsReal(set.Field("LfdNr"))));
    EXPECT_EQ(order, (std::vector<std::pair<int, float>>{{1, 1}, {1, 2}, {2, 1}, {2, 3}}));
    EXPECT_EQ(set.GetRecordCount(), 4);

    // Seek on (2, 3) lands on value 30. MovePrev then reaches (2, 1) with value 10. (2, 2) does
    // not exist, so that Seek fails.
    ASSERT_TRUE(set.Seek({Value{std::int64_t{2}}, Value{3.0}}));
    EXPECT_EQ(AsReal(set.Field("Schicht1")), 30.0);
    set.MovePrev();
    EXPECT_EQ(AsReal(set.Field("Schicht1")), 10.0);
    EXPECT_FALSE(set.Seek({Value{std::int64_t{2}}, Value{2.0}}));

    set.MoveLast();
    EXPECT_EQ(AsReal(set.Field("Schicht1")), 30.0);
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
}

TEST_F(EngineTest, DynasetFiltersAndSortsDescending) {
    for (float n : {5.f, 1.f, 3.f})
        AddRow(7, n, n * 10);
    AddRow(8, 4, 40);
    // Filters on sheet 7 and sorts by LfdNr, with true asking for descending order. The sheet 8
    // row is left out, and the record count covers only the three filtered rows.
    CRowSet set(m_db, SchemaTable("Messung"), {"Aufmassblatt_ID", Value{std::int64_t{7}}}, {"LfdNr", true});
    std::vector<double> numbers;
    for (; !set.IsEOF(); set.MoveNext())
        numbers.push_back(AsReal(set.Field("LfdNr")));
    EXPECT_EQ(numbers, (std::vector<double>{5, 3, 1}));
    EXPECT_EQ(set.GetRecordCount(), 3);
}

// An empty set is both BOF and EOF. MoveNext past the end leaves it at EOF rather than failing.
TEST_F(EngineTest, EmptySetIsBofAndEof) {
    CRowSet set(m_db, SchemaTable("Objekt"));
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
}

TEST_F(EngineTest, EditUpdateDeleteAndBookmark) {
    AddRow(1, 1, 1);
    AddRow(1, 2, 2);
    CRowSet set(m_db, SchemaTable("Messung"));
    // The new row with LfdNr 1.5 falls between the rows 1 and 2. The bookmark from LastModified
    // returns to it, and MoveNext then finds 2, showing that key order holds after the insert.
    set.AddNew();
    CMessung row;
    row.Aufmassblatt_ID = 1;
    row.LfdNr = 1.5f;
    set.Buffer() = ToRow(row);
    set.Update();
    ASSERT_TRUE(set.GoToBookmark(set.LastModified()));
    EXPECT_FLOAT_EQ(float(AsReal(set.Field("LfdNr"))), 1.5f);
    set.MoveNext();
    EXPECT_FLOAT_EQ(float(AsReal(set.Field("LfdNr"))), 2.0f);

    // Buffer index 3 is the column the later Seek reads back as Schicht1 with value 7.5.
    set.Edit();
    set.Buffer()[3] = Value{7.5};
    set.Update();
    ASSERT_TRUE(set.Seek({Value{std::int64_t{1}}, Value{2.0}}));
    EXPECT_EQ(AsReal(set.Field("Schicht1")), 7.5);

    // Deleting the last row in key order leaves nothing after it. Three rows minus one leaves a
    // count of 2.
    set.Delete();
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 2);
}

// A batch destroyed without Commit rolls back its row. In the nested case, the uncommitted inner
// batch loses only its own row, and the outer commit keeps the first, so one row remains.
TEST_F(EngineTest, BatchRollsBackUnlessCommitted) {
    {
        CBatch batch(m_db);
        AddRow(1, 1, 1);
    }
    EXPECT_EQ(CRowSet(m_db, SchemaTable("Messung")).GetRecordCount(), 0);
    {
        CBatch outer(m_db);
        AddRow(1, 1, 1);
        {
            CBatch inner(m_db);
            AddRow(1, 2, 2);
        }
        outer.Commit();
    }
    EXPECT_EQ(CRowSet(m_db, SchemaTable("Messung")).GetRecordCount(), 1);
}

// Adding the same column twice must not fail. The whole-number default -99999999 is applied to new
// rows. The text default, which holds a quote and SQL, is not applied: Note reads NULL, and the
// table still takes rows.
TEST_F(EngineTest, AddColumnIsIdempotentAndKeepsDefaultsOfWholeNumbersOnly) {
    m_db.AddColumn("Messung", ColumnDef{"Extra", ColumnType::Long, 0}, std::string("-99999999"));
    m_db.AddColumn("Messung", ColumnDef{"Extra", ColumnType::Long, 0}, std::string("-99999999"));
    m_db.AddColumn("Messung", ColumnDef{"Note", ColumnType::Text, 50},
                   std::string("x'); DROP TABLE Messung;--"));
    AddRow(1, 1, 1);
    CStatement statement = m_db.Prepare("SELECT Extra, Note FROM Messung");
    ASSERT_TRUE(statement.Step());
    EXPECT_EQ(AsInteger(statement.Column(0)), -99999999);
    EXPECT_TRUE(IsNull(statement.Column(1)));
}

// The float 4.7f round-trips exactly into the member. The field reads as that float widened to
// double, not as the double 4.7.
TEST_F(EngineTest, SingleColumnsKeepTheirFloatValue) {
    AddRow(1, 1, 4.7f);
    CRowSet set(m_db, SchemaTable("Messung"));
    CMessung row;
    FromRow(set.Fields(), row);
    EXPECT_EQ(row.Schicht1, 4.7f);
    EXPECT_EQ(AsReal(set.Field("Schicht1")), static_cast<double>(4.7f));
}

// A yes/no set to true is stored as -1. A descending sort therefore puts 0 (no) before -1 (yes).
TEST_F(EngineTest, YesNoIsMinusOneSoDescendingSortsPutNoFirst) {
    CZTVT own;
    own.ZTVT_ID = 1;
    own.eigene_Def = true;
    CZTVT delivered;
    delivered.ZTVT_ID = 2;
    InsertRecord(m_db, own);
    InsertRecord(m_db, delivered);
    CRowSet set(m_db, SchemaTable("ZTVT"), {}, {"eigene_Def", true});
    EXPECT_EQ(AsInteger(set.Field("eigene_Def")), 0);
    set.MoveNext();
    EXPECT_EQ(AsInteger(set.Field("eigene_Def")), -1);
}

} // namespace
} // namespace veltrona

namespace veltrona {
namespace {

// AsInteger truncates toward zero (2.9 gives 2, -2.9 gives -2) and saturates at the int64 limits.
// NaN, an empty value and an empty text give 0. A text gives its leading number, so "17x" gives
// 17.
TEST(ValueTest, ReadsAnyStoredValueWithoutOverflow) {
    struct Case {
        Value value;
        std::int64_t integer;
    };
    const Case cases[] = {
        {Value{}, 0},
        {Value{2.9}, 2},
        {Value{-2.9}, -2},
        {Value{1e300}, INT64_MAX},
        {Value{-1e300}, INT64_MIN},
        {Value{std::nan("")}, 0},
        {Value{std::string("17x")}, 17},
        {Value{std::string("")}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsInteger(c.value), c.integer) << AsText(c.value);
}

} // namespace
} // namespace veltrona
