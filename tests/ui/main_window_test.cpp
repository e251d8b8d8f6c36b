// The main window: commands, menus per view, enabling, closing and the stored placement.
#include "core/db.h"
#include "core/selection.h"
#include "edit/sheet_draft.h"
#include "resources/command_texts.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/grid_typing.h"
#include "ui/grid/grid_view.h"
#include "ui/main_frame.h"
#include "ui/sort_list.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Seeds the database used by most tests here: project Nordring with one construction work and
// sheets 1 to 3, then project Südring with nothing under it. The tests rely on Nordring having id
// 0 and Südring id 1 (RowOfId(0) and RowOfId(1) below), so the order of the two AddProject calls
// matters.
void OneProjectWithSheets(CFixtureDb& f) {
    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "B 1 Nord");
    // Stations left beyond the sheets, so that the editor can propose a new sheet.
    CBauleistung record;
    ASSERT_TRUE(f.Db().Get(work, record));
    // Ending the stations at 1.0 with a step of 50 leaves stations past the three sheets, which is
    // what lets the new-sheet button propose a sheet in EachViewBringsItsMenuAndEnabling.
    record.Station_Ende = 1.0f;
    record.Station_Abstand = 50;
    // A scheme the levelling import does not read: the levelling command stays disabled.
    CLZA scheme;
    scheme.LZA = "li ; mi";
    // FindOrAddListRow fills scheme.LZA_ID, which the next line needs; the work is written once
    // with Change after all three fields are set.
    f.Db().FindOrAddListRow(scheme);
    record.LZA_ID = scheme.LZA_ID;
    ASSERT_TRUE(f.Db().Change(record));
    for (int number = 1; number <= 3; ++number)
        f.AddSheet(work, number);
    f.AddProject("Südring");
}

// Returns the top-level texts of the bar, ampersands included, in bar order, so they can be
// compared with the titles of Frame().Menus(id).
QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Start so that the program opens with project id 0, Nordring, selected; the
        // first check of CommandsFollowTheStatesTheViewsPublish depends on it.
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
        app.App().ShowMainWindow();
    }
    CMainFrame& Frame() { return app.App().Frame(); }
    QAction* Command(int id) { return Frame().Action(id); }

    CAppFixture app{OneProjectWithSheets};
};

// Walks every entry of res::kCommandTexts: each must have an action named "cmd" plus its id, carry
// the table's menu text and a status tip. It also checks that exactly five actions have a key, and
// that each key named in a menu text is bound.
TEST_F(MainWindow, EveryCommandIsAnActionWithItsTextAndOnlyFiveKeys) {
    int keys = 0;
    QList<QKeySequence> bound;
    QStringList shown;
    for (const res::CommandText& command : res::kCommandTexts) {
        QAction* action = Frame().findChild<QAction*>(QString("cmd%1").arg(command.id));
        ASSERT_NE(action, nullptr) << command.id;
        EXPECT_EQ(action->text(), QString::fromUtf8(command.menuText)) << command.id;
        EXPECT_FALSE(action->statusTip().isEmpty()) << command.id;
        if (!action->shortcut().isEmpty())
            ++keys;
        // Empty shortcuts are collected too; only the count at 539 skips them, and contains() at
        // 542 only looks for the keys shown in menus.
        bound << action->shortcut();
        if (action->text().contains('\t'))
            shown << action->text().section('\t', 1).replace("Strg", "Ctrl");
    }
    // The five are the ones pinned down at 543 to 547.
    EXPECT_EQ(keys, 5);
    // A key shown in a menu is a key that works (here or by a twin command of the same key).
    for (const QString& key : shown)
        EXPECT_TRUE(bound.contains(QKeySequence(key, QKeySequence::PortableText))) << key.toStdString();
    EXPECT_EQ(Command(32773)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Command(57607)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Command(32775)->shortcut(), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_F));
    EXPECT_EQ(Command(32776)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Plus));
    EXPECT_EQ(Command(32777)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Minus));
    EXPECT_EQ(Command(32773)->toolTip(), "Speichern");
    EXPECT_EQ(Command(32773)->statusTip(), "Speichert alle Daten.");
    EXPECT_EQ(Command(32814)->toolTip(), "Auswertung anzeigen");

    // Separators become "|" and other actions their object name, so the expected string fixes
    // order and grouping together.
    QStringList toolBar;
    for (const QAction* action : Frame().ToolBar()->actions())
        toolBar << (action->isSeparator() ? "|" : action->objectName());
    EXPECT_EQ(toolBar.join(' '),
              "cmd32773 cmd57609 cmd32823 | cmd32793 cmd32772 | cmd32814 | cmd32800 cmd32798 cmd32840 | "
              "cmd57664");
    // Only separators may lack an icon.
    for (const QAction* action : Frame().ToolBar()->actions())
        EXPECT_TRUE(action->isSeparator() || !action->icon().isNull()) << action->objectName().toStdString();
}

// Every menu and menu entry of the three views has an Alt letter, none twice at one level.
TEST_F(MainWindow, EveryMenuAndEntryHasItsOwnAltLetter) {
    // Returns the lower-cased character after the first '&', or a null QChar when there is none or
    // the '&' ends the text; e.g. "Bearbei&ten" gives 't'.
    const auto letter = [](const QString& text) {
        const qsizetype at = text.indexOf('&');
        return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
    };
    // Each call keeps its own list of used letters, so letters only have to differ among siblings.
    // A submenu is checked recursively under a path like "128 / &Datei" that names the failure.
    std::function<void(const QList<QAction*>&, const QString&)> check = [&](const QList<QAction*>& actions,
                                                                            const QString& where) {
        QList<QChar> used;
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const QChar key = letter(action->text());
            EXPECT_FALSE(key.isNull()) << (where + " / " + action->text()).toStdString();
            EXPECT_FALSE(used.contains(key)) << (where + " / " + action->text()).toStdString();
            used << key;
            if (action->menu())
                check(action->menu()->actions(), where + " / " + action->text());
        }
    };
    // 128, 129 and 130 are the menu ids of the selection, evaluation and sheet views, as
    // EachViewBringsItsMenuAndEnabling shows through CurrentMenuId.
    for (const int menu : {128, 129, 130}) {
        QList<QAction*> titles;
        // menuAction() stands for a popup's title, so the menu titles themselves form the top
        // level that is checked.
        for (const QMenu* popup : Frame().Menus(menu))
            titles << popup->menuAction();
        check(titles, QString::number(menu));
    }
}

// One step of the view walk. go drives the UI into the view. menu and title are the expected menu
// id and window title. The flags give the expected enabled or checked state of 32771 (Hauptmenü),
// 32814 (evaluation) and 32773 (save).
struct ViewCase {
    const char* name;
    std::function<void(CAppFixture&)> go;
    int menu;
    const char* title;
    bool hauptmenue;
    bool evaluationEnabled;
    bool evaluationChecked;
    bool save;
};

TEST_F(MainWindow, EachViewBringsItsMenuAndEnabling) {
    // The cases run in this order on one program, each starting from the view the previous one
    // left. The two "back" cases therefore leave the evaluation and the sheet editor.
    const ViewCase cases[] = {
        {"evaluation", [](CAppFixture& a) { a.Find<QPushButton>("c1011")->click(); }, 129,
         "Veltrona 2.6.22 - Auswertung", true, true, true, true},
        {"back by 32814", [](CAppFixture& a) { a.App().Frame().Action(32814)->trigger(); }, 128,
         "Veltrona 2.6.22 - Auswahl", false, true, false, true},
        {"edit sheet",
         [](CAppFixture& a) {
             // Row 1 of the sheet list is the second sheet, hence "Nr. 2" in the expected title.
             a.Find<CSortList>("c1000")->selectRow(1);
             a.Find<QPushButton>("c1010")->click();
         },
         130, "Veltrona 2.6.22 - Aufmaßblatt bearbeiten (Nr. 2)", true, false, false, false},
        {"back by Hauptmenü", [](CAppFixture& a) { a.App().Frame().Action(32771)->trigger(); }, 128,
         "Veltrona 2.6.22 - Auswahl", false, true, false, true},
        {"new sheet", [](CAppFixture& a) { a.Find<QPushButton>("c1009")->click(); }, 130,
         "Veltrona 2.6.22 - neues Aufmaßblatt", true, false, false, false},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.go(app);
        EXPECT_EQ(Frame().CurrentMenuId(), c.menu);
        // The bar must show exactly the menus registered for the current view, in that order.
        QStringList expected;
        for (const QMenu* menu : Frame().Menus(c.menu))
            expected << menu->title();
        EXPECT_EQ(MenuTitles(Frame().menuBar()), expected);
        EXPECT_EQ(Frame().windowTitle(), c.title);
        EXPECT_EQ(Command(32771)->isEnabled(), c.hauptmenue);
        EXPECT_EQ(Command(32814)->isEnabled(), c.evaluationEnabled);
        EXPECT_EQ(Command(32814)->isChecked(), c.evaluationChecked);
        EXPECT_EQ(Command(32773)->isEnabled(), c.save);
        // Commands whose dialogs or views do not exist yet are there, but disabled.
        EXPECT_FALSE(Command(32821)->isEnabled());
        // The compensation belongs to the evaluation alone.
        EXPECT_EQ(Command(32798)->isEnabled(), c.menu == 129);
    }
    // The new-sheet case left the sheet id empty, the edit case took the selected row's id.
    EXPECT_EQ(app.App().Selection().SheetId(), -1);
}

// Two actions share command id 32814, and Actions returns both. Each must open the evaluation, and
// 32771 brings the selection back before the next one is tried.
TEST_F(MainWindow, BothEvaluationItemsOfTheViewMenuOpenTheEvaluation) {
    const QList<QAction*> items = Frame().Actions(32814);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->text(), "Auswertung der &Quer- und Längsneigung");
    for (QAction* item : items) {
        item->trigger();
        EXPECT_EQ(Frame().CurrentKind(), ViewKind::Auswertung);
        Command(32771)->trigger();
        EXPECT_EQ(Frame().CurrentKind(), ViewKind::Auswahl);
    }
}

TEST_F(MainWindow, AFrameCommandRunsFromTheSelectionView) {
    int opened = 0;
    // Registering a handler for 32777 is enough to enable the action, and one trigger calls the
    // handler exactly once.
    Frame().SetFrameCommand(32777, [&opened] { ++opened; });
    EXPECT_TRUE(Command(32777)->isEnabled());
    Command(32777)->trigger();
    EXPECT_EQ(opened, 1);
}

// Gives the selected construction work the position scheme named: a levelling file fits
// only some schemes.
void SetWorkScheme(CAppFixture& app, const char* scheme) {
    CDb& db = app.App().Db();
    CLZA lza;
    lza.LZA = scheme;
    // The list-row lookup and the change of the work run inside one batch that is committed at the
    // end. The work changed is whichever one the selection holds at the time of the call.
    CBatch batch(db.Database());
    ASSERT_GE(db.FindOrAddListRow(lza), 0);
    CBauleistung work;
    ASSERT_TRUE(db.Get(app.App().Selection().WorkId(), work));
    work.LZA_ID = lza.LZA_ID;
    ASSERT_TRUE(db.Change(work));
    batch.Commit();
}

// Nothing here asks the frame to update its commands: the actions must follow what the views
// publish by themselves.
TEST_F(MainWindow, CommandsFollowTheStatesTheViewsPublish) {
    auto* projects = app.Find<CSortList>("c1001");
    EXPECT_TRUE(Command(32814)->isEnabled()) << "Nordring has sheets";
    // Id 1 is Südring, which has no sheets, so the evaluation and print commands go disabled.
    projects->selectRow(projects->RowOfId(1));
    EXPECT_FALSE(Command(32814)->isEnabled()) << "Südring has none";
    EXPECT_FALSE(Command(57607)->isEnabled());
    EXPECT_TRUE(Command(32803)->isEnabled()) << "a selected project can be exported";
    projects->selectRow(projects->RowOfId(0));
    EXPECT_TRUE(Command(32814)->isEnabled());
    EXPECT_TRUE(Command(57607)->isEnabled());

    // The levelling import follows the stored scheme of the selected work.
    EXPECT_FALSE(Command(32821)->isEnabled());
    SetWorkScheme(app, "li ; mi ; re");
    EXPECT_TRUE(Command(32821)->isEnabled());
    SetWorkScheme(app, "li ; mi");
    EXPECT_FALSE(Command(32821)->isEnabled());

    // A hidden view's states wait until it is shown again.
    app.Find<QPushButton>("c1011")->click();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Auswertung);
    // Changed while the evaluation is shown. The import stays disabled there and only takes the
    // new state after 32771 shows the selection again at 701.
    SetWorkScheme(app, "li ; re");
    EXPECT_FALSE(Command(32821)->isEnabled()) << "the evaluation does not import";
    EXPECT_TRUE(Command(32814)->isChecked());
    Command(32771)->trigger();
    EXPECT_TRUE(Command(32821)->isEnabled());
    EXPECT_FALSE(Command(32814)->isChecked());

    // A triggered checkable command shows its published state, not Qt's own toggle.
    Command(59392)->trigger();
    EXPECT_FALSE(Command(59392)->isChecked());
    EXPECT_TRUE(Frame().ToolBar()->isHidden());
    Command(59392)->trigger();
    EXPECT_TRUE(Command(59392)->isChecked());
}

TEST_F(MainWindow, TheEditMenuUndoesAndRedoesTheSheetEditorsSteps) {
    QAction* undo = Frame().findChild<QAction*>("cmd57643");
    QAction* redo = Frame().findChild<QAction*>("cmd57644");
    ASSERT_TRUE(undo && redo);
    // Undo has one key; redo has two, Ctrl+Y and Ctrl+Shift+Z, and both are exercised below.
    EXPECT_EQ(undo->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    app.Find<CSortList>("c1000")->selectRow(1);
    app.Find<QPushButton>("c1010")->click();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Aufmass);
    EXPECT_EQ(MenuTitles(Frame().menuBar()),
              QStringList({"&Datei", "&Bearbeiten", "&Vorgaben", "&Ansicht", "&?"}));
    // Index 1 of menu 130 is "&Bearbeiten", which must hold exactly the frame's shared undo and
    // redo actions.
    const QList<QAction*> editMenu = Frame().Menus(130)[1]->actions();
    ASSERT_EQ(editMenu.size(), 2);
    EXPECT_EQ(editMenu[0], undo);
    EXPECT_EQ(editMenu[1], redo);
    EXPECT_FALSE(undo->isEnabled()) << "a freshly loaded sheet has no history";
    EXPECT_EQ(undo->text(), "&Rückgängig");

    auto* grid = app.Find<CGridView>("c1235");
    ASSERT_NE(grid, nullptr);
    const auto remark = [grid](int row) { return grid->model()->index(row, kColRemark).data().toString(); };
    // Two typed cells make two undo steps named "Eingabe" and enable saving.
    TypeCell(grid, 0, kColRemark, "erste");
    TypeCell(grid, 1, kColRemark, "zweite");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Rückgängig: Eingabe");
    EXPECT_TRUE(Command(32773)->isEnabled());

    // One key press, one step, whichever of the two redo keys.
    grid->setFocus();
    // One Ctrl+Z takes back only the later entry, row 1, and leaves row 0.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(remark(1), "");
    EXPECT_EQ(remark(0), "erste");
    EXPECT_EQ(redo->text(), "&Wiederherstellen: Eingabe");
    // The row pop-up menu names and enables its entries as the edit menu does.
    for (QAction* menuEntry : {undo, redo}) {
        // The grid's row pop-up has its own actions named "undo" and "redo". Their text and
        // enabled state must mirror the menu entries at this mid-history point.
        QAction* popUpEntry = Frame().findChild<QAction*>(menuEntry == undo ? "undo" : "redo");
        ASSERT_NE(popUpEntry, nullptr);
        EXPECT_EQ(popUpEntry->text(), menuEntry->text());
        EXPECT_EQ(popUpEntry->isEnabled(), menuEntry->isEnabled());
    }
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(remark(1), "zweite");
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z followed by Ctrl+Shift+Z cancels out, so both rows hold their text again.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(remark(1), "zweite");
    EXPECT_EQ(remark(0), "erste");
    undo->trigger();
    // Two undos reach the state the sheet was loaded in. Undo then has nothing left, and save goes
    // disabled because nothing differs from what is stored.
    undo->trigger();
    EXPECT_EQ(remark(0), "");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(Command(32773)->isEnabled()) << "back at the loaded state";
    redo->trigger();
    EXPECT_EQ(remark(0), "erste");

    // Saving marks the state as saved but keeps the history.
    Command(32773)->trigger();
    EXPECT_FALSE(Command(32773)->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_TRUE(Command(32773)->isEnabled());
    redo->trigger();
    EXPECT_FALSE(Command(32773)->isEnabled());

    // Back in the selection view the menu acts on the document's history: the stored sheet.
    Command(32771)->trigger();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Auswahl);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->text(), "&Rückgängig: Aufmaßblatt speichern");
}

// Where the visible view has no history of its own, the edit menu undoes and redoes the
// stored edits, and the views follow the rows that come back.
TEST_F(MainWindow, TheEditMenuUndoesAndRedoesStoredEditsAndTheViewsFollow) {
    QAction* undo = Frame().findChild<QAction*>("cmd57643");
    QAction* redo = Frame().findChild<QAction*>("cmd57644");
    ASSERT_TRUE(undo && redo);
    // The selection view's edit menu ("Bearbei&ten", index 1) holds the same two action objects as
    // the sheet editor's.
    EXPECT_EQ(MenuTitles(Frame().menuBar()),
              QStringList({"&Datei", "Bearbei&ten", "&Ansicht", "&Stammdaten", "&?"}));
    EXPECT_EQ(Frame().Menus(128)[1]->actions(), (QList<QAction*>{undo, redo}));
    EXPECT_FALSE(undo->isEnabled()) << "a started program has no history";

    auto* projects = app.Find<CSortList>("c1001");
    // Sorted, so comparisons do not depend on the list's current sort column.
    const auto projectNames = [projects] {
        QStringList names;
        for (int row = 0; row < projects->rowCount(); ++row)
            names << projects->item(row, 1)->text();
        names.sort();
        return names;
    };
    ASSERT_EQ(projectNames(), QStringList({"Nordring", "Südring"}));
    // Counted before the deletion, so that the undo at 829 can be checked to bring back every
    // sheet.
    const std::size_t sheets = app.App().Db().All<CAufmassblatt>().size();
    const auto selectNordring = [projects] {
        for (int row = 0; row < projects->rowCount(); ++row)
            if (projects->item(row, 1)->text() == "Nordring")
                projects->selectRow(row);
    };
    selectNordring();
    // The expected question names the counts from the seeder: one work and three sheets. Yes lets
    // the deletion go ahead, and AllExpectedShown at 819 checks that it was asked.
    app.Prompt().Expect("Soll die Baumaßnahme wirklich gelöscht werden?\n\nBaumaßnahme 'Nordring' mit "
                        "1 Bauleistung und 3 Aufmaßblättern löschen?",
                        MsgAnswer::Yes);
    app.Find<QPushButton>("c1012")->click();
    ASSERT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_EQ(projectNames(), QStringList({"Südring"}));
    EXPECT_EQ(undo->text(), "&Rückgängig: Baumaßnahme löschen");

    // Saving keeps the history; an undo is a change to save again.
    Command(32773)->trigger();
    EXPECT_FALSE(app.App().Db().IsModified());
    ASSERT_TRUE(undo->isEnabled());
    // The frame must be the active window for Ctrl+Z and Ctrl+Y to reach its shortcuts.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // Undoing after a save restores Nordring with all its sheets and marks the database as
    // modified again.
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(projectNames(), QStringList({"Nordring", "Südring"}));
    EXPECT_EQ(app.App().Db().All<CAufmassblatt>().size(), sheets);
    EXPECT_TRUE(app.App().Db().IsModified());
    EXPECT_EQ(redo->text(), "&Wiederherstellen: Baumaßnahme löschen");
    QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(projectNames(), QStringList({"Südring"}));
    // Zero because Nordring's three sheets were the only ones in the database.
    EXPECT_EQ(app.App().Db().All<CAufmassblatt>().size(), 0u);

    // The evaluation view has no history of its own either.
    undo->trigger();
    selectNordring();
    app.Find<QPushButton>("c1011")->click();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Auswertung);
    EXPECT_EQ(Frame().Menus(129)[1]->actions(), (QList<QAction*>{undo, redo}));
    EXPECT_TRUE(redo->isEnabled());
}

TEST_F(MainWindow, ClosingFromAnotherViewReturnsToTheSelection) {
    app.Find<QPushButton>("c1011")->click();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Auswertung);
    // Closing from another view is refused. It only switches back to the selection, and the
    // working copy stays.
    EXPECT_FALSE(Frame().close());
    EXPECT_EQ(Frame().CurrentKind(), ViewKind::Auswahl);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(std::filesystem::exists(app.Working()));
}

// Each case gets its own program. A change is the deletion of Südring. Closing asks only then, and
// only "Yes" writes it to the master: two projects become one. Cancel keeps the window and the
// working copy; every close removes the working copy.
TEST(MainWindowClosing, AsksOnlyWhenModifiedAndKeepsTheMasterOnNo) {
    struct Case {
        const char* name;
        bool change;
        std::optional<MsgAnswer> answer;
        bool closed;
        size_t projectsInMaster;
    };
    const Case cases[] = {
        {"unchanged", false, std::nullopt, true, 2},
        {"cancel", true, MsgAnswer::Cancel, false, 2},
        {"no", true, MsgAnswer::No, true, 2},
        {"yes", true, MsgAnswer::Yes, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppFixture app(OneProjectWithSheets);
        ASSERT_TRUE(app.Start());
        app.App().ShowMainWindow();
        if (c.change) {
            app.Find<CSortList>("c1001")->selectRow(app.Find<CSortList>("c1001")->RowOfId(1));
            app.Prompt().Expect("Soll die Baumaßnahme wirklich gelöscht werden?", MsgAnswer::Yes);
            app.Find<QPushButton>("c1012")->click();
        }
        if (c.answer)
            app.Prompt().Expect("Änderungen speichern?", *c.answer);
        EXPECT_EQ(app.App().Frame().close(), c.closed);
        EXPECT_TRUE(app.Prompt().AllExpectedShown());
        EXPECT_EQ(app.App().Frame().isVisible(), !c.closed);
        EXPECT_EQ(std::filesystem::exists(app.Working()), !c.closed);
        if (!c.closed)
            continue;
        // The master is opened on its own after the program has closed, so the count reflects only
        // what was saved.
        CScriptedPrompt quiet;
        CDb master(quiet);
        ASSERT_TRUE(master.Open(app.Master(), false));
        EXPECT_EQ(master.All<CBaumassnahme>().size(), c.projectsInMaster);
        master.Close();
    }
}

TEST(MainWindowPlacement, StoredPlacementIsRestoredAndWrittenBack) {
    CAppFixture app(OneProjectWithSheets);
    // The rect is stored as left, top, right, bottom: 100, 50, 750, 600 gives an origin of (100,
    // 50) and a size of 750 − 100 = 650 by 600 − 50 = 550, as 904 expects.
    app.Profile().setValue("Window size/Rect", "0100 0050 0750 0600");
    app.Profile().setValue("Window size/max", 1);
    ASSERT_TRUE(app.Start());
    app.App().ShowMainWindow();
    CMainFrame& frame = app.App().Frame();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(frame.CurrentPlacement().normal, QRect(QPoint(100, 50), QSize(650, 550)));

    // Removing the group first shows that the values checked below are written on close, in the
    // same four-field form.
    app.Profile().remove("Window size");
    ASSERT_TRUE(frame.close());
    EXPECT_EQ(app.Profile().value("Window size/Rect").toString(), "0100 0050 0750 0600");
    EXPECT_EQ(app.Profile().value("Window size/max").toInt(), 1);
    EXPECT_EQ(app.Profile().value("Window size/icon").toInt(), 0);
}

TEST(MainWindowPlacement, APlacementFromALargerScreenOpensOnThisOne) {
    CAppFixture app(OneProjectWithSheets);
    // The stored rect is 3200 by 2400 wide and high. However the primary screen is sized, the
    // window must end up wholly within its available area.
    app.Profile().setValue("Window size/Rect", "2400 1600 5600 4000");
    ASSERT_TRUE(app.Start());
    app.App().ShowMainWindow();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(app.App().Frame().geometry()))
        << app.App().Frame().geometry().x() << "," << app.App().Frame().geometry().y();
}

TEST(MainWindowPlacement, WithoutAStoredRectTheWindowOpensNormally) {
    CAppFixture app(OneProjectWithSheets);
    ASSERT_TRUE(app.Start());
    app.App().ShowMainWindow();
    EXPECT_FALSE(app.App().Frame().isMaximized());
    EXPECT_FALSE(app.App().Frame().isMinimized());
    EXPECT_TRUE(app.App().Frame().isVisible());
}

TEST(StartUp, AMissingOrBusyMasterEndsWithItsMessage) {
    {
        CAppFixture app(nullptr);
        std::filesystem::remove(app.Master());
        app.Prompt().Expect(
            "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
            "Existiert " +
            app.Master() + "?");
        EXPECT_FALSE(app.Start());
        EXPECT_TRUE(app.Prompt().AllExpectedShown());
    }
    {
        // The first program holds the master. The second gets its own prompt and profile file, but
        // SetDbFolderOverride points it at the same folder, so its Start meets the busy master and
        // ends with that message.
        CAppFixture first(nullptr);
        ASSERT_TRUE(first.Start());
        CScriptedPrompt prompt;
        QSettings profile(QString::fromStdString(first.Folder().File("second.ini")), QSettings::IniFormat);
        CVeltronaApp second(prompt, profile);
        second.SetDbFolderOverride(first.Folder().Path());
        prompt.Expect("Auf die Datenbank:\n" + first.Master() + "\ngreift zurzeit ein anderer Benutzer zu");
        EXPECT_FALSE(second.Start(first.Folder().Path()));
        EXPECT_TRUE(prompt.AllExpectedShown());
    }
}

TEST(MainWindowClosing, ALeftoverWorkingCopyAsksEvenWithoutChanges) {
    CAppFixture app(OneProjectWithSheets);
    // A working copy is left beside the master as if a run had been broken off. The block below
    // adds a project to it, so it differs from the master, and the CDb is gone before Start.
    std::filesystem::copy_file(app.Master(), app.Working());
    {
        // A leftover equal to the master holds nothing and is reused silently: this one has a change.
        CSilentPrompt prompt;
        CDb db(prompt);
        ASSERT_TRUE(db.Open(app.Working(), true));
        CBaumassnahme project;
        project.Name = "Ungespeichert";
        ASSERT_TRUE(db.Add(project));
    }
    app.Prompt().Expect("Die Arbeitskopie eines abgebrochenen Laufs wird weiterverwendet");
    ASSERT_TRUE(app.Start());
    app.App().ShowMainWindow();
    // Even though this run changed nothing, closing asks because of the reused leftover. Answering
    // No still removes the working copy.
    app.Prompt().Expect("Änderungen speichern?", MsgAnswer::No);
    EXPECT_TRUE(app.App().Frame().close());
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_FALSE(std::filesystem::exists(app.Working()));
}

} // namespace
} // namespace veltrona::test
