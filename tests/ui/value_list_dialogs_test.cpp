// The value-list dialogs driven through their widgets: paging, new entries, deleting,
// the refusals of used, delivered and duplicate entries, and writing back on OK only.
#include "core/db.h"
#include "core/mix_tables.h"
#include "reports/work_sheet_report.h"
#include "tests/support/db_dump.h"
#include "tests/support/fixture_db.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/valuelists/defaults_dialog.h"
#include "ui/valuelists/further_settings_dialog.h"
#include "ui/valuelists/value_list_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

namespace veltrona::test {
namespace {

// Finds the line edit named "c" plus the control number, so control 1013 is "c1013"; when none
// exists it records a test failure and still returns null.
QLineEdit* Edit(QWidget* dialog, int control) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("c%1").arg(control));
    EXPECT_NE(edit, nullptr) << control;
    return edit;
}

// Same naming as Edit but with no check; callers that go on to call isEnabled rely on the button
// being there.
QPushButton* Button(QWidget* dialog, int control) {
    return dialog->findChild<QPushButton*>(QStringLiteral("c%1").arg(control));
}

// The asserts return from this helper only, but they mark the test failed; checking isEnabled
// first matters because clicking a disabled Qt button does nothing, which would hide a locked
// control.
void Click(QWidget* dialog, int control) {
    QPushButton* button = Button(dialog, control);
    ASSERT_NE(button, nullptr) << control;
    ASSERT_TRUE(button->isEnabled()) << control;
    button->click();
}

// Replaces the field's text by typing, as a user would.
void Type(QWidget* dialog, int control, const QString& text) {
    QLineEdit* edit = Edit(dialog, control);
    edit->setFocus();
    // Selecting all and pressing Delete clears the old text first, so Type with an empty string
    // leaves the field empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar ch : text) {
        // ASCII characters go as key clicks; any other, such as the ä in "geändert", goes as a
        // text event with an unknown key.
        if (ch.unicode() < 128)
            QTest::keyClick(edit, ch.toLatin1());
        else // keys without an ASCII code arrive as text, as from an input method
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QString Text(QWidget* dialog, int control) {
    return Edit(dialog, control)->text();
}

// Control numbers of the navigation and edit buttons, found through their "c<number>" object
// names; Last is 1011 and Next 1012.
constexpr int kFirst = 1009, kPrevious = 1010, kNext = 1012, kLast = 1011, kNew = 1008, kDelete = 1007;
// OK and Cancel are found the same way, as "c1" and "c2".
constexpr int kOk = 1, kCancel = 2;

// gtest builds a new ValueLists, and with it a new f, for every test.
class ValueLists : public ::testing::Test {
protected:
    CDb& Db() { return f.Db(); }
    CScriptedPrompt& Prompt() { return f.Prompt(); }
    // Runs each statement of a script, one statement per line.
    void Exec(const std::string& script) {
        // Statements are cut at each newline; for "A\nB" the first pass runs A (0 to 1), the
        // second finds no newline, so min yields the script's size and runs B, and start then
        // passes the end.
        size_t start = 0;
        while (start < script.size()) {
            const size_t end = std::min(script.find('\n', start), script.size());
            Db().Database().Execute(script.substr(start, end - start));
            start = end + 1;
        }
    }
    template <class R> R Row(int id) {
        // On a failed Get the failure is recorded and the default-constructed record comes back.
        R record;
        EXPECT_TRUE(Db().Get(id, record)) << id;
        return record;
    }
    CFixtureDb f;
};

// --- the family ------------------------------------------------------------------------------

struct SMemberCase {
    // The number CValueListDialog is built with; the dialog's object name is "dlg" followed by it.
    int dialog;
    const char* table;
    const char* caption;
    int field;         // the name field
    const char* typed; // a new entry's name
    // Both column names go straight into SQL text, in IdsAndNames and in the tests' inserts.
    const char* idColumn;
    const char* nameColumn;
};

// Eleven dialogs; the three regulation tables TPD, ZTVT and ZTV_Asphalt share the name column
// Vorschrift, by which CancelAfterManyChanges tells them apart.
const SMemberCase kMembers[] = {
    {133, "Auftraggeber", "Auftraggeber bearbeiten", 1013, "Stadt Kiel", "Auftraggeber_ID", "AG1"},
    {189, "Auftragnehmer", "Auftragnehmer bearbeiten", 1013, "Bau GmbH", "Auftragnehmer_ID", "AN1"},
    {190, "Gegenpol", "Gegenpol bearbeiten", 1015, "AL 40x40", "Gegenpol_ID", "Gegenpol"},
    {191, "Geraetetyp", "Gerätetypen bearbeiten", 1013, "MIT-Scan", "Geraetetyp_ID", "Geraetetyp"},
    {192, "Lage_zur_Achse", "\"Lage zur Achse\" Typen bearbeiten", 1017, "li ; re", "LZA_ID", "LZA"},
    {202, "Messmethode", "Messmethoden bearbeiten", 1221, "Bohrkern", "Messmethode_ID", "Messmethode"},
    {203, "Ort", "Ortsbezeichnungen für Aufmaßblätter bearbeiten", 1091, "Kiel", "Ort_ID", "Ort"},
    {197, "QSNr", "Qualitätssicherungs-Nummern bearbeiten", 1061, "QS 7", "QSNr_ID", "QSNr"},
    {193, "TPD", "TPD", 1018, "TP eigene", "TPD_ID", "Vorschrift"},
    {194, "ZTVT", "ZTVT", 1020, "ZTVT eigene", "ZTVT_ID", "Vorschrift"},
    {195, "ZTV_Asphalt", "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)", 1039,
     "ZTV eigene", "ZTV_Asphalt_ID", "Vorschrift"},
};

std::vector<std::pair<int, std::string>> IdsAndNames(CDb& db, const SMemberCase& c) {
    // Ordered by ID, so after inserting IDs 0, 1 and 3 and adding one entry, index 2 holds ID 2.
    CStatement select = db.Database().Prepare(std::string("SELECT ") + c.idColumn + ", " + c.nameColumn +
                                              " FROM " + c.table + " ORDER BY " + c.idColumn);
    std::vector<std::pair<int, std::string>> rows;
    while (select.Step())
        rows.emplace_back(static_cast<int>(AsInteger(select.Column(0))), AsText(select.Column(1)));
    return rows;
}

TEST_F(ValueLists, EveryMemberAddsANewEntryWithTheSmallestUnusedIdOnOkOnly) {
    for (const SMemberCase& c : kMembers) {
        SCOPED_TRACE(c.dialog);
        // Rows with IDs 0, 1 and 3 leave 2 as the smallest unused one.
        Exec(std::string("DELETE FROM ") + c.table);
        // IDs 0, 1 and 3 get the names Eintrag 0, Eintrag 1 and Eintrag 3, which the first and
        // last pages must show.
        for (int id : {0, 1, 3})
            Exec(std::string("INSERT INTO ") + c.table + " (" + c.idColumn + ", " + c.nameColumn +
                 ") VALUES (" + std::to_string(id) + ", 'Eintrag " + std::to_string(id) + "')");
        // Dumped before the dialog opens, so the later comparison shows that New, typing and
        // paging wrote nothing.
        const std::string before = DumpTable(Db(), c.table);
        {
            CValueListDialog dialog(Db(), c.dialog);
            EXPECT_EQ(dialog.objectName(), QString("dlg%1").arg(c.dialog));
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(Text(&dialog, c.field), "Eintrag 0");
            // The dialog opens on the first entry, ID 0, so First and Previous are disabled; after
            // Last, Next and Last are.
            EXPECT_FALSE(Button(&dialog, kFirst)->isEnabled());
            EXPECT_FALSE(Button(&dialog, kPrevious)->isEnabled());
            Click(&dialog, kLast);
            EXPECT_EQ(Text(&dialog, c.field), "Eintrag 3");
            EXPECT_FALSE(Button(&dialog, kNext)->isEnabled());
            EXPECT_FALSE(Button(&dialog, kLast)->isEnabled());
            Click(&dialog, kNew);
            Type(&dialog, c.field, QString::fromUtf8(c.typed));
            // Paging away from the typed new entry keeps it in the draft; it reaches the table
            // only on OK.
            Click(&dialog, kFirst);
            EXPECT_EQ(DumpTable(Db(), c.table), before) << "nothing is written before OK";
            Click(&dialog, kOk);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        const auto rows = IdsAndNames(Db(), c);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[2], std::make_pair(2, std::string(c.typed)));
        // A new entry with the smallest unused ID is stored without any message box.
        EXPECT_TRUE(Prompt().Messages().empty());
    }
}

// Rows 40 and 41 are added to each table, one to change and one to delete.
TEST_F(ValueLists, CancelAfterManyChangesLeavesEveryTableAsItWas) {
    for (const SMemberCase& c : kMembers) {
        SCOPED_TRACE(c.dialog);
        // Regulation rows of the user's own, so that they can be changed.
        const bool regulation = std::string(c.nameColumn) == "Vorschrift";
        Exec(std::string("INSERT INTO ") + c.table + " (" + c.idColumn + ", " + c.nameColumn +
             (regulation ? ", eigene_Def" : "") + ") VALUES (40, 'zu ändern'" + (regulation ? ", -1" : "") +
             "), (41, 'zu löschen'" + (regulation ? ", -1" : "") + ")");
        const std::string before = DumpTable(Db(), c.table);
        CValueListDialog dialog(Db(), c.dialog);
        // Change, delete and add, paging in between.
        for (int i = 0; i < dialog.Draft().Count(); ++i) {
            // Count is read again on each pass, since a deletion shrinks the draft; after a delete
            // the loop goes on without pressing Next.
            if (Text(&dialog, c.field) == "zu ändern") {
                Type(&dialog, c.field, "geändert");
            } else if (Text(&dialog, c.field) == "zu löschen") {
                // The prompt is scripted: the confirmation and its Yes answer are set before the
                // click that asks.
                Prompt().Expect("Wollen Sie den Datensatz wirklich löschen?", MsgAnswer::Yes);
                Click(&dialog, kDelete);
                continue;
            }
            if (Button(&dialog, kNext)->isEnabled())
                Click(&dialog, kNext);
        }
        Click(&dialog, kNew);
        Type(&dialog, c.field, "neu");
        Click(&dialog, kFirst);
        // Cancel comes after a change, a deletion and a new entry, so every one of them must be
        // dropped.
        Click(&dialog, kCancel);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(DumpTable(Db(), c.table), before);
        // Confirms the deletion was really asked, that is, that the row named zu löschen was
        // reached.
        EXPECT_TRUE(Prompt().AllExpectedShown());
    }
}

// --- blank entries and the only entry --------------------------------------------------------------

TEST_F(ValueLists, BlankCounterPoleIsShownAsLeerAndWrittenBackAsOneBlank) {
    Exec("DELETE FROM Gegenpol");
    // Row 0 holds a single blank and row 1 an own pole.
    Exec("INSERT INTO Gegenpol (Gegenpol, Gegenpol_ID) VALUES (' ', 0), ('eigen', 1)");
    {
        CValueListDialog dialog(Db(), 190);
        EXPECT_EQ(Text(&dialog, 1015), "eigen") << "the blank row is not the first entry shown";
        Click(&dialog, kFirst);
        EXPECT_EQ(Text(&dialog, 1015), "<leer>");
        // Next goes from the blank row 0 to row 1.
        Click(&dialog, kNext);
        Type(&dialog, 1015, "eigen 2");
        Click(&dialog, kOk);
    }
    // OK writes row 1's new name while row 0 keeps its single blank, not the shown <leer>.
    EXPECT_EQ(Row<CGegenpol>(0).Gegenpol, " ");
    EXPECT_EQ(Row<CGegenpol>(1).Gegenpol, "eigen 2");
}

TEST_F(ValueLists, ANewCounterPoleLeftAtLeerIsStoredWithThatText) {
    // Without the blank row 0 that the delivered database holds for sheets without a pole.
    Exec("DELETE FROM Gegenpol WHERE Gegenpol_ID = 0");
    {
        // A new pole starts with the text <leer>; with row 0 gone, the smallest unused ID is 0,
        // where that text is then stored.
        CValueListDialog dialog(Db(), 190);
        Click(&dialog, kNew);
        EXPECT_EQ(Text(&dialog, 1015), "<leer>");
        Click(&dialog, kOk);
    }
    EXPECT_EQ(Row<CGegenpol>(0).Gegenpol, "<leer>");
}

TEST_F(ValueLists, DeletingTheOnlyEntryStartsANewOne) {
    struct Case {
        int dialog;
        const char* insert;
        int field;
        const char* newText;
    };
    // Each insert may hold two statements, which Exec splits at the newline.
    const Case cases[] = {
        {190, "DELETE FROM Gegenpol\nINSERT INTO Gegenpol (Gegenpol, Gegenpol_ID) VALUES ('eigen', 5)", 1015,
         "<leer>"},
        {192, "DELETE FROM Lage_zur_Achse\nINSERT INTO Lage_zur_Achse (LZA_ID, LZA) VALUES (5, 'li ; re')",
         1017, ""},
        // A client list gets an empty entry at once; left empty, OK leaves it out.
        {133, "INSERT INTO Auftraggeber (Auftraggeber_ID, AG1) VALUES (5, 'Stadt')", 1013, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Exec(c.insert);
        CValueListDialog dialog(Db(), c.dialog);
        ASSERT_EQ(dialog.Draft().Count(), 1);
        Prompt().Expect("Wollen Sie den Datensatz wirklich löschen?", MsgAnswer::Yes);
        Click(&dialog, kDelete);
        // After deleting the only entry the dialog shows a new one: <leer> for poles, empty for
        // the others.
        EXPECT_EQ(Text(&dialog, c.field), c.newText);
        // The client's empty entry is a real one already; the others wait for a text.
        EXPECT_EQ(Button(&dialog, kDelete)->isEnabled(), c.dialog == 133);
        EXPECT_FALSE(Button(&dialog, kPrevious)->isEnabled());
        Click(&dialog, kOk);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Looks up the table and columns for this dialog number; 190, 192 and 133 all appear in
        // kMembers, so the dereference finds an entry.
        const SMemberCase& member = *std::find_if(std::begin(kMembers), std::end(kMembers),
                                                  [&](const SMemberCase& m) { return m.dialog == c.dialog; });
        const auto rows = IdsAndNames(Db(), member);
        // The pole's new entry is stored as <leer> at ID 0; the others, left empty, store nothing,
        // so with the deleted row gone the table is empty.
        if (std::string(c.newText) == "<leer>")
            EXPECT_EQ(rows, (std::vector<std::pair<int, std::string>>{{0, "<leer>"}}));
        else
            EXPECT_TRUE(rows.empty());
    }
}

// --- locks, refusals and duplicates -------------------------------------------------------------

TEST_F(ValueLists, DeliveredEntriesAreLockedAndListedFirst) {
    // Without the blank row 0 that the delivered database holds for sheets without a pole.
    Exec("DELETE FROM Gegenpol WHERE Gegenpol_ID = 0");
    // With row 0 gone the poles open on a delivered entry, whose name field and Delete are locked.
    CValueListDialog poles(Db(), 190);
    EXPECT_EQ(Text(&poles, 1015), "AL 16,5x16,5");
    EXPECT_FALSE(Edit(&poles, 1015)->isEnabled());
    EXPECT_FALSE(Button(&poles, kDelete)->isEnabled());

    // The own entry AAA eigene would sort first by name, yet it comes after the delivered rows and
    // is reached only with Last.
    Exec("INSERT INTO TPD (TPD_ID, Vorschrift, Fassung, eigene_Def) VALUES (7, 'AAA eigene', '1', -1)");
    CValueListDialog tpd(Db(), 193);
    EXPECT_EQ(Text(&tpd, 1018), "TP D-StB 12") << "delivered rows come first, by name";
    // Both the name and control 1019 are locked on a delivered regulation.
    EXPECT_FALSE(Edit(&tpd, 1018)->isEnabled());
    EXPECT_FALSE(Edit(&tpd, 1019)->isEnabled());
    EXPECT_FALSE(Button(&tpd, kDelete)->isEnabled());
    Click(&tpd, kLast);
    EXPECT_EQ(Text(&tpd, 1018), "AAA eigene");
    EXPECT_TRUE(Edit(&tpd, 1018)->isEnabled());
    EXPECT_TRUE(Button(&tpd, kDelete)->isEnabled());
}

TEST_F(ValueLists, TheNoneRowCanNeitherBeRenamedNorDeleted) {
    // Sheets and works without a pole, a device or a QS number point to row 0; a name typed
    // into it would silently become their pole, device or number.
    for (const auto& [dialogNumber, field, shown] :
         {std::tuple{190, 1015, "<leer>"}, std::tuple{191, 1013, "<leer>"}, std::tuple{197, 1061, " "}}) {
        SCOPED_TRACE(dialogNumber);
        CValueListDialog dialog(Db(), dialogNumber);
        // The draft's first entry is row 0 though the dialog may open elsewhere, so First is
        // clicked to reach it.
        ASSERT_EQ(dialog.Draft().Id(0), 0);
        Click(&dialog, kFirst);
        // The QS number list shows a single blank for row 0, while poles and devices show <leer>.
        EXPECT_EQ(Text(&dialog, field), shown);
        EXPECT_FALSE(Edit(&dialog, field)->isEnabled());
        EXPECT_FALSE(Button(&dialog, kDelete)->isEnabled());
    }
}

TEST_F(ValueLists, UsedEntriesAreRefusedWithTheirKindOfUse) {
    // Without the blank rows 0 that the delivered database holds for sheets without a pole or
    // a device.
    Exec("DELETE FROM Gegenpol WHERE Gegenpol_ID = 0\nDELETE FROM Geraetetyp WHERE Geraetetyp_ID = 0");
    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "Fahrbahn West");
    const int sheet = f.AddSheet(work, 3);
    // The uses are written before the entries they point to exist; IDs 5 and 12 are inserted
    // below.
    CBauleistung used = Row<CBauleistung>(work);
    used.Gegenpol_ID = 1; // a work uses counter-pole 1, a sheet counter-pole 12
    used.QSNr_ID = 5;
    used.LZA_ID = 5;
    used.Auftraggeber_ID = 30; // the project alone uses client 5
    ASSERT_TRUE(Db().Change(used));
    CBaumassnahme owner = Row<CBaumassnahme>(project);
    owner.Auftraggeber_ID = 5;
    ASSERT_TRUE(Db().Change(owner));
    CAufmassblatt usedSheet = Row<CAufmassblatt>(sheet);
    usedSheet.Gegenpol4 = 12;
    usedSheet.GeraeteTyp_ID = 5;
    ASSERT_TRUE(Db().Change(usedSheet));
    Exec("INSERT INTO Gegenpol (Gegenpol, Gegenpol_ID) VALUES ('A eigen', 12)");
    Exec("INSERT INTO Auftraggeber (Auftraggeber_ID, AG1) VALUES (5, 'Stadt')");
    Exec("INSERT INTO Geraetetyp (Geraetetyp, Geraetetyp_ID) VALUES ('Scanner', 5)");
    Exec("INSERT INTO QSNr (QSNr_ID, QSNr) VALUES (5, 'QS 5')");
    // Position schemes and places are replaced wholesale, so scheme 5 is the only scheme and
    // places 0 and 1 the only places.
    Exec("DELETE FROM Lage_zur_Achse\nINSERT INTO Lage_zur_Achse (LZA_ID, LZA) VALUES (5, 'li ; re')");
    Exec("DELETE FROM Ort\nINSERT INTO Ort (Ort_ID, Ort) VALUES (0, 'Kiel'), (1, 'Lübeck')");

    // Lists with information lines show the use and lock the entry while paging.
    struct Shown {
        int dialog;
        const char* line1;
        const char* line2;
        int lockedField;
    };
    // Controls c1255 and c1256 carry the two information lines.
    const Shown shown[] = {
        {133, "Wird u. a. verwendet in Baumaßnahme:", "Nordring", 1013},
        {190, "Dieser Gegenpol ist vorhanden in Aufmassblatt:", "Fahrbahn West", 1015},
        {191, "Wird u. a. verwendet in Aufmassblatt 3:", "Bm.: Nordring, Bl.: Fahrbahn West", 1014},
    };
    for (const Shown& c : shown) {
        SCOPED_TRACE(c.dialog);
        // The entry each list opens on must already show its use and be locked.
        CValueListDialog dialog(Db(), c.dialog);
        EXPECT_EQ(dialog.findChild<QLabel*>("c1255")->text(), QString::fromUtf8(c.line1));
        EXPECT_EQ(dialog.findChild<QLabel*>("c1256")->text(), QString::fromUtf8(c.line2));
        EXPECT_FALSE(Edit(&dialog, c.lockedField)->isEnabled());
        EXPECT_FALSE(Button(&dialog, kDelete)->isEnabled());
    }
    {
        CValueListDialog poles(Db(), 190); // "AL 30x50" (1) is delivered and used by the work
        // Pages until the delivered AL 30x50 or until Next is disabled; the assertion after the
        // loop catches a list that lacks it.
        while (Text(&poles, 1015) != "AL 30x50" && Button(&poles, kNext)->isEnabled())
            Click(&poles, kNext);
        EXPECT_EQ(Text(&poles, 1015), "AL 30x50");
        // Used by the work rather than a sheet, it names Bauleistung in the first line.
        EXPECT_EQ(poles.findChild<QLabel*>("c1255")->text(), "Dieser Gegenpol ist vorhanden in Bauleistung:");
    }

    // The others ask first, then refuse.
    struct Refused {
        int dialog;
        int entry; // index in the list's order
        const char* refusal;
    };
    // Index 1 of the QS list is QS 5, after the blank row 0; the position list holds only scheme
    // 5.
    const Refused refused[] = {
        {197, 1,
         "Dieser QSNr ist in mindestens\neiner Bauleistung ausgewählt worden und\n"
         "kann daher NICHT GELÖSCHT werden!\n"},
        {192, 0, "Dieses Schema \"Lage zur Achse\" ist in mindestens\neiner Bauleistung"},
        {203, 0,
         "Dieser Orteintrag ist als Standard\nausgewählt worden und\nkann daher NICHT GELÖSCHT werden!\n"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.dialog);
        CValueListDialog dialog(Db(), c.dialog);
        // Pages back or forward until Index matches the wanted entry.
        while (dialog.Index() > c.entry)
            Click(&dialog, kPrevious);
        while (dialog.Index() < c.entry)
            Click(&dialog, kNext);
        // The confirmation is answered Yes, so the refusal is the second message.
        Prompt().Expect("Wollen Sie den Datensatz wirklich löschen?", MsgAnswer::Yes);
        Prompt().Expect(c.refusal);
        Click(&dialog, kDelete);
        EXPECT_TRUE(Prompt().AllExpectedShown());
        // A refused delete keeps the count: 2 for the QS list (row 0 and QS 5) and for the places
        // (Kiel and Lübeck), 1 for the one scheme.
        EXPECT_EQ(dialog.Draft().Count(), c.dialog == 197 ? 2 : (c.dialog == 203 ? 2 : 1));
    }
}

// Every list opens on its first entry, or on a new empty entry when it has none, never on the
// locked blank row that stands for "none".
TEST_F(ValueLists, EveryListOpensOnItsFirstEntryOrANewOne) {
    // The client table is emptied so that dialog 133 has no entry at all.
    Exec("DELETE FROM Auftraggeber");
    struct Case {
        int dialog;
        int field;
        const char* shown;
        bool newEntry; // a new entry, at the end of the list
    };
    const Case cases[] = {
        {190, 1015, "AL 16,5x16,5", false}, // after the blank row 0
        {191, 1013, "<leer>", true},        // nothing but the blank row 0
        {197, 1061, "", true},              // nothing but the blank row 0
        {133, 1013, "", true},              // nothing at all
        {203, 1091, "<leer>", false},       // the default place, a row the user may name
        {202, 1221, "elektromagnetisch", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        CValueListDialog dialog(Db(), c.dialog);
        EXPECT_EQ(Text(&dialog, c.field), c.shown);
        // A new entry is one with a negative shown ID or one the draft marks as added at the
        // current index.
        EXPECT_EQ(dialog.ShownId() < 0 || dialog.Draft().AddedHere(dialog.Index()), c.newEntry);
        EXPECT_EQ(Edit(&dialog, c.field)->isEnabled(), c.dialog != 190) << "the delivered poles are locked";
        // Confirmed untouched, a new entry adds nothing and is no duplicate of the blank row.
        const std::string before = DumpDatabase(Db());
        Click(&dialog, kOk);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        if (c.newEntry) {
            EXPECT_EQ(DumpDatabase(Db()), before);
        }
    }
    // Paging away from the untouched new entry drops it as well.
    CValueListDialog devices(Db(), 191);
    // The device list holds only row 0 and opens on a new entry; paging to First drops it, leaving
    // a count of 1.
    Click(&devices, kFirst);
    EXPECT_EQ(devices.Draft().Count(), 1);
    EXPECT_TRUE(Prompt().Messages().empty());
}

// A text longer than its column: leaving the field notes it beside the fields without a
// message box that would take the next keys; confirming shows the one message.
TEST_F(ValueLists, ATooLongTextIsRefusedOnceAndNoKeyIsLost) {
    CValueListDialog dialog(Db(), 191);
    // Shown and active, so keyboard focus and Tab move between real widgets.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Type(&dialog, 1013, "Scanner");
    // One character beyond that limit.
    Type(&dialog, 1014, QString(51, 'n')); // the device name holds 50 characters
    // Tab leaves the field; the next keys go to whatever now has focus, expected to be control
    // 1015.
    QTest::keyClick(Edit(&dialog, 1014), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "05.2024");
    EXPECT_EQ(Text(&dialog, 1015), "05.2024") << "the keys went on into the next field";
    EXPECT_EQ(Text(&dialog, 1014), QString(51, 'n')) << "nothing is cut";
    auto* note = dialog.findChild<QLabel*>("refusalNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QString::fromUtf8("Der Text ist zu lang: höchstens 50 Zeichen sind erlaubt!"));
    EXPECT_TRUE(Prompt().Messages().empty());

    // Enter ends the editing and presses OK: one message, and the dialog stays.
    Prompt().Expect("Der Text ist zu lang: höchstens 50 Zeichen sind erlaubt!\n");
    Edit(&dialog, 1014)->setFocus();
    QTest::keyClick(Edit(&dialog, 1014), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Prompt().Messages().size(), 1u);
    // Focus goes back to the field that is too long.
    EXPECT_TRUE(Edit(&dialog, 1014)->hasFocus());
    QTest::keyClick(Edit(&dialog, 1014), Qt::Key_End);
    // End then Backspace removes one character, leaving exactly 50.
    QTest::keyClick(Edit(&dialog, 1014), Qt::Key_Backspace);
    EXPECT_FALSE(note->isVisible()) << "the note goes with the change";
    Click(&dialog, kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Prompt().AllExpectedShown());
    // Selected by the device type Scanner typed first; its name holds the 50 characters and its
    // calibration the date typed after Tab.
    const auto stored = Db().Select<CGeraetetyp>("Geraetetyp", Value{std::string("Scanner")});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().Geraetename, std::string(50, 'n'));
    EXPECT_EQ(stored.front().Lastcalib, "05.2024");
}

// "Neu" and "Löschen" have Alt letters.
TEST_F(ValueLists, NewAndDeleteHaveAltLetters) {
    CValueListDialog poles(Db(), 190);
    // The ampersand marks the Alt letter in a Qt button text: Alt+N and Alt+L.
    EXPECT_EQ(Button(&poles, kNew)->text(), "&Neu");
    EXPECT_EQ(Button(&poles, kDelete)->text(), QString::fromUtf8("&Löschen"));
}

TEST_F(ValueLists, ADuplicateIsRefusedBeforePaging) {
    Exec("INSERT INTO QSNr (QSNr_ID, QSNr) VALUES (1, 'QS 1'), (2, 'QS 2')");
    CValueListDialog dialog(Db(), 197); // " ", "QS 1", "QS 2"
    ASSERT_EQ(Text(&dialog, 1061), "QS 1");
    // QS 1 renamed to the existing QS 2 is refused when Next is pressed, and the index stays at 1.
    Type(&dialog, 1061, "QS 2");
    Prompt().Expect("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n");
    Click(&dialog, kNext);
    EXPECT_EQ(dialog.Index(), 1);
    // The expectation is set before the field is emptied; the empty text is then refused on
    // Previous.
    Prompt().Expect("Das Eingabefeld darf nicht leer sein!\n");
    Type(&dialog, 1061, "");
    Click(&dialog, kPrevious);
    EXPECT_EQ(dialog.Index(), 1);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

TEST_F(ValueLists, RegulationDuplicatesCountOwnEntriesOnly) {
    // An own ZTVT equal to a delivered one is allowed; a second equal own one is not.
    CValueListDialog dialog(Db(), 194);
    Click(&dialog, kNew);
    Type(&dialog, 1020, "ZTVT - StB 95");
    Type(&dialog, 1019, "98");
    Type(&dialog, 1021, "2,5");
    Type(&dialog, 1022, "10");
    Click(&dialog, kNew);
    Type(&dialog, 1020, "ZTVT - StB 95");
    Type(&dialog, 1019, "98");
    // The second entry differs only in writing, 2.5 for 2,5 and 10,0 for 10, equal as numbers, so
    // it duplicates the first own entry and paging to First is refused.
    Type(&dialog, 1021, "2.5");
    Type(&dialog, 1022, "10,0");
    Prompt().Expect("Dieser Eintrag ist bereits in der Datenbank vorhanden!\n");
    Click(&dialog, kFirst);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

// --- position names -------------------------------------------------------------------------------

TEST_F(ValueLists, PositionNamesAreNormalisedAndAUsedSchemeKeepsItsText) {
    // Scheme 0 is the only one, and the work below uses it.
    Exec("DELETE FROM Lage_zur_Achse\nINSERT INTO Lage_zur_Achse (LZA_ID, LZA) VALUES (0, 'li ; re')");
    CBauleistung work = Row<CBauleistung>(f.AddWork(f.AddProject()));
    work.LZA_ID = 0;
    ASSERT_TRUE(Db().Change(work));
    {
        CValueListDialog dialog(Db(), 192);
        Type(&dialog, 1017, "li;re");
        Click(&dialog, kNew); // equal after normalising: no change, no refusal
        // Spaces around each semicolon are made single: li;mi ;  re is shown as li ; mi ; re.
        Type(&dialog, 1017, "li;mi ;  re");
        Click(&dialog, kFirst);
        EXPECT_EQ(Text(&dialog, 1017), "li ; re");
        Click(&dialog, kLast);
        EXPECT_EQ(Text(&dialog, 1017), "li ; mi ; re");
        Click(&dialog, kFirst);
        // A real change of the used scheme is refused at the next paging.
        Type(&dialog, 1017, "links ; rechts");
        Prompt().Expect(
            "Dieses Schema \"Lage zur Achse\" ist in mindestens\neiner Bauleistung ausgewählt worden "
            "und\ndarf daher NICHT VERÄNDERT werden!\n");
        Click(&dialog, kLast);
        EXPECT_EQ(Text(&dialog, 1017), "li ; re") << "the old text comes back";
        Click(&dialog, kOk);
    }
    // Row 1 is the new entry, the smallest unused ID after 0.
    EXPECT_EQ(Row<CLZA>(0).LZA, "li ; re");
    EXPECT_EQ(Row<CLZA>(1).LZA, "li ; mi ; re");
}

// --- regulation numbers, text widths and a failing write --------------------------------------------

TEST_F(ValueLists, BadInputIsRefusedAndNothingIsStoredHalf) {
    // Each case adds an own entry with one bad value and expects OK to be refused with that
    // field's message.
    struct Case {
        int dialog;
        int control;
        QString typed;
        const char* message;
    };
    // The number refusals are worded separately: text that is no number, and a number outside 0 to
    // 999,9, such as 5000 or -3.
    const Case cases[] = {
        {194, 1021, "zwei", "\"zwei\" ist keine gültige Zahl!\n"},
        {194, 1022, "5000", "Bitte geben Sie eine Zahl zwischen 0 und 999,9 ein!\n"},
        {195, 1030, "-3", "Bitte geben Sie eine Zahl zwischen 0 und 999,9 ein!\n"},
        {203, 1091, QString(51, 'x'), "Der Text ist zu lang: höchstens 50 Zeichen sind erlaubt!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::string table = c.dialog == 194 ? "ZTVT" : c.dialog == 195 ? "ZTV_Asphalt" : "Ort";
        const std::string before = DumpTable(Db(), table);
        CValueListDialog dialog(Db(), c.dialog);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        Click(&dialog, kNew);
        // The spec's first field gets a valid text, so only c.control holds bad input.
        Type(&dialog, dialog.Draft().Spec().fields.front().control, "Eigene");
        Type(&dialog, c.control, c.typed);
        Prompt().Expect(c.message);
        Click(&dialog, kOk);
        // 0 is also the value of QDialog::Rejected, so this shows only that OK did not accept; the
        // focus check shows the bad field is handed back.
        EXPECT_EQ(dialog.result(), 0) << "the dialog stays open";
        EXPECT_TRUE(Edit(&dialog, c.control)->hasFocus());
        EXPECT_TRUE(Prompt().AllExpectedShown());
        Click(&dialog, kCancel);
        // After Cancel the table matches its dump, so nothing was stored half.
        EXPECT_EQ(DumpTable(Db(), table), before);
    }
}

TEST_F(ValueLists, AFailingWriteLeavesTheTableAsItWasAndSaysSo) {
    Exec("INSERT INTO Ort (Ort_ID, Ort) VALUES (1, 'Kiel')");
    // The trigger aborts every insert into Ort with the text Datenträger voll.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON Ort BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
    const std::string before = DumpTable(Db(), "Ort");
    const bool modified = Db().IsModified();
    CValueListDialog dialog(Db(), 203);
    Click(&dialog, kNext);
    Type(&dialog, 1091, "Lübeck"); // a change that would go through ...
    Click(&dialog, kNew);
    Type(&dialog, 1091, "Eutin"); // ... and an addition that fails
    // One message: what happened, then the database's reason.
    Prompt().Expect("Die Änderungen konnten nicht gespeichert werden.");
    // OK writes the change and the addition together; the failing insert must undo the change too,
    // as the dump comparison shows.
    Click(&dialog, kOk);
    EXPECT_EQ(dialog.result(), 0);
    // The last message carries the database's reason after the fixed text.
    EXPECT_NE(Prompt().Messages().back().text.find("Datenträger voll"), std::string::npos);
    EXPECT_EQ(DumpTable(Db(), "Ort"), before);
    EXPECT_EQ(Db().IsModified(), modified);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

// --- dialog 195 ---------------------------------------------------------------------------------------

TEST_F(ValueLists, AsphaltGridStoresAndReloadsEveryField) {
    // Eighteen controls, filled in this order with 1.5, 2.5, up to 18.5: 1195 gets 1.5, 1025
    // (fifth) 5.5, 1030 10.5, 1050 17.5 and 1038 18.5, the values checked after OK.
    const int grid[] = {1195, 1034, 1023, 1024, 1025, 1026, 1033, 1028, 1029,
                        1030, 1031, 1035, 1032, 1036, 1037, 1047, 1050, 1038};
    {
        CValueListDialog dialog(Db(), 195);
        EXPECT_EQ(Text(&dialog, 1039), "ZTV Asphalt - StB 07") << "delivered rows first, by name";
        // Delivered rows keep their values locked.
        EXPECT_FALSE(Edit(&dialog, 1030)->isEnabled());
        Click(&dialog, kNew);
        EXPECT_EQ(Text(&dialog, 1027), "") << "porous asphalt's single value follows the surface course";
        // A new entry starts with 10.0, 15.0 and 25.0 in controls 1040, 1041 and 1043.
        EXPECT_EQ(Text(&dialog, 1040), "10.0");
        EXPECT_EQ(Text(&dialog, 1041), "15.0");
        EXPECT_EQ(Text(&dialog, 1043), "25.0");
        Type(&dialog, 1039, "Eigene Vorschrift");
        Type(&dialog, 1019, "24");
        double value = 1.5;
        for (int control : grid) {
            // Typed with a decimal comma, such as 1,5; shown after reloading with a point and one
            // decimal, 1.5.
            Type(&dialog, control, QString::number(value).replace('.', ','));
            value += 1;
        }
        EXPECT_EQ(Text(&dialog, 1027), "15.0");
        Click(&dialog, kOk);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The new entry is expected under ID 7.
    const CZTVA stored = Row<CZTVA>(7);
    EXPECT_TRUE(stored.eigene_Def);
    EXPECT_EQ(stored.Vorschrift, "Eigene Vorschrift");
    EXPECT_FLOAT_EQ(stored.vergueteter_ME, 1.5f);
    EXPECT_FLOAT_EQ(stored.ED_DE, 5.5f);
    EXPECT_FLOAT_EQ(stored.AD_KL_DE4, 17.5f);
    EXPECT_FLOAT_EQ(stored.AD_KL_TDS, 18.5f);

    CValueListDialog reopened(Db(), 195);
    Click(&reopened, kLast);
    EXPECT_EQ(Text(&reopened, 1039), "Eigene Vorschrift");
    double value = 1.5;
    for (int control : grid) {
        EXPECT_EQ(Text(&reopened, control), QString::number(value, 'f', 1)) << control;
        value += 1;
    }
    // Emptied, a value is stored as 0 and shown empty.
    Type(&reopened, 1025, "");
    // Emptying 1025 also empties the dependent 1027.
    EXPECT_EQ(Text(&reopened, 1027), "");
    Click(&reopened, kOk);
    EXPECT_EQ(Row<CZTVA>(7).ED_DE, 0.0f);
    EXPECT_FLOAT_EQ(Row<CZTVA>(7).AD_GR_DE, 10.5f) << "untouched values keep their digits";
}

// --- dialog 143 -------------------------------------------------------------------------------------

class Defaults : public ValueLists {
protected:
    // The Standard row as stored, not as the connection holds it.
    CStandard Stored() {
        // Reads the table rather than Db().Defaults() and expects exactly one row.
        const auto rows = Db().All<CStandard>();
        EXPECT_EQ(rows.size(), 1u);
        return rows.front();
    }
    void SetStored(const std::function<void(CStandard&)>& change) {
        // Changes the connection's defaults in place and writes them, so a dialog opened
        // afterwards starts from them.
        change(Db().Defaults());
        ASSERT_TRUE(Db().SaveDefaults());
    }
    static QComboBox* Combo(QWidget* dialog, int control) {
        return dialog->findChild<QComboBox*>(QStringLiteral("c%1").arg(control));
    }
    static QAbstractButton* Option(QWidget* dialog, int control) {
        return dialog->findChild<QAbstractButton*>(QStringLiteral("c%1").arg(control));
    }
};

TEST_F(Defaults, EachOptionCheckBoxSetsOnlyItsOwnBit) {
    for (const auto& [control, bit] : {std::pair{1207, 1}, {1208, 2}, {1209, 4}, {1210, 8}}) {
        SCOPED_TRACE(control);
        // 16 lies outside the four bits, so none of the boxes starts checked.
        SetStored([](CStandard& d) { d.Flags = 16; }); // a bit that the defaults do not carry
        CDialogStandard dialog(Db(), "/daten");
        for (int other : {1207, 1208, 1209, 1210})
            EXPECT_FALSE(Option(&dialog, other)->isChecked());
        Option(&dialog, control)->click();
        Click(&dialog, kOk);
        // Only the clicked bit remains; 16 is dropped, so 1208 stores 2, not 18.
        EXPECT_EQ(Stored().Flags, bit);
    }
}

TEST_F(Defaults, TheAsphaltChoiceTiesTheBaseCourseRegulation) {
    // The delivered default "ZTV Asphalt - StB 07 / 13" (edition 13) brings ZTVT 1 at opening.
    SetStored([](CStandard& d) { d.ZTVT_ID = 0; });
    CDialogStandard dialog(Db(), "/daten");
    QComboBox* asphalt = Combo(&dialog, 1042);
    QComboBox* baseCourse = Combo(&dialog, 1043);
    EXPECT_EQ(asphalt->itemText(0), "") << "the empty choice comes first";
    EXPECT_EQ(asphalt->currentText(), "ZTV Asphalt - StB 07 / 13 (Fassung 13)");
    // Opening ties base course ZTVT 1 to the stored asphalt choice, overriding the stored 0.
    EXPECT_EQ(baseCourse->currentData().toInt(), 1);
    EXPECT_FALSE(baseCourse->isEnabled());

    struct Case {
        const char* choice;
        bool tied;
        int ztvt;
    };
    // Each choice either ties and sets the base course or frees it; LW 16 frees it and keeps 1,
    // the others set 0.
    const Case cases[] = {
        {"ZTV LW 16 (Fassung 16)", false, 1},           // unlocked, unchanged
        {"ZTV Asphalt - StB 07 (Fassung 07)", true, 0}, // edition 07 brings its own row
        {"", false, 0},                                 // none
        {"ZTV BEA (Fassung 09/13)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        asphalt->setCurrentIndex(asphalt->findText(QString::fromUtf8(c.choice)));
        EXPECT_EQ(baseCourse->isEnabled(), !c.tied);
        EXPECT_EQ(baseCourse->currentData().toInt(), c.ztvt);
    }
    Click(&dialog, kOk);
    // The last choice, BEA, is stored as asphalt 6 with base course 0.
    EXPECT_EQ(Stored().ZTVA_ID, 6);
    EXPECT_EQ(Stored().ZTVT_ID, 0);
}

TEST_F(Defaults, OkStoresTheChoicesAndCancelNothing) {
    Exec("INSERT INTO Auftraggeber (Auftraggeber_ID, AG1, AG2, AG3) VALUES (4, 'Stadt Kiel', 'Tiefbauamt', "
         "'Fleethörn 9')");
    SetStored([](CStandard& d) {
        d.Gegenpol_ID = 7;
        d.OrtAufmassblatt_ID = 3;
        d.DeckSchicht48 = true;
    });
    const CStandard before = Stored();
    {
        CDialogStandard cancelled(Db(), "/daten");
        // Cancel drops the click.
        Option(&cancelled, 1225)->click();
        Click(&cancelled, kCancel);
    }
    EXPECT_EQ(Stored(), before);

    CDialogStandard dialog(Db(), "/daten");
    EXPECT_EQ(Edit(&dialog, 1254)->text(), "/daten");
    EXPECT_TRUE(Edit(&dialog, 1254)->isReadOnly());
    // Choosing the client fills its second and third lines, 1175 and 1178.
    Combo(&dialog, 1041)->setCurrentIndex(Combo(&dialog, 1041)->findText("Stadt Kiel"));
    EXPECT_EQ(Text(&dialog, 1175), "Tiefbauamt");
    EXPECT_EQ(Text(&dialog, 1178), "Fleethörn 9");
    // Sachsen-Anhalt prescribes its own compensation, areas and prices.
    Combo(&dialog, 1152)->setCurrentIndex(2);
    // Index 2 locks these six options.
    for (int radio : {1171, 1172, 1173, 1174, 1202, 1203})
        EXPECT_FALSE(Option(&dialog, radio)->isEnabled()) << radio;
    // Index 3 frees them again and is later stored as SpAuswertung 3.
    Combo(&dialog, 1152)->setCurrentIndex(3);
    EXPECT_TRUE(Option(&dialog, 1171)->isEnabled());
    Option(&dialog, 1172)->click();
    Option(&dialog, 1174)->click();
    Option(&dialog, 1203)->click();
    // Field 1253 opens only with option 1053.
    EXPECT_FALSE(Edit(&dialog, 1253)->isEnabled());
    Option(&dialog, 1053)->click();
    EXPECT_TRUE(Edit(&dialog, 1253)->isEnabled());
    Type(&dialog, 1253, "viel");
    Prompt().Expect("\"viel\" ist keine gültige Zahl!\n");
    // The bad number keeps the dialog open; 7000,5 with a decimal comma is then stored as 7000.5.
    Click(&dialog, kOk);
    EXPECT_EQ(dialog.result(), 0);
    Type(&dialog, 1253, "7000,5");
    for (int check : {1225, 1224})
        Option(&dialog, check)->click();
    Click(&dialog, kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    const CStandard stored = Stored();
    EXPECT_EQ(stored.AG_ID, 4);
    EXPECT_EQ(stored.SpAuswertung, 3);
    EXPECT_FALSE(stored.Ausgleich_nur1Schicht);
    EXPECT_TRUE(stored.Teilflaeche_berechnen);
    EXPECT_FALSE(stored.EP_berechnen);
    EXPECT_EQ(stored.BaulosTyp, 3);
    EXPECT_FLOAT_EQ(stored.BaulosM2, 7000.5f);
    EXPECT_TRUE(stored.Grosses_Baulos);
    EXPECT_TRUE(stored.Ausw_AG);
    EXPECT_FALSE(stored.Ausw_AN);
    EXPECT_FALSE(stored.Aufm_AG);
    EXPECT_TRUE(stored.Aufm_AN);
    // Values set before opening and left untouched come back unchanged.
    EXPECT_EQ(stored.Gegenpol_ID, 7);
    EXPECT_EQ(stored.OrtAufmassblatt_ID, 3);
    EXPECT_TRUE(stored.DeckSchicht48);
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

// --- dialog 196 -------------------------------------------------------------------------------------

TEST_F(Defaults, FurtherSettingsChangeTheCopyOnly) {
    const int id = f.AddWork(f.AddProject("Nordring"), "Fahrbahn");
    CBauleistung work = Row<CBauleistung>(id);
    work.ZTV_Asphalt_ID = 0; // "ZTV Asphalt - StB 07": delivered, modern, ZTVT 0 belongs to it
    work.ZTVT_ID = 1;
    work.Flags = 16 | 2;
    work.Fundschicht_ID = 2;
    work.OZ1 = "01.02";
    ASSERT_TRUE(Db().Change(work));
    // Reloaded so that work equals the stored record the dialog's Result is compared with.
    work = Row<CBauleistung>(id);
    const std::string before = DumpTable(Db(), "Bauleistung");

    // The dialog edits a copy of work, which Result returns.
    CDialogBauleistungWeitereEinstellungen dialog(Db(), work);
    EXPECT_EQ(dialog.objectName(), "dlg196");
    QComboBox* asphalt = Combo(&dialog, 1042);
    QComboBox* baseCourse = Combo(&dialog, 1043);
    EXPECT_NE(asphalt->itemText(0), "") << "no empty choice for a construction work";
    EXPECT_EQ(baseCourse->currentData().toInt(), 0);
    EXPECT_FALSE(baseCourse->isEnabled());
    asphalt->setCurrentIndex(asphalt->findData(6)); // ZTV BEA is an older regime
    EXPECT_TRUE(baseCourse->isEnabled());
    // Freed by BEA, the base course can now be set to 1.
    baseCourse->setCurrentIndex(baseCourse->findData(1));
    EXPECT_EQ(dialog.findChild<QLabel*>("c1248")->text(), "HGT");
    EXPECT_EQ(Text(&dialog, 1050), "01.02");
    Type(&dialog, 1048, "02.01");
    Option(&dialog, 1208)->click();
    Option(&dialog, 1210)->click();
    Type(&dialog, 1051, QString(51, '9')); // OZ4 holds 50 characters
    Prompt().Expect("Der Text ist zu lang: höchstens 50 Zeichen sind erlaubt!\n");
    Click(&dialog, kOk);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.Result(), work) << "nothing changes before OK";
    Type(&dialog, 1051, "03");
    Click(&dialog, kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    const CBauleistung& result = dialog.Result();
    // From 16|2 = 18, clearing bit 2 and setting bit 8 gives 16|8 = 24.
    EXPECT_EQ(result.Flags, 16 | 8) << "the bits of other settings stay";
    EXPECT_EQ(result.ZTV_Asphalt_ID, 6);
    EXPECT_EQ(result.ZTVT_ID, 1);
    EXPECT_EQ(result.OZ2, "02.01");
    EXPECT_EQ(result.OZ4, "03");
    EXPECT_EQ(DumpTable(Db(), "Bauleistung"), before) << "storing is the caller's";
    EXPECT_TRUE(Prompt().AllExpectedShown());
}

// Beside every value-list drop-down of the further settings, "Neu..." opens that list on a new
// entry and comes back with it chosen, keeping what the dialog holds.
TEST_F(Defaults, FurtherSettingsMakeMissingEntriesWithNeu) {
    // The project and the work point to client and contractor 0: a new entry gets ID 1.
    Exec("INSERT INTO Auftraggeber (Auftraggeber_ID, AG1) VALUES (0, 'Stadt Kiel')");
    Exec("INSERT INTO Auftragnehmer (Auftragnehmer_ID, AN1) VALUES (0, 'Asphalt AG')");
    const int id = f.AddWork(f.AddProject("Nordring"), "Fahrbahn");
    CBauleistung work = Row<CBauleistung>(id);
    work.ZTV_Asphalt_ID = 6; // ZTV BEA leaves the base-course regulation free
    ASSERT_TRUE(Db().Change(work));
    CDialogBauleistungWeitereEinstellungen dialog(Db(), Row<CBauleistung>(id));
    // Typed before any Neu, to show that opening a list keeps the dialog's contents.
    Type(&dialog, 1050, "01.02");
    struct Case {
        int list;
        int valueList;
        int field;
        const char* typed;
    };
    // Each case names the drop-down, the value-list dialog its Neu opens, that dialog's name field
    // and the text to add.
    const Case cases[] = {
        {1041, 133, 1013, "Stadt Eutin"}, {1040, 189, 1013, "Bau GmbH"}, {1042, 195, 1039, "ZTV eigen"},
        {1043, 194, 1020, "ZTVT eigen"},  {1044, 193, 1018, "TP eigen"}, {1060, 197, 1061, "QS 9"},
        {1004, 191, 1013, "Scanner 2"},   {1005, 190, 1015, "AL 40x40"}, {1222, 202, 1221, "Bohrkern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QString opened;
        // The handler is registered before the click; it checks that the list opened on a new,
        // editable entry, types the name and confirms.
        WhenModal<CValueListDialog>([&opened, c](CValueListDialog* list) {
            opened = list->objectName();
            EXPECT_TRUE(Text(list, c.field).isEmpty() || Text(list, c.field) == "<leer>") << "a new entry";
            EXPECT_TRUE(Edit(list, c.field)->isEnabled());
            Type(list, c.field, QString::fromUtf8(c.typed));
            Click(list, kOk);
        });
        // Each Neu button is named after its drop-down, such as c1041_neu.
        auto* neu = dialog.findChild<QPushButton*>(QString("c%1_neu").arg(c.list));
        ASSERT_NE(neu, nullptr);
        neu->click();
        EXPECT_EQ(opened, QString("dlg%1").arg(c.valueList));
        // The drop-down then shows the new entry as its current choice.
        EXPECT_EQ(Combo(&dialog, c.list)->currentText(), QString::fromUtf8(c.typed));
    }
    EXPECT_EQ(Text(&dialog, 1050), "01.02") << "what was typed stays";
    // A base-course regulation tied to its asphalt regulation takes no new entry either.
    Combo(&dialog, 1042)->setCurrentIndex(Combo(&dialog, 1042)->findData(0));
    EXPECT_FALSE(Combo(&dialog, 1043)->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("c1043_neu")->isEnabled());
    EXPECT_TRUE(Prompt().Messages().empty());
}

// One pairing of item numbers and layers: a number typed beside a layer's label comes out on
// the work's data sheet beside the same layer.
TEST_F(Defaults, ANumberTypedBesideALayerIsPrintedBesideThatLayer) {
    const int id = f.AddWork(f.AddProject("Nordring"), "Fahrbahn");
    CBauleistung work = Row<CBauleistung>(id);
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = 1;
    work.Tragschicht_ID = 1;
    work.Tragschicht2_ID = 2; // another mix than base course 1, so that the two can be told apart
    work.Fundschicht_ID = 1;
    ASSERT_TRUE(Db().Change(work));
    CDialogBauleistungWeitereEinstellungen dialog(Db(), Row<CBauleistung>(id));
    struct Layer {
        const char* label;   // in the dialog
        std::string mix;     // beside the number in the dialog
        const char* printed; // the data sheet's line
    };
    const Layer layers[] = {
        {"OZ DS:", std::string(DeckschichtName(1)), "Deckschicht:"},
        {"OZ BS:", std::string(BinderschichtName(1)), "Binderschicht:"},
        {"OZ TS1:", std::string(TragschichtName(1)), "Tragschicht 1:"},
        {"OZ TS2:", std::string(TragschichtName(2)), "Tragschicht 2:"},
        {"OZ FS:", "FS", "Fundationsschicht:"},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.label);
        QLabel* label = nullptr;
        // The label is found by its text; the last match wins.
        for (QLabel* candidate : dialog.findChildren<QLabel*>())
            if (candidate->text() == QString::fromUtf8(layer.label))
                label = candidate;
        ASSERT_NE(label, nullptr);
        auto* grid = qobject_cast<QGridLayout*>(label->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        int row = 0, column = 0, rows = 0, columns = 0;
        // The label's grid cell gives the row; the edit sits one column right and the mix label
        // two.
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        auto* edit = qobject_cast<QLineEdit*>(grid->itemAtPosition(row, column + 1)->widget());
        auto* mix = qobject_cast<QLabel*>(grid->itemAtPosition(row, column + 2)->widget());
        ASSERT_TRUE(edit && mix);
        EXPECT_EQ(mix->text().toStdString(), layer.mix);
        // The edit's object name c<number> gives its control number; the typed text is the label
        // without its colon, such as OZ DS.
        Type(&dialog, edit->objectName().mid(1).toInt(), QString::fromUtf8(layer.label).chopped(1));
    }
    Click(&dialog, kOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    SWorkSheet sheet;
    sheet.work = dialog.Result();
    // A page-sized image; DrawWorkSheet logs the texts it draws with their positions.
    QImage page(827, 1169, QImage::Format_RGB32);
    QPainter painter(&page);
    CTextLog log;
    DrawWorkSheet(painter, sheet, &log);
    for (const Layer& layer : layers) {
        // Finds the first logged text equal to the given one, or null.
        const auto drawn = [&log](const std::string& text) {
            const auto found =
                std::find_if(log.begin(), log.end(), [&text](const SDrawnText& d) { return d.text == text; });
            return found == log.end() ? nullptr : &*found;
        };
        const SDrawnText* line = drawn(layer.printed);
        const SDrawnText* number = drawn(QString::fromUtf8(layer.label).chopped(1).toStdString());
        ASSERT_TRUE(line && number) << layer.label;
        // Number and layer line share a y, that is, they are printed on one line.
        EXPECT_EQ(number->y, line->y) << layer.label;
    }
}

// --- the menu commands ----------------------------------------------------------------------------

// Reopened after OK, a list shows the entry just stored.
TEST(ValueListCommands, ReopenedAfterOkAListShowsTheEntryJustStored) {
    // The application starts with no extra data.
    CAppFixture app([](CFixtureDb&) {});
    ASSERT_TRUE(app.Start());
    // Command 32809 opens the places dialog, 203 in the table below.
    QAction* places = app.App().Frame().Action(32809);
    QString shown;
    for (const char* place : {"Kiel", "Eutin"}) {
        // Registered before trigger: the first opening adds the place, the second only reads what
        // the list shows and cancels.
        WhenModal<CValueListDialog>([place](CValueListDialog* dialog) {
            Click(dialog, kNew);
            Type(dialog, 1091, QString::fromUtf8(place));
            Click(dialog, kOk);
        });
        places->trigger();
        WhenModal<CValueListDialog>([&shown](CValueListDialog* dialog) {
            shown = Text(dialog, 1091);
            Click(dialog, kCancel);
        });
        places->trigger();
        EXPECT_EQ(shown, QString::fromUtf8(place));
    }
}

// Each menu command number is paired with the dialog number its modal window must carry.
TEST(ValueListCommands, EachCommandOpensItsDialog) {
    CAppFixture app([](CFixtureDb&) {});
    ASSERT_TRUE(app.Start());
    const std::pair<int, int> commands[] = {{32793, 133}, {32772, 189}, {32789, 190}, {32787, 191},
                                            {32777, 192}, {32806, 202}, {32809, 203}, {32797, 197},
                                            {32785, 193}, {32791, 195}, {32783, 194}, {32795, 143}};
    for (const auto& [command, dialog] : commands) {
        SCOPED_TRACE(command);
        QAction* action = app.App().Frame().Action(command);
        ASSERT_TRUE(action->isEnabled());
        QString opened;
        // A zero-delay timer fires once the modal dialog's event loop runs; it records the name
        // and closes the dialog so trigger returns.
        QTimer::singleShot(0, [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        action->trigger();
        // If no modal dialog opened, opened stays empty and the comparison fails.
        EXPECT_EQ(opened, QString("dlg%1").arg(dialog));
    }
}

} // namespace
} // namespace veltrona::test
