// The evaluation view on a construction work of 100,000 measured rows: opening the view
// (building the evaluation and painting the first screen) against building the evaluation
// alone in the same run (target: at most 1.2 times), and one screen painted at the top and
// after scrolling to the end (target: under 20 ms each). Processor times, best of several
// rounds, on the offscreen platform.
#include "core/db.h"
#include "core/delivered_database.h"
#include "eval/auswertung.h"
#include "ui/evaluation/auswertung_canvas.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/main_frame.h"
#include "ui/veltrona_app.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

// 100000 rows at 2500 per sheet make 40 sheets; views are timed over 3 rounds and each screen over
// 20 paints.
constexpr int kRows = 100000;
constexpr int kRowsPerSheet = 2500;
constexpr int kRounds = 3;
constexpr int kPaintRounds = 20;

// std::clock counts the processor time of the process, not elapsed wall time.
double CpuMillis(std::clock_t since) {
    return 1000.0 * static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

// A work with surface, binder and base course, some missing and thin values to be marked.
void BuildMaster(const std::string& path) {
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
    CSilentPrompt prompt;
    CDb db(prompt);
    db.Open(path, true);
    // All rows go into one batch, committed only after the last one.
    CBatch batch(db.Database());
    CBaumassnahme project;
    project.Name = "Große Baumaßnahme";
    db.Add(project);
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "100.000 Messungen";
    work.Deckschicht_ID = 5;
    work.Binderschicht_ID = 3;
    work.Tragschicht_ID = 4;
    work.Soll_Deckschicht = 4.0f;
    work.Soll_Abi1 = 8.0f;
    work.Soll_Tragschicht = 10.0f;
    work.Station_Ende = 100;
    work.PlusNotation = true;
    db.Add(work);
    int sheetId = -1;
    for (int n = 1; n <= kRows; ++n) {
        // A new sheet starts at n = 1, 2501, 5001 and so on; its LfdNr is n / 2500 + 1, so n = 1
        // gives 1 and n = 2501 gives 2.
        if (n % kRowsPerSheet == 1) {
            CAufmassblatt sheet;
            sheet.Bauleistung_ID = work.Bauleistung_ID;
            sheet.LfdNr = static_cast<std::int16_t>(n / kRowsPerSheet + 1);
            sheet.MessType1 = 1; // DS
            sheet.MessType2 = 3; // DS + BS
            sheet.MessType3 = 7; // DS + BS + TS1
            db.Add(sheet);
            sheetId = sheet.Aufmassblatt_ID;
        }
        CMessung row;
        row.Aufmassblatt_ID = sheetId;
        row.LfdNr = static_cast<float>(n);
        row.Station = static_cast<float>(n) * 0.001f;
        // Every 97th row gets -1 for a missing value; the others run from 3.5 to 4.5 by n % 11, so
        // for example n = 2 gives 3.7, under the 4.0 target.
        row.Schicht1 = n % 97 == 0 ? -1.0f : 3.5f + static_cast<float>(n % 11) * 0.1f;
        row.Schicht2 = 12.0f + static_cast<float>(n % 7) * 0.1f;
        row.Schicht3 = 22.0f + static_cast<float>(n % 13) * 0.1f;
        row.Bemerkungen = n % 50 == 0 ? "Bohrkern entnommen" : "";
        bool written = false;
        // Rows are stored without a measuring point; whether a row was written is not checked.
        db.StoreMessung(row, work.Bauleistung_ID, CMesspunktSatz{}, written);
    }
    batch.Commit();
    // The database is closed before the application opens the same file.
    db.Close();
}

// One screen of the view, painted as the window system would ask for it.
double PaintScreen(CAuswertungCanvas& canvas) {
    QImage image(canvas.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    double best = 1e9;
    for (int round = 0; round < kPaintRounds; ++round) {
        // Clearing the image lies outside the timed part, so only the painting itself is measured.
        image.fill(Qt::white);
        const std::clock_t start = std::clock();
        QPainter painter(&image);
        // The rectangle starts at the current scroll values, the part a window system would ask
        // for after scrolling.
        canvas.PaintVisible(painter,
                            QRect(canvas.horizontalScrollBar()->value(), canvas.verticalScrollBar()->value(),
                                  image.width(), image.height()));
        painter.end();
        best = std::min(best, CpuMillis(start));
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const fs::path folder =
        fs::temp_directory_path() / ("veltrona-auswertung-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::clock_t built = std::clock();
    BuildMaster((folder / "Veltrona.mdb").string());
    std::printf("fixture: %d measured rows stored in %.1f s\n", kRows, CpuMillis(built) / 1000);

    CSilentPrompt prompt;
    // An INI profile inside the temporary folder keeps the user's own settings untouched.
    QSettings profile(QString::fromStdString((folder / "profile.ini").string()), QSettings::IniFormat);
    {
        // The application lives in its own scope, so it is destroyed before the folder is removed.
        CVeltronaApp app(prompt, profile);
        app.SetDbFolderOverride(folder.string());
        if (!app.Start(folder.string())) {
            std::fprintf(stderr, "start-up failed\n");
            return 1;
        }
        app.ShowMainWindow();
        // The resize and the processed events give the window its final size before anything is
        // timed.
        app.Frame().resize(1280, 900);
        QApplication::processEvents();

        double evaluationOnly = 1e9, opening = 1e9, top = 1e9, end = 1e9;
        int lines = 0;
        for (int round = 0; round < kRounds; ++round) {
            std::clock_t start = std::clock();
            CAuswertung evaluation;
            // Built on work 0, the same work the selection is set to below, so both timings cover
            // the same rows.
            evaluation.BuildEvaluation(app.Db(), 0);
            evaluationOnly = std::min(evaluationOnly, CpuMillis(start));
            lines = evaluation.Count();

            app.Selection().SetWorkId(0);
            start = std::clock();
            // The opening time covers the view switch and one synchronous repaint, the figure
            // compared with the evaluation alone.
            app.SwitchView(ViewKind::Auswertung);
            auto* view = qobject_cast<CViewAuswertung*>(app.Frame().ActiveView());
            view->Canvas()->viewport()->repaint();
            opening = std::min(opening, CpuMillis(start));

            CAuswertungCanvas& canvas = *view->Canvas();
            canvas.verticalScrollBar()->setValue(0);
            top = std::min(top, PaintScreen(canvas));
            canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->maximum());
            end = std::min(end, PaintScreen(canvas));
            // Switching back to the selection makes the next round open the view afresh.
            app.SwitchView(ViewKind::Auswahl);
        }
        std::printf("evaluation alone: %d lines in %.0f ms\n", lines, evaluationOnly);
        std::printf("opening the view: %.0f ms = %.2f x the evaluation (target: at most 1.2)\n", opening,
                    opening / evaluationOnly);
        std::printf("one screen at the top: %.1f ms, at the end: %.1f ms (target: under 20 ms)\n", top, end);
        std::printf("(processor times, best of %d rounds; screens best of %d)\n", kRounds, kPaintRounds);
        // The modified flag is cleared before the frame is closed, so closing does not meet
        // unsaved changes.
        app.Db().SetModified(false);
        app.Frame().close();
    }
    // The error_code form of remove_all reports a failure there instead of throwing.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
