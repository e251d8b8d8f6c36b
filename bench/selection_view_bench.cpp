// Start-up of the desktop program and the fills of the selection view on a large database:
// 1,000 projects, one of them with a construction work of 1,000 sheets. Prints the times of
// start-up (open, main window, first fill), showing the window, selecting the large project,
// re-sorting the sheet list and refilling the project list, in processor time. Runs on the
// offscreen platform.
#include "core/db.h"
#include "core/delivered_database.h"
#include "ui/main_frame.h"
#include "ui/sort_list.h"
#include "ui/veltrona_app.h"
#include "ui/view_auswahl.h"

#include <QApplication>
#include <QSettings>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kProjects = 1000;
constexpr int kSheets = 1000;

// Processor time of this process: the machine may be busy with other work, wall time is not
// a fair measure there.
struct Clock {
    static std::clock_t now() { return std::clock(); }
};
double Millis(std::clock_t since) {
    return 1000.0 * static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

void BuildMaster(const std::string& path) {
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
    CSilentPrompt prompt;
    CDb db(prompt);
    db.Open(path, true);
    CBatch batch(db.Database());
    for (int i = 0; i < kProjects; ++i) {
        CBaumassnahme project;
        project.Name = "Baumaßnahme " + std::to_string(i);
        project.Bemerkungen = "Bemerkung";
        db.Add(project);
    }
    CBauleistung work;
    work.Baumassnahme_ID = 0;
    work.Name = "Große Bauleistung";
    work.Deckschicht_ID = 1;
    db.Add(work);
    for (int i = 0; i < kSheets; ++i) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = static_cast<std::int16_t>(i + 1);
        sheet.Station_Anfang = static_cast<float>(i) * 0.1f;
        sheet.Station_Ende = static_cast<float>(i) * 0.1f + 0.09f;
        sheet.MessType1 = 1;
        sheet.MessType2 = 3;
        sheet.Ort = "Musterstadt";
        db.Add(sheet);
    }
    batch.Commit();
    db.Close();
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const fs::path folder = fs::temp_directory_path() / ("veltrona-ui-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    BuildMaster((folder / "Veltrona.mdb").string());

    CSilentPrompt prompt;
    QSettings profile(QString::fromStdString((folder / "profile.ini").string()), QSettings::IniFormat);
    profile.setValue("Last Selection/BM_ID", 1); // a small project first
    CVeltronaApp app(prompt, profile);
    app.SetDbFolderOverride(folder.string());

    auto start = Clock::now();
    if (!app.Start(folder.string())) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    const double startup = Millis(start);
    start = Clock::now();
    app.ShowMainWindow();
    QApplication::processEvents();
    const double shown = Millis(start);

    auto* projects = app.Frame().findChild<CSortList*>("c1001");
    auto* sheets = app.Frame().findChild<CSortList*>("c1000");
    start = Clock::now();
    projects->selectRow(projects->RowOfId(0));
    QApplication::processEvents();
    const double select = Millis(start);
    start = Clock::now();
    sheets->OnHeadingClicked(1);
    QApplication::processEvents();
    const double sort = Millis(start);
    start = Clock::now();
    app.SelectionView().FillProjectList();
    QApplication::processEvents();
    const double refill = Millis(start);

    std::printf("projects %d, sheets %d\n", projects->rowCount(), sheets->rowCount());
    std::printf("start-up (open, window, first fill): %.0f ms\n", startup);
    std::printf("show window:                         %.0f ms\n", shown);
    std::printf("select project with 1,000 sheets:     %.0f ms\n", select);
    std::printf("sort 1,000 sheets by a heading:       %.0f ms\n", sort);
    std::printf("refill 1,000 projects:               %.0f ms\n", refill);
    app.Doc().Db().SetModified(false);
    app.Frame().close();
    fs::remove_all(folder);
    return 0;
}
