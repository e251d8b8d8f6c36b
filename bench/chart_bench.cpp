// The thickness chart of a work with 100,000 measured points: building the chart data from
// the evaluation, and drawing it into a window-sized image and onto a PDF page.
#include "bench/large_evaluation.h"
#include "eval/dickenverlauf.h"
#include "reports/dickenverlauf_report.h"
#include "reports/pdf_output.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>

using namespace veltrona;

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time since the given start point, in milliseconds as a double, so fractions of a
// millisecond show in the printed figures.
double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, so painting runs without a display
    // and a platform chosen by the user still applies.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = 100000;
    // The evaluation is built before any clock starts, so none of the three timings includes it.
    const CAuswertung evaluation = LargeEvaluation(count);

    auto start = Clock::now();
    const SDickenverlauf chart = BuildDickenverlauf(evaluation, {});
    const double build = Milliseconds(start);
    size_t points = 0;
    for (const SVerlaufSchicht& layer : chart.layers)
        points += layer.points.size();

    QImage image(1600, 1000, QImage::Format_RGB32);
    start = Clock::now();
    {
        // The painter lives in its own block so that it is destroyed, and painting ends, before
        // the time is taken below.
        QPainter painter(&image);
        DrawDickenverlauf(painter, QRectF(image.rect()), chart);
    }
    const double screen = Milliseconds(start);

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    start = Clock::now();
    // One page; the callback ignores the page index and draws the chart over the page device's
    // full width and height.
    WritePdf(pdf, 1, [&chart](QPainter& painter, int) {
        DrawDickenverlauf(painter, QRectF(0, 0, painter.device()->width(), painter.device()->height()),
                          chart);
    });
    const double page = Milliseconds(start);

    std::printf("Dickenverlauf, %d Messpunkte, %zu Punkte in %zu Schichten\n", count, points,
                chart.layers.size());
    std::printf("  Diagrammdaten aus der Auswertung:   %8.1f ms\n", build);
    std::printf("  Zeichnen 1600 x 1000 Bildpunkte:     %8.1f ms\n", screen);
    // Whole kilobytes by integer division: for example, 2,500,000 bytes print as 2441 kB.
    std::printf("  PDF-Seite (600 dpi):                 %8.1f ms, %lld kB\n", page,
                static_cast<long long>(pdf.size() / 1024));
    return 0;
}
