// The evaluation report: pagination with carry-over and subtotals, totals and signatures,
// the ditto mark at a page start, colour marks, object lines, remarks, the screen form.
#include "core/messpunkt.h"
#include "edit/place_proposal.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"
#include "reports/auswertung_report.h"
#include "reports/pdf_output.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// A work with a surface course of 4 cm and n points 25 m apart; every fifth point lies
// below the target. sameStationAt: that point gets the station of the point before it.
CAuswertung Evaluation(int n, int sameStationAt = -1, std::vector<CBLObjekt> objects = {},
                       const std::string& remark = {}, std::int32_t evaluationDate = 0,
                       const std::string& place = "Kiel") {
    // Stations run in kilometres from 0 to 10, so point i lies at 0.025 × i, and the plus notation
    // prints it as in "0 + 700" for index 28.
    CBauleistung work;
    work.Bauleistung_ID = 1;
    work.Deckschicht_ID = 3;
    // The target thickness that the 3.5 values fall below and the 4.2 values exceed.
    work.Soll_Deckschicht = 4.0f;
    work.Station_Anfang = 0;
    work.Station_Ende = 10;
    work.PlusNotation = true;
    work.Auswertungsort = place;
    work.Auswertungsdatum = evaluationDate;
    std::vector<CMesspunkt> points;
    for (int i = 0; i < n; ++i) {
        CMesspunkt point;
        point.Bauleistung_ID = 1;
        point.Aufmassblatt_ID = 1;
        point.LfdNr = static_cast<float>(i + 1);
        // For example sameStationAt 29 gives index 29 the station 0.700 of index 28.
        point.Station = 0.025f * static_cast<float>(i == sameStationAt ? i - 1 : i);
        point.LZA = "mi";
        // Indices 4, 9, 14 and so on get 3.5, below the 4.0 target.
        point.DS = i % 5 == 4 ? 3.5f : 4.2f;
        // Only the first point carries the remark.
        point.Bemerkungen = i == 0 ? remark : std::string();
        points.push_back(point);
    }
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, SRegulationSets{}, points, std::move(objects));
    return evaluation;
}

QImage A4(int dpi) {
    // Millimetres to pixels: at 100 dpi, 210 × 100 × 10 / 254 = 826 wide and 297 000 / 254 = 1169
    // high, in integer division.
    QImage image(210 * dpi * 10 / 254, 297 * dpi * 10 / 254, QImage::Format_RGB32);
    // Dots per metre are set so the painter maps logical millimetres at the same resolution.
    image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// Draws one page into an A4 image at 100 dpi and returns the texts logged while drawing; the
// painter is scoped so painting ends before the image is copied to out.
CTextLog PageLog(const CAuswertung& evaluation, int page, const SAuswertungOptions& options = {},
                 QImage* out = nullptr) {
    QImage image = A4(100);
    CTextLog log;
    {
        QPainter painter(&image);
        DrawEvaluationPage({painter, MapMode::LowMetric, page, EvaluationPageCount(evaluation), &log},
                           evaluation, SAuswertungTexts{}, SBriefkopf{}, options);
    }
    if (out)
        *out = image;
    return log;
}

// Index of the first entry with this text, -1 when absent.
int IndexOf(const CTextLog& log, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(log.size()); ++i)
        if (log[static_cast<std::size_t>(i)].text == text)
            return i;
    return -1;
}

class EvaluationReportTest : public ::testing::Test {
protected:
    // Painting text needs a running GUI application.
    void SetUp() override { test::EnsureGuiApp(); }
};

TEST_F(EvaluationReportTest, TwentyNineLinesOnTheFirstPageTwentyEightAfter) {
    struct Case {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {29, 1}, {30, 2}, {57, 2}, {58, 3}, {85, 3}, {86, 4}};
    for (const auto& k : cases)
        EXPECT_EQ(EvaluationPageCount(Evaluation(k.lines)), k.pages) << k.lines;
}

TEST_F(EvaluationReportTest, ThirtyLinesGiveTwoPagesWithCarryOverAndTotals) {
    const CAuswertung evaluation = Evaluation(30);
    ASSERT_EQ(EvaluationPageCount(evaluation), 2);
    test::CTempFolder folder;
    const QString pdf = QString::fromStdString(folder.File("evaluation.pdf"));
    // The callback is called once per page number; the PDF texts are then read back per page.
    ASSERT_TRUE(WritePdf(pdf, 2, [&](QPainter& painter, int page) {
        DrawEvaluationPage({painter, MapMode::LowMetric, page, 2}, evaluation, SAuswertungTexts{},
                           SBriefkopf{}, SAuswertungOptions{});
    }));
    const auto pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(test::InOrder(pages[0], {"Blatt-Nr.: 1 von 2", "Auswertung der Dickenmessung",
                                         "Messmethode:", "Station bzw.", "Solldicke (SD)", "0 + 000",
                                         "0 + 700", "Zwischensumme", "Istdicke (arithm. Mittel)"}))
        << pages[0];
    // Index 29, at 0.725, is the first line of page 2.
    EXPECT_FALSE(test::Contains(pages[0], "0 + 725"));
    EXPECT_FALSE(test::Contains(pages[0], "Übertrag"));
    EXPECT_FALSE(test::Contains(pages[0], "Ort/Datum:"));
    EXPECT_TRUE(
        test::InOrder(pages[1], {"Blatt-Nr.: 2 von 2", "Übertrag", "0 + 725", "Summe",
                                 "Istdicke (arith. Mittel)", "Abrechnungsdicke", "Ort/Datum:", "Kiel, den"}))
        << pages[1];
    EXPECT_FALSE(test::Contains(pages[1], "Zwischensumme"));
}

TEST_F(EvaluationReportTest, CarryOverAndSubtotalSumTheValuesAboveZero) {
    // The guard makes the decimal separator a comma while it lives, which the expected texts
    // assume.
    const test::CSeparatorGuard comma(",");
    const CAuswertung evaluation = Evaluation(30);
    // 29 lines on page 1: 24 of 4.2 and 5 of 3.5 = 118.3; mean 4.08
    const CTextLog page1 = PageLog(evaluation, 1);
    const int subtotal = IndexOf(page1, "Zwischensumme");
    ASSERT_GE(subtotal, 0);
    // In the log the sum is drawn just before its label.
    EXPECT_EQ(page1[static_cast<std::size_t>(subtotal - 1)].text, "118,30");
    EXPECT_GE(IndexOf(page1, "4,08", subtotal), 0);
    const CTextLog page2 = PageLog(evaluation, 2);
    const int carry = IndexOf(page2, "Übertrag");
    ASSERT_GE(carry, 0);
    // The carry-over repeats page 1's sum.
    EXPECT_EQ(page2[static_cast<std::size_t>(carry - 1)].text, "118,30");
    // Page 2 holds only index 29, which is one of the 3.5 points.
    EXPECT_GE(IndexOf(page2, "3,5"), 0);
}

TEST_F(EvaluationReportTest, PageNeverStartsWithADittoMark) {
    // Point 30 (index 29) has the station of point 29, so its line shows a ditto mark.
    const CAuswertung evaluation = Evaluation(31, 29);
    ASSERT_EQ(evaluation.Zeilen()[29].Station, "\"");
    const CTextLog page2 = PageLog(evaluation, 2);
    const int carry = IndexOf(page2, "Übertrag");
    ASSERT_GE(carry, 0);
    // The line right after the carry-over is the ditto line, printed with its full station
    // instead.
    EXPECT_EQ(page2[static_cast<std::size_t>(carry + 1)].text, "0 + 700");
    EXPECT_EQ(IndexOf(page2, "\""), -1);
}

TEST_F(EvaluationReportTest, ProblemValuesAreColouredOnlyWithMarkingOn) {
    const CAuswertung evaluation = Evaluation(10);
    // Counts the pixels whose colour, alpha masked off, is exactly the mark's fill; with 10
    // points, indices 4 and 9 are below target.
    auto countRed = [&](bool markieren) {
        QImage image;
        SAuswertungOptions options;
        options.markieren = markieren;
        PageLog(evaluation, 1, options, &image);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += (image.pixel(x, y) & 0xffffff) == 0xffc8c8u;
        return red;
    };
    EXPECT_EQ(countRed(false), 0);
    EXPECT_GT(countRed(true), 50);
}

TEST_F(EvaluationReportTest, ObjectLineShowsOnlyItsSpacedNameAndRemarksAreCut) {
    CBLObjekt object;
    object.Name = "Brücke";
    // Lies between the points at 0.050 and 0.075.
    object.Station_Anfang = 0.06f;
    const std::string remark(200, 'x');
    const CAuswertung evaluation = Evaluation(5, -1, {object}, remark);
    const CTextLog log = PageLog(evaluation, 1);
    const SDrawnText* name = test::Find(log, "Brücke");
    ASSERT_NE(name, nullptr);
    // Nothing else is written on the object's row.
    int onRow = 0;
    // Counts non-empty texts drawn at the object name's height.
    for (const auto& text : log)
        onRow += text.y == name->y && !text.text.empty();
    EXPECT_EQ(onRow, 1);
    // A text made only of x and longer than five characters must be the remark, drawn shorter than
    // its 200 characters.
    const auto cut = std::find_if(log.begin(), log.end(), [](const SDrawnText& t) {
        return t.text.size() > 5 && t.text.find_first_not_of('x') == std::string::npos;
    });
    ASSERT_NE(cut, log.end());
    EXPECT_LT(cut->text.size(), remark.size());
}

TEST_F(EvaluationReportTest, BothSignatureOptionsLeaveOnlyPlaceAndDate) {
    SAuswertungOptions options;
    options.ohneGeprueftAG = true;
    options.ohneAufgestelltAN = true;
    const CTextLog log = PageLog(Evaluation(3), 1, options);
    EXPECT_FALSE(test::Logged(log, "Aufgestellt AN:"));
    EXPECT_FALSE(test::Logged(log, "Geprüft AG:"));
    EXPECT_TRUE(test::Logged(log, "Ort/Datum:"));
}

// Until "Ort, Datum" gives a date the signer writes it: the line invents none.
TEST_F(EvaluationReportTest, ThePlaceAndDateLineShowsOnlyAGivenDate) {
    const std::int32_t noon = 1710417600; // 14 March 2024, 12:00 UTC
    const std::pair<std::int32_t, std::string> cases[] = {{0, "Kiel, den "},
                                                          {noon, "Kiel, den " + CKonvert::DateText(noon)}};
    // Date 0 must leave "Kiel, den " with its trailing space and an empty Datum().
    for (const auto& [date, line] : cases) {
        const CAuswertung evaluation = Evaluation(3, -1, {}, {}, date);
        EXPECT_TRUE(test::Logged(PageLog(evaluation, 1), line)) << date;
        EXPECT_EQ(evaluation.Datum(), date == 0 ? "" : CKonvert::DateText(noon));
    }
}

// The longest place the place-and-date dialog takes stays inside the page's frame, even in the
// widest capitals.
TEST_F(EvaluationReportTest, TheLongestPlaceStaysInsideThePage) {
    const std::string place(kPrintedPlaceMaxCharacters, 'W');
    const std::int32_t date = 1710417600;
    const CTextLog log = PageLog(Evaluation(3, -1, {}, {}, date, place), 1);
    const SDrawnText* line = test::Find(log, place + ", den " + CKonvert::DateText(date));
    ASSERT_NE(line, nullptr);
    QImage image = A4(100);
    QPainter painter(&image);
    CFormatText text(painter, MapMode::LowMetric);
    text.SetSize(line->size);
    text.SetWeight(line->weight);
    // The checks treat the line's x as its centre, so half its measured width lies on each side.
    const double half = text.Width(line->text) / 2;
    const SDrawnText* label = test::Find(log, "Aufgestellt AN:"); // at the frame's left edge
    ASSERT_NE(label, nullptr);
    EXPECT_GE(line->x - half, label->x) << "left";
    // 2100 is the A4 width in the logical units, so the right edge mirrors the label's distance
    // from the left.
    EXPECT_LE(line->x + half, 2100 - label->x) << "right";
}

TEST_F(EvaluationReportTest, ScreenFormHoldsEveryLineOnOnePage) {
    const CAuswertung evaluation = Evaluation(60);
    const SLogicalRect rect = EvaluationScreenRect(evaluation, MapMode::LowMetric);
    // LowMetric y grows upward, so the rectangle's bottom is negative; the image is a quarter of
    // the logical size.
    QImage image(rect.right / 4, -rect.bottom / 4, QImage::Format_RGB32);
    // 254 / 4 is 63 in integer division, the resolution given to that quarter-size image.
    image.setDotsPerMeterX(static_cast<int>(254 / 4 / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(254 / 4 / 0.0254));
    image.fill(Qt::white);
    CTextLog log;
    {
        QPainter painter(&image);
        DrawEvaluationScreen(painter, MapMode::LowMetric, evaluation, SAuswertungTexts{}, SBriefkopf{},
                             SAuswertungOptions{}, &log);
    }
    EXPECT_TRUE(test::Logged(log, "0 + 000"));
    // 60 points end at index 59, station 1.475.
    EXPECT_TRUE(test::Logged(log, "1 + 475"));
    EXPECT_TRUE(test::Logged(log, "Summe"));
    EXPECT_FALSE(test::Logged(log, "Übertrag"));
    EXPECT_FALSE(test::Logged(log, "Zwischensumme"));
    const auto numbered = std::find_if(log.begin(), log.end(),
                                       [](const SDrawnText& t) { return t.text.rfind("Blatt-Nr.", 0) == 0; });
    EXPECT_EQ(numbered, log.end());
    // The totals lie below the last line and inside the drawn rectangle.
    EXPECT_LT(test::Find(log, "Summe")->y, test::Find(log, "1 + 475")->y);
    // Being above the negative bottom puts the place-and-date line inside the rectangle.
    EXPECT_GT(test::Find(log, "Ort/Datum:")->y, rect.bottom);
}

} // namespace
} // namespace veltrona
