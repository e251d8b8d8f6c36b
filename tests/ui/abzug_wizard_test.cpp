// The deduction wizard through its real widgets: the command of the evaluation view, the
// four pages with their fields, both checks of the partial areas with the scroll to the line,
// refused input, the round trip of every field through the database, and "Abbrechen".
#include "core/db.h"
#include "eval/abzug.h"
#include "eval/auswertung.h"
#include "eval/teilflaechen.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/evaluation/dialog_abzug3.h"
#include "ui/evaluation/dialog_abzug4.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/evaluation/wizard_abzug.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Work 0 "K 12" with surface course (4.0 cm, limit 3.00) on binder course (8.0 cm): twelve
// points, of which 3 to 12 are short in DS; points 3 to 9 have a DS area of their own.
void Fill(CFixtureDb& f) {
    CZTVA asphalt;
    asphalt.Vorschrift = "ZTV Asphalt-StB";
    asphalt.Fassung = "07/13";
    asphalt.ED_DE = 25;
    asphalt.ED_DEBI = 20;
    asphalt.AD_KL_DE = 10;
    asphalt.AD_KL_DEBI = 10;
    f.Db().Add(asphalt);
    CWaehrung pound; // the delivered database brings "EUR"
    // A second currency gives the combo box a choice besides the delivered one, so the test can
    // see the price label follow the selection.
    pound.Waehrungs_ID = 2;
    pound.Waehrung = "GBP";
    f.Db().Add(pound);

    const int work = f.AddWork(f.AddProject("Kreisstraßen"), "K 12");
    CBauleistung record;
    f.Db().Get(work, record);
    // The id is read from the record after Add, which relies on Add filling it in.
    record.ZTV_Asphalt_ID = static_cast<std::int16_t>(asphalt.ZTV_Asphalt_ID);
    record.Deckschicht_ID = 5;
    record.Binderschicht_ID = 3;
    record.Soll_Deckschicht = 4.0f;
    record.Soll_Abi1 = 8.0f;
    record.Station_Anfang = 0;
    record.Station_Ende = 1;
    record.PlusNotation = true;
    record.autom_Berechnung = true;
    f.Db().Change(record);
    // Columns 1 and 2 get measurement types 1 and 3; each row's second value is DS + 8.2, so 12.7
    // for points 1 and 2 and 11.0 for the rest.
    const int sheet = f.AddSheet(work, 1, {1, 3});
    for (int n = 1; n <= 12; ++n) {
        // Points 1 and 2 meet the 4.0 cm target, while 2.8 at points 3 to 12 falls short, which
        // gives the ten short lines on page three.
        const float ds = n <= 2 ? 4.5f : 2.8f;
        f.AddRow(sheet, work, static_cast<float>(n), {ds, ds + 8.2f}, 0.05f * n);
        if (n >= 3 && n <= 9) {
            CMesspunktSatz point;
            // The point is looked up by work and running number after AddRow has stored it.
            f.Db().Get(std::vector<Value>{Value{std::int64_t{work}}, Value{double(n)}}, point);
            // A DS area of 10 is set only for points 3 to 9, so points 10 to 12 have none.
            point.Flaeche_DS = 10;
            f.Db().Change(point);
        }
    }
}

class AbzugWizard : public ::testing::Test {
protected:
    void SetUp() override {
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
        app.App().Selection().SetWorkId(0);
        app.App().SwitchView(ViewKind::Auswertung);
        view = qobject_cast<CViewAuswertung*>(app.App().Frame().ActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->HasEvaluation());
        // Cleared after start so that a test can tell whether the wizard itself changed the data.
        Db().SetModified(false);
    }
    CDb& Db() { return app.App().Db(); }

    std::unique_ptr<CWizardAbzug> Open() {
        // Shown without exec, so the test drives the wizard directly instead of through WhenModal;
        // it lives as long as the returned pointer.
        auto wizard = std::make_unique<CWizardAbzug>(Db(), view->Evaluation());
        wizard->show();
        wizard->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
        return wizard;
    }
    // Looks up widget c<id> inside the named page, or inside the whole parent when page is null,
    // and records a failure naming the widget when it is missing.
    template <class W> static W* On(QWidget* parent, const char* page, int id) {
        QWidget* scope = page != nullptr ? parent->findChild<QWidget*>(page) : parent;
        W* widget = scope != nullptr ? scope->findChild<W*>(QString("c%1").arg(id)) : nullptr;
        EXPECT_NE(widget, nullptr) << (page != nullptr ? page : "") << " c" << id;
        return widget;
    }
    // Focus and selectAll make the typed text replace the field's content instead of adding to it.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void Click(QWidget* parent, int id) { On<QAbstractButton>(parent, nullptr, id)->click(); }
    static QTableWidget* Table(CWizardAbzug& wizard) {
        // Takes the first QTableWidget on page dlg199, the partial-area table.
        return wizard.findChild<QWidget*>("dlg199")->findChild<QTableWidget*>();
    }
    // Types into a cell of the partial-area table as the user does: F2, text, Enter (which
    // confirms the cell and leaves the wizard on its page).
    static void TypeCell(QTableWidget* table, int row, AbzugSchicht schicht, const QString& text) {
        table->setFocus();
        table->setCurrentCell(row, CDialogAbzug3::ColumnOf(schicht));
        QTest::keyClick(table, Qt::Key_F2);
        // F2 opens the cell editor, which takes the focus, so the focus widget is that editor.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the table confirms the cell after the key
    }
    std::string LastMessage() {
        // Returns the text of the last message shown, or empty if there was none; it is streamed
        // into assertions so that a refused page reports why.
        return app.Prompt().Messages().empty() ? std::string{} : app.Prompt().Messages().back().text;
    }

    CAppFixture app{Fill};
    CViewAuswertung* view = nullptr;
};

TEST_F(AbzugWizard, CommandOpensTheWizardInTheEvaluationViewOnly) {
    QAction* command = app.App().Frame().Action(32800);
    EXPECT_TRUE(command->isEnabled());
    bool opened = false;
    WhenModal<CWizardAbzug>([&](CWizardAbzug* wizard) {
        // The wizard opens on page dlg150.
        opened = wizard->findChild<QWidget*>("dlg150")->isVisible();
        EXPECT_EQ(wizard->windowTitle(), QString::fromUtf8("Abzugsberechnung - Einheitspreise"));
        EXPECT_FALSE(On<QPushButton>(wizard, nullptr, 3)->isEnabled()) << "Zurück on the first page";
        // Button 2 rejects the wizard (see AbbrechenStoresNothing), which lets trigger return.
        Click(wizard, 2);
    });
    command->trigger();
    EXPECT_TRUE(opened);
    app.App().SwitchView(ViewKind::Auswahl);
    // Outside the evaluation view the command is disabled.
    EXPECT_FALSE(command->isEnabled());
}

TEST_F(AbzugWizard, EveryFieldGoesThroughTheDatabaseAndComesBack) {
    auto wizard = Open();
    QWidget* w = wizard.get();
    EXPECT_FALSE(On<QLineEdit>(w, "dlg150", 1149)->isEnabled()) << "the work has no base course";
    // A decimal point and a decimal comma are both accepted: 11.2 and 14,5 come back as 11.20 and
    // 14.50.
    Type(On<QLineEdit>(w, "dlg150", 1150), "11.2");
    Type(On<QLineEdit>(w, "dlg150", 1151), "14,5");
    auto* currency = On<QComboBox>(w, "dlg150", 1147);
    EXPECT_EQ(currency->currentText(), "EUR") << "a work without settings starts from the defaults";
    currency->setCurrentIndex(currency->findText("GBP"));
    bool labelled = false;
    for (const QLabel* label : w->findChild<QWidget*>("dlg150")->findChildren<QLabel*>())
        labelled = labelled || label->text() == "Einheitspreis [GBP]";
    EXPECT_TRUE(labelled) << "the price label follows the currency";
    // Switching back leaves EUR as the currency that Beenden stores, which is checked after the
    // round trip.
    currency->setCurrentIndex(currency->findText("EUR"));
    Click(w, 1);
    // PageIndex counts from 0, so 1 is the second page; LastMessage tells why a page refused to
    // move on.
    ASSERT_EQ(wizard->PageIndex(), 1) << LastMessage();

    Type(On<QLineEdit>(w, "dlg198", 1157), "5250");
    // The defaults choose the mean deduction of DS and BS.
    EXPECT_TRUE(On<QCheckBox>(w, "dlg198", 1174)->isChecked());
    On<QCheckBox>(w, "dlg198", 1173)->click(); // BS off
    // "1000,5" is stored as 1000.5 and shown again as 1000.50.
    Type(On<QLineEdit>(w, "dlg198", 1154), "1000,5");
    On<QCheckBox>(w, "dlg198", 1176)->click(); // Decke
    Type(On<QLineEdit>(w, "dlg198", 1155), "1200");
    Click(w, 1);
    ASSERT_EQ(wizard->PageIndex(), 2) << LastMessage();

    // Ten lines short in DS; a partial area fills the three without an area of their own.
    EXPECT_EQ(On<QLineEdit>(w, "dlg199", 1199)->text(), "12") << "DS values in the mean";
    EXPECT_TRUE(On<QCheckBox>(w, "dlg199", 1174)->isChecked());
    On<QCheckBox>(w, "dlg199", 1173)->click(); // BS off
    Type(On<QLineEdit>(w, "dlg199", 1178), "7,5");
    // Tab leaves the field so that the typed 7,5 is applied to the table's DS cells that have no
    // area of their own.
    QTest::keyClick(On<QLineEdit>(w, "dlg199", 1178), Qt::Key_Tab);
    QTableWidget* table = Table(*wizard);
    // The rows are the ten short points 3 to 12, so row r is point r+3. Row 0 shows point 3's own
    // area, 10.00, and row 9, point 12, shows the partial area 7.50.
    ASSERT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->item(0, 1)->text(), "3");
    EXPECT_EQ(table->item(0, CDialogAbzug3::ColumnOf(AbzugSchicht::DS))->text(), "10.00");
    EXPECT_EQ(table->item(9, CDialogAbzug3::ColumnOf(AbzugSchicht::DS))->text(), "7.50");
    // With BS unchecked, its cells cannot be edited.
    EXPECT_FALSE(table->item(9, CDialogAbzug3::ColumnOf(AbzugSchicht::BS))->flags() & Qt::ItemIsEditable);
    // Row 8 is point 11; its 12,25 replaces the partial area there, as the stored Flaeche_DS
    // checks below.
    TypeCell(table, 8, AbzugSchicht::DS, "12,25");
    EXPECT_EQ(wizard->PageIndex(), 2) << "Enter confirms the cell, not the page";
    Click(w, 1);
    ASSERT_EQ(wizard->PageIndex(), 3) << LastMessage();

    // Page 4 shows what the deduction computes from the draft.
    const CAbzug& abzug = wizard->ResultPage()->Abzug();
    EXPECT_EQ(On<QLineEdit>(w, "dlg200", 1190)->text(), "14.50");
    EXPECT_EQ(On<QLineEdit>(w, "dlg200", 1175)->text(),
              QString::fromStdString(abzug.m_Einzel[AbzugSchicht::DS]));
    EXPECT_FALSE(abzug.m_Einzel[AbzugSchicht::DS].empty());
    EXPECT_EQ(On<QLineEdit>(w, "dlg200", 1156)->text(), QString::fromStdString(abzug.m_Gesamt));
    EXPECT_EQ(On<QLabel>(w, "dlg200", 1208)->text(), "EUR");
    // 1203 turns off price calculation (EP_berechnen false); 1202 turns it back on, and the total
    // under that choice is kept to compare after reopening.
    On<QRadioButton>(w, "dlg200", 1203)->click();
    EXPECT_FALSE(wizard->ResultPage()->Abzug().m_Einstellung.EP_berechnen);
    On<QRadioButton>(w, "dlg200", 1202)->click();
    const std::string ratioTotal = wizard->ResultPage()->Abzug().m_Gesamt;
    Click(w, 1);
    // Button 1 on the last page finishes: the result is Accepted and the database is marked
    // modified.
    EXPECT_EQ(wizard->result(), QDialog::Accepted) << LastMessage();
    EXPECT_TRUE(Db().IsModified());

    const int work = 0;
    const CAbzugsberechnung stored = LoadAbzugsberechnung(Db(), work);
    EXPECT_FLOAT_EQ(stored.AEP_BS, 11.2f);
    EXPECT_FLOAT_EQ(stored.AEP_DS, 14.5f);
    // EUR because the currency was set back before leaving page one.
    EXPECT_EQ(Db().GetWaehrungText(stored.Waehrungs_ID), "EUR");
    EXPECT_FLOAT_EQ(stored.Flaeche_GesamtesLos, 5250.0f);
    EXPECT_FLOAT_EQ(stored.Flaeche_DS, 1000.5f);
    EXPECT_FLOAT_EQ(stored.Flaeche_Decke, 1200.0f);
    EXPECT_TRUE(stored.Mittel_DS && stored.Mittel_Decke && !stored.Mittel_BS);
    EXPECT_TRUE(stored.Einzel_DS && !stored.Einzel_BS && !stored.Einzel_Decke);
    EXPECT_FLOAT_EQ(stored.Teilflaeche_DS, 7.5f);
    // Both counts are 12, the number of points in the means, even though BS was switched off.
    EXPECT_EQ(stored.Anz_DS, 12);
    EXPECT_EQ(stored.Anz_BS, 12);
    EXPECT_TRUE(stored.EP_berechnen);
    CMesspunktSatz point;
    // Finishing wrote the table into the points: point 11 has the typed 12,25 and point 12 the
    // partial area 7,5.
    ASSERT_TRUE(Db().Get(std::vector<Value>{Value{std::int64_t{work}}, Value{11.0}}, point));
    EXPECT_FLOAT_EQ(point.Flaeche_DS, 12.25f);
    ASSERT_TRUE(Db().Get(std::vector<Value>{Value{std::int64_t{work}}, Value{12.0}}, point));
    EXPECT_FLOAT_EQ(point.Flaeche_DS, 7.5f);

    // Opened again, every page shows what was stored.
    auto again = Open();
    w = again.get();
    EXPECT_EQ(On<QLineEdit>(w, "dlg150", 1150)->text(), "11.20");
    EXPECT_EQ(On<QLineEdit>(w, "dlg150", 1151)->text(), "14.50");
    EXPECT_EQ(On<QComboBox>(w, "dlg150", 1147)->currentText(), "EUR");
    Click(w, 1);
    EXPECT_EQ(On<QLineEdit>(w, "dlg198", 1157)->text(), "5250.00");
    EXPECT_TRUE(On<QCheckBox>(w, "dlg198", 1174)->isChecked());
    EXPECT_FALSE(On<QCheckBox>(w, "dlg198", 1173)->isChecked());
    EXPECT_EQ(On<QLineEdit>(w, "dlg198", 1154)->text(), "1000.50");
    Click(w, 1);
    EXPECT_TRUE(On<QCheckBox>(w, "dlg199", 1174)->isChecked());
    EXPECT_EQ(On<QLineEdit>(w, "dlg199", 1178)->text(), "7.50");
    EXPECT_TRUE(On<QRadioButton>(w, "dlg199", 1191)->isChecked());
    EXPECT_EQ(Table(*again)->item(8, CDialogAbzug3::ColumnOf(AbzugSchicht::DS))->text(), "12.25");
    Click(w, 1);
    EXPECT_TRUE(On<QRadioButton>(w, "dlg200", 1202)->isChecked());
    EXPECT_EQ(again->ResultPage()->Abzug().m_Gesamt, ratioTotal);
}

// The layers are check boxes, their state readable at a glance and Space toggles them; the
// note that the total area goes to "Decke + TS" stands only where the work has that package.
TEST_F(AbzugWizard, LayerChoicesAreCheckBoxesAndTheTotalNoteOnlyWhereItHolds) {
    for (const bool baseCourse : {false, true}) {
        SCOPED_TRACE(baseCourse);
        // The second pass gives work 0 a base course, so TS1 becomes enabled and the total note
        // appears.
        if (baseCourse) {
            CBauleistung work;
            ASSERT_TRUE(Db().Get(0, work));
            work.Tragschicht_ID = 1;
            work.Soll_Tragschicht = 10;
            ASSERT_TRUE(Db().Change(work));
        }
        // A fresh evaluation is built so the wizard sees the changed work; the view's evaluation
        // was built in SetUp, before the change.
        CAuswertung evaluation;
        ASSERT_TRUE(evaluation.BuildEvaluation(Db(), 0));
        CWizardAbzug wizard(Db(), evaluation);
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
        Click(&wizard, 1);
        ASSERT_EQ(wizard.PageIndex(), 1);
        EXPECT_EQ(wizard.findChild<QLabel*>("totalNote")->isVisible(), baseCourse);
        for (const char* page : {"dlg198", "dlg199"}) {
            auto* ds = On<QCheckBox>(&wizard, page, 1174);
            ASSERT_NE(ds, nullptr);
            // dlg199 is the next page, so its check box stays hidden until button 1 moves on.
            if (!ds->isVisible())
                Click(&wizard, 1);
            EXPECT_EQ(On<QCheckBox>(&wizard, page, 1172)->isEnabled(), baseCourse) << "TS1";
            const bool before = ds->isChecked();
            ds->setFocus();
            // Space toggles a focused check box, so the state must flip whichever way it started.
            QTest::keyClick(ds, Qt::Key_Space);
            EXPECT_NE(ds->isChecked(), before) << page;
        }
        // Button 2 closes this wizard before the next pass builds a new one.
        Click(&wizard, 2);
    }
}

TEST_F(AbzugWizard, AbbrechenStoresNothing) {
    auto wizard = Open();
    QWidget* w = wizard.get();
    // Values are entered on pages one and three, then the wizard is cancelled on the last page.
    Type(On<QLineEdit>(w, "dlg150", 1151), "20");
    Click(w, 1);
    Click(w, 1);
    Type(On<QLineEdit>(w, "dlg199", 1178), "5");
    Click(w, 1);
    ASSERT_EQ(wizard->PageIndex(), 3) << LastMessage();
    Click(w, 2);
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    CAbzugsberechnung stored;
    // There is no deduction record for work 0, and point 12 is still without an area: nothing from
    // the draft reached the database.
    EXPECT_FALSE(Db().Get(0, stored));
    CMesspunktSatz point;
    ASSERT_TRUE(Db().Get(std::vector<Value>{Value{std::int64_t{0}}, Value{12.0}}, point));
    EXPECT_FLOAT_EQ(point.Flaeche_DS, 0.0f);
    // The flag was cleared in SetUp, so false here means the wizard wrote nothing.
    EXPECT_FALSE(Db().IsModified());
}

TEST_F(AbzugWizard, PageThreeWantsALayerAndEveryActiveCellFilled) {
    auto wizard = Open();
    QWidget* w = wizard.get();
    Click(w, 1);
    Click(w, 1);
    ASSERT_EQ(wizard->PageIndex(), 2);
    On<QCheckBox>(w, "dlg199", 1174)->click(); // the defaults' DS and BS off
    On<QCheckBox>(w, "dlg199", 1173)->click();
    // Checked with no layer active: the message must come and the page must stay.
    app.Prompt().Expect(kKeineSchichtAktiviert);
    Click(w, 1);
    EXPECT_EQ(wizard->PageIndex(), 2);
    ASSERT_TRUE(app.Prompt().AllExpectedShown());

    // DS without a partial area: points 10 to 12 have none, and the eighth line comes first.
    On<QCheckBox>(w, "dlg199", 1174)->click();
    QTableWidget* table = Table(*wizard);
    // Scrolled to the top first, so a scroll value above 0 afterwards shows that the check
    // scrolled to the faulty line.
    table->scrollToTop();
    app.Prompt().Expect(kTeilflaechenLeer);
    Click(w, 1);
    ASSERT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_EQ(app.Prompt().Messages().back().icon, MsgIcon::Warning);
    EXPECT_EQ(wizard->PageIndex(), 2);
    // Row 7 is point 10, the first point without a DS area, and the partial area was left empty in
    // this wizard.
    EXPECT_EQ(table->currentRow(), 7);
    EXPECT_EQ(table->currentColumn(), CDialogAbzug3::ColumnOf(AbzugSchicht::DS));
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
    EXPECT_EQ(table->rowAt(0), table->verticalScrollBar()->value()) << "the line is scrolled into view";

    // Filling rows 7 to 9, points 10 to 12, lets the page pass.
    for (int row : {7, 8, 9})
        TypeCell(table, row, AbzugSchicht::DS, "9");
    Click(w, 1);
    EXPECT_EQ(wizard->PageIndex(), 3) << LastMessage();
}

TEST_F(AbzugWizard, BadPricesAndAreasAreRefusedWithTheFocusOnTheField) {
    auto wizard = Open();
    QWidget* w = wizard.get();
    auto* price = On<QLineEdit>(w, "dlg150", 1151);
    // Each refused price paired with the message it must bring; after each one the page stays and
    // the focus returns to the field.
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "Bitte geben Sie eine Zahl ein, zum Beispiel 12,50."},
        {"-5", "Negative Werte sind nicht zulässig."},
        {"1.234,50", "Bitte geben Sie die Zahl ohne Tausenderpunkte ein, zum Beispiel 1234,50."},
        {"1e99", "Bitte geben Sie eine Zahl ein, zum Beispiel 12,50."},
        {"123456789", "Der Wert ist zu groß (höchstens 99999,99)."},
    };
    for (const auto& [text, message] : refused) {
        Type(price, QString::fromUtf8(text));
        app.Prompt().Expect(message);
        Click(w, 1);
        ASSERT_TRUE(app.Prompt().AllExpectedShown()) << text << ": " << LastMessage();
        EXPECT_EQ(wizard->PageIndex(), 0) << text;
        EXPECT_EQ(QApplication::focusWidget(), price) << text;
    }
    // A decimal comma without a thousands point is accepted.
    Type(price, "1234,50");
    Click(w, 1);
    ASSERT_EQ(wizard->PageIndex(), 1);

    auto* area = On<QLineEdit>(w, "dlg198", 1154);
    Type(area, "12 m2");
    // Only the start of the message is matched, so the example part is not checked here.
    app.Prompt().Expect("Bitte geben Sie eine Zahl ein");
    Click(w, 1);
    EXPECT_EQ(QApplication::focusWidget(), area);
    // An area of 999999,99 passes, so the price ceiling of 99999,99 does not apply to areas.
    Type(area, "999999,99");
    Click(w, 1);
    EXPECT_EQ(wizard->PageIndex(), 2) << LastMessage();
    CAbzugsberechnung stored;
    EXPECT_FALSE(Db().Get(0, stored)) << "nothing is stored before Beenden";
}

TEST_F(AbzugWizard, DruckvorschauStoresAndShowsTheDeductionPreview) {
    QString previewTitle;
    WhenModal<CWizardAbzug>([&](CWizardAbzug* wizard) {
        // The outer handler jumps to the last page and registers the preview handler before
        // clicking 1092, which opens the preview modally; rejecting the preview lets that click
        // return.
        wizard->ShowPage(3);
        WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            previewTitle = preview->windowTitle();
            preview->reject();
        });
        // No close of the wizard is scripted: this click alone must store the deduction, close the
        // wizard and show the preview, as the checks after the trigger require.
        Click(wizard, 1092);
    });
    app.App().Frame().Action(32800)->trigger();
    EXPECT_EQ(previewTitle, "Abzugsberechnung");
    CAbzugsberechnung stored;
    EXPECT_TRUE(Db().Get(0, stored));
    EXPECT_EQ(stored.Anz_DS, 12);
    // After the preview, the view is in evaluation print mode.
    EXPECT_EQ(view->Mode(), PrintMode::Auswertung);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the closed preview brings no wizard back";
}

} // namespace
} // namespace veltrona::test
