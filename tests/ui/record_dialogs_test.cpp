// The project, construction-work and object dialogs and the device-file import dialog, driven
// through their widgets as a user would: typing, Tab, clicks, and the messages in their order.
#include "core/db.h"
#include "edit/work_store.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/dialogs/dialog_bauleistung.h"
#include "ui/dialogs/dialog_bauleistung_objekt.h"
#include "ui/dialogs/dialog_baumassnahme.h"
#include "ui/dialogs/file_dialog_import_mit.h"
#include "ui/dialogs/list_objekte.h"
#include "ui/open_targets.h"
#include "ui/sort_list.h"
#include "ui/view_auswahl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace veltrona::test {
namespace {

// The preview test expects the readings of this file to include places named Nord and Süd, and the
// import test expects it to give two sheets.
const std::string kMitFile = std::string(VELTRONA_TEST_DATA_DIR) + "/mit/two_places.mit";

// Project 0 "Nordring" with "B 1" (one sheet measuring DS and BS) and the old-regime work
// "Altbau"; project 1 "Südring" with "K 7" (no sheets, one object). Two clients, one
// contractor, two schemes.
void Fill(CFixtureDb& f) {
    CAG city;
    city.AG1 = "Stadt Musterhausen";
    city.AG2 = "Tiefbauamt";
    city.AG3 = "Rathausplatz 1";
    // The city is added first and the county second; the tests rely on these getting client IDs 0
    // and 1, since the project dialog preselects ID 0 and choosing index 1 stores ID 1.
    f.Db().FindOrAddListRow(city);
    CAG county;
    county.AG1 = "Kreis Nord";
    county.AG2 = "Straßenmeisterei";
    county.AG3 = "Am Hafen 3";
    f.Db().FindOrAddListRow(county);
    CAN builder;
    builder.AN1 = "Asphalt GmbH";
    builder.AN2 = "Werkstraße 2";
    builder.AN3 = "12345 Musterhausen";
    f.Db().FindOrAddListRow(builder);
    // After the loop, leftRight holds the ID of the last scheme, "li ; re", which K 7 is given
    // below.
    std::int16_t leftRight = 0;
    for (const char* text : {"li ; mi ; re", "li ; re"}) {
        CLZA scheme;
        scheme.LZA = text;
        f.Db().FindOrAddListRow(scheme);
        leftRight = scheme.LZA_ID;
    }
    const int nord = f.AddProject("Nordring");
    const int b1 = f.AddWork(nord, "B 1");
    CBauleistung work;
    f.Db().Get(b1, work);
    // The DS and binder materials and the DS target on B 1 are what the selection-view test
    // expects to find, with only one DS choice left because a sheet exists.
    work.Deckschicht_ID = 10;
    work.Binderschicht_ID = 3;
    work.Soll_Deckschicht = 4;
    work.Soll_Abi1 = 8;
    // The stations are set on the record and written with Change, because AddWork alone does not
    // set them.
    work.Station_Ende = 1;
    f.Db().Change(work);
    f.AddSheet(b1, 1, {1, 2});
    const int old = f.AddWork(nord, "Altbau");
    f.Db().Get(old, work);
    work.BlOld = 1;
    f.Db().Change(work);
    const int sued = f.AddProject("Südring");
    const int k7 = f.AddWork(sued, "K 7");
    f.Db().Get(k7, work);
    // K 7 ends at 0.5, the same as its one object, so tests that open K 7 start from a work whose
    // stations and objects agree.
    work.PlusNotation = true;
    work.Station_Ende = 0.5f;
    work.LZA_ID = leftRight;
    CBLObjekt bridge;
    bridge.Name = "Brücke";
    bridge.Station_Ende = 0.5f;
    bridge.Messwerte_erfassen = true;
    bridge.LZA = "li ; re";
    std::vector<CBLObjekt> objects = {bridge};
    // isNew is false because AddWork already created the row; StoreWork writes the changed work
    // together with its object list.
    EXPECT_TRUE(StoreWork(f.Db(), work, objects, /*isNew=*/false).Ok());
}

class RecordDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The remembered selection is set before Start, so the selection view opens on project 0,
        // Nordring, and its work buttons act on Nordring's works.
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
    }
    CDb& Db() { return app.App().Db(); }
    CScriptedPrompt& Prompt() { return app.Prompt(); }
    // A negative projectId matches any project; the first match in the order of All is returned,
    // and -1 when no work has the name, which matters once a test gives a second work the name "B
    // 1".
    int WorkId(const std::string& name, int projectId = -1) {
        for (const CBauleistung& work : Db().All<CBauleistung>())
            if (work.Name == name && (projectId < 0 || work.Baumassnahme_ID == projectId))
                return work.Bauleistung_ID;
        return -1;
    }
    // Shows a dialog without its own event loop and makes it the active window, so that the
    // focus moves as it does for a user.
    void Show(QDialog& dialog) {
        // show rather than exec, so the dialog has no modal loop and the test can keep driving it
        // step by step.
        dialog.show();
        dialog.activateWindow();
        // Waiting for activation is needed before any focus check, because focus changes only take
        // effect in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Widgets are found by the object name "c" plus the number; EXPECT rather than ASSERT lets the
    // helper return a value, so a missing widget reports its number and returns null.
    template <class W> static W* Child(QWidget& dialog, int id) {
        W* widget = dialog.findChild<W*>(QString("c%1").arg(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    // Types into an edit and leaves it with Tab.
    static void Type(QLineEdit* edit, const QString& text) {
        // selectAll makes the typed text replace the old value, and the final Tab leaves the field
        // so that the dialog checks and reformats the value on leaving.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // If no entry carries that ID, findData returns -1 and the selection is cleared.
    static void Choose(QComboBox* list, int id) { list->setCurrentIndex(list->findData(id)); }
    std::string LastMessage() {
        // Used in failure output, so an empty string stands in when no message has been shown.
        return app.Prompt().Messages().empty() ? std::string{} : app.Prompt().Messages().back().text;
    }

    // Every test starts from the data that Fill stores.
    CAppFixture app{Fill};
};

// --- project dialog ----------------------------------------------------------------------------

TEST_F(RecordDialogs, ProjectChecksComeInOrderThenTheNewProjectIsSelected) {
    // An ID of -1 opens the dialog on a new project.
    CDialogBaumassnahme dialog(Db(), QString::fromUtf8("Neue Baumaßnahme"), -1);
    Show(dialog);
    auto* name = Child<QLineEdit>(dialog, 1155);
    auto* contractor = Child<QComboBox>(dialog, 1157);
    auto* client = Child<QComboBox>(dialog, 1206);
    // The defaults (ID 0) are preselected, with their second and third lines.
    EXPECT_EQ(client->currentText(), "Stadt Musterhausen");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1175)->text(), "Tiefbauamt");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1178)->text(), "Rathausplatz 1");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1177)->text(), "12345 Musterhausen");
    // Choosing another client updates its address lines at once.
    client->setCurrentIndex(1);
    EXPECT_EQ(Child<QLineEdit>(dialog, 1175)->text(), "Straßenmeisterei");

    struct Step {
        std::function<void()> before;
        const char* message;
        QWidget* focus;
    };
    // Each step repairs the fault of the previous step and makes the next one, so the checks must
    // be reached in this order; every OK click must raise exactly that message, keep the dialog
    // open and leave the focus on the given field.
    const Step steps[] = {
        {[] {}, "Sie müssen der Baumaßnahme einen Namen geben!", name},
        {[&] { Type(name, "Nordring"); },
         "Der Name der Baumaßnahme ist bereits\nfür eine andere Baumaßnahme vergeben!\n\nWählen Sie bitte "
         "einen "
         "anderen Namen aus.",
         name},
        {[&] {
             Type(name, "Westring");
             // Index -1 clears the contractor choice while keeping the list entries.
             contractor->setCurrentIndex(-1);
         },
         "Sie müssen einen Auftragnehmer wählen!", contractor},
        {[&] {
             contractor->setCurrentIndex(0);
             client->setCurrentIndex(-1);
         },
         "Sie müssen einen Auftraggeber wählen!", client},
    };
    for (const Step& step : steps) {
        step.before();
        // The expected message is queued before the click; AllExpectedShown afterwards checks that
        // none of the queued messages was skipped.
        Prompt().Expect(step.message);
        Child<QPushButton>(dialog, 1)->click();
        EXPECT_TRUE(dialog.isVisible()) << step.message;
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message;
    }
    ASSERT_TRUE(Prompt().AllExpectedShown());
    // Choosing client index 1 and a cost centre makes every check pass, so this OK stores the
    // project.
    client->setCurrentIndex(1);
    Child<QLineEdit>(dialog, 1173)->setText("KST 9");
    Child<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CBaumassnahme stored;
    // Project carries the ID the new row received, which is how the stored record is found.
    ASSERT_TRUE(Db().Get(dialog.Project().Baumassnahme_ID, stored));
    EXPECT_EQ(stored.Name, "Westring");
    EXPECT_EQ(stored.Auftraggeber_ID, 1);
    EXPECT_EQ(stored.Kostenstelle, "KST 9");
}

// A name longer than its column is neither cut while typed nor stored cut: the field shows it
// red with the reason, and OK refuses it once with the characters that do not fit selected.
TEST_F(RecordDialogs, ATooLongTextIsRefusedOnceAndNeverCut) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> open;
        int field;
    };
    // Both dialogs are expected to treat their name fields the same way, so one loop runs over
    // both.
    const Case cases[] = {
        {"project",
         [this] {
             return std::make_unique<CDialogBaumassnahme>(Db(), QString::fromUtf8("Neue Baumaßnahme"), -1);
         },
         1155},
        {"work",
         [this] {
             return std::make_unique<CDialogBauleistung>(Db(), QString::fromUtf8("Neue Bauleistung"), 0, -1,
                                                         CDialogBauleistung::LayersInUse{});
         },
         1143},
    };
    // The text has 250 plus 5 accented plus 5 characters, 260 in all, five more than the limit of
    // 255; counted in UTF-8 bytes it would be 270.
    const QString tooLong = QString(250, 'x') + QString::fromUtf8("äöüßé"
                                                                  "Ende!");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog = c.open();
        Show(*dialog);
        auto* name = Child<QLineEdit>(*dialog, c.field);
        name->setFocus();
        // Typing continues character by character past the limit, and the field must keep every
        // character.
        QTest::keyClicks(name, QString(250, 'x'));
        name->insert(QString::fromUtf8("äöüßé")); // five characters, ten bytes
        QTest::keyClicks(name, "Ende!");
        EXPECT_EQ(name->text(), tooLong) << "nothing is cut";
        EXPECT_EQ(name->toolTip(),
                  QString::fromUtf8("Der Text ist zu lang: höchstens 255 Zeichen sind erlaubt!"));
        Prompt().Expect("Der Text ist zu lang: höchstens 255 Zeichen sind erlaubt!\n");
        // Return presses OK, which must refuse the text with the message instead of storing it.
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_TRUE(Prompt().AllExpectedShown());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), name);
        // The first 255 characters are the 250 x and the five accented ones, so exactly "Ende!" is
        // selected, showing that the limit counts characters and not bytes.
        EXPECT_EQ(name->selectedText(), QString::fromUtf8("Ende!")) << "what does not fit is selected";
        // Deleting the selection leaves exactly 255 characters, and the warning tooltip must go
        // away.
        QTest::keyClick(name, Qt::Key_Delete);
        EXPECT_TRUE(name->toolTip().isEmpty());
        dialog->reject();
    }
    // Confirmed, the name is stored whole.
    CDialogBaumassnahme project(Db(), QString::fromUtf8("Neue Baumaßnahme"), -1);
    Show(project);
    auto* name = Child<QLineEdit>(project, 1155);
    name->setFocus();
    // Exactly 255 characters is the limit itself and must be accepted.
    name->insert(tooLong.left(255));
    Child<QPushButton>(project, 1)->click();
    ASSERT_EQ(project.result(), QDialog::Accepted) << LastMessage();
    CBaumassnahme stored;
    ASSERT_TRUE(Db().Get(project.Project().Baumassnahme_ID, stored));
    // The stored std::string is compared as a QString, so the accented characters are checked
    // after decoding from UTF-8.
    EXPECT_EQ(QString::fromStdString(stored.Name), tooLong.left(255));
}

// "Neu..." beside a value-list drop-down opens that list on a new entry; after OK the entry is
// chosen and what was typed into the dialog stays; Abbrechen leaves the choice as it was.
TEST_F(RecordDialogs, NewListEntriesComeBackChosenAndKeepWhatWasTyped) {
    // The handler is armed before the click, because the click blocks inside the value list's
    // modal loop and the handler runs within it; the "Neu..." button is found by appending "_neu"
    // to the drop-down's object name.
    const auto addEntry = [](QDialog& owner, QComboBox* list, int field, const char* text, bool ok) {
        WhenModal<QDialog>([=](QDialog* valueList) {
            auto* edit = valueList->findChild<QLineEdit*>(QString("c%1").arg(field));
            ASSERT_NE(edit, nullptr);
            // A new entry may start empty or with the "<leer>" placeholder.
            EXPECT_TRUE(edit->text().isEmpty() || edit->text() == "<leer>") << "a new entry";
            EXPECT_EQ(valueList->focusWidget(), edit);
            edit->setText(text);
            // c1 is OK and c2 is Abbrechen.
            valueList->findChild<QPushButton*>(ok ? "c1" : "c2")->click();
        });
        owner.findChild<QPushButton*>(list->objectName() + "_neu")->click();
    };

    CDialogBauleistung work(Db(), QString::fromUtf8("Neue Bauleistung"), 0, -1, {});
    Show(work);
    auto* scheme = Child<QComboBox>(work, 1144);
    Type(Child<QLineEdit>(work, 1143), "B 9");
    Type(Child<QLineEdit>(work, 1208), "0+100");
    // The start value is read back after Tab because the dialog reformats stations when the field
    // is left; the comparison then uses the formatted text.
    const QString start = Child<QLineEdit>(work, 1208)->text();
    addEntry(work, scheme, 1017, "a ; b ; c", /*ok=*/true);
    EXPECT_EQ(scheme->currentText(), "a ; b ; c");
    // The new entry must be in the database, not only in the drop-down.
    EXPECT_EQ(Db().GetLZAText(scheme->currentData().toInt()), "a ; b ; c");
    EXPECT_EQ(Child<QLineEdit>(work, 1143)->text(), "B 9");
    EXPECT_EQ(Child<QLineEdit>(work, 1208)->text(), start);
    // Abbrechen must leave the earlier choice "a ; b ; c" in place.
    addEntry(work, scheme, 1017, "d ; e", /*ok=*/false);
    EXPECT_EQ(scheme->currentText(), "a ; b ; c");

    CDialogBaumassnahme project(Db(), QString::fromUtf8("Neue Baumaßnahme"), -1);
    Show(project);
    auto* contractor = Child<QComboBox>(project, 1157);
    auto* client = Child<QComboBox>(project, 1206);
    Type(Child<QLineEdit>(project, 1155), "Westring");
    client->setCurrentIndex(1);
    addEntry(project, contractor, 1013, "Bau GmbH", /*ok=*/true);
    EXPECT_EQ(contractor->currentText(), "Bau GmbH");
    // The client's new entry must not reset the contractor chosen just before, nor the typed
    // project name.
    addEntry(project, client, 1013, "Kreis Süd", /*ok=*/true);
    EXPECT_EQ(client->currentText(), "Kreis Süd");
    EXPECT_EQ(contractor->currentText(), "Bau GmbH");
    EXPECT_EQ(Child<QLineEdit>(project, 1155)->text(), "Westring");
    Child<QPushButton>(project, 1)->click();
    ASSERT_EQ(project.result(), QDialog::Accepted);
    CAN stored;
    // The stored project's contractor must be the row that was added through the value list.
    ASSERT_TRUE(Db().Get(project.Project().Auftragnehmer_ID, stored));
    EXPECT_EQ(stored.AN1, "Bau GmbH");
}

TEST_F(RecordDialogs, SelectionViewOpensTheDialogsWithTheirCaptions) {
    // The main window's project list is found by its object name.
    auto* projects = app.Find<CSortList>("c1001");
    QString caption;
    WhenModal<CDialogBaumassnahme>([&caption](CDialogBaumassnahme* dialog) {
        caption = dialog->windowTitle();
        dialog->findChild<QLineEdit*>("c1155")->setText("Ostring");
        dialog->findChild<QPushButton*>("c1")->click();
    });
    // c1005 opens the dialog for a new project, which the handler armed above fills with "Ostring"
    // and confirms.
    app.Find<QPushButton>("c1005")->click();
    EXPECT_EQ(caption, "Neue Baumaßnahme");
    // After OK the new project is the selected one, so its ID is read from the selection.
    const int ostring = projects->FirstSelectedId();
    EXPECT_EQ(projects->FirstSelectedId(), ostring);
    EXPECT_EQ(projects->item(projects->RowOfId(ostring), 1)->text(), "Ostring");

    WhenModal<CDialogBaumassnahme>([&caption](CDialogBaumassnahme* dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1155")->text(), "Ostring");
        dialog->reject();
    });
    // Emitting the signal directly stands in for a double click on that row and opens the project
    // for editing.
    projects->cellDoubleClicked(projects->RowOfId(ostring), 1);
    EXPECT_EQ(caption, "Baumaßnahme bearbeiten");

    // "B 1" has a sheet measuring DS and BS: their lists offer only the current material.
    projects->selectRow(projects->RowOfId(0));
    int dsChoices = 0;
    WhenModal<CDialogBauleistung>([&](CDialogBauleistung* dialog) {
        caption = dialog->windowTitle();
        dsChoices = dialog->findChild<QComboBox*>("c1145")->count();
        EXPECT_GT(dialog->findChild<QComboBox*>("c1214")->count(), 1);
        dialog->reject();
    });
    // c1008 opens the selected project's work for editing.
    app.Find<QPushButton>("c1008")->click();
    EXPECT_EQ(caption, "Bauleistung bearbeiten");
    EXPECT_EQ(dsChoices, 1);

    WhenModal<CDialogBauleistung>([&](CDialogBauleistung* dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1139")->text(), "Nordring");
        dialog->reject();
    });
    // c1007 opens a new work, which must show the selected project's name in c1139.
    app.Find<QPushButton>("c1007")->click();
    EXPECT_EQ(caption, "Neue Bauleistung");
}

// The data sheet's preview follows a stored work; closing it without printing goes back to the
// work's dialog, printing from it does not.
TEST_F(RecordDialogs, DataSheetPreviewFollowsAStoredWorkAndLeadsBackToIt) {
    // The same run is made once closing the preview and once printing from it.
    for (const bool print : {false, true}) {
        SCOPED_TRACE(print ? "printed" : "closed");
        QStringList seen;
        // Both handlers are armed before the click; each casts the active modal widget to its own
        // type and retries every 10 ms on a mismatch, so the work handler fires first and the
        // preview handler waits until the preview is on top.
        WhenModal<CDialogBauleistung>([&seen](CDialogBauleistung* dialog) {
            seen << dialog->windowTitle();
            // c1004 opens the data sheet's preview from the work dialog.
            dialog->findChild<QPushButton*>("c1004")->click();
        });
        WhenModal<QPrintPreviewDialog>([&seen, print](QPrintPreviewDialog* preview) {
            seen << "Vorschau";
            // A preview closes with "accepted" only after it printed.
            print ? preview->accept() : preview->reject();
        });
        app.Find<QPushButton>("c1008")->click();
        // By the time the click returns, the work dialog and then the preview have each been seen
        // exactly once.
        EXPECT_EQ(seen, QStringList({"Bauleistung bearbeiten", "Vorschau"}));
        if (!print) {
            // Armed only when the preview was closed without printing: the work dialog must come
            // back on B 1.
            WhenModal<CDialogBauleistung>([&seen](CDialogBauleistung* dialog) {
                seen << dialog->windowTitle() + " " + dialog->findChild<QLineEdit*>("c1143")->text();
                dialog->reject();
            });
        }
        // The reopening comes once the first dialog has gone.
        QCoreApplication::processEvents();
        EXPECT_EQ(seen.mid(2), print ? QStringList() : QStringList({"Bauleistung bearbeiten B 1"}));
    }
}

// The picture of the construction-work dialog shows it as the selection view opens it.
TEST_F(RecordDialogs, ThePictureTargetOfTheWorkDialogOffersTheFurtherSettings) {
    // The target name is passed as it stands; the returned window belongs to the test and is
    // deleted at the end.
    const OpenedTarget target = OpenTargetByName(app.App(), "dialog:187:0");
    ASSERT_NE(target.window, nullptr);
    auto* further = target.window->findChild<QPushButton*>("c1142");
    ASSERT_NE(further, nullptr);
    EXPECT_EQ(further->text(), "weitere Einstellungen...");
    EXPECT_TRUE(further->isEnabled());
    delete target.window;
}

// --- construction-work dialog ------------------------------------------------------------------

TEST_F(RecordDialogs, EveryWorkCheckIsReachedInOrderThenTheWorkIsStoredWithItsObjects) {
    // With no TP D set chosen, the further-settings check fails until the callback below sets one.
    Db().Defaults().TPD_ID = -1; // no TP D set chosen yet
    CDialogBauleistung dialog(Db(), QString::fromUtf8("Neue Bauleistung"), 0, -1, {});
    // The callback stands in for the further-settings dialog: it sets TPD_ID 1 and reports
    // success, so no dialog has to be driven.
    dialog.SetFurtherSettings([](CBauleistung& work, QWidget*) {
        work.TPD_ID = 1;
        return true;
    });
    Show(dialog);
    auto* name = Child<QLineEdit>(dialog, 1143);
    auto* scheme = Child<QComboBox>(dialog, 1144);
    auto* start = Child<QLineEdit>(dialog, 1208);
    auto* end = Child<QLineEdit>(dialog, 1207);
    // addObject adds one object through the object dialog, which for a new object must show the
    // work's scheme "li ; mi ; re"; c1128 opens it and c1 confirms it.
    const auto addObject = [&](const char* objectName, const char* from, const char* to) {
        WhenModal<CDialogBauleistungObjekt>([=](CDialogBauleistungObjekt* object) {
            EXPECT_EQ(object->windowTitle(), "Neues Objekt");
            EXPECT_EQ(object->findChild<QLineEdit*>("c1159")->text(), "li ; mi ; re");
            object->findChild<QLineEdit*>("c1158")->setText(objectName);
            object->findChild<QLineEdit*>("c1204")->setText(from);
            object->findChild<QLineEdit*>("c1205")->setText(to);
            object->findChild<QRadioButton*>("c1212")->click();
            object->findChild<QPushButton*>("c1")->click();
        });
        Child<QPushButton>(dialog, 1128)->click();
        // The object dialog took the activation with it.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    };
    struct Step {
        std::function<void()> before;
        const char* message;
        QWidget* focus; // nullptr: the focus is not moved
    };
    // After the further settings, one object ending at 0 + 500 fails against the work end of 1; a
    // second object up to 1 + 000 fixes that; binder 3 without a DS then fails the layer
    // combination, and DS 10 without its target thickness fails the last check.
    const Step steps[] = {
        {[&] { Type(name, "B 1"); },
         "Der Name der Bauleistung ist bereits\nfür eine andere Bauleistung innerhalb\ndieser Baumaßnahme "
         "vergeben!",
         name},
        {[&] { Type(name, "B 2"); }, "Sie müssen ein \"Schema Lage zur Achse\" auswählen!", scheme},
        {[&] { scheme->setCurrentIndex(scheme->findText("li ; mi ; re")); },
         "Sie müssen den Anfang und das Ende der Station eintragen!", start},
        {[&] {
             Type(start, "0");
             Type(end, "1");
         },
         "Alle Vorschriften unter \"weitere Einstellungen...\"\nmüssen ausgewählt worden sein!\n", nullptr},
        {[&] {
             Child<QPushButton>(dialog, 1142)->click();
             addObject("Nord", "0+000", "0+500");
         },
         "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n", nullptr},
        {[&] {
             addObject("Süd", "0+500", "1+000");
             Choose(Child<QComboBox>(dialog, 1209), 3);
         },
         "Die Kombination der Schichten ist nicht zulässig!", nullptr},
        {[&] { Choose(Child<QComboBox>(dialog, 1145), 10); },
         "Zu jeder ausgewählten Schicht muss\ndie Solldicke eingetragen werden!",
         Child<QLineEdit>(dialog, 1023)},
    };
    for (const Step& step : steps) {
        step.before();
        Prompt().Expect(step.message);
        Child<QPushButton>(dialog, 1)->click();
        EXPECT_TRUE(dialog.isVisible()) << step.message;
        if (step.focus) {
            EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.message;
        }
        ASSERT_TRUE(Prompt().AllExpectedShown()) << step.message;
    }
    Type(Child<QLineEdit>(dialog, 1023), "4");
    // A comma is accepted as the decimal sign and the value is shown with one decimal, so 8,04
    // becomes 8.0.
    Type(Child<QLineEdit>(dialog, 1146), "8,04");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1146)->text(), "8.0");
    Child<QPushButton>(dialog, 1)->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    CBauleistung stored;
    // Work carries the ID the stored row received.
    ASSERT_TRUE(Db().Get(dialog.Work().Bauleistung_ID, stored));
    EXPECT_EQ(stored.Name, "B 2");
    EXPECT_EQ(stored.Baumassnahme_ID, 0);
    EXPECT_EQ(stored.TPD_ID, 1);
    EXPECT_EQ(stored.Station_Ende, 1.0f);
    EXPECT_EQ(stored.Soll_Abi1, 8.0f);
    EXPECT_EQ(stored.Soll_Tragschicht, 0.0f);
    EXPECT_TRUE(stored.PlusNotation);
    // Both objects added through the dialog must have been stored with the work.
    const auto objects = Db().Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{stored.Bauleistung_ID}});
    ASSERT_EQ(objects.size(), 2u);
}

TEST_F(RecordDialogs, StationFieldsRefuse10000KmAndOrderSwappedStations) {
    // K 7 belongs to project 1, Südring.
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 1, WorkId("K 7"), {});
    Show(dialog);
    auto* start = Child<QLineEdit>(dialog, 1208);
    auto* end = Child<QLineEdit>(dialog, 1207);
    EXPECT_EQ(start->text(), "0 + 000");
    Prompt().Expect("Stationswerte müssen kleiner als 10.000 km sein!");
    // 10000 km is refused with a message without icon, and the field gets its old value back.
    Type(start, "10000");
    EXPECT_EQ(start->text(), "0 + 000");
    EXPECT_EQ(Prompt().Messages().back().icon, MsgIcon::None);
    // 9999,999 is just below the limit and is accepted and reformatted.
    Type(start, "9999,999");
    EXPECT_EQ(start->text(), "9999 + 999");

    // Two works of different projects may share a name.
    Type(Child<QLineEdit>(dialog, 1143), "B 1");
    // Start 0.5 and end 0 are entered swapped; the work is stored with them in order, 0 to 0.5.
    Type(start, "0+500");
    Type(end, "0");
    // The object of the work still ends at 0 + 500, so it fits the swapped stations.
    Child<QPushButton>(dialog, 1)->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << LastMessage();
    CBauleistung stored;
    // The project filter picks the renamed K 7 in project 1, not Nordring's B 1.
    ASSERT_TRUE(Db().Get(WorkId("B 1", 1), stored));
    EXPECT_EQ(stored.Station_Anfang, 0.0f);
    EXPECT_EQ(stored.Station_Ende, 0.5f);
}

TEST_F(RecordDialogs, LayerChoicesShowTheNoteAndLockTheBinder) {
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 0, WorkId("Altbau"), {});
    Show(dialog);
    auto* note = Child<QLabel>(dialog, 1252);
    auto* bar = Child<QLabel>(dialog, 1253);
    auto* binder = Child<QComboBox>(dialog, 1209);
    auto* binderTarget = Child<QLineEdit>(dialog, 1146);
    // The note stays hidden until a layer choice calls for it.
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(binderTarget->isReadOnly()); // no binder material yet
    // Choosing binder material 1 makes its target thickness editable.
    Choose(binder, 1);
    EXPECT_FALSE(binderTarget->isReadOnly());
    binderTarget->setText("8.0");
    // Choosing ATS shows the note with its red bar and leaves the binder usable.
    Choose(Child<QComboBox>(dialog, 1210), 1); // ATS
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(binder->isEnabled());
    // Choosing TDS disables the binder and clears and locks its target thickness.
    Choose(Child<QComboBox>(dialog, 1210), 2); // TDS, a Tragdeckschicht
    EXPECT_FALSE(binder->isEnabled());
    EXPECT_TRUE(binderTarget->isReadOnly());
    EXPECT_EQ(binderTarget->text(), "");
}

TEST_F(RecordDialogs, StationFormatChangeIsRefusedWithSheetsAndEmptiesStationsWhenConfirmed) {
    {
        // B 1 has a sheet, so changing its station format must be refused.
        CDialogBauleistung withSheets(Db(), "Bauleistung bearbeiten", 0, WorkId("B 1"),
                                      {true, true, false, false, false});
        Show(withSheets);
        Prompt().Expect("Da zu dieser Bauleistung schon Aufmaßblätter existieren,\n"
                        "kann das Stationsformat nicht mehr geändert werden!\n");
        // The click is refused and the other radio button stays checked.
        Child<QRadioButton>(withSheets, 1183)->click();
        EXPECT_TRUE(Child<QRadioButton>(withSheets, 1212)->isChecked());
    }
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 1, WorkId("K 7"), {});
    Show(dialog);
    auto* objects = Child<CListObjekte>(dialog, 1000);
    // Answering No keeps the old format and the object's stations.
    Prompt().Expect("Bei einer Änderung des Stationsformats werden\n", MsgAnswer::No);
    Child<QRadioButton>(dialog, 1183)->click();
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1212)->isChecked());
    EXPECT_EQ(objects->item(0, 2)->text(), "0 + 500");

    // Answering Yes switches the format, empties both station fields, disables c1211 and c1002,
    // and resets the object's stations to 0.
    Prompt().Expect("Bei einer Änderung des Stationsformats werden\n", MsgAnswer::Yes);
    Child<QRadioButton>(dialog, 1183)->click();
    EXPECT_TRUE(Child<QRadioButton>(dialog, 1183)->isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, 1208)->text(), "");
    EXPECT_EQ(Child<QLineEdit>(dialog, 1207)->text(), "");
    EXPECT_FALSE(Child<QLineEdit>(dialog, 1211)->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>(dialog, 1002)->isEnabled());
    EXPECT_EQ(objects->item(0, 1)->text(), "0");
    EXPECT_EQ(objects->item(0, 2)->text(), "0");
    ASSERT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(RecordDialogs, ProfileNumberObjectsMustStartOneAfterThePreviousEnd) {
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 0, WorkId("Altbau"), {});
    Show(dialog);
    // Altbau is switched to the other station format, accepting that the stations are emptied.
    Prompt().Expect("Bei einer Änderung des Stationsformats werden\n", MsgAnswer::Yes);
    Child<QRadioButton>(dialog, 1183)->click();
    // Choosing scheme entry 0 ahead of the objects.
    Choose(Child<QComboBox>(dialog, 1144), 0);
    Type(Child<QLineEdit>(dialog, 1208), "1");
    Type(Child<QLineEdit>(dialog, 1207), "20");
    // A ends at 10 and B starts at 10; the test expects that to count as an overlap, and B
    // starting at 11 to be accepted.
    for (auto [name, from, to] : {std::tuple{"A", "1", "10"}, std::tuple{"B", "10", "20"}}) {
        WhenModal<CDialogBauleistungObjekt>([=](CDialogBauleistungObjekt* object) {
            object->findChild<QLineEdit*>("c1158")->setText(name);
            object->findChild<QLineEdit*>("c1204")->setText(from);
            object->findChild<QLineEdit*>("c1205")->setText(to);
            object->findChild<QRadioButton*>("c1213")->click();
            object->findChild<QPushButton*>("c1")->click();
        });
        Child<QPushButton>(dialog, 1128)->click();
    }
    Prompt().Expect("Das Objekt \"A\" und das Objekt \"B\"\nüberschneiden sich!");
    Child<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    // Changing B to start at 11 (double click opens it) lets the work be stored.
    auto* objects = Child<CListObjekte>(dialog, 1000);
    objects->selectRow(1);
    WhenModal<CDialogBauleistungObjekt>([](CDialogBauleistungObjekt* object) {
        EXPECT_EQ(object->windowTitle(), "Objekt ändern");
        EXPECT_EQ(object->findChild<QLineEdit*>("c1204")->text(), "10");
        object->findChild<QLineEdit*>("c1204")->setText("11");
        object->findChild<QPushButton*>("c1")->click();
    });
    // The double click opens B as "Objekt ändern" with its start of 10, which is changed to 11.
    objects->cellDoubleClicked(1, 0);
    EXPECT_EQ(objects->item(1, 1)->text(), "11");
    EXPECT_EQ(objects->item(1, 3)->text(), "nein");
    Child<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << LastMessage();
}

TEST_F(RecordDialogs, CancelDropsObjectChanges) {
    const int k7 = WorkId("K 7");
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 1, k7, {});
    Show(dialog);
    auto* objects = Child<CListObjekte>(dialog, 1000);
    ASSERT_EQ(objects->rowCount(), 1);
    objects->selectRow(0);
    // Cancel to the question must leave the object in the list.
    Prompt().Expect("Soll das Objekt wirklich gelöscht werden?", MsgAnswer::Cancel);
    Child<QPushButton>(dialog, 1130)->click();
    EXPECT_EQ(objects->rowCount(), 1);
    // Yes removes it, but only from the dialog's list.
    Prompt().Expect("Soll das Objekt wirklich gelöscht werden?", MsgAnswer::Yes);
    Child<QPushButton>(dialog, 1130)->click();
    EXPECT_EQ(objects->rowCount(), 0);
    // Escape rejects the dialog, so the deletion is never written and the database still holds one
    // object.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Db().Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{k7}}).size(), 1u);
}

TEST_F(RecordDialogs, TabRunsTopLeftToBottomRightAndEnterIsOk) {
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 1, WorkId("K 7"), {});
    Show(dialog);
    auto* name = Child<QLineEdit>(dialog, 1143);
    name->setFocus();
    // From the name field, Tab must visit these widgets in this order.
    for (const char* next : {"c1144", "c1144_neu", "c1147", "c1208", "c1207", "c1211"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    name->setFocus();
    // Return in the name field presses OK; K 7 as loaded passes every check, so the dialog is
    // accepted.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << LastMessage();
}

// --- object dialog -----------------------------------------------------------------------------

TEST_F(RecordDialogs, ObjectSchemeEntriesMustBeEntriesOfTheWork) {
    // The object dialog takes the prompt and the work's scheme directly, without a parent.
    CDialogBauleistungObjekt dialog(Prompt(), "Neues Objekt", nullptr, 0, "li ; mi ; re");
    Show(dialog);
    auto* scheme = Child<QLineEdit>(dialog, 1159);
    // Neither radio button is checked for a new object.
    EXPECT_FALSE(Child<QRadioButton>(dialog, 1212)->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, 1213)->isChecked());
    Child<QRadioButton>(dialog, 1212)->click();
    Prompt().Expect("Der Eintrag \"xx\" in der Zeichenkette \"Schema: Lage zur Achse\"\n");
    // "xx" is not an entry of the work's scheme, so the text is refused and the previous scheme
    // restored.
    Type(scheme, "li ; xx");
    EXPECT_EQ(scheme->text(), "li ; mi ; re");
    // Entries of the work are accepted in any order and respaced with " ; ".
    Type(scheme, "re;li");
    EXPECT_EQ(scheme->text(), "re ; li");
    // Choosing the other radio button empties the scheme.
    Child<QRadioButton>(dialog, 1213)->click();
    EXPECT_EQ(scheme->text(), "");

    struct Step {
        std::function<void()> before;
        const char* message;
    };
    // The steps must be reached in order: the start 0+2 is read as 0 + 200, and the end 0,1 is
    // then smaller than the start.
    const Step steps[] = {
        {[] {}, "Sie müssen dem Objekt einen Namen geben!"},
        {[&] { Child<QLineEdit>(dialog, 1158)->setText("Rampe"); },
         "Sie müssen den Anfang der Station eintragen!"},
        {[&] { Type(Child<QLineEdit>(dialog, 1204), "0+2"); }, "Sie müssen das Ende der Station eintragen!"},
        {[&] { Type(Child<QLineEdit>(dialog, 1205), "0,1"); },
         "Station-Anfang darf nicht größer als Station-Ende"},
    };
    for (const Step& step : steps) {
        step.before();
        Prompt().Expect(step.message);
        Child<QPushButton>(dialog, 1)->click();
        EXPECT_TRUE(dialog.isVisible());
    }
    // The start was reformatted when the field was left.
    EXPECT_EQ(Child<QLineEdit>(dialog, 1204)->text(), "0 + 200");
    Type(Child<QLineEdit>(dialog, 1205), "0+3");
    Child<QPushButton>(dialog, 1)->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // With the end 0+3 larger than the start, the object is accepted with end 0.3.
    EXPECT_EQ(dialog.Object().Station_Ende, 0.3f);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

// --- device-file import ------------------------------------------------------------------------

TEST_F(RecordDialogs, DeviceFilePreviewFollowsTheFileAndThePlace) {
    CTempFolder files;
    const std::string wrong = files.File("notiz.mit");
    // A file without the device format.
    std::ofstream(wrong) << "keine;Messwerte\n";
    CFileDialogImportMIT dialog;
    EXPECT_EQ(dialog.windowTitle(), "MIT Daten importieren");
    auto* places = dialog.findChild<QComboBox*>("c1214");
    dialog.ShowPreview(QString::fromStdString(wrong));
    // The preview starts with the wrong-format banner, and the place list stays disabled.
    EXPECT_TRUE(dialog.PreviewShown().startsWith("F A L S C H E S   F O R M A T ! ! !\nDer ausgewählte"));
    EXPECT_FALSE(places->isEnabled());

    dialog.ShowPreview(QString::fromStdString(kMitFile));
    // The heading line has 8 fields, so the readings start on line 2.
    EXPECT_TRUE(dialog.PreviewShown().startsWith("1;12.05.2024;10:15;Nord:1 km100 m;45;Riss;D;L;\n"
                                                 "2;12.05.2024;10:16;Nord:1 km100 m;120;Riss;DB;L;\n"))
        << dialog.PreviewShown().toStdString();
    ASSERT_TRUE(places->isEnabled());
    ASSERT_GE(places->count(), 3);
    // The first place entry shows all places; the places of the file follow it.
    EXPECT_EQ(places->itemText(0), "alle Orte");
    const int sued = places->findText("Süd");
    ASSERT_GT(sued, 0);
    // Choosing a place shows only the readings of that place.
    dialog.SelectPlace(sued);
    EXPECT_EQ(dialog.PreviewShown(), "Süd: 1 km300 m;  4.0;   D;   R;          \n"
                                     "Süd: 1 km200 m;  4.1;   D;   M;          \n");
}

TEST_F(RecordDialogs, DeviceFilePreviewOfAHugeFileIsCut) {
    CTempFolder files;
    const std::string huge = files.File("gross.mit");
    {
        std::ofstream out(huge);
        // 3000 readings are written, far more than the preview shows.
        for (int i = 0; i < 3000; ++i)
            out << i << ";12.05.2024;10:15;Nord:1 km" << i % 1000 << " m;45;;D;L;\n";
    }
    CFileDialogImportMIT dialog;
    dialog.ShowPreview(QString::fromStdString(huge));
    const QString shown = dialog.PreviewShown();
    // The note after the shown lines ends without a newline, so the count is the number of shown
    // lines; 3000 written minus the 2500 reported leaves 500 shown.
    EXPECT_EQ(shown.count('\n'), CFileDialogImportMIT::kPreviewLines);
    EXPECT_TRUE(shown.endsWith("2500 weitere Zeilen sind nicht angezeigt.")) << shown.right(80).toStdString();
    // No file is chosen in the list: nothing to import, whatever the preview showed.
    EXPECT_FALSE(dialog.PreviewOfChosenFile().IsValid());
}

TEST_F(RecordDialogs, DeviceFileImportStoresTheWorkFirstAndKeepsTheDialogOpen) {
    const int k7 = WorkId("K 7");
    CDialogBauleistung dialog(Db(), "Bauleistung bearbeiten", 1, k7, {});
    Show(dialog);
    // An unfinished input stops the import before the file dialog.
    auto* name = Child<QLineEdit>(dialog, 1143);
    // With the scheme cleared, storing the work fails, and the import stops before any file dialog
    // opens, so no handler is armed for this click.
    Child<QComboBox>(dialog, 1144)->setCurrentIndex(-1);
    Prompt().Expect("Sie müssen ein \"Schema Lage zur Achse\" auswählen!");
    Child<QPushButton>(dialog, 1149)->click();
    ASSERT_TRUE(Prompt().AllExpectedShown());

    Choose(Child<QComboBox>(dialog, 1144), 1);
    Type(name, "K 7 neu");
    // The file is chosen through the dialog's own file name field when selectFile alone leaves it
    // empty.
    WhenModal<CFileDialogImportMIT>([](CFileDialogImportMIT* files) {
        files->selectFile(QString::fromStdString(kMitFile));
        if (auto* fileName = files->findChild<QLineEdit*>("fileNameEdit");
            fileName && fileName->text().isEmpty())
            fileName->setText(QString::fromStdString(kMitFile));
        // If the dialog never takes the file, rejecting it ends its modal loop, so the test fails
        // instead of hanging.
        if (!QTest::qWaitFor([files] { return !files->selectedFiles().isEmpty(); }, 5000)) {
            ADD_FAILURE() << "the import dialog never took the file";
            files->reject();
            return;
        }
        static_cast<QDialog*>(files)->accept();
    });
    // The work's station range is expected to be widened to 0 + 000 - 1 + 300, the end checked in
    // the field at the end of the test.
    Prompt().Expect("Die Stationierung der Bauleistung wurde auf 0 + 000 - 1 + 300 angepasst");
    // The import ends with an answer naming the sheets it made.
    Prompt().Expect("Messgerätedatei importiert:\nAufmaßblatt Nr. 1 (");
    // c1149 stores the work first, name "K 7 neu" included, then imports the file, and keeps the
    // dialog open.
    Child<QPushButton>(dialog, 1149)->click();
    EXPECT_TRUE(Prompt().AllExpectedShown()) << LastMessage();
    EXPECT_NE(LastMessage().find("\nAufmaßblatt Nr. 2 ("), std::string::npos) << LastMessage();
    EXPECT_TRUE(dialog.isVisible());
    CBauleistung stored;
    ASSERT_TRUE(Db().Get(k7, stored));
    EXPECT_EQ(stored.Name, "K 7 neu");
    // The file's readings must have produced two sheets for the work.
    EXPECT_EQ(Db().CountSheets(k7), 2);
    EXPECT_EQ(Child<QLineEdit>(dialog, 1207)->text(), "1 + 300");
}

} // namespace
} // namespace veltrona::test
