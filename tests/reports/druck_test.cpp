// The page frame: geometry of both metric mappings, grids, number texts, header, marks and
// the signature block.
#include "reports/druck.h"
#include "reports/pdf_output.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

using test::EnsureGuiApp;

// Builds a white A4 raster at the given resolution, 210 * dpi * 10 / 254 by 297 * dpi * 10 / 254
// pixels (826 x 1169 at 100 dpi), and sets dots per metre to match, so a painter on it maps
// logical millimetres at that same scale.
QImage A4Image(int dpi) {
    QImage image(210 * dpi * 10 / 254, 297 * dpi * 10 / 254, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// Parameterised over the mapping, so every TEST_P below runs once per MapMode; SetUp makes sure a
// GUI application exists before any QPainter or font is used.
class DruckTest : public ::testing::TestWithParam<MapMode> {
protected:
    void SetUp() override { EnsureGuiApp(); }
};

// The page rect is given in units scaled by c and runs to negative y downwards, so both mappings
// describe the same sheet and every frame value is expected as a fixed number times c.
TEST_P(DruckTest, PageSetupUsesEveryConstantTimesTheMappingFactor) {
    // Every expected value is a fixed number times c, so the test fails if any one constant is
    // left unscaled in one of the mappings.
    const int c = MapFactor(GetParam());
    QImage image = A4Image(100);
    QPainter painter(&image);
    const SLogicalRect rect{0, 0, 2000 * c, -2870 * c};
    CDruck druck(painter, GetParam(), rect, 63, true);
    EXPECT_EQ(druck.Left(), 50 * c);
    EXPECT_EQ(druck.Right(), 1990 * c);
    EXPECT_EQ(druck.Top(), -80 * c);
    EXPECT_EQ(druck.LogoLimit(), 1184 * c);
    EXPECT_EQ(druck.PageCenter(), 1020 * c);
    EXPECT_EQ(druck.ThickPen(), 7 * c);
    EXPECT_EQ(druck.ThinPen(), 3 * c);
    EXPECT_EQ(druck.GridRows(), 63);
    // (top - first bottom) / 63 = (2870 - 160) / 63 = 43.0..., on paper the same in both mappings
    EXPECT_NEAR(druck.RowHeight(), 43 * c, c);
    // Bottom follows from the integer row height times the row count, not from the rect, so it may
    // sit slightly above -2870 * c by the rounding remainder.
    EXPECT_EQ(druck.Bottom(), druck.Top() - 63 * druck.RowHeight());
}

// Without the full-grid flag the grid has exactly the body rows; with it the test expects at least
// 63 rows (20 gives 63, 70 stays 70). Bottom always follows the body rows, never the grid rows.
TEST_P(DruckTest, BodyRowsAndFullGridFlagDecideTheRowHeight) {
    const int c = MapFactor(GetParam());
    QImage image = A4Image(100);
    QPainter painter(&image);
    const SLogicalRect rect{0, 0, 2000 * c, -2870 * c};
    struct Case {
        int bodyRows;
        bool fullGrid;
        int gridRows;
    } cases[] = {{47, false, 47}, {20, true, 63}, {70, true, 70}};
    for (const auto& k : cases) {
        CDruck druck(painter, GetParam(), rect, k.bodyRows, k.fullGrid);
        EXPECT_EQ(druck.GridRows(), k.gridRows) << k.bodyRows;
        EXPECT_EQ(druck.Bottom(), druck.Top() - k.bodyRows * druck.RowHeight()) << k.bodyRows;
    }
}

// The three grids are set up one after another on the same object, so this also checks that the
// sheet grid drops the 2 * c step left behind by the evaluation grid.
TEST_P(DruckTest, HeaderAndEvaluationRowsStepTwoUnitsFromRowFiveButSheetRowsDoNot) {
    const int c = MapFactor(GetParam());
    QImage image = A4Image(100);
    QPainter painter(&image);
    CDruck druck(painter, GetParam(), {0, 0, 2000 * c, -2870 * c}, 63, true);
    const int h = druck.RowHeight();
    for (int grid = 0; grid < 3; ++grid) {
        if (grid == 0)
            druck.SetupHeaderGrid();
        else if (grid == 1)
            druck.SetupEvaluationGrid();
        else
            druck.SetupSheetGrid();
        // Rows 0 to 4 are never shifted; from row 5 on, the header and evaluation grids lower
        // every row by a further 2 * c.
        const int step = grid == 2 ? 0 : 2 * c;
        EXPECT_EQ(druck.Row(0), druck.Top());
        EXPECT_EQ(druck.Row(4), druck.Top() - 4 * h);
        EXPECT_EQ(druck.Row(5), druck.Top() - 5 * h - step) << grid;
        EXPECT_EQ(druck.Row(40), druck.Top() - 40 * h - step) << grid;
    }
}

// Header grid: the frame width Right - Left = 1940 * c is split into 11 equal columns, rounded to
// the nearest unit by the + 5 (1945 / 11 = 176 for c = 1), giving 12 boundaries.
TEST_P(DruckTest, ColumnGridsFollowTheirBoundaryRules) {
    const int c = MapFactor(GetParam());
    QImage image = A4Image(100);
    QPainter painter(&image);
    CDruck druck(painter, GetParam(), {0, 0, 2000 * c, -2870 * c}, 63, true);
    const int left = druck.Left();

    druck.SetupHeaderGrid();
    int w = druck.ColWidth();
    EXPECT_EQ(w, (1940 * c + 5) / 11);
    ASSERT_EQ(druck.Cols().Count(), 12);
    EXPECT_EQ(druck.Cols()[11], left + 11 * w);
    // Text anchors sit a tenth of a column width inside a boundary: to its right for left-aligned
    // text, to its left for right-aligned text.
    EXPECT_EQ(druck.Cols().LeftText(3), left + 3 * w + w / 10);
    EXPECT_EQ(druck.Cols().RightText(3), left + 3 * w - w / 10);
    EXPECT_EQ(druck.Cols().Center(1), left + w + w / 2);

    // Evaluation grid: 10 nominal columns with 11 boundaries. Boundaries 3 and 9 are pulled left
    // by w / 8 and 7w / 8, and Right moves to the tenth boundary instead of the constructor's 1990
    // * c.
    druck.SetupEvaluationGrid();
    w = druck.ColWidth();
    ASSERT_EQ(druck.Cols().Count(), 11);
    EXPECT_EQ(druck.Cols()[2], left + 2 * w);
    EXPECT_EQ(druck.Cols()[3], left + 3 * w - w / 8);
    EXPECT_EQ(druck.Cols()[9], left + 9 * w - 7 * w / 8);
    EXPECT_EQ(druck.Cols()[10], left + 10 * w);
    EXPECT_EQ(druck.Right(), left + 10 * w);
    // 25 % of column 2's width, as the measuring-point number is placed
    EXPECT_EQ(druck.Cols().Proportional(1, 1, 75), druck.Cols()[1] + 25 * w / 100);

    // Sheet grid: 16 boundaries over 30 nominal widths, with uneven columns of 1, 2.5, 2, 1.7 and
    // 1.5 widths at the places checked.
    druck.SetupSheetGrid();
    w = druck.ColWidth();
    const CTabulatorArray& b = druck.Cols();
    ASSERT_EQ(b.Count(), 16);
    EXPECT_EQ(b[1] - b[0], w);
    EXPECT_EQ(b[2] - b[1], 25 * w / 10);
    EXPECT_EQ(b[3] - b[2], 2 * w);
    EXPECT_EQ(b[9] - b[8], 17 * w / 10);
    EXPECT_EQ(b[13] - b[12], 15 * w / 10);
    EXPECT_EQ(b[15], left + 30 * w);
    // The last two columns share what is left, so they may differ by one unit from integer
    // division.
    EXPECT_LE(std::abs((b[14] - b[13]) - (b[15] - b[14])), 1);
}

// Runs each DruckTest case for both mappings.
INSTANTIATE_TEST_SUITE_P(Mappings, DruckTest, ::testing::Values(MapMode::LowMetric, MapMode::HighMetric));

// The guard sets the user's separator to the German decimal point. Each value is formatted as
// printf would and then the point is swapped, so the exact binary -0.125 rounds to -0,12 and
// 1234.5 gets no grouping.
TEST(NumberText, FormatsLikePrintfThenTakesTheUsersSeparator) {
    const test::CSeparatorGuard german(
        QLocale(QLocale::German, QLocale::Germany).decimalPoint().toStdString());
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, 1, "12,5"}, {12.5, 2, "12,50"}, {-0.125, 2, "-0,12"}, {3.0, 0, "3"}, {1234.5, 1, "1234,5"}};
    for (const auto& k : cases)
        EXPECT_EQ(CFormatText::NumberText(k.value, k.decimals), k.text) << k.value;
}

// Localize converts only the leading number and stops at a tab or a letter, so "4.5 mm." keeps its
// final point and the second number after a tab stays as it is. A leading "* " does not stop it,
// and empty input stays empty.
TEST(NumberText, LocalizeStopsAtTabOrLetterWhileLocalizeAllDoesNot) {
    const test::CSeparatorGuard german(",");
    struct Case {
        const char* in;
        const char* number;
        const char* all;
    } cases[] = {
        {"4.5", "4,5", "4,5"},
        {"4.5 mm.", "4,5 mm.", "4,5 mm,"},
        {"4.5\t3.5", "4,5\t3.5", "4,5\t3,5"},
        {"* 4.8", "* 4,8", "* 4,8"},
        {"", "", ""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CFormatText::Localize(k.in), k.number) << k.in;
        EXPECT_EQ(CFormatText::LocalizeAll(k.in), k.all) << k.in;
    }
    // The second guard, nested inside the first, switches to a point, and Localize then turns a
    // comma back into a point.
    const test::CSeparatorGuard english(".");
    EXPECT_EQ(CFormatText::NumberText(12.5, 1), "12.5");
    EXPECT_EQ(CFormatText::Localize("1,5"), "1.5");
}

// Each option removes its own label and its dotted line, independently of the other. The text log
// records every string drawn, and the dotted lines are found by scanning pixels.
TEST(Signature, PrintOptionsRemoveTheirLabelAndLine) {
    EnsureGuiApp();
    struct Case {
        bool ohneGeprueftAG;
        bool ohneAufgestelltAN;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& k : cases) {
        QImage image = A4Image(100);
        QPainter painter(&image);
        CTextLog log;
        CDruck druck(painter, MapMode::LowMetric, CDruck::DeviceRect(image, MapMode::LowMetric), 63, true,
                     &log);
        druck.SetupEvaluationGrid();
        druck.SetSignatureOptions(k.ohneGeprueftAG, k.ohneAufgestelltAN);
        druck.DrawSignatureBlock(56, "Kiel, den 01.02.2026");
        EXPECT_EQ(test::Logged(log, "Geprüft AG:"), !k.ohneGeprueftAG);
        EXPECT_EQ(test::Logged(log, "Aufgestellt AN:"), !k.ohneAufgestelltAN);
        EXPECT_TRUE(test::Logged(log, "Ort/Datum:"));
        EXPECT_TRUE(test::Logged(log, "Kiel, den 01.02.2026"));
        // The painter is ended before any pixels are read, so all drawing has reached the image.
        painter.end();
        // The dotted lines: left one under "Aufgestellt AN:", right one under "Geprüft AG:".
        const auto* place = test::Find(log, "Kiel, den 01.02.2026");
        // Converts logical 0.1 mm positions to 100 dpi pixels (x * 100 / 254, y negated) and scans
        // up to 30 pixel rows below the place text for any pixel darker than grey 200. For
        // example, y = -1000 starts at pixel row 393.
        auto inkInRow = [&](int xFrom, int xTo) {
            const int yFrom = -place->y * 100 / 254;
            for (int y = yFrom; y < yFrom + 30 && y < image.height(); ++y)
                for (int x = xFrom * 100 / 254; x < xTo * 100 / 254; ++x)
                    if (qGray(image.pixel(x, y)) < 200)
                        return true;
            return false;
        };
        // The 60 and 20 unit margins keep the frame and the column lines out of the scanned strip,
        // so only a dotted line can leave ink there.
        EXPECT_EQ(inkInRow(druck.Left() + 60, druck.Cols()[2] - 20), !k.ohneAufgestelltAN);
        EXPECT_EQ(inkInRow(druck.Cols()[7] + 20, druck.Right() - 60), !k.ohneGeprueftAG);
    }
}

// Fills the logical rectangle from (500, -500) to (800, -700). Its centre (650, -600) lands on
// pixel (255, 236), which must carry the kind's colour; x = 900 lands on pixel 354 and must stay
// white. The 0xffffff mask ignores alpha.
TEST(MarkCell, FillsWithTheColourOfItsKindFromTheShade) {
    EnsureGuiApp();
    struct Case {
        MarkColor color;
        QRgb rgb;
    } cases[] = {{MarkColor::Red, qRgb(255, 200, 200)},
                 {MarkColor::Green, qRgb(200, 255, 200)},
                 {MarkColor::Yellow, qRgb(255, 255, 200)},
                 {MarkColor::Blue, qRgb(200, 200, 255)}};
    for (const auto& k : cases) {
        QImage image = A4Image(100);
        QPainter painter(&image);
        {
            CDruck druck(painter, MapMode::LowMetric, CDruck::DeviceRect(image, MapMode::LowMetric), 63,
                         true);
            druck.MarkCell(500, -500, 800, -700, k.color);
        }
        painter.end();
        EXPECT_EQ(image.pixel(650 * 100 / 254, 600 * 100 / 254) & 0xffffff, k.rgb & 0xffffff);
        EXPECT_EQ(image.pixel(900 * 100 / 254, 600 * 100 / 254) & 0xffffff, 0xffffffu);
    }
}

// Uses the temporary folder as the program folder and fills every header field the page header
// prints.
class PageHeaderTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApp(); }
    SKopfDaten Kopf() const {
        SKopfDaten kopf;
        kopf.qsNr = "QS 4711";
        kopf.project = "B 76 Ortsumgehung";
        kopf.work = "Los 2 Fahrbahn";
        kopf.ag1 = "Land Schleswig-Holstein";
        kopf.ag2 = "LBV.SH";
        kopf.ag3 = "Kiel";
        kopf.kostenstelle = "KST 815";
        return kopf;
    }
    test::CTempFolder m_folder;
};

TEST_F(PageHeaderTest, PdfShowsLetterheadBandsPageNumberAndProgramLine) {
    const QString pdf = QString::fromStdString(m_folder.File("header.pdf"));
    // Each of the two pages gets a fresh CDruck on the PDF painter, so letterhead, header and page
    // number are checked per page in the extracted text.
    ASSERT_TRUE(WritePdf(pdf, 2, [&](QPainter& painter, int page) {
        CDruck druck(painter, MapMode::LowMetric, CDruck::DeviceRect(*painter.device(), MapMode::LowMetric),
                     63, true);
        SBriefkopf briefkopf;
        briefkopf.line1 = "Prüflabor Nord";
        briefkopf.line2 = "Straßenbau und Qualität";
        briefkopf.programFolder = m_folder.Path();
        druck.SetBriefkopf(briefkopf);
        druck.SetKopf(Kopf());
        druck.DrawPageHeader();
        druck.DrawPageNumber(page, 2);
    }));
    const auto pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const std::string& text = pages[static_cast<std::size_t>(i)];
        // InOrder requires the strings to appear in this sequence in the page text, so the
        // letterhead comes before the header labels and those before their values.
        EXPECT_TRUE(
            test::InOrder(text, {"Prüflabor Nord", "Straßenbau und Qualität", "Auftraggeber:", "Baumaßnahme:",
                                 "Kostenstelle:", "B 76 Ortsumgehung", "KST 815", "Los 2 Fahrbahn", "Kiel"}))
            << text;
        EXPECT_TRUE(test::Contains(text, "QS 4711"));
        EXPECT_TRUE(test::Contains(text, "Blatt-Nr.: " + std::to_string(i + 1) + " von 2")) << text;
        EXPECT_TRUE(test::Contains(text, "Veltrona 2.6.22")) << text;
    }
}

// Only Logo.bmp exists. DrawBitmapFitted returns false for the missing second logo and for an
// empty name, and the header must still draw.
TEST_F(PageHeaderTest, LogosAreDrawnWhenPresentAndSkippedWhenMissing) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(QString::fromStdString(m_folder.File("Logo.bmp")), "BMP"));
    SBriefkopf briefkopf;
    briefkopf.programFolder = m_folder.Path();

    QImage image = A4Image(100);
    QPainter painter(&image);
    int logoX = 0, logoY = 0, rightX = 0;
    {
        CDruck druck(painter, MapMode::LowMetric, CDruck::DeviceRect(image, MapMode::LowMetric), 63, true);
        druck.SetBriefkopf(briefkopf);
        EXPECT_FALSE(druck.DrawBitmapFitted({0, 0, 100, -100}, "Logor.bmp", true));
        EXPECT_FALSE(druck.DrawBitmapFitted({0, 0, 100, -100}, "", true));
        druck.DrawPageHeader();
        // These are the centres of the left logo area (Left to boundary 2, rows 0 to 5) and of the
        // right area (boundary 7 to Right). They are converted to pixels below, so the first must
        // be black and the second white.
        logoX = (druck.Left() + druck.Cols()[2]) / 2;
        logoY = (druck.Row(0) + druck.Row(5)) / 2;
        rightX = (druck.Cols()[7] + druck.Right()) / 2;
    }
    painter.end();
    EXPECT_EQ(qGray(image.pixel(logoX * 100 / 254, -logoY * 100 / 254)), 0);
    EXPECT_EQ(qGray(image.pixel(rightX * 100 / 254, -logoY * 100 / 254)), 255);
}

// In HighMetric the units are 0.01 mm, so rowY * 100 / 2540 is the pixel row. The first inked row
// within 60 pixels below the row line must be more than twice as wide as the row 15 pixels further
// down, which fails for text drawn upside down or above the line.
TEST_F(PageHeaderTest, TextIsUprightAndRowsRunDownTheImage) {
    QImage image = A4Image(100);
    QPainter painter(&image);
    int rowY = 0;
    {
        CDruck druck(painter, MapMode::HighMetric, CDruck::DeviceRect(image, MapMode::HighMetric), 63, true);
        druck.Text().SetSize(20);
        druck.Text().SetAlign(kAlignLeft);
        rowY = druck.Row(30);
        druck.Text().Text(druck.Left(), rowY, "T");
    }
    painter.end();
    // An upright "T": its bar at the top is wider than its stem at the bottom.
    const int top = -rowY * 100 / 2540;
    auto inkWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < 200; ++x)
            n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    int firstInk = top;
    while (firstInk < top + 60 && inkWidth(firstInk) == 0)
        ++firstInk;
    ASSERT_LT(firstInk, top + 60) << "nothing drawn below the row line";
    EXPECT_GT(inkWidth(firstInk + 1), 2 * inkWidth(firstInk + 15));
}

} // namespace
} // namespace veltrona
