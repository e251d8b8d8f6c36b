// The selection view on a small database: lists, selection, sorting, deleting.
#include "core/db.h"
#include "tests/ui/app_fixture.h"
#include "ui/main_frame.h"
#include "ui/sort_list.h"
#include "ui/view_auswahl.h"

#include <QComboBox>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Project 0 "Nordring" with the works "B 1 Nord" (sheets 1 to 4) and an unnamed one;
// project 1 "Südring" with one work without sheets; project 2 "Ostring" without works.
void FillProjects(CFixtureDb& f) {
    // The client is added first so its id can be written into the project.
    CAG client;
    client.AG1 = "Stadt Musterhausen";
    // FindOrAddListRow fills client.Auftraggeber_ID, which is read a few lines further down.
    f.Db().FindOrAddListRow(client);
    const int nord = f.AddProject("Nordring");
    CBaumassnahme project;
    // The project is read back, changed and written with Change, so the client id and remarks are
    // stored.
    f.Db().Get(nord, project);
    project.Auftraggeber_ID = client.Auftraggeber_ID;
    project.Bemerkungen = "Vollsperrung";
    f.Db().Change(project);
    const int work = f.AddWork(nord, "B 1 Nord");
    for (int number = 1; number <= 4; ++number) {
        const int sheet = f.AddSheet(work, number);
        // Each sheet gets one row with two values. Four sheets therefore give the "8 Messwerten"
        // named in the project-delete question further down.
        f.AddRow(sheet, work, static_cast<float>(number), {4.0f, 8.5f}, 0.1f * number);
    }
    // A work with an empty name is listed in the combo box as "unbenannt".
    f.AddWork(nord, "");
    const int sued = f.AddProject("Südring");
    f.AddWork(sued, "K 7");
    // The projects get the ids 0, 1 and 2 in the order added, which the tests below rely on.
    f.AddProject("Ostring");
}

class SelectionView : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembering project 0 before the start makes the view open on "Nordring"; a failed start
        // stops the test inside SetUp.
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
        // The widgets are found by object name. The sheet list's column 0 holds the padded sheet
        // number and column 3 the entered types.
        projects = app.Find<CSortList>("c1001");
        sheets = app.Find<CSortList>("c1000");
        works = app.Find<QComboBox>("c1016");
        ASSERT_TRUE(projects && sheets && works);
    }
    CDb& Db() { return app.App().Db(); }
    CSelection& Selection() { return app.App().Selection(); }
    CViewAuswahl& View() { return app.App().SelectionView(); }
    std::vector<QString> Column(CSortList* list, int column) {
        std::vector<QString> texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts.push_back(list->item(row, column)->text());
        return texts;
    }
    // RowOfId maps the id to its current row, so this still works after the list has been
    // resorted.
    void SelectProject(int id) { projects->selectRow(projects->RowOfId(id)); }
    // Selects the row alone, whatever modifier keys an earlier test of the same process left
    // pressed (selectRow would add to the selection while Ctrl seems held).
    void SelectSheet(int number) {
        // The number text is trimmed because numbers are shown padded, such as "  2".
        // ClearAndSelect with Rows replaces any earlier selection with the whole row.
        for (int row = 0; row < sheets->rowCount(); ++row)
            if (sheets->item(row, 0)->text().trimmed().toInt() == number)
                sheets->selectionModel()->setCurrentIndex(sheets->model()->index(row, 0),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    }

    // The fixture is built with FillProjects as its filler, before SetUp runs.
    CAppFixture app{FillProjects};
    CSortList* projects = nullptr;
    CSortList* sheets = nullptr;
    QComboBox* works = nullptr;
};

// A gauge calibrated more than 12 months before the measurement, or a sheet without any
// calibration date: the work's information names the sheet and its row says why; nothing else
// changes.
TEST(SelectionViewCalibration, ASheetMeasuredLongAfterTheLastCalibrationOrWithoutOneIsPointedOut) {
    // The dates are turned into seconds since the epoch at noon, the form the sheet's date fields
    // take here.
    const auto seconds = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(12, 0)).toSecsSinceEpoch();
    };
    CAppFixture app([&seconds](CFixtureDb& f) {
        const int work = f.AddWork(f.AddProject("Nordring"), "B 1 Nord");
        // Sheet 1: 11 months, sheet 2: 13 months, sheet 3: no calibration date.
        const std::pair<std::int64_t, std::int64_t> dates[] = {{seconds(2024, 4, 10), seconds(2025, 3, 10)},
                                                               {seconds(2024, 2, 10), seconds(2025, 3, 10)},
                                                               {0, seconds(2025, 3, 10)}};
        int number = 1;
        for (const auto& [calibrated, measured] : dates) {
            CAufmassblatt sheet;
            f.Db().Get(f.AddSheet(work, number++), sheet);
            // A calibration value of 0 stands for "no date", which is what sheet 3 gets. Sheet 1,
            // at 11 months, is not mentioned anywhere.
            sheet.LastKalDate = calibrated;
            sheet.aufgestellt_am = measured;
            f.Db().Change(sheet);
        }
    });
    app.Profile().setValue("Last Selection/BM_ID", 0);
    ASSERT_TRUE(app.Start());
    // The text widget shows "\n" where the built text has "\r\n". The work has no remarks, so the
    // text ends after the notes.
    EXPECT_EQ(app.Find<QPlainTextEdit>("c1017")->toPlainText().toStdString(),
              "Station Anfang: 0,000\nStation Ende:   0,000\n"
              "Aufmaßblatt Nr. 2: Letzte Kalibrierung liegt\nmehr als 12 Monate vor dem Messdatum.\n"
              "Aufmaßblatt Nr. 3:\nKein Kalibrierdatum angegeben.\n");
    auto* sheets = app.Find<CSortList>("c1000");
    ASSERT_EQ(sheets->rowCount(), 3);
    const QString tips[] = {"", "Letzte Kalibrierung liegt mehr als 12 Monate vor dem Messdatum.",
                            "Kein Kalibrierdatum angegeben."};
    for (int row = 0; row < 3; ++row) {
        // The row order of the list is not relied on: the expected tooltip is chosen by the sheet
        // number read from column 0.
        const int number = sheets->item(row, 0)->text().trimmed().toInt();
        EXPECT_EQ(sheets->item(row, 3)->toolTip(), tips[number - 1]) << number;
    }
}

TEST_F(SelectionView, StartShowsTheRememberedProjectWithItsFirstWork) {
    EXPECT_EQ(app.App().Frame().windowTitle(), "Veltrona 2.6.22 - Auswahl");
    // The first fill sorts by the id column, descending.
    EXPECT_EQ(Column(projects, 0), (std::vector<QString>{"  2", "  1", "  0"}));
    EXPECT_EQ(Column(projects, 1), (std::vector<QString>{"Ostring", "Südring", "Nordring"}));
    EXPECT_EQ(projects->FirstSelectedId(), 0);
    // The contractor is empty, and the remarks are those stored by FillProjects.
    EXPECT_EQ(app.Find<QPlainTextEdit>("c1018")->toPlainText(),
              "AG: Stadt Musterhausen\nAN: \n\nBemerkungen:\nVollsperrung");
    // No construction work was remembered: the first entry becomes the selected one.
    ASSERT_EQ(works->count(), 2);
    EXPECT_EQ(works->itemText(0), "B 1 Nord");
    EXPECT_EQ(works->itemText(1), "unbenannt");
    EXPECT_EQ(works->currentIndex(), 0);
    // The combo box's item data holds the work id, and the selection follows the current entry.
    EXPECT_EQ(Selection().WorkId(), works->itemData(0).toInt());
    EXPECT_TRUE(app.Find<QPlainTextEdit>("c1017")->toPlainText().startsWith("Station Anfang: 0,000\n"));
    EXPECT_EQ(Column(sheets, 0), (std::vector<QString>{"  1", "  2", "  3", "  4"}));
    EXPECT_EQ(sheets->item(0, 3)->text(), "DS BS ");
    EXPECT_EQ(View().SheetCount(), 4);
    // Starting does not mark the database as modified, unlike a change of selection further down.
    EXPECT_FALSE(Db().IsModified());
    // The evaluation button is enabled because the selected work has sheets.
    EXPECT_TRUE(app.Find<QPushButton>("c1011")->isEnabled());
}

TEST(SelectionViewFirstStart, ANewcomerSeesTheFirstProjectWithItsFirstWork) {
    CAppFixture first(FillProjects);
    // With no remembered project, the start selects project 0.
    ASSERT_TRUE(first.Start());
    EXPECT_EQ(first.App().Selection().ProjectId(), 0);
    auto* works = first.Find<QComboBox>("c1016");
    ASSERT_TRUE(works && works->count() > 0);
    EXPECT_EQ(works->currentText(), "B 1 Nord");
    EXPECT_EQ(first.App().Selection().WorkId(), works->itemData(0).toInt());
    EXPECT_EQ(first.App().SelectionView().SheetCount(), 4);

    // A user who left nothing selected finds nothing selected.
    CAppFixture later(FillProjects);
    // A remembered -1 means nothing was selected, and the start keeps it that way.
    later.Profile().setValue("Last Selection/BM_ID", -1);
    ASSERT_TRUE(later.Start());
    EXPECT_EQ(later.App().Selection().ProjectId(), -1);
}

TEST_F(SelectionView, SelectingAnotherProjectOrWorkRefillsAndMarksModified) {
    SelectProject(1);
    EXPECT_EQ(Selection().ProjectId(), 1);
    ASSERT_EQ(works->count(), 1);
    EXPECT_EQ(works->itemText(0), "K 7");
    EXPECT_EQ(Selection().WorkId(), works->itemData(0).toInt());
    EXPECT_EQ(sheets->rowCount(), 0);
    EXPECT_TRUE(Db().IsModified());
    // "Auswertung" needs sheets.
    EXPECT_FALSE(app.Find<QPushButton>("c1011")->isEnabled());
    // The frame action with id 32814 is disabled together with the evaluation button.
    EXPECT_FALSE(app.App().Frame().Action(32814)->isEnabled());

    SelectProject(0);
    // Resetting the flag makes the check below depend on the change of work alone, not on the
    // change back to project 0.
    Db().SetModified(false);
    works->setCurrentIndex(1);
    EXPECT_EQ(Selection().WorkId(), works->itemData(1).toInt());
    // The unnamed work has no sheets.
    EXPECT_EQ(sheets->rowCount(), 0);
    EXPECT_TRUE(Db().IsModified());
}

TEST_F(SelectionView, PrintingIsOfferedOnlyWithSheetsToPrint) {
    // These are the two frame actions whose enabled state depends on whether there are sheets to
    // print.
    const auto printEnabled = [this] {
        return std::pair{app.App().Frame().Action(57607)->isEnabled(),
                         app.App().Frame().Action(57609)->isEnabled()};
    };
    EXPECT_EQ(printEnabled(), std::pair(true, true));
    SelectProject(1); // a work without sheets
    EXPECT_EQ(printEnabled(), std::pair(false, false));
    SelectProject(2); // no work at all
    EXPECT_EQ(printEnabled(), std::pair(false, false));
}

TEST_F(SelectionView, TabGoesFromTopLeftToBottomRight) {
    const QStringList expected = {"c1001", "c1005", "c1006", "c1012", "c1018", "c1016", "c1011", "c1017",
                                  "c1007", "c1008", "c1013", "c1000", "c1009", "c1010", "c1014", "c1019"};
    QStringList chain;
    // The walk follows the focus chain from the project list and records each expected name only
    // once. It stops when it is back at the start or has found every name, so other widgets in
    // between do not count, but the order does.
    QWidget* widget = projects;
    do {
        if (expected.contains(widget->objectName()) && !chain.contains(widget->objectName()))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != projects && chain.size() < expected.size());
    EXPECT_EQ(chain, expected);
}

TEST_F(SelectionView, HeadingClicksSortAscendingThenFlip) {
    // The first click on a column sorts it ascending, and a second click on the same column
    // reverses it. Column 0 was sorted descending at the start, yet a click after column 1 sorts
    // it ascending.
    projects->OnHeadingClicked(1);
    EXPECT_EQ(Column(projects, 1), (std::vector<QString>{"Nordring", "Ostring", "Südring"}));
    projects->OnHeadingClicked(1);
    EXPECT_EQ(Column(projects, 1), (std::vector<QString>{"Südring", "Ostring", "Nordring"}));
    projects->OnHeadingClicked(0);
    EXPECT_EQ(Column(projects, 0), (std::vector<QString>{"  0", "  1", "  2"}));
    // The selection follows its row.
    EXPECT_EQ(projects->FirstSelectedId(), 0);
}

// Each case holds the answer given to the question and the sheet numbers expected afterwards.
struct DeleteSheetCase {
    MsgAnswer answer;
    std::vector<QString> numbersAfter;
};

TEST_F(SelectionView, DeletingASheetAsksAndRenumbersTheLaterOnes) {
    const DeleteSheetCase cases[] = {
        {MsgAnswer::No, {"  1", "  2", "  3", "  4"}},
        {MsgAnswer::Cancel, {"  1", "  2", "  3", "  4"}},
        {MsgAnswer::Yes, {"  1", "  2", "  3"}},
    };
    const int work = Selection().WorkId();
    for (const DeleteSheetCase& c : cases) {
        // The No and Cancel cases delete nothing, so sheet 2 here is still the original one when
        // the Yes case runs.
        SelectSheet(2);
        // Expect queues the answer for the next question; AllExpectedShown confirms that the
        // question was actually asked.
        app.Prompt().Expect("Soll das Aufmaßblatt wirklich gelöscht werden?", c.answer);
        app.Find<QPushButton>("c1014")->click();
        EXPECT_TRUE(app.Prompt().AllExpectedShown());
        // After Yes, former sheets 3 and 4 become 2 and 3.
        EXPECT_EQ(Column(sheets, 0), c.numbersAfter);
        EXPECT_EQ(View().SheetCount(), static_cast<int>(c.numbersAfter.size()));
    }
    // Stored numbers 1, 2, 3 without a gap; the rows of the former sheet 2 are gone.
    std::vector<int> numbers;
    for (const CAufmassblatt& sheet :
         Db().Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{work}}, "LfdNr"))
        numbers.push_back(sheet.LfdNr);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Db().Select<CMessung>("LfdNr", Value{2.0}).size(), 0u);
    // Deleting the selected sheet leaves no sheet selected.
    EXPECT_EQ(Selection().SheetId(), -1);
}

TEST_F(SelectionView, DeletingAWorkOrProjectClearsTheSelection) {
    works->setCurrentIndex(1); // the unnamed work
    // For a work without a name, the second paragraph of the question says so.
    app.Prompt().Expect("Soll die Bauleistung wirklich gelöscht werden?\n\nBauleistung ohne Namen löschen?",
                        MsgAnswer::Yes);
    app.Find<QPushButton>("c1013")->click();
    ASSERT_EQ(works->count(), 1);
    EXPECT_EQ(works->itemText(0), "B 1 Nord");
    // After the deletion, the remaining work becomes the selected one.
    EXPECT_EQ(Selection().WorkId(), works->itemData(0).toInt());

    // The question names what goes with the project.
    app.Prompt().Expect("Soll die Baumaßnahme wirklich gelöscht werden?\n\nBaumaßnahme 'Nordring' mit "
                        "1 Bauleistung, 4 Aufmaßblättern und 8 Messwerten löschen?",
                        MsgAnswer::Yes);
    app.Find<QPushButton>("c1012")->click();
    // "Nordring" alone had sheets, so deleting it leaves none in the database.
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_EQ(Column(projects, 1), (std::vector<QString>{"Ostring", "Südring"}));
    EXPECT_EQ(Selection().ProjectId(), -1);
    EXPECT_EQ(Selection().WorkId(), -1);
    EXPECT_EQ(works->count(), 0);
    EXPECT_EQ(sheets->rowCount(), 0);
    EXPECT_TRUE(app.Find<QPlainTextEdit>("c1018")->toPlainText().isEmpty());
    EXPECT_EQ(Db().All<CAufmassblatt>().size(), 0u);
}

// A button that would do nothing is disabled: editing or deleting a project, and adding a
// work, need a selected project; editing or deleting a work a selected work.
TEST_F(SelectionView, ButtonsThatWouldDoNothingAreDisabled) {
    const auto states = [this] {
        std::vector<bool> enabled;
        // Going by the cases below, the names are new, edit and delete project, then new, edit and
        // delete work.
        for (const char* name : {"c1005", "c1006", "c1012", "c1007", "c1008", "c1013"})
            enabled.push_back(app.Find<QPushButton>(name)->isEnabled());
        return enabled;
    };
    using States = std::vector<bool>;
    EXPECT_EQ(states(), (States{true, true, true, true, true, true})) << "Nordring with its works";
    SelectProject(2);
    EXPECT_EQ(states(), (States{true, true, true, true, false, false})) << "Ostring has no works";
    // With no project selected, only a new project can be made.
    projects->clearSelection();
    EXPECT_EQ(states(), (States{true, false, false, false, false, false})) << "no project";
}

// Keys only: Space selects the focused sheet, Enter opens it.
TEST_F(SelectionView, SpaceSelectsTheFocusedSheetAndEnterOpensIt) {
    sheets->setFocus();
    sheets->clearSelection();
    int row = -1;
    for (int r = 0; r < sheets->rowCount(); ++r)
        if (sheets->item(r, 0)->text().trimmed() == "3")
            row = r;
    ASSERT_GE(row, 0);
    // NoUpdate makes the row current without selecting it, so nothing counts as selected until
    // Space is pressed.
    sheets->selectionModel()->setCurrentIndex(sheets->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    ASSERT_LT(sheets->FirstSelectedId(), 0);
    QTest::keyClick(sheets, Qt::Key_Space);
    const int id = sheets->FirstSelectedId();
    ASSERT_GE(id, 0) << "Space selects the focused row";
    EXPECT_EQ(sheets->RowOfId(id), row);
    // Return switches the frame to the measuring-sheet view, with the focused sheet as the
    // selected one.
    QTest::keyClick(sheets, Qt::Key_Return);
    EXPECT_EQ(app.App().Frame().CurrentKind(), ViewKind::Aufmass);
    EXPECT_EQ(Selection().SheetId(), id);
}

// Every button of the view has an Alt letter of its own, none a letter of the menu bar, and
// Alt with that letter presses it. The three groups share their texts ("Neu", "Bearbeiten",
// "Löschen"), so they must differ in the letter.
TEST_F(SelectionView, EveryButtonHasItsOwnWorkingAltLetter) {
    CMainFrame& frame = app.App().Frame();
    // The frame must be the active window for the Alt key presses to reach it.
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    // A selected sheet enables the sheet buttons, which the enabled check below requires.
    SelectSheet(2);
    QList<QKeySequence> used;
    // The Alt letters of the menu titles are collected first, so a button that reuses one of them
    // fails.
    for (const QMenu* menu : frame.Menus(128))
        used << QKeySequence::mnemonic(menu->title());
    const int buttons[] = {1005, 1006, 1012, 1011, 1007, 1008, 1013, 1009, 1010, 1014, 1019};
    for (const int id : buttons) {
        auto* button = app.Find<QPushButton>(QString("c%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        SCOPED_TRACE(button->text().toStdString());
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        ASSERT_FALSE(key.isEmpty());
        EXPECT_FALSE(used.contains(key));
        used << key;
        ASSERT_TRUE(button->isEnabled());
        // Only whether the key reaches the button: what the button does is tested elsewhere.
        QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(&frame, key[0].key(), key[0].keyboardModifiers());
        // The click may arrive at once or only later from the event loop, so it waits up to one
        // second.
        EXPECT_TRUE(clicked.count() == 1 || clicked.wait(1000));
    }
}

TEST_F(SelectionView, LevellingImportNeedsOneOfTheFourSchemes) {
    const std::pair<const char*, bool> cases[] = {
        {"li ; mi ; re", true}, {"li ; mi", false}, {"li;re", false}};
    // Each scheme is found or added as a list row and linked to the selected work. Whether the
    // import is possible then depends only on that text, as with IsLevellingScheme.
    for (const auto& [scheme, possible] : cases) {
        CLZA lza;
        lza.LZA = scheme;
        // A result of 0 or more means the row exists, and lza.LZA_ID then holds its id.
        ASSERT_GE(Db().FindOrAddListRow(lza), 0);
        CBauleistung work;
        ASSERT_TRUE(Db().Get(Selection().WorkId(), work));
        work.LZA_ID = lza.LZA_ID;
        ASSERT_TRUE(Db().Change(work));
        EXPECT_EQ(View().CanImportLevelling(), possible) << scheme;
    }
}

} // namespace
} // namespace veltrona::test
