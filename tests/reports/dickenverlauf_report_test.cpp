// The thickness chart as drawn: one chart compared with its reference picture (a few pixels
// may differ, as font rendering does), and a chart without points that shows its note.
#include "reports/dickenverlauf_report.h"
#include "reports/pdf_output.h"
#include "tests/reports/report_test_support.h"
#include "tests/support/temp_folder.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

const QString kReference = QStringLiteral(VELTRONA_TEST_DATA_DIR "/reports/dickenverlauf.png");

SDickenverlauf SmallChart() {
    SDickenverlauf chart;
    chart.title = "B 27 Nord";
    chart.range = "1+250 - 1+000";
    chart.fromKm = 1.25;
    chart.toKm = 1.0;
    SVerlaufSchicht ds;
    ds.column = AuswSpalte::DS;
    ds.name = "Deckschicht";
    ds.target = 4.0;
    ds.limit = 3.0;
    ds.mean = 3.73;
    ds.points = {{1.2, 4.2f, true, ProblemKind::None},
                 {1.15, 2.9f, true, ProblemKind::UnderLimit},
                 {1.1, 0, false, ProblemKind::Missing},
                 {1.05, 0, false, ProblemKind::Zero},
                 {1.0, 4.1f, true, ProblemKind::None}};
    SVerlaufSchicht bs;
    bs.column = AuswSpalte::BS;
    bs.name = "Binderschicht";
    bs.target = 8.0;
    bs.limit = 8.0;
    bs.mean = 8.05;
    bs.points = {{1.2, 8.1f, true, ProblemKind::None},
                 {1.15, 8.0f, true, ProblemKind::None},
                 {1.1, 8.2f, true, ProblemKind::None},
                 {1.0, 7.9f, true, ProblemKind::UnderLimit}};
    chart.layers = {ds, bs};
    chart.objects = {{1.12, 1.14, "Brücke"}};
    return chart;
}

QImage Render(const SDickenverlauf& chart) {
    QImage image(900, 600, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780); // 96 dpi, whatever the screen says
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawDickenverlauf(painter, QRectF(10, 10, 880, 580), chart);
    return image;
}

// Pixels whose colour differs clearly from the reference's.
int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                96)
                ++different;
        }
    return different;
}

TEST(DickenverlaufReport, MatchesItsReferencePicture) {
    EnsureGuiApp();
    const QImage drawn = Render(SmallChart());
    if (std::getenv("VELTRONA_WRITE_REFERENCE")) {
        ASSERT_TRUE(drawn.save(kReference));
        return;
    }
    QImage reference(kReference);
    ASSERT_FALSE(reference.isNull()) << "reference picture " << kReference.toStdString()
                                     << " is missing; write it with: VELTRONA_WRITE_REFERENCE=1 report_tests "
                                        "--gtest_filter='DickenverlaufReport.*' (then look at it)";
    reference = reference.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), drawn.size());
    const int different = DifferentPixels(drawn, reference);
    EXPECT_LT(different, drawn.width() * drawn.height() / 200) << "of " << drawn.width() * drawn.height();

    // The marks are there in their colours: a red point under the limit, a yellow missing one.
    const auto count = [&drawn](QColor color) {
        int found = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                found += drawn.pixelColor(x, y) == color;
        return found;
    };
    EXPECT_GT(count(QColor(220, 30, 30)), 10);
    EXPECT_GT(count(QColor(235, 185, 0)), 10);
}

TEST(DickenverlaufReport, AChartWithoutPointsShowsItsNote) {
    EnsureGuiApp();
    SDickenverlauf chart = SmallChart();
    for (SVerlaufSchicht& layer : chart.layers)
        layer.points.clear();
    CTempFolder folder;
    const QString pdf = QString::fromStdString(folder.File("leer.pdf"));
    ASSERT_TRUE(WritePdf(pdf, 1, [&chart](QPainter& painter, int) {
        DrawDickenverlauf(painter, QRectF(0, 0, painter.device()->width(), painter.device()->height()),
                          chart);
    }));
    const std::vector<std::string> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Contains(pages[0], kDickenverlaufEmptyNote)) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "Dickenverlauf: B 27 Nord")) << pages[0];
    // No layers at all (a work without any layer) draws the same way.
    chart.layers.clear();
    EXPECT_FALSE(Render(chart).isNull());
}

} // namespace
} // namespace veltrona::test
