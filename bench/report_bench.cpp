// Renders the evaluation report of 10,000 lines (358 pages) to PDF; prints pages per second
// and the peak memory after the first 50 pages and after all pages, which must not grow
// with the page count beyond the PDF itself (the PDF is written to a file as it goes).
#include "core/messpunkt.h"
#include "eval/auswertung.h"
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

CAuswertung Evaluation(int lines) {
    CBauleistung work;
    work.Bauleistung_ID = 1;
    work.Deckschicht_ID = 3;
    work.Binderschicht_ID = 2;
    work.Tragschicht_ID = 1;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 14.0f;
    work.PlusNotation = true;
    work.Station_Ende = 100;
    std::vector<CMesspunkt> points;
    for (int i = 0; i < lines; ++i) {
        CMesspunkt point;
        point.Bauleistung_ID = 1;
        point.Aufmassblatt_ID = 1 + i / 2000;
        point.LfdNr = static_cast<float>(i + 1);
        point.Station = 0.01f * static_cast<float>(i / 3);
        point.LZA = i % 3 == 0 ? "li" : i % 3 == 1 ? "mi" : "re";
        point.DS = 3.6f + static_cast<float>(i % 9) * 0.1f;
        point.BS = 7.5f + static_cast<float>(i % 11) * 0.1f;
        point.TS1 = 13.5f + static_cast<float>(i % 13) * 0.1f;
        point.Bemerkungen = i % 50 == 0 ? "Nachmessung erforderlich, Bohrkern entnommen" : "";
        points.push_back(point);
    }
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, SRegulationSets{}, points, {});
    return evaluation;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const CAuswertung evaluation = Evaluation(10000);
    const int pages = EvaluationPageCount(evaluation);
    const std::string path = (std::filesystem::temp_directory_path() / "veltrona_report_bench.pdf").string();
    SAuswertungOptions options;
    options.markieren = true;
    long peakAt50 = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = WritePdf(QString::fromStdString(path), pages, [&](QPainter& painter, int page) {
        DrawEvaluationPage(painter, MapMode::LowMetric, evaluation, SAuswertungTexts{}, SBriefkopf{}, options,
                           page, pages);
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
