// The sheet editor on a sheet of 2,000 measured rows and 3 positions: opening it (load, fill,
// the grid model), recomputing every row, one cell edit, and saving, beside the same rows
// read and written by the record layer alone in the same run; the live figures of the foot
// after a committed cell (target: within 5 ms). Also the draft's memory for 2,000 and 8,000
// rows, to show that it grows with the rows. Prints processor times in ms.
#include "core/db.h"
#include "core/delivered_database.h"
#include "edit/sheet_draft.h"
#include "edit/sheet_figures.h"
#include "edit/sheet_load.h"
#include "ui/grid/grid_view.h"
#include "ui/sheet/sheet_figures_panel.h"
#include "ui/sheet/sheet_grid_model.h"
#include "edit/sheet_save.h"

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <unistd.h>

using namespace veltrona;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 2000;
constexpr int kRuns = 5;
const char* const kPositions[3] = {"li", "mi", "re"};

double Millis(std::clock_t since) {
    return 1000.0 * static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

// A work with one sheet of rows measured rows at 50 m spacing, three positions per station.
int BuildSheet(CDb& db, int rows) {
    CBatch batch(db.Database());
    CBaumassnahme project;
    project.Name = "Benchmark";
    db.Add(project);
    CLZA scheme;
    scheme.LZA = "li ; mi ; re";
    const int schemeId = db.FindOrAddListRow(scheme);
    CBauleistung work;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.PlusNotation = true;
    work.Station_Abstand = 50;
    work.Station_Ende = static_cast<float>(rows / 3) * 0.05f;
    work.LZA_ID = static_cast<std::int16_t>(schemeId);
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = 1;
    work.Tragschicht_ID = 1;
    db.Add(work);
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = work.Bauleistung_ID;
    sheet.LfdNr = 1;
    sheet.Station_Ende = work.Station_Ende;
    sheet.MessType1 = 1;
    sheet.MessType2 = 3;
    sheet.MessType4 = 7;
    db.Add(sheet);
    for (int k = 0; k < rows; ++k) {
        CMessung row;
        row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        row.LfdNr = static_cast<float>(k + 1);
        row.Station = static_cast<float>(k / 3) * 0.05f;
        row.LZA = kPositions[k % 3];
        row.Schicht1 = 4.0f + static_cast<float>(k % 7) / 10.0f;
        row.Schicht2 = 12.0f;
        row.Schicht4 = 25.0f;
        bool written = false;
        db.StoreMessung(row, work.Bauleistung_ID, CMesspunktSatz{}, written);
    }
    batch.Commit();
    return sheet.Aufmassblatt_ID;
}

size_t DraftBytes(const CSheetDraft& draft) {
    size_t bytes = draft.Rows().capacity() * sizeof(SDraftRow);
    for (const SDraftRow& row : draft.Rows()) {
        for (const std::string& text : row.texts)
            bytes += text.capacity() > 15 ? text.capacity() + 1 : 0;
        bytes += row.hiddenStation.capacity() > 15 ? row.hiddenStation.capacity() + 1 : 0;
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const fs::path folder =
        fs::temp_directory_path() / ("veltrona-sheet-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "temp.mdb").string();
    CreateDeliveredDatabase(path, CDb::DefaultPassword());
    CSilentPrompt prompt;
    CDb db(prompt);
    db.Open(path, true);
    const int sheetId = BuildSheet(db, kRows);
    CAufmassblatt sheet;
    db.Get(sheetId, sheet);
    const int workId = sheet.Bauleistung_ID;

    // The record layer alone: the rows and points that opening reads, and the rows written back.
    // Reading and opening are repeated and the fastest run counts, as the machine is shared.
    std::vector<CMessung> rows;
    std::vector<CMesspunktSatz> points;
    double readOnly = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const std::clock_t start = std::clock();
        rows = db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheetId}}, "LfdNr");
        points = db.Select<CMesspunktSatz>("Bauleistung_ID", Value{std::int64_t{workId}});
        readOnly = std::min(readOnly, Millis(start));
    }

    // Opening: load, fill and the grid's model taking the rows. The editor's view, its grid
    // and model are made once and live while the program runs; each activation reloads them.
    CSheetGridModel model;
    CGridView grid(kSheetHeaderRows);
    grid.setModel(&model);
    SSheetLoad load;
    double open = 1e9, openLoad = 0, openFill = 0, openGrid = 0;
    for (int run = 0; run < kRuns; ++run) {
        const std::clock_t start = std::clock();
        load = LoadSheetForEditing(db, workId, sheetId);
        const double loaded = Millis(start);
        std::clock_t step = std::clock();
        CSheetDraft draft(load.context);
        draft.Fill(load.rows, draft.ProposedRowCount(static_cast<int>(load.rows.size())));
        const double filled = Millis(step);
        step = std::clock();
        model.Reset(std::move(draft));
        const double shown = Millis(step);
        if (Millis(start) < open) {
            open = Millis(start);
            openLoad = loaded;
            openFill = filled;
            openGrid = shown;
        }
    }
    std::clock_t start = std::clock();
    model.Apply("Alle", 0, -1, [](CSheetDraft& d) { d.RecomputeAll(); });
    const double recompute = Millis(start);

    constexpr int kEdits = 200;
    start = std::clock();
    for (int k = 0; k < kEdits; ++k)
        model.setData(model.index(k * 3, kColValue1), QString::number(3.0 + (k % 10) / 10.0), Qt::EditRole);
    const double edit = Millis(start) / kEdits;

    // The foot's figures as the editor renews them after each committed cell: computed from
    // every row and shown; the mean of many runs, as one run is below the clock's tick.
    CSheetFiguresPanel panel;
    panel.SetLayers(load.context);
    constexpr int kFigureRuns = 200;
    start = std::clock();
    for (int k = 0; k < kFigureRuns; ++k)
        panel.Show(SheetFigures(model.Draft()));
    const double figures = Millis(start) / kFigureRuns;

    start = std::clock();
    {
        CBatch batch(db.Database());
        for (const CMessung& row : rows) {
            bool written = false;
            CMessung changed = row;
            changed.Schicht1 += 0.1f;
            db.StoreMessung(changed, workId, CMesspunktSatz{}, written);
        }
        batch.Commit();
    }
    const double writeOnly = Millis(start);

    CAufmassblatt edited = load.context.sheet;
    start = std::clock();
    const EditResult saved = StoreEditedSheet(db, edited, load, model.Draft().MeasuredRows());
    const double save = Millis(start);

    std::printf("sheet with %zu measured rows, %zu points, %d grid rows\n", rows.size(), points.size(),
                model.rowCount());
    std::printf("record layer: read rows and points %8.1f ms, write rows %8.1f ms\n", readOnly, writeOnly);
    std::printf("editor:       open %8.1f ms (%.2fx of read), save %8.1f ms (%.2fx of write)%s\n", open,
                open / readOnly, save, save / writeOnly, saved.Ok() ? "" : " [save failed]");
    std::printf("              open = load %.1f ms + fill %.1f ms + grid %.1f ms\n", openLoad, openFill,
                openGrid);
    std::printf("editor:       recompute all rows %8.1f ms, one cell edit %6.3f ms\n", recompute, edit);
    std::printf("editor:       live figures of %d rows %6.3f ms (target 5 ms)\n", model.rowCount(), figures);

    for (const int count : {kRows, 4 * kRows}) {
        CSheetDraft sized(load.context);
        std::vector<CMessung> many;
        for (int k = 0; k < count; ++k) {
            CMessung row = rows[static_cast<size_t>(k % kRows)];
            row.Station = static_cast<float>(k / 3) * 0.05f;
            many.push_back(row);
        }
        sized.Fill(many, count);
        std::printf("draft memory: %6d rows %10zu bytes (%zu per row)\n", count, DraftBytes(sized),
                    DraftBytes(sized) / static_cast<size_t>(count));
    }
    db.Close();
    fs::remove_all(folder);
    return 0;
}
