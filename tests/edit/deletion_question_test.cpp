// The delete questions name what goes with a project, work or sheet.
#include "core/db.h"
#include "edit/deletion_question.h"
#include "tests/support/fixture_db.h"

#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

TEST(DeletionQuestion, NamesWhatGoesAndLeavesOutWhatIsNone) {
    const std::pair<SDeletionScope, const char*> cases[] = {
        {{3, 12, 1240}, "X mit 3 Bauleistungen, 12 Aufmaßblättern und 1.240 Messwerten löschen?"},
        {{1, 1, 1}, "X mit 1 Bauleistung, 1 Aufmaßblatt und 1 Messwert löschen?"},
        {{0, 4, 0}, "X mit 4 Aufmaßblättern löschen?"},
        {{2, 0, 1234567}, "X mit 2 Bauleistungen und 1.234.567 Messwerten löschen?"},
        {{0, 0, 0}, "X löschen?"},
    };
    for (const auto& [scope, text] : cases)
        EXPECT_EQ(DeletionQuestion("X", scope), text);
    EXPECT_EQ(GroupedCount(999), "999");
    EXPECT_EQ(GroupedCount(1000), "1.000");
}

// Counted from the file: every sheet of every work of the project, and of the rows only the
// filled value cells ("#" included); other projects and works never count.
TEST(DeletionQuestion, CountsTheWorksSheetsAndFilledValues) {
    CFixtureDb f;
    const int project = f.AddProject("Nordring");
    const int b1 = f.AddWork(project, "B 1");
    const int sheet1 = f.AddSheet(b1, 1);
    f.AddRow(sheet1, b1, 1, {4.0f, 8.5f});
    f.AddRow(sheet1, b1, 2, {-1.0f, 0.0f, 3.0f});
    const int sheet2 = f.AddSheet(b1, 2);
    f.AddRow(sheet2, b1, 3, {4.2f});
    f.AddWork(project, "B 2");
    const int other = f.AddWork(f.AddProject("Südring"), "K 7");
    f.AddRow(f.AddSheet(other, 1), other, 1, {4.0f, 5.0f});

    const auto counts = [](const SDeletionScope& s) {
        return std::vector<std::int64_t>{s.works, s.sheets, s.values};
    };
    EXPECT_EQ(counts(ProjectScope(f.Db(), project)), (std::vector<std::int64_t>{2, 2, 5}));
    EXPECT_EQ(counts(WorkScope(f.Db(), b1)), (std::vector<std::int64_t>{0, 2, 5}));
    EXPECT_EQ(counts(SheetScope(f.Db(), sheet1)), (std::vector<std::int64_t>{0, 0, 4}));
    EXPECT_EQ(counts(ProjectScope(f.Db(), 99)), (std::vector<std::int64_t>{0, 0, 0}));
}

} // namespace
} // namespace veltrona::test
