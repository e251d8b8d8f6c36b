// The sheet editor through its widgets, and the screens that --open reaches.
#include "core/db.h"
#include "edit/sheet_draft.h"
#include "edit/work_store.h"
#include "tests/support/builders.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/grid_typing.h"
#include "ui/deleted_work_watch.h"
#include "ui/grid/grid_colors.h"
#include "ui/grid/grid_view.h"
#include "ui/open_targets.h"
#include "ui/sheet/sheet_figures_panel.h"
#include "ui/sheet/sheet_grid_model.h"
#include "ui/sheet/view_aufmass.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <tuple>

namespace veltrona::test {
namespace {

void OneWorkWithSheet(CFixtureDb& f) {
    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "B 1 Nord");
    f.AddSheet(work, 1);
}

TEST(OpenTargets, NamesOpenTheirScreenAndAnythingElseFailsWithAMessage) {
    CAppFixture app(OneWorkWithSheet);
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(OpenTargetByName(app.App(), "auswahl").window, &app.App().Frame());
    for (const char* what : {"", "bogus", "auswahl:1", "dialog:99999", "dialog", "sheet", "sheet:77",
                             "sheet:x", "sheet:new", "sheet:new:9", "sheet:0:1"}) {
        const OpenedTarget target = OpenTargetByName(app.App(), QString::fromUtf8(what));
        EXPECT_EQ(target.window, nullptr) << what;
        EXPECT_FALSE(target.error.isEmpty()) << what;
    }
}

TEST(OpenTargets, IdsAreNonNegativeWholeNumbers) {
    const QStringList arguments{"12", "-1", "x", ""};
    int id = -5;
    EXPECT_TRUE(ParseTargetId(arguments, 0, id));
    EXPECT_EQ(id, 12);
    for (int index : {1, 2, 3, 4, -1})
        EXPECT_FALSE(ParseTargetId(arguments, index, id)) << index;
}

// --- the editor ---------------------------------------------------------------------------------------

struct SWorkSpec {
    float start = 0;
    float end = 1;
    int arrangement = 0;
    bool fullLayers = false; // DS and BS only, or all five layers
};

// Project 0 with work 0: plus notation, 50 m spacing, scheme "li ; mi ; re".
int AddSchemeWork(CFixtureDb& f, const SWorkSpec& spec = {}) {
    const int project = f.AddProject("Nordring");
    CLZA scheme;
    scheme.LZA = "li ; mi ; re";
    const int schemeId = f.Db().FindOrAddListRow(scheme);
    CBauleistung work;
    work.Baumassnahme_ID = project;
    work.Name = "B 1 Nord";
    work.PlusNotation = true;
    work.Station_Anfang = spec.start;
    work.Station_Ende = spec.end;
    work.Station_Abstand = 50;
    work.LZA_ID = static_cast<std::int16_t>(schemeId);
    work.LZA_Typ = static_cast<std::int16_t>(spec.arrangement);
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = 1;
    work.Soll_Deckschicht = 4;
    work.Soll_Abi1 = 8;
    if (spec.fullLayers) {
        work.Tragschicht2_ID = 1;
        work.Tragschicht_ID = 1;
        work.Fundschicht_ID = 1;
    }
    EXPECT_TRUE(f.Db().Add(work));
    return work.Bauleistung_ID;
}

int AddRangeSheet(CFixtureDb& f, int work, int number, float start, float end) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = work;
    sheet.LfdNr = static_cast<std::int16_t>(number);
    sheet.Station_Anfang = start;
    sheet.Station_Ende = end;
    sheet.MessType1 = 1;
    sheet.MessType2 = 3;
    EXPECT_TRUE(f.Db().Add(sheet));
    return sheet.Aufmassblatt_ID;
}

void StoreRow(CFixtureDb& f, int sheet, int work, float lfdNr, float station, const std::string& position,
              float ds, float dsbs) {
    bool written = false;
    EXPECT_TRUE(f.Db().StoreMessung(MakeMessung(sheet, lfdNr, {ds, dsbs}, station, position), work,
                                    CMesspunktSatz{}, written));
}

class SheetEditor : public ::testing::Test {
protected:
    // Starts the program on a database filled by fill.
    void Start(const std::function<void(CFixtureDb&)>& fill) {
        app = std::make_unique<CAppFixture>(fill);
        ASSERT_TRUE(app->Start());
        app->App().Frame().SetViewFactory(
            ViewKind::Aufmass, [this](QWidget* parent) { return new CViewAufmass2(app->App(), parent); });
        app->App().ShowMainWindow();
    }
    // Opens what (a --open target) and finds the editor.
    void Show(const QString& what) {
        ASSERT_NE(OpenTargetByName(app->App(), what).window, nullptr);
        view = app->Find<CViewAufmass2>("CViewAufmass2");
        ASSERT_NE(view, nullptr);
        grid = app->Find<CGridView>("c1235");
        ASSERT_NE(grid, nullptr);
    }
    void Open(const std::function<void(CFixtureDb&)>& fill, const QString& what) {
        Start(fill);
        Show(what);
    }
    const CSheetDraft& Draft() { return view->Model().Draft(); }
    QString Cell(int row, int column) { return grid->model()->index(row, column).data().toString(); }
    QString Text(const char* name) { return app->Find<QLineEdit>(name)->text(); }
    void Select(int firstRow, int lastRow, int firstColumn, int lastColumn) {
        grid->clearSelection();
        grid->selectionModel()->select(QItemSelection(grid->model()->index(firstRow, firstColumn),
                                                      grid->model()->index(lastRow, lastColumn)),
                                       QItemSelectionModel::Select);
    }
    void Type(int row, int column, const QString& text) { TypeCell(grid, row, column, text); }
    bool Editing() { return app->App().Frame().CurrentKind() == ViewKind::Aufmass; }

    std::unique_ptr<CAppFixture> app;
    CViewAufmass2* view = nullptr;
    CGridView* grid = nullptr;
};

TEST_F(SheetEditor, ANewSheetIsProposedWithPresetRowsOverTheWholeWork) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    EXPECT_EQ(Text("c1243"), "0 + 000");
    EXPECT_EQ(Text("c1209"), "1 + 000");
    const QStringList expected{"0 + 000", "li", "\"\"", "mi", "\"\"", "re", "0 + 050", "li"};
    QStringList shown;
    for (int row = 0; row < 4; ++row)
        shown << Cell(row, kColStation) << Cell(row, kColPosition);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Cell(60, kColStation), "1 + 000");
    EXPECT_EQ(grid->model()->index(1, kColStation).data(veltrona::grid::SecondTextRole).toString(),
              "0 + 000");
    EXPECT_EQ(app->App().Frame().windowTitle(), "Veltrona 2.6.22 - neues Aufmaßblatt");
    EXPECT_FALSE(view->IsModified());
}

TEST_F(SheetEditor, ANewSheetFillsTheGapBetweenSheetsAndStaysInsideIt) {
    Open(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f);
            AddRangeSheet(f, work, 1, 0.0f, 0.45f);
            AddRangeSheet(f, work, 2, 0.6f, 1.0f);
        },
        "sheet:new:0");
    EXPECT_EQ(Text("c1243"), "0 + 500");
    EXPECT_EQ(Text("c1209"), "0 + 550");
    // Typed stations beyond the bounds move back to them.
    auto* start = app->Find<QLineEdit>("c1243");
    auto* end = app->Find<QLineEdit>("c1209");
    start->setText("0,4");
    emit start->editingFinished();
    end->setText("0+900");
    emit end->editingFinished();
    EXPECT_EQ(Text("c1243"), "0 + 500");
    EXPECT_EQ(Text("c1209"), "0 + 550");
}

TEST_F(SheetEditor, AWorkWithoutFreeStationsEndsTheNewSheetWithAMessage) {
    Start([](CFixtureDb& f) {
        const int work = AddSchemeWork(f);
        AddRangeSheet(f, work, 1, 0.0f, 1.0f);
    });
    app->Prompt().Expect("Keine Stationsnummern mehr frei");
    Show("sheet:new:0");
    // The message comes once the view is up; the editor then leaves as "Abbrechen" does.
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->Prompt().AllExpectedShown());
    EXPECT_FALSE(Editing());
}

// What counts of a typed value shows at once, and the status bar says why it differs from
// what was typed; a text that is no value stays as typed, marked, and counts nothing.
TEST_F(SheetEditor, TypedValuesAreShownAsReadAndEnterMovesDown) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    struct Case {
        const char* typed;
        const char* shown;
        const char* status; // start of the status bar's text
    } cases[] = {
        {"3,27", "3.2", "\"3,27\" zählt als 3.2: Messwerte haben eine Nachkommastelle"},
        {"#", "#", ""},
        {"-2", "-2", "Kein Messwert: \"-2\" ist negativ"},
        {"12", "12.0", "Station 0 + 000, re: Kein Messwert: \"-2\""},
    };
    int row = 0;
    for (const Case& test : cases) {
        Type(row, kColValue1, QString::fromUtf8(test.typed));
        EXPECT_EQ(Cell(row, kColValue1), QString::fromUtf8(test.shown)) << test.typed;
        EXPECT_EQ(grid->currentIndex().row(), row + 1) << test.typed;
        const QString status = app->App().Frame().statusBar()->currentMessage();
        if (*test.status == '\0')
            EXPECT_TRUE(status.isEmpty()) << test.typed << ": " << status.toStdString();
        else
            EXPECT_TRUE(status.startsWith(QString::fromUtf8(test.status)))
                << test.typed << ": " << status.toStdString();
        ++row;
    }
    EXPECT_EQ(grid->model()->index(2, kColValue1).data(Qt::BackgroundRole).value<QColor>(), grid::kWarning);
    EXPECT_EQ(Draft().MeasuredRows().size(), 3u) << "\"-2\" counts nothing";
    EXPECT_EQ(Cell(3, kColFS + 4), "12.0"); // DS of the last row
    EXPECT_TRUE(view->IsModified());
    EXPECT_TRUE(app->App().Frame().Action(32773)->isEnabled());
}

// The foot's figures follow every committed cell, and undo; a value under the single-value
// limit is marked in its computed column as the evaluation marks it.
TEST_F(SheetEditor, TheFiguresInTheFootFollowEveryCell) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    CSheetFiguresPanel& figures = view->Figures();
    auto shown = [&](MessSpalte layer) {
        return QStringList{figures.Text(layer, 0), figures.Text(layer, 1), figures.Text(layer, 2),
                           figures.Text(layer, 3)};
    };
    EXPECT_EQ(shown(MessSpalte::DS), (QStringList{"0", "", "", "0"}));
    EXPECT_EQ(shown(MessSpalte::TS2), (QStringList{"", "", "", ""})) << "the work has no TS2";
    Type(0, kColValue1, "4");
    Type(1, kColValue1, "2,5"); // under the single-value limit of any regulation set
    Type(0, kColValue1 + 1, "12");
    EXPECT_EQ(shown(MessSpalte::DS), (QStringList{"2", "3.25", "2.5", "1"}));
    EXPECT_EQ(shown(MessSpalte::BS), (QStringList{"1", "8.00", "8.0", "0"}));
    EXPECT_EQ(grid->model()->index(1, kColFS + 4).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 200, 200));
    EXPECT_NE(grid->model()->index(0, kColFS + 4).data(Qt::BackgroundRole).value<QColor>(),
              QColor(255, 200, 200));
    view->findChild<QAction*>("undo")->trigger();
    EXPECT_EQ(shown(MessSpalte::DS), (QStringList{"2", "3.25", "2.5", "1"}));
    EXPECT_EQ(shown(MessSpalte::BS), (QStringList{"0", "", "", "0"}));
}

// "-3" or "abc" typed over a value never empties it: the typed text shows, marked, with the
// reason in its tooltip, the value still counts, and saving asks first.
TEST_F(SheetEditor, ATextThatIsNoValueNeverEmptiesAValue) {
    Open(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f);
            const int sheet = AddRangeSheet(f, work, 1, 0.0f, 0.2f);
            StoreRow(f, sheet, work, 1, 0.0f, "li", 4.0f, 12.0f);
        },
        "sheet:0");
    for (const char* typed : {"-3", "abc"}) {
        Type(0, kColValue1, typed);
        EXPECT_EQ(Cell(0, kColValue1), typed);
        const QString tip = grid->model()->index(0, kColValue1).data(Qt::ToolTipRole).toString();
        EXPECT_TRUE(tip.startsWith("Kein Messwert")) << tip.toStdString();
        EXPECT_TRUE(tip.contains("Es gilt weiter 4.0")) << tip.toStdString();
        ASSERT_EQ(Draft().MeasuredRows().size(), 1u);
        EXPECT_FLOAT_EQ(Draft().MeasuredRows()[0].Schicht1, 4.0f);
    }
    app->Prompt().Expect("Eine Eingabe wurde nicht übernommen (rot markiert)", MsgAnswer::Cancel);
    QTest::mouseClick(app->Find<QPushButton>("c1163"), Qt::LeftButton);
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(app->Prompt().Messages().back().safeDefault);
    app->Prompt().Expect("Eine Eingabe wurde nicht übernommen (rot markiert)", MsgAnswer::Ok);
    QTest::mouseClick(app->Find<QPushButton>("c1163"), Qt::LeftButton);
    EXPECT_FALSE(Editing());
    CMessung stored;
    ASSERT_TRUE(app->App().Db().GetMessung(0, 1, stored));
    EXPECT_FLOAT_EQ(stored.Schicht1, 4.0f);
}

TEST_F(SheetEditor, TypeListsOfferOnlyTheWorksLayersAndNoTypeTwice) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    auto items = [&](const char* name) {
        QStringList texts;
        auto* list = app->Find<QComboBox>(name);
        for (int k = 0; k < list->count(); ++k)
            texts << list->itemText(k);
        return texts;
    };
    EXPECT_EQ(items("c1236"), (QStringList{"nicht gemessen", "DS", "BS"}));
    EXPECT_EQ(items("c1237"), (QStringList{"nicht gemessen", "DS+BS", "BS"}));
    for (const char* name : {"c1238", "c1239", "c1240"}) {
        EXPECT_TRUE(items(name).isEmpty()) << name;
        EXPECT_FALSE(app->Find<QComboBox>(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, kColValue1 + 2)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, kColValue1 + 1)).testFlag(Qt::ItemIsEditable));
    // Choosing BS for column 1 recomputes the rows and takes BS from column 2's offer.
    Type(0, kColValue1, "4");
    auto* first = app->Find<QComboBox>("c1236");
    first->setCurrentIndex(first->findText("BS"));
    emit first->activated(first->currentIndex());
    EXPECT_EQ(items("c1237"), (QStringList{"nicht gemessen", "DS", "DS+BS"}));
    EXPECT_EQ(Cell(0, kColFS + 3), "4.0"); // BS
    EXPECT_EQ(Draft().Header(2)[kColValue1], "BS");
}

TEST_F(SheetEditor, CancelWithChangesAsksAndCancelKeepsTheSheet) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    Type(0, kColValue1, "4");
    app->Prompt().Expect("Das Aufmaßblatt wird verlassen ohne zu speichern.", MsgAnswer::Cancel);
    QTest::mouseClick(app->Find<QPushButton>("c1164"), Qt::LeftButton);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Cell(0, kColValue1), "4.0");
    // Enter on the question keeps editing.
    EXPECT_TRUE(app->Prompt().Messages().back().safeDefault);
    EXPECT_EQ(app->Prompt().Messages().back().icon, MsgIcon::Warning);
    app->Prompt().Expect("Das Aufmaßblatt wird verlassen ohne zu speichern.", MsgAnswer::Ok);
    QTest::mouseClick(app->Find<QPushButton>("c1164"), Qt::LeftButton);
    EXPECT_FALSE(Editing());
}

TEST_F(SheetEditor, CtrlUFillsDownAndAPlainUIsTyped) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    Type(0, kColRemark, "Riss");
    Select(0, 3, kColRemark, kColRemark);
    QTest::keyClick(grid, Qt::Key_U, Qt::ControlModifier);
    for (int row = 0; row <= 3; ++row)
        EXPECT_EQ(Cell(row, kColRemark), "Riss") << row;
    Type(5, kColRemark, "u");
    EXPECT_EQ(Cell(5, kColRemark), "u");
}

// Every kind of change is one undo step that restores the rows exactly, and redo repeats it.
TEST_F(SheetEditor, UndoRestoresTheGridExactlyAfterEachKindOfChange) {
    Open(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f);
            const int sheet = AddRangeSheet(f, work, 1, 0.0f, 0.2f);
            StoreRow(f, sheet, work, 1, 0.0f, "li", 4.0f, 12.0f);
            StoreRow(f, sheet, work, 2, 0.0f, "mi", 4.5f, 12.5f);
            StoreRow(f, sheet, work, 3, 0.05f, "re", 3.5f, 11.0f);
        },
        "sheet:0");
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"typing", [&] { Type(2, kColValue1, "7"); }},
        {"Delete",
         [&] {
             Select(0, 1, kColValue1, kColValue1 + 1);
             QTest::keyClick(grid, Qt::Key_Delete);
         }},
        {"block paste",
         [&] {
             QApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
             grid->setCurrentIndex(grid->model()->index(3, kColValue1));
             QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
         }},
        {"fill down",
         [&] {
             Select(0, 4, kColValue1, kColRemark);
             QTest::keyClick(grid, Qt::Key_U, Qt::ControlModifier);
         }},
        {"delete rows",
         [&] {
             Select(1, 2, kColStation, kColStation);
             view->RunRowCommand(3004, 1);
         }},
        {"duplicate",
         [&] {
             grid->clearSelection();
             view->RunRowCommand(3006, 0);
         }},
        {"insert rows",
         [&] {
             grid->clearSelection();
             view->RunRowCommand(3002, 0);
             view->RunRowCommand(3003, 4);
         }},
        {"empty rows",
         [&] {
             grid->clearSelection();
             view->RunRowCommand(3005, 4);
         }},
    };
    QAction* undo = view->findChild<QAction*>("undo");
    QAction* redo = view->findChild<QAction*>("redo");
    ASSERT_TRUE(undo && redo);
    for (const Case& test : cases) {
        const std::vector<SDraftRow> before = Draft().Rows();
        test.act();
        const std::vector<SDraftRow> after = Draft().Rows();
        EXPECT_NE(after, before) << test.name;
        undo->trigger();
        EXPECT_EQ(Draft().Rows(), before) << test.name;
        redo->trigger();
        EXPECT_EQ(Draft().Rows(), after) << test.name;
        undo->trigger();
    }
    EXPECT_FALSE(view->IsModified());
}

TEST_F(SheetEditor, AnOldCalibrationIsShownInRedAndFollowsTheDates) {
    Open(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f);
            const int sheetId = AddRangeSheet(f, work, 1, 0.0f, 0.2f);
            CGeraetetyp device;
            device.Geraetetyp_ID = 7;
            device.Geraetetyp = "Wirbelstrom";
            device.Lastcalib = "15.03.2020";
            ASSERT_TRUE(f.Db().Add(device));
            CAufmassblatt sheet;
            ASSERT_TRUE(f.Db().Get(sheetId, sheet));
            sheet.GeraeteTyp_ID = 7;
            sheet.aufgestellt_am =
                static_cast<std::int32_t>(QDate(2021, 6, 1).startOfDay().toSecsSinceEpoch());
            ASSERT_TRUE(f.Db().Change(sheet));
        },
        "sheet:0");
    QLabel* warning = app->Find<QLabel>("calibrationWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisibleTo(view)) << "15 months after the calibration";
    EXPECT_EQ(warning->text(),
              QString::fromUtf8("Letzte Kalibrierung liegt mehr als 12 Monate vor dem Messdatum."));
    app->Find<QDateEdit>("c1139")->setDate(QDate(2021, 3, 1));
    EXPECT_FALSE(warning->isVisibleTo(view)) << "11 months and a half";
}

// A calibration date nobody entered stays none through every save, shown empty and pointed
// out; one entered through the box is stored until the box is unticked again.
TEST_F(SheetEditor, ACalibrationDateIsStoredOnlyWhenOneIsGiven) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    const auto storedDate = [this] {
        const std::vector<CAufmassblatt> sheets = app->App().Db().All<CAufmassblatt>();
        EXPECT_EQ(sheets.size(), 1u);
        return sheets.empty() ? -1 : sheets.front().LastKalDate;
    };
    const auto save = [this] {
        QTest::mouseClick(app->Find<QPushButton>("c1163"), Qt::LeftButton);
        EXPECT_FALSE(Editing());
    };
    const auto expectNone = [this](const char* when) {
        EXPECT_FALSE(app->Find<QCheckBox>("calibrationGiven")->isChecked()) << when;
        EXPECT_FALSE(app->Find<QDateEdit>("c1140")->isEnabled()) << when;
        EXPECT_EQ(app->Find<QDateEdit>("c1140")->text().trimmed(), "") << when;
        QLabel* warning = app->Find<QLabel>("calibrationWarning");
        EXPECT_TRUE(warning->isVisibleTo(view)) << when;
        EXPECT_EQ(warning->text(), "Kein Kalibrierdatum angegeben.") << when;
    };
    expectNone("a new sheet");
    save();
    EXPECT_EQ(storedDate(), 0);
    Show("sheet:0");
    expectNone("a sheet stored without a date");
    save();
    EXPECT_EQ(storedDate(), 0);

    Show("sheet:0");
    auto* given = app->Find<QCheckBox>("calibrationGiven");
    auto* picker = app->Find<QDateEdit>("c1140");
    QTest::mouseClick(given, Qt::LeftButton);
    ASSERT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->date(), app->Find<QDateEdit>("c1139")->date()) << "the sheet's date is proposed";
    const QDate calibrated = QDate::currentDate().addMonths(-1);
    picker->setDate(calibrated);
    EXPECT_FALSE(app->Find<QLabel>("calibrationWarning")->isVisibleTo(view));
    save();
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(storedDate()).date(), calibrated);
    Show("sheet:0");
    EXPECT_TRUE(given->isChecked());
    EXPECT_EQ(picker->date(), calibrated);
    QTest::mouseClick(given, Qt::LeftButton);
    expectNone("the box unticked");
    save();
    EXPECT_EQ(storedDate(), 0);
}

TEST_F(SheetEditor, RowOperationsKeepTheRowCountAndRenumber) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    const int rows = grid->model()->rowCount();
    Type(0, kColRemark, "erste");
    Select(1, 2, kColStation, kColStation);
    view->RunRowCommand(3004, 1);
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(Cell(1, kColStation), "0 + 050");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), "2");
    // Copying without a selection copies the header and the right-clicked row.
    grid->clearSelection();
    view->RunRowCommand(3002, 0);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Station\tLage zur\t"));
    EXPECT_TRUE(copied.endsWith("0 + 000\tli\t\t\t\t\t\t\t\t\t\t\terste\n"));
    // Deleting without a selection deletes nothing.
    view->RunRowCommand(3004, 0);
    EXPECT_EQ(Cell(0, kColRemark), "erste");
}

// Both pastes stop where the clipboard stops fitting: the whole-row paste at the first line
// with too few fields, the block paste at the grid's edges and its read-only cells.
TEST_F(SheetEditor, PastingStopsWhereTheClipboardNoLongerFits) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    const int rows = grid->model()->rowCount();
    const QString full = "0 + 020\tmi\t4\t\t\t\t\t\t\t\t\t\tRiss\r\n";
    QApplication::clipboard()->setText("Station\tkopf\t\t\t\t\t\t\t\t\t\t\t\n" + full + "zu\tkurz\n" + full);
    view->RunRowCommand(3003, 1);
    EXPECT_EQ(grid->model()->rowCount(), rows);
    EXPECT_EQ(Cell(1, kColStation), "0 + 020");
    EXPECT_EQ(Cell(1, kColRemark), "Riss\r") << "the carriage return stays in the last cell";
    // Only the line before the short one; the row that was there keeps its station.
    EXPECT_EQ(Cell(2, kColStation), "0 + 000");
    EXPECT_EQ(Cell(2, kColPosition), "mi");

    // Column 3 of the values is not measured in this work: the block skips it.
    QApplication::clipboard()->setText("1\t2\t3\r\n");
    grid->setCurrentIndex(grid->model()->index(0, kColValue1));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ((QStringList{Cell(0, kColValue1), Cell(0, kColValue1 + 1), Cell(0, kColValue1 + 2)}),
              (QStringList{"1.0", "2.0", ""}));
    // At the last row of the sheet's range and the last column only the top-left field has a
    // cell to go to, and the user is told that the second line found no row.
    int last = 0;
    while (!Cell(last + 1, kColPosition).isEmpty())
        ++last;
    QApplication::clipboard()->setText("unten\trechts\r\nweiter\r\n");
    grid->setCurrentIndex(grid->model()->index(last, kColRemark));
    app->Prompt().Expect("Von 2 Zeilen wurden 1 eingefügt");
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(app->Prompt().AllExpectedShown());
    EXPECT_EQ(Cell(last, kColRemark), "unten");
    EXPECT_EQ(Cell(last + 1, kColRemark), "");
    EXPECT_EQ(grid->model()->rowCount(), rows);
}

// A column of values copied from a spreadsheet and pasted above an object row: every value
// goes to the next row that takes measured values, none onto the object row, and the whole
// paste is one undo step.
TEST_F(SheetEditor, ABlockPastedAcrossAnObjectRowKeepsEachValueWithItsStation) {
    Open(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f);
            CBLObjekt bridge;
            bridge.Name = "Brücke";
            bridge.Station_Anfang = 0.05f;
            bridge.Station_Ende = 0.07f;
            ASSERT_TRUE(f.Db().StoreObjects(work, {bridge}));
        },
        "sheet:new:0");
    ASSERT_EQ(Cell(3, kColRemark), QString::fromUtf8("Brücke"));
    const std::vector<SDraftRow> before = Draft().Rows();
    QApplication::clipboard()->setText("4\r\n4,5\r\n3\r\n5\r\n");
    grid->setCurrentIndex(grid->model()->index(2, kColValue1));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Draft().Row(3), before[3]) << "the object row takes nothing";
    std::vector<std::tuple<float, std::string, float>> stored;
    for (const CMessung& row : Draft().MeasuredRows())
        stored.emplace_back(row.Station, row.LZA, row.Schicht1);
    EXPECT_EQ(stored,
              (std::vector<std::tuple<float, std::string, float>>{
                  {0.0f, "re", 4.0f}, {0.05f, "li", 4.5f}, {0.05f, "mi", 3.0f}, {0.05f, "re", 5.0f}}));
    view->findChild<QAction*>("undo")->trigger();
    EXPECT_EQ(Draft().Rows(), before);
    EXPECT_FALSE(view->IsModified());
}

// At the main window's first size the whole row is in view with its header texts, and the
// place field has the edit controls' arrow-key moves.
TEST_F(SheetEditor, TheWholeRowFitsTheFirstWindowSize) {
    Open([](CFixtureDb& f) { AddSchemeWork(f, {0, 1, 0, true}); }, "sheet:new:0");
    app->App().Frame().resize(1100, 760);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(grid->columnWidth(kColRemark), 120);
    // The type texts above the value columns show uncut, the longest ones too.
    for (int column = kColValue1; column < kColFS; ++column)
        EXPECT_GT(grid->columnWidth(column), grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                                                 QString::fromStdString(Draft().Header(2)[column])))
            << column;
    // Every type list is wide enough for the longest type it may offer.
    for (const char* name : {"c1236", "c1240"}) {
        auto* list = app->Find<QComboBox>(name);
        EXPECT_GE(list->width(), list->fontMetrics().horizontalAdvance("DS+BS+TS2+1+FS")) << name;
    }
    // The place is an edit with the arrow-key moves: Right at its end goes on to the date.
    app->App().Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->App().Frame()));
    auto* place = app->Find<QLineEdit>("c1127");
    place->setFocus();
    place->end(false);
    QTest::keyClick(place, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), app->Find<QDateEdit>("c1139"));
}

TEST_F(SheetEditor, TabWalksTheFormColumnByColumn) {
    Open([](CFixtureDb& f) { AddSchemeWork(f, {0, 1, 0, true}); }, "sheet:new:0");
    app->App().Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->App().Frame()));
    // The names of the controls that Tab reaches from the first one until the last, each once
    // (a date edit takes a Tab per part of its date).
    const auto walk = [this](const char* first, const QWidget* last) {
        app->Find<QWidget>(first)->setFocus();
        QStringList visited{first};
        for (int presses = 0; presses < 40 && QApplication::focusWidget() != last; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (visited.back() != QApplication::focusWidget()->objectName())
                visited << QApplication::focusWidget()->objectName();
        }
        return visited.join(' ').toStdString();
    };
    // Station range, the device list below it, then each layer's type over its counter-pole.
    EXPECT_EQ(walk("c1243", grid),
              "c1243 c1209 c1004 c1236 c1006 c1237 c1007 c1238 c1008 c1239 c1009 c1240 c1010 c1235");
    // The foot column by column, past the read-only calibration and the calibration picker that
    // waits for its box; Tab leaves the remarks instead of typing a tab into them.
    EXPECT_EQ(walk("c1228", app->Find<QWidget>("c1164")),
              "c1228 c1017 calibrationGiven c1127 c1139 c1163 c1164");
    EXPECT_FALSE(app->Find<QPlainTextEdit>("c1017")->toPlainText().contains('\t'));
}

// A work from 0 + 000 to 0 + 100 whose object "Brücke" begins at 0 + 050: a new sheet's rows
// are 0..2 at 0 + 000, the object row 3, 4..6 at 0 + 050 and 7..9 at 0 + 100.
void WorkWithBridge(CFixtureDb& f) {
    const int work = AddSchemeWork(f, {0, 0.1f});
    CBLObjekt bridge;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 0.05f;
    bridge.Station_Ende = 0.07f;
    ASSERT_TRUE(f.Db().StoreObjects(work, {bridge}));
}

class SheetKeys : public SheetEditor {
protected:
    void OpenActive(const std::function<void(CFixtureDb&)>& fill, const QString& what) {
        Open(fill, what);
        app->App().Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app->App().Frame()));
    }
    // One key press where the focus is, as a user's.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++presses;
    }
    void Keys(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            ++presses;
        }
    }
    std::pair<int, int> At() { return {grid->currentIndex().row(), grid->currentIndex().column()}; }
    int presses = 0;
};

// The sheet opens in its first value cell; Tab and Shift+Tab go through the used value
// columns row by row, past the object row; Enter goes down; Ctrl+Home and Ctrl+End go to the
// first and last value cell; Tab from the last cell and Ctrl+Tab go on to the foot.
TEST_F(SheetKeys, TheKeysWalkTheValueCellsAndLeaveTheGridForTheFoot) {
    OpenActive(WorkWithBridge, "sheet:new:0");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    using Pos = std::pair<int, int>;
    EXPECT_EQ(At(), (Pos{0, kColValue1}));
    Press(Qt::Key_Tab);
    EXPECT_EQ(At(), (Pos{0, kColValue1 + 1}));
    Press(Qt::Key_Tab);
    EXPECT_EQ(At(), (Pos{1, kColValue1})) << "column 3 has no measurement type";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(At(), (Pos{0, kColValue1 + 1}));
    // Typing, then Tab: the value is taken and the next cell is ready for the next one.
    grid->setCurrentIndex(grid->model()->index(2, kColValue1));
    Keys("4");
    Press(Qt::Key_Tab);
    Keys("9");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Cell(2, kColValue1), "4.0");
    EXPECT_EQ(Cell(2, kColValue1 + 1), "9.0");
    EXPECT_EQ(At(), (Pos{4, kColValue1})) << "past the object row";
    Press(Qt::Key_Return);
    EXPECT_EQ(At(), (Pos{5, kColValue1}));
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(At(), (Pos{9, kColValue1 + 1}));
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), app->Find<QWidget>("c1228")) << "Tab from the last cell";
    grid->setFocus();
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(At(), (Pos{0, kColValue1}));
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), grid) << "Shift+Tab from the first cell";
    grid->setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), app->Find<QWidget>("c1228"));
    // Ctrl+Tab while typing takes the value and leaves as well.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(5, kColValue1));
    Keys("5");
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Cell(5, kColValue1), "5.0");
    EXPECT_EQ(QApplication::focusWidget(), app->Find<QWidget>("c1228"));
}

TEST_F(SheetKeys, ShiftF10OpensTheRowMenuAsTheMenuKeyDoes) {
    OpenActive(WorkWithBridge, "sheet:new:0");
    for (const int key : {int(Qt::Key_F10), int(Qt::Key_Menu)}) {
        QString shown;
        int row = -1;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->objectName();
                row = view->OperationRow();
                menu->close();
            }
        });
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(4, kColValue1));
        if (key == Qt::Key_Menu) {
            QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                      grid->viewport()->mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(grid->viewport(), &menuKey);
        } else {
            Press(key, Qt::ShiftModifier);
        }
        EXPECT_EQ(shown, "menu177") << key;
        EXPECT_EQ(row, 4) << "the current row, wherever the mouse is";
    }
}

// Measured: thirty values of a DS + BS work typed into a new sheet with keys only, from the
// moment the sheet opens, saved with Ctrl+S: at most 2.2 key presses a value, navigation
// included, and every value stored at its station and position.
TEST_F(SheetKeys, ThirtyValuesTakeAtMostTwoKeyPressesAndAFifthEach) {
    OpenActive([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    const char* const positions[] = {"li", "mi", "re"};
    for (int row = 0; row < 15; ++row) {
        Keys(QString::number(3 + row % 6)); // DS
        Press(Qt::Key_Tab);
        Keys("9"); // DS+BS
        Press(Qt::Key_Tab);
    }
    Press(Qt::Key_S, Qt::ControlModifier);
    const double perValue = presses / 30.0;
    std::printf("key presses per value: %.2f (%d for 30 values)\n", perValue, presses);
    EXPECT_LE(perValue, 2.2);
    EXPECT_FALSE(view->IsModified()) << "Ctrl+S saved";
    EXPECT_EQ(app->App().Frame().statusBar()->currentMessage(),
              QString::fromUtf8("Aufmaßblatt Nr. 1 gespeichert"));
    EXPECT_EQ(app->App().Frame().windowTitle(),
              QString::fromUtf8("Veltrona 2.6.22 - Aufmaßblatt bearbeiten (Nr. 1)"));
    std::vector<CMessung> stored =
        app->App().Db().Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{0}});
    ASSERT_EQ(stored.size(), 15u);
    std::sort(stored.begin(), stored.end(),
              [](const CMessung& a, const CMessung& b) { return a.LfdNr < b.LfdNr; });
    for (int row = 0; row < 15; ++row) {
        CMessung withPlace;
        ASSERT_TRUE(app->App().Db().GetMessung(0, stored[static_cast<size_t>(row)].LfdNr, withPlace));
        EXPECT_FLOAT_EQ(withPlace.Station, 0.05f * static_cast<float>(row / 3)) << row;
        EXPECT_EQ(withPlace.LZA, positions[row % 3]) << row;
        EXPECT_FLOAT_EQ(withPlace.Schicht1, static_cast<float>(3 + row % 6)) << row;
        EXPECT_FLOAT_EQ(withPlace.Schicht2, 9.0f) << row;
    }
}

// A sheet opened after another starts at its top (or at the cell where entry goes on), never
// at the scroll position the last one was left at.
TEST_F(SheetKeys, ASheetOpensAtItsTopOrWhereEntryGoesOn) {
    OpenActive(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f, {0, 2});
            const int first = AddRangeSheet(f, work, 1, 0.0f, 1.0f);
            StoreRow(f, first, work, 1, 0.0f, "li", 4.0f, 12.0f);
            StoreRow(f, first, work, 2, 0.0f, "mi", 4.0f, 12.0f);
            const int second = AddRangeSheet(f, work, 2, 1.05f, 2.0f);
            for (int k = 0; k < 40; ++k)
                StoreRow(f, second, work, static_cast<float>(k + 3), // running numbers span the work
                         1.05f + 0.05f * static_cast<float>(k / 3),
                         k % 3 == 0 ? "li" : (k % 3 == 1 ? "mi" : "re"), 4.0f, 12.0f);
        },
        "sheet:1");
    // Entry goes on after the 40 stored rows, scrolled into view.
    EXPECT_EQ(At(), (std::pair<int, int>{40, kColValue1}));
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    EXPECT_EQ(app->App().Frame().windowTitle(),
              QString::fromUtf8("Veltrona 2.6.22 - Aufmaßblatt bearbeiten (Nr. 2)"));
    grid->scrollToBottom();
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QTest::mouseClick(app->Find<QPushButton>("c1164"), Qt::LeftButton);
    ASSERT_FALSE(Editing());
    Show("sheet:0");
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(At(), (std::pair<int, int>{2, kColValue1}));
}

// The grid copies numbers with a decimal comma, as German spreadsheets read them, and takes
// both marks when pasting.
TEST_F(SheetEditor, CopyingWritesADecimalCommaAndPastingTakesBoth) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    Type(0, kColValue1, "4,5");
    Type(0, kColValue1 + 1, "12");
    Type(0, kColRemark, "km 1.5");
    Select(0, 0, kColStation, kColRemark);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "0 + 000\tli\t4,5\t12,0\t\t\t\t\t\t\t7,5\t4,5\tkm 1.5\r\n");
    QApplication::clipboard()->setText("4.1\t11,5\r\n4,2\t11.6\r\n");
    grid->setCurrentIndex(grid->model()->index(1, kColValue1));
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ((QStringList{Cell(1, kColValue1), Cell(1, kColValue1 + 1), Cell(2, kColValue1),
                           Cell(2, kColValue1 + 1)}),
              (QStringList{"4.1", "11.5", "4.2", "11.6"}));
}

// The sheet's range refuses a text that names no station instead of reading it as 0 + 000,
// and says why in the status bar; a station beyond the bounds is moved there with a note.
TEST_F(SheetEditor, TheRangeRefusesTextsThatAreNoStation) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    auto* start = app->Find<QLineEdit>("c1243");
    auto* end = app->Find<QLineEdit>("c1209");
    const std::vector<SDraftRow> rows = Draft().Rows();
    for (const char* typed : {"abc", "1+2345"}) {
        end->setText(typed);
        emit end->editingFinished();
        EXPECT_EQ(end->text(), "1 + 000") << typed;
        EXPECT_TRUE(
            app->App().Frame().statusBar()->currentMessage().startsWith("Keine Station: \"" + QString(typed)))
            << typed;
        EXPECT_EQ(Draft().Rows(), rows) << "no row turns red";
    }
    start->setText("0+500");
    emit start->editingFinished();
    EXPECT_EQ(start->text(), "0 + 500");
    end->setText("1+500");
    emit end->editingFinished();
    EXPECT_EQ(end->text(), "1 + 000");
    EXPECT_TRUE(app->App().Frame().statusBar()->currentMessage().startsWith(
        QString::fromUtf8("Das Ende des Aufmaßblatts wurde auf 1 + 000 gesetzt")));
}

TEST_F(SheetEditor, HugeOrBinaryClipboardTextNeverBreaksTheGrid) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    const int rows = grid->model()->rowCount();
    QString binary;
    for (int code = 1; code < 256; ++code)
        binary += QChar(code);
    const QString huge = QString("1\t2\t3\r\n").repeated(1'500'000); // about 10 MB
    for (const QString& text : {binary, huge, QString("x\ty")}) {
        QApplication::clipboard()->setText(text);
        if (text == huge)
            app->Prompt().Expect("Von 1500000 Zeilen wurden 63 eingefügt");
        grid->setCurrentIndex(grid->model()->index(0, kColValue1));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        view->RunRowCommand(3003, 2);
        EXPECT_GE(grid->model()->rowCount(), rows);
    }
}

TEST_F(SheetEditor, SavingAndReopeningGivesTheSameGrid) {
    Open(
        [](CFixtureDb& f) {
            const int work = AddSchemeWork(f);
            const int sheet = AddRangeSheet(f, work, 1, 0.0f, 0.2f);
            StoreRow(f, sheet, work, 1, 0.0f, "li", 4.0f, 12.0f);
            StoreRow(f, sheet, work, 2, 0.05f, "re", 3.5f, 11.0f);
            CMessung levelled;
            ASSERT_TRUE(f.Db().GetMessung(sheet, 1, levelled));
            levelled.HoeheDecke = 101.234;
            ASSERT_TRUE(f.Db().Change(levelled));
        },
        "sheet:0");
    Type(1, kColValue1, "5,55");
    Type(2, kColRemark, "nur Bemerkung"); // no value: not stored
    const std::vector<CMessung> before = Draft().MeasuredRows();
    ASSERT_EQ(before.size(), 3u);
    QTest::mouseClick(app->Find<QPushButton>("c1163"), Qt::LeftButton);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(app->App().Db().Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{0}}).size(), 3u);
    Show("sheet:0");
    const std::vector<CMessung> after = Draft().MeasuredRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        EXPECT_FLOAT_EQ(after[k].Station, before[k].Station) << k;
        EXPECT_EQ(after[k].LZA, before[k].LZA) << k;
        EXPECT_FLOAT_EQ(after[k].Schicht1, before[k].Schicht1) << k;
        EXPECT_FLOAT_EQ(after[k].Schicht2, before[k].Schicht2) << k;
    }
    EXPECT_EQ(Cell(1, kColValue1), "5.5");
    // What the grid does not show stays with its row.
    bool kept = false;
    for (const CMessung& row : app->App().Db().Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{0}}))
        kept = kept || row.HoeheDecke == 101.234;
    EXPECT_TRUE(kept);
}

TEST_F(SheetEditor, ThePrintoutTogglesAreStoredDefaultsThatTheFileKeeps) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    CDb& db = app->App().Db();
    db.SetModified(false);
    struct Case {
        int command;
        bool CStandard::*field;
    };
    for (const Case c : {Case{32790, &CStandard::Aufm_AG}, Case{32805, &CStandard::Aufm_AN}}) {
        const bool before = db.Defaults().*c.field;
        QAction* toggle = app->App().Frame().Action(c.command);
        ASSERT_TRUE(toggle->isEnabled());
        toggle->trigger();
        EXPECT_EQ(db.Defaults().*c.field, !before);
        EXPECT_EQ(toggle->isChecked(), !before);
        EXPECT_TRUE(db.IsModified()) << "closing asks to save the changed default";
        ASSERT_TRUE(db.LoadDefaults(/*firstOpen=*/false));
        EXPECT_EQ(db.Defaults().*c.field, !before) << "stored in the file, not only in memory";
    }
}

TEST_F(SheetEditor, ADeletedWorkClosesTheEditorWithAMessageAndWithoutAQuestion) {
    Open([](CFixtureDb& f) { AddSchemeWork(f); }, "sheet:new:0");
    Type(0, kColValue1, "4,5"); // unsaved changes are given up without asking: nowhere to store them
    app->Prompt().Expect(kWorkDeletedText);
    ASSERT_TRUE(DeleteWork(app->App().Db(), 0).Ok());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Editing(); }, 5000));
    EXPECT_TRUE(app->Prompt().AllExpectedShown());
}

} // namespace
} // namespace veltrona::test
