// Every old version is brought to the delivered schema and the delivered list rows.
#include "core/records.h"
#include "core/schema.h"
#include "tests/upgrade/upgrade_fixture.h"

#include <algorithm>
#include <map>

namespace veltrona::test {
namespace {

// One old version and the status expected right after the opening message, which is the first data
// step the chain runs for that version.
struct ChainCase {
    int version;
    const char* firstStatus; // the first data step this version runs
};

// Each parameter gets its own fixture, so every version is built in a fresh folder with its own
// connection.
class UpgradeChainTest : public ::testing::TestWithParam<ChainCase>, public UpgradeFixture {};

// Reads the file's real columns, keyed by name so that count and lookup do not depend on order.
// Text size comes from the declared type: "(50)" gives 50, because stoi stops at the ')'. Other
// types keep size 0.
std::map<std::string, ColumnDef> PhysicalColumns(CDatabase& db, const std::string& table) {
    std::map<std::string, ColumnDef> columns;
    for (const PhysicalColumn& column : db.Columns(table)) {
        ColumnDef def{column.name, ColumnTypeFromSql(column.declaredType), 0};
        const auto open = column.declaredType.find('(');
        if (def.type == ColumnType::Text && open != std::string::npos)
            def.size = std::stoi(column.declaredType.substr(open + 1));
        columns[column.name] = def;
    }
    return columns;
}

// Compares whole record lists in key order; the streamed table name identifies which table
// differs.
template <class R> void ExpectSameRows(CDatabase& upgraded, CDatabase& delivered) {
    EXPECT_EQ(AllRecords<R>(upgraded), AllRecords<R>(delivered)) << "table " << R::kTable;
}

// Upgrades one old version, then checks the prompt and the status sequence. It reopens the file,
// checks every schema table's physical columns against their definitions, and checks the list
// tables and the version row against the delivered file.
TEST_P(UpgradeChainTest, EndsWithTheDeliveredSchemaRowsAndVersion) {
    const ChainCase& param = GetParam();
    OpenOld(param.version);
    CRecordingDialog dialog;
    ASSERT_EQ(RunCheck(dialog), UpdateOutcome::Upgraded);
    // The user is asked once, and the default dialog answers yes.
    EXPECT_EQ(dialog.Asked(), 1);
    // At least the opening message and the first step's status, since index 1 is read next.
    ASSERT_GE(dialog.Statuses().size(), 2u);
    EXPECT_EQ(dialog.Statuses()[0], "Update läuft. Bitte etwas Geduld...");
    EXPECT_EQ(dialog.Statuses()[1], param.firstStatus);
    EXPECT_EQ(dialog.Statuses().back(), "Update auf Version 4.0 vom 09.09.2020");
    // Reopening makes the checks read what was written to the file.
    Reopen();

    CDatabase delivered;
    delivered.Open(ReferencePath(), Password());
    for (const TableDef& table : Schema()) {
        ASSERT_TRUE(db.TableExists(table.name)) << table.name;
        const std::map<std::string, ColumnDef> physical = PhysicalColumns(db, table.name);
        // Equal counts, together with every defined column being found, rule out both extra and
        // missing columns. Columns created with old integer types must have been converted.
        EXPECT_EQ(physical.size(), table.columns.size()) << table.name;
        for (const ColumnDef& column : table.columns) {
            const auto found = physical.find(column.name);
            ASSERT_NE(found, physical.end()) << table.name << "." << column.name;
            EXPECT_EQ(found->second.type, column.type) << table.name << "." << column.name;
            if (column.type == ColumnType::Text) {
                // Sizes are compared only for text columns, because PhysicalColumns records sizes
                // only for those.
                EXPECT_EQ(found->second.size, column.size) << table.name << "." << column.name;
            }
        }
    }
    // The list rows that RemoveLaterRows deleted must be seeded again, identical to the delivered
    // file, and the copied rows must be unchanged.
    ExpectSameRows<CZTVT>(db, delivered);
    ExpectSameRows<CZTVA>(db, delivered);
    ExpectSameRows<CTPD>(db, delivered);
    ExpectSameRows<CGegenpol>(db, delivered);
    ExpectSameRows<CMessmethode>(db, delivered);
    ExpectSameRows<COrt>(db, delivered);
    ExpectSameRows<CQSNr>(db, delivered);
    ExpectSameRows<CWaehrung>(db, delivered);

    const std::vector<CVersion> version = AllRecords<CVersion>(db);
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].VersNr, "4.0");
    EXPECT_EQ(version[0].Datum, "2020-09-09 00:00:00");
}

// Covers versions 10 to 39. 13 and 14 both enter at the 1.5 step, and 38 and 39 both enter at the
// 4.0 step.
INSTANTIATE_TEST_SUITE_P(AllOldVersions, UpgradeChainTest,
                         ::testing::Values(ChainCase{10, "Update auf Version 1.2 vom 11.10.1999"},
                                           ChainCase{11, "Update auf Version 1.2 vom 11.10.1999"},
                                           ChainCase{12, "Update auf Version 1.4 vom 23.06.2000"},
                                           // Between listed versions the chain enters at the next step.
                                           ChainCase{13, "Update auf Version 1.5 vom 14.05.2006"},
                                           ChainCase{14, "Update auf Version 1.5 vom 14.05.2006"},
                                           ChainCase{15, "Update auf Version 1.7 vom 25.10.2009"},
                                           ChainCase{16, "Update auf Version 1.7 vom 25.10.2009"},
                                           ChainCase{17, "Update auf Version 1.8 vom 15.07.2013"},
                                           ChainCase{18, "Update auf Version 1.9 vom 15.08.2013"},
                                           ChainCase{19, "Update auf Version 2.0 vom 20.08.2013"},
                                           ChainCase{20, "Update auf Version 2.1 vom 14.10.2013"},
                                           ChainCase{21, "Update auf Version 2.2 vom 04.11.2013"},
                                           ChainCase{22, "Update auf Version 2.3 vom 20.11.2013"},
                                           ChainCase{23, "Update auf Version 2.4 vom 03.02.2014"},
                                           ChainCase{24, "Update auf Version 2.5 vom 31.03.2014"},
                                           ChainCase{25, "Update auf Version 2.6 vom 22.04.2014"},
                                           ChainCase{26, "Update auf Version 2.7 vom 22.05.2014"},
                                           ChainCase{27, "Update auf Version 2.8 vom 08.10.2014"},
                                           ChainCase{28, "Update auf Version 2.9 vom 09.04.2015"},
                                           ChainCase{29, "Update auf Version 3.0 vom 21.06.2016"},
                                           ChainCase{30, "Update auf Version 3.1 vom 15.08.2016"},
                                           ChainCase{31, "Update auf Version 3.2 vom 19.01.2017"},
                                           ChainCase{32, "Update auf Version 3.3 vom 19.04.2017"},
                                           ChainCase{33, "Update auf Version 3.4 vom 23.08.2017"},
                                           ChainCase{34, "Update auf Version 3.5 vom 05.09.2018"},
                                           ChainCase{35, "Update auf Version 3.6 vom 05.08.2019"},
                                           ChainCase{36, "Update auf Version 3.7 vom 14.02.2020"},
                                           ChainCase{37, "Update auf Version 3.8 vom 20.07.2020"},
                                           ChainCase{38, "Update auf Version 4.0 vom 09.09.2020"},
                                           ChainCase{39, "Update auf Version 4.0 vom 09.09.2020"}),
                         [](const ::testing::TestParamInfo<ChainCase>& testCase) {
                             // Test names carry the version, so a failing instance shows which
                             // file failed.
                             return "Version" + std::to_string(testCase.param.version);
                         });

// 3.9 runs only the last schema step and the 4.0 data step.
TEST(UpgradeChain, Version39RunsOnlyTheLastSteps) {
    // UpgradeFixture is a plain class, so it can be used here without a gtest fixture.
    UpgradeFixture fixture;
    fixture.OpenOld(39);
    CRecordingDialog dialog;
    ASSERT_EQ(fixture.RunCheck(dialog), UpdateOutcome::Upgraded);
    // Exactly two statuses: the schema step for 3.9 shows none of its own.
    EXPECT_EQ(dialog.Statuses(), (std::vector<std::string>{"Update läuft. Bitte etwas Geduld...",
                                                           "Update auf Version 4.0 vom 09.09.2020"}));
}

} // namespace
} // namespace veltrona::test
