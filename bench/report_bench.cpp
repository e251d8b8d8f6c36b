// Renders the evaluation report of 10,000 lines (358 pages) to PDF; prints pages per second
// and the peak memory after the first 50 pages and after all pages, which must not grow
// with the page count beyond the PDF itself (the PDF is written to a file as it goes).
#include "bench/large_evaluation.h"
#include "reports/auswertung_report.h"
#include "reports/pdf_output.h"

#include <QGuiApplication>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

using namespace veltrona;

namespace {

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024; // kB on Linux
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const CAuswertung evaluation = LargeEvaluation(10000);
    const int pages = EvaluationPageCount(evaluation);
    const std::string path = (std::filesystem::temp_directory_path() / "veltrona_report_bench.pdf").string();
    SAuswertungOptions options;
    options.markieren = true;
    long peakAt50 = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = WritePdf(QString::fromStdString(path), pages, [&](QPainter& painter, int page) {
        DrawEvaluationPage({painter, MapMode::LowMetric, page, pages}, evaluation, SAuswertungTexts{},
                           SBriefkopf{}, options);
        if (page == 50)
            peakAt50 = PeakMegabytes();
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto size = std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0;
    std::printf("evaluation report: %d lines, %d pages in %.2f s = %.1f pages/s, PDF %.1f MB\n",
                EvaluationLineCount(evaluation), pages, seconds, pages / seconds, size / 1048576.0);
    std::printf("peak memory: %ld MB after 50 pages, %ld MB after %d pages\n", peakAt50, PeakMegabytes(),
                pages);
    std::filesystem::remove(path);
    return ok ? 0 : 1;
}
