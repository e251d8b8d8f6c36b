// Printing all sheets of a construction work: the page table and which sheet each page shows;
// which pages a print job draws for the range the print dialog chose.
#include "core/selection.h"
#include "reports/pdf_output.h"
#include "tests/support/fixture_db.h"
#include "tests/support/temp_folder.h"
#include "ui/print_pages.h"
#include "ui/sheet_printing.h"

#include <QPainter>
#include <QPrinter>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// The work gets three sheets: rows 1 to 25 go to the first, rows 26 to 30 to the second, and the
// third keeps none, so only two sheets produce pages.
TEST(SheetPrinting, PagesFollowTheSheetsAndSelectTheirSheet) {
    CFixtureDb f;
    const int work = f.AddWork(f.AddProject());
    const int first = f.AddSheet(work, 1);
    const int second = f.AddSheet(work, 2);
    f.AddSheet(work, 3); // no measured rows: no pages
    for (int i = 1; i <= 25; ++i)
        f.AddRow(first, work, static_cast<float>(i), {4.0f, 8.0f}, 0.01f * i);
    for (int i = 26; i <= 30; ++i)
        f.AddRow(second, work, static_cast<float>(i), {4.0f, 8.0f}, 0.01f * i);

    CSelection selection;
    CSheetPrintJob job(f.Db(), work, f.Folder().Path(), &selection);
    ASSERT_EQ(job.PageCount(), 3); // 25 rows on 2 pages, 5 rows on 1
    std::vector<int> shown;
    // The callback draws each page and then reads the shared selection, so shown records, page by
    // page, which sheet DrawPage made current; the expected first, first, second follows the page
    // table.
    ASSERT_TRUE(WritePdf(QString::fromStdString(f.Folder().File("sheets.pdf")), job.PageCount(),
                         [&](QPainter& painter, int page) {
                             job.DrawPage(painter, page);
                             shown.push_back(selection.SheetId());
                         }));
    EXPECT_EQ(shown, (std::vector<int>{first, first, second}));
}

// With four pages, each case pairs the dialog's range with the pages drawn: a range running past
// the end, 3 to 9, is cut to 3 and 4, and 5 to 6 lies wholly beyond it and draws nothing.
TEST(PrintPageRange, DrawsThePagesTheDialogChoseThatExist) {
    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {QPrinter::AllPages, 0, 0, {1, 2, 3, 4}}, {QPrinter::PageRange, 2, 3, {2, 3}},
        {QPrinter::PageRange, 3, 9, {3, 4}},      {QPrinter::PageRange, 4, 4, {4}},
        {QPrinter::PageRange, 5, 6, {}},
    };
    CTempFolder folder;
    for (const Case& test : cases) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder.File("range.pdf")));
        printer.setPrintRange(test.range);
        // A from of 0 marks the all-pages case, which leaves from and to unset.
        if (test.from > 0)
            printer.setFromTo(test.from, test.to);
        std::vector<int> drawn;
        PrintPageRange(printer, 4, [&drawn](QPainter& painter, int page) {
            // Every page call must get a painter that is still printing.
            EXPECT_TRUE(painter.isActive());
            drawn.push_back(page);
        });
        EXPECT_EQ(drawn, test.drawn) << test.from << "-" << test.to;
    }
}

} // namespace
} // namespace veltrona::test
