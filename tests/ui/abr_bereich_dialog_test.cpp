// The billing-area dialogs from the evaluation view: choosing an area restricts the
// evaluation, OK without a choice warns, a new area completed once for review and stored on
// the second OK, stations and running numbers finding each other, and deleting after the
// question.
#include "core/db.h"
#include "edit/abr_bereich_rules.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/evaluation/dialog_abr_bereich.h"
#include "ui/evaluation/dialog_abr_bereich_bearbeiten.h"
#include "ui/evaluation/view_auswertung.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Work 0 "B 3" with a surface course over ten points at km 0.050 to 0.500 (running numbers 1
// to 10), one billing area over points 3 to 6 with client 0, and the client "Land Sachsen".
void FillWork(CFixtureDb& f) {
    // The client is given id 0 explicitly, which is the Auftraggeber_ID the tests expect on the
    // billing areas.
    CAG client;
    client.Auftraggeber_ID = 0;
    client.AG1 = "Land Sachsen";
    client.AG2 = "Straßenbauamt";
    f.Db().Add(client);
    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "B 3");
    CBauleistung record;
    // The work is read back before Change so that the full record is written with only the layer,
    // target thickness and end station changed.
    f.Db().Get(work, record);
    record.Deckschicht_ID = 5;
    record.Soll_Deckschicht = 4.0f;
    record.Station_Ende = 1;
    f.Db().Change(record);
    // Only column 1 has a measurement type, so each row's single value 4.0 goes into that column.
    const int sheet = f.AddSheet(work, 1, {1});
    for (int n = 1; n <= 10; ++n)
        f.AddRow(sheet, work, static_cast<float>(n), {4.0f}, 0.05f * n);
    CAbrBereich area;
    area.Bauleistung_ID = work;
    area.LfdNr_von = 3;
    area.LfdNr_bis = 6;
    area.Station_Anfang = 0.15f;
    area.Station_Ende = 0.3f;
    f.Db().Add(area);
}

class BillingAreaDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Start so that the stored last selection is 0 when the app comes up.
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
        app.App().Selection().SetWorkId(0);
        app.App().SwitchView(ViewKind::Auswertung);
        view = qobject_cast<CViewAuswertung*>(app.App().Frame().ActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->HasEvaluation());
    }
    CDb& Db() { return app.App().Db(); }
    QAction* Command(int id) { return app.App().Frame().Action(id); }
    // Runs act in the dialog that command 32786 opens.
    void RunDialog(std::function<void(CDialogAbrBereich*)> act) {
        // Registered before the trigger because the modal dialog blocks trigger until it closes.
        WhenModal<CDialogAbrBereich>(std::move(act));
        Command(32786)->trigger();
    }
    std::vector<CAbrBereich> Areas() {
        // Ordered by AbrBer_ID, so in these tests an area added later comes after the one from
        // FillWork.
        return Db().Select<CAbrBereich>("Bauleistung_ID", Value{std::int64_t{0}}, "AbrBer_ID");
    }

    CAppFixture app{FillWork};
    CViewAuswertung* view = nullptr;
};

template <class W> W* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<W*>(name);
}

void Click(QWidget* dialog, const char* name) {
    Child<QAbstractButton>(dialog, name)->click();
}

// Runs act in the edit dialog, made the active window so that leaving an edit counts.
void InEditDialog(std::function<void(CDialogAbrBereichBearbeiten*)> act) {
    WhenModal<CDialogAbrBereichBearbeiten>([act](CDialogAbrBereichBearbeiten* dialog) {
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        act(dialog);
    });
}

void TypeAndLeave(QWidget* dialog, const char* name, const char* text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    // Leaving a field is a focus change, which only an active window sees: on a busy machine
    // the dialog may not be active yet when the test starts typing.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->window()));
    edit->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 5000));
    // Select-all followed by Backspace clears the field through key events. Tab then moves the
    // focus out, so the dialog reacts to leaving the field.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

TEST_F(BillingAreaDialogs, OkWithoutAChoiceWarnsAndAChosenAreaRestrictsTheEvaluation) {
    EXPECT_TRUE(Command(32786)->isEnabled());
    EXPECT_FALSE(Command(32786)->isChecked());
    // The warning comes from the first click on c1, with no row selected; the prompt answers Ok by
    // default.
    app.Prompt().Expect("Sie haben keinen Abrechnungsbereich selektiert!");
    RunDialog([](CDialogAbrBereich* dialog) {
        EXPECT_EQ(dialog->objectName(), "dlg173");
        auto* list = Child<CListAbrBereiche>(dialog, "c1167");
        // The list holds just the one area made in FillWork.
        ASSERT_EQ(list->rowCount(), 1);
        QStringList titles;
        for (int column = 0; column < list->columnCount(); ++column)
            titles << list->horizontalHeaderItem(column)->text();
        EXPECT_EQ(titles,
                  QStringList({"", "LfdNr", "von Station", "bis Station", "Auftraggeber", "Kostenstelle"}));
        // The LfdNr column shows the running-number range as "von - bis".
        EXPECT_EQ(list->item(0, 1)->text(), "3 - 6");
        EXPECT_EQ(list->item(0, 4)->text(), "Land Sachsen");
        // With no row selected, c1169 starts disabled.
        EXPECT_FALSE(Child<QAbstractButton>(dialog, "c1169")->isEnabled());
        Click(dialog, "c1");
        // The dialog stays open after the warning, so the test can select the row and confirm
        // again.
        EXPECT_TRUE(dialog->isVisible());
        list->selectRow(0);
        Click(dialog, "c1");
    });
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_TRUE(Command(32786)->isChecked());
    EXPECT_FALSE(Command(32784)->isChecked());
    // The chosen area has id 0, and its running numbers 3 to 6 become zero-based indexes First 2
    // and Last 5 of the evaluation.
    EXPECT_EQ(view->Evaluation().AbrBerId(), 0);
    EXPECT_EQ(view->Evaluation().First(), 2);
    EXPECT_EQ(view->Evaluation().Last(), 5);

    // Cancelling leaves the area shown.
    RunDialog([](CDialogAbrBereich* dialog) { Click(dialog, "c2"); });
    EXPECT_TRUE(Command(32786)->isChecked());
}

TEST_F(BillingAreaDialogs, ANewAreaWithOnlyItsEndIsCompletedOnceThenStored) {
    // Expected only once: the completion message comes with the first confirm, and the second
    // confirm stores without it.
    app.Prompt().Expect("Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n");
    RunDialog([this](CDialogAbrBereich* dialog) {
        InEditDialog([](CDialogAbrBereichBearbeiten* edit) {
            EXPECT_EQ(edit->windowTitle(), "Veltrona 2.6.22 - Neuer Abrechnungsbereich");
            // A new area starts with the work name and the client's second name line already
            // filled in.
            EXPECT_EQ(Child<QLineEdit>(edit, "c1177")->text(), "B 3");
            EXPECT_EQ(Child<QLineEdit>(edit, "c1052")->text(), "Straßenbauamt");
            TypeAndLeave(edit, "c1173", "KS 12");
            // "0+27" in plus notation is 27 m, shown again in km as 0,027 with a decimal comma.
            TypeAndLeave(edit, "c1209", "0+27");
            EXPECT_EQ(Child<QLineEdit>(edit, "c1209")->text(), "0,027");
            // The first point lies at 50 m, so no running number can end the area at 27 m.
            EXPECT_EQ(Child<QComboBox>(edit, "c1016")->currentText(), "") << "no point up to 27 m";
            TypeAndLeave(edit, "c1209", "0+270");
            // At 270 m the last point not past the end is number 5 at 0.250 km; number 6 at 0.300
            // lies beyond it.
            EXPECT_EQ(Child<QComboBox>(edit, "c1016")->currentText(), "5");
            // The first confirm fills the missing start from the first point, number 1 at 0,050,
            // and keeps the dialog open for review; the second confirm stores it.
            Click(edit, "c1");
            EXPECT_TRUE(edit->isVisible()) << "shown for review";
            EXPECT_EQ(Child<QComboBox>(edit, "c1015")->currentText(), "1");
            EXPECT_EQ(Child<QLineEdit>(edit, "c1208")->text(), "0,050");
            Click(edit, "c1");
        });
        // Clicking c1168 opens the edit dialog whose script is registered just above.
        Click(dialog, "c1168");
        EXPECT_TRUE(app.Prompt().AllExpectedShown());
        EXPECT_EQ(Child<CListAbrBereiche>(dialog, "c1167")->rowCount(), 2);
        Click(dialog, "c2");
    });
    const auto areas = Areas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].LfdNr_von, 1.0f);
    EXPECT_EQ(areas[1].LfdNr_bis, 5.0f);
    // The start takes point 1's station, 0.05, while the end keeps the typed 0.27 rather than
    // point 5's 0.25.
    EXPECT_FLOAT_EQ(areas[1].Station_Anfang, 0.05f);
    EXPECT_FLOAT_EQ(areas[1].Station_Ende, 0.27f);
    EXPECT_EQ(areas[1].Kostenstelle, "KS 12");
    EXPECT_EQ(areas[1].Auftraggeber_ID, 0);
}

TEST_F(BillingAreaDialogs, ChangingAnAreaKeepsItsEndsInOrderAndNumbersBringTheirStations) {
    RunDialog([](CDialogAbrBereich* dialog) {
        // The row is selected so that c1169, clicked below, opens the edit dialog on the existing
        // area 3 to 6.
        Child<CListAbrBereiche>(dialog, "c1167")->selectRow(0);
        InEditDialog([](CDialogAbrBereichBearbeiten* edit) {
            EXPECT_EQ(edit->windowTitle(), "Veltrona 2.6.22 - Abrechnungsbereich ändern");
            EXPECT_EQ(Child<QComboBox>(edit, "c1015")->currentText(), "3");
            EXPECT_EQ(Child<QLineEdit>(edit, "c1209")->text(), "0,300");
            // An end before the start moves the start with it.
            TypeAndLeave(edit, "c1209", "0,100");
            // End 0.100 falls on point 2 at 0.10, which lies before start 3, so the start moves to
            // 2 as well.
            EXPECT_EQ(Child<QComboBox>(edit, "c1016")->currentText(), "2");
            EXPECT_EQ(Child<QComboBox>(edit, "c1015")->currentText(), "2");
            auto* start = Child<QComboBox>(edit, "c1015");
            start->setCurrentIndex(start->findText("1"));
            // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so
            // the test emits it to run the dialog's reaction.
            emit start->activated(start->currentIndex());
            // Choosing number 1 brings that point's station, 0,050, into the start field.
            EXPECT_EQ(Child<QLineEdit>(edit, "c1208")->text(), "0,050");
            Click(edit, "c1");
        });
        Click(dialog, "c1169");
        Click(dialog, "c2");
    });
    const auto areas = Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].LfdNr_von, 1.0f);
    EXPECT_EQ(areas[0].LfdNr_bis, 2.0f);
    EXPECT_FLOAT_EQ(areas[0].Station_Anfang, 0.05f);
}

TEST_F(BillingAreaDialogs, DeletingAsksFirstAndOnlyYesDeletes) {
    // The answers are used in order: No and Cancel must both keep the area, and only Yes deletes.
    // The text contains "gelöscht", so the dialog must ask through AskDestructive or the prompt
    // fails the test.
    app.Prompt().Expect("Soll der Abrechnungsbereich wirklich gelöscht werden?", MsgAnswer::No);
    app.Prompt().Expect("Soll der Abrechnungsbereich wirklich gelöscht werden?", MsgAnswer::Cancel);
    app.Prompt().Expect("Soll der Abrechnungsbereich wirklich gelöscht werden?", MsgAnswer::Yes);
    RunDialog([](CDialogAbrBereich* dialog) {
        auto* list = Child<CListAbrBereiche>(dialog, "c1167");
        for (int press = 0; press < 3; ++press) {
            // The row is selected before each press so that every press asks about the same area.
            list->selectRow(0);
            Click(dialog, "c1170");
        }
        // Only the third press, answered Yes, removed the row.
        EXPECT_EQ(list->rowCount(), 0);
        Click(dialog, "c2");
    });
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_TRUE(Areas().empty());
}

} // namespace
} // namespace veltrona::test
