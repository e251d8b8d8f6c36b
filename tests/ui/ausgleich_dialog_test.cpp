// The compensation dialog opened from the evaluation view: what it shows, manual and
// automatic confirmation with the view's row F, refused thicknesses, the free rows, the
// choice under the LSA rule, and the compensation preview.
#include "core/db.h"
#include "eval/regulation.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/evaluation/dialog_ausgleich.h"
#include "ui/evaluation/view_auswertung.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

// Work 0 "B 2": surface course (SD 4.0) on binder course (SD 8.0), ten points each measuring
// DS 4.6 and DS+BS 12.5, so BS is 7.9 and DS has 0.6 cm to give; computed automatically.
void FillWork(CFixtureDb& f) {
    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "B 2");
    CBauleistung record;
    f.Db().Get(work, record);
    record.Deckschicht_ID = 5;
    record.Binderschicht_ID = 4;
    record.Soll_Deckschicht = 4.0f;
    record.Soll_Abi1 = 8.0f;
    record.Station_Ende = 1;
    record.PlusNotation = true;
    record.autom_Berechnung = true;
    record.Ausgleich_nur1Schicht = true;
    f.Db().Change(record);
    const int sheet = f.AddSheet(work, 1, {1, 3});
    for (int n = 1; n <= 10; ++n)
        f.AddRow(sheet, work, static_cast<float>(n), {4.6f, 12.5f}, 0.05f * n);
}

// The same work with a second sheet: points 11 to 14 measure DS 4.2 and DS+BS 11.8 (BS 7.6),
// point 15 has both values missing. Billing area 0 holds points 11 to 14, area 1 point 15 only.
void FillWorkWithAreas(CFixtureDb& f) {
    FillWork(f);
    const int sheet = f.AddSheet(0, 2, {1, 3});
    for (int n = 11; n <= 14; ++n)
        f.AddRow(sheet, 0, static_cast<float>(n), {4.2f, 11.8f}, 0.05f * n);
    f.AddRow(sheet, 0, 15, {-1.0f, -1.0f}, 0.75f);
    for (const auto& [from, to] : {std::pair{11.0f, 14.0f}, std::pair{15.0f, 15.0f}}) {
        CAbrBereich area;
        area.Bauleistung_ID = 0;
        area.LfdNr_von = from;
        area.LfdNr_bis = to;
        area.Station_Anfang = 0.05f * from;
        area.Station_Ende = 0.05f * to;
        f.Db().Add(area);
    }
}

class CompensationDialog : public ::testing::Test {
protected:
    explicit CompensationDialog(std::function<void(CFixtureDb&)> fill = FillWork) : app(fill) {}

    void Open(int specialRule = kSpecialNone) {
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
        CBauleistung work = StoredWork();
        work.SpAuswertung = static_cast<std::int16_t>(specialRule);
        ASSERT_TRUE(Db().Change(work));
        app.App().Selection().SetWorkId(0);
        app.App().SwitchView(ViewKind::Auswertung);
        view = qobject_cast<CViewAuswertung*>(app.App().Frame().ActiveView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->HasEvaluation());
    }
    CDb& Db() { return app.App().Db(); }
    CBauleistung StoredWork() {
        CBauleistung work;
        EXPECT_TRUE(Db().Get(0, work));
        return work;
    }
    // Runs act in the dialog that command 32798 opens.
    void RunDialog(std::function<void(CDialogAusgleich*)> act) {
        WhenModal<CDialogAusgleich>([act](CDialogAusgleich* dialog) {
            // Focus moves, and leaving an edit, need the dialog to be the active window.
            dialog->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            act(dialog);
        });
        app.App().Frame().Action(32798)->trigger();
    }
    std::string RowF(AuswSpalte column) { return view->Evaluation().GridText(GridRow::F, column); }

    CAppFixture app;
    CViewAuswertung* view = nullptr;
};

QLineEdit* Edit(QWidget* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(name);
}

void Type(QWidget* dialog, const char* name, const char* text) {
    QLineEdit* edit = Edit(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void Click(QWidget* dialog, const char* name) {
    dialog->findChild<QAbstractButton*>(name)->click();
}

TEST_F(CompensationDialog, ShowsTheEvaluatedLayersAndStoresBillingThicknessesTypedByHand) {
    Open();
    RunDialog([](CDialogAusgleich* dialog) {
        EXPECT_EQ(dialog->objectName(), "dlg147");
        EXPECT_EQ(Edit(dialog, "c1200")->text(), "AC 11 D S");
        EXPECT_EQ(Edit(dialog, "c1077")->text(), "4.0");
        EXPECT_EQ(Edit(dialog, "c1078")->text(), "4.60");
        EXPECT_EQ(Edit(dialog, "c1079")->text(), "0.60");
        EXPECT_EQ(Edit(dialog, "c1068")->text(), "7.90");
        EXPECT_EQ(Edit(dialog, "c1070")->text(), "0.10");
        EXPECT_EQ(Edit(dialog, "c1071")->text(), "8.00") << "DS gave BS its 0.1 cm";
        EXPECT_TRUE(Edit(dialog, "c1078")->isReadOnly());
        EXPECT_FALSE(Edit(dialog, "c1081")->isReadOnly());
        // Layers the work does not have: no billing thickness to enter.
        for (const char* absent : {"c1066", "c1076", "c1112"})
            EXPECT_FALSE(Edit(dialog, absent)->isEnabled()) << absent;
        EXPECT_EQ(Edit(dialog, "c1082")->text(),
                  "Ausgleich: 0.10 cm von 'Deckschicht' 4.60 nach 'Binderschicht' 7.90");
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("c1171")->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("c1250")->isChecked());

        Click(dialog, "c1250");
        Type(dialog, "c1081", "4,35");
        Type(dialog, "c1083", "von Hand");
        Type(dialog, "c1091", "Halle");
        Click(dialog, "c1");
    });
    const CBauleistung work = StoredWork();
    EXPECT_FALSE(work.autom_Berechnung);
    EXPECT_TRUE(work.Ausgleich_nur1Schicht);
    EXPECT_FLOAT_EQ(work.AD_Deckschicht, 4.35f);
    EXPECT_FLOAT_EQ(work.AD_Abi1, 8.0f);
    EXPECT_EQ(work.AD_Bemerk2, "von Hand");
    EXPECT_EQ(work.AD_Ort, "Halle");
    EXPECT_NE(work.AD_Datum, 0);
    // The view took the work over and wrote row F again.
    EXPECT_EQ(RowF(AuswSpalte::DS), "4.35");
    EXPECT_EQ(RowF(AuswSpalte::Decke), "12.35");
    EXPECT_EQ(view->Evaluation().Bauleistung().AD_Ort, "Halle");
    EXPECT_EQ(view->Mode(), PrintMode::Auswertung);

    // Opened again, the dialog shows what was stored.
    RunDialog([](CDialogAusgleich* dialog) {
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("c1250")->isChecked());
        EXPECT_EQ(Edit(dialog, "c1081")->text(), "4.35");
        EXPECT_EQ(Edit(dialog, "c1083")->text(), "von Hand");
        EXPECT_EQ(Edit(dialog, "c1091")->text(), "Halle");
        Click(dialog, "c2");
    });
}

TEST_F(CompensationDialog, AutomaticModeIgnoresTypedBillingThicknessesAndClearsTheManualFields) {
    Open();
    const std::string ds = RowF(AuswSpalte::DS);
    RunDialog([](CDialogAusgleich* dialog) {
        Type(dialog, "c1081", "9");
        Type(dialog, "c1198", "Vlies");
        Type(dialog, "c1098", "2");
        Click(dialog, "c1");
    });
    const CBauleistung work = StoredWork();
    EXPECT_TRUE(work.autom_Berechnung);
    EXPECT_EQ(work.AD_Deckschicht, 0);
    EXPECT_EQ(work.Name_OB1, "");
    EXPECT_EQ(work.Soll_OB1, 0);
    EXPECT_EQ(work.AD_Bemerk1, "");
    EXPECT_EQ(RowF(AuswSpalte::DS), ds);
}

struct BadThickness {
    const char* field;
    const char* text;
    const char* message;
};

TEST_F(CompensationDialog, ARefusedThicknessKeepsTheDialogOpenWithTheFieldFocusedAndStoresNothing) {
    Open();
    const CBauleistung before = StoredWork();
    const BadThickness cases[] = {
        {"c1081", "abc", "Bitte geben Sie eine Zahl ein, zum Beispiel 12,50."},
        {"c1071", "8,1x", "Bitte geben Sie eine Zahl ein, zum Beispiel 12,50."},
        {"c1081", "-1", "Negative Werte sind nicht zulässig."},
        {"c1071", "1000", "Der Wert ist zu groß (höchstens 999,99)."},
        {"c1099", "12345", "Der Wert ist zu groß (höchstens 999,99)."},
        {"c1102", "-0,5", "Negative Werte sind nicht zulässig."},
    };
    for (const BadThickness& c : cases)
        app.Prompt().Expect(c.message);
    RunDialog([&cases](CDialogAusgleich* dialog) {
        Click(dialog, "c1250"); // by hand: the typed thicknesses count
        for (const BadThickness& c : cases) {
            Type(dialog, c.field, c.text);
            Click(dialog, "c1");
            EXPECT_TRUE(dialog->isVisible()) << c.text;
            EXPECT_EQ(dialog->focusWidget(), Edit(dialog, c.field)) << c.text;
            Type(dialog, c.field, "");
        }
        Click(dialog, "c2");
    });
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_EQ(StoredWork(), before);
}

TEST_F(CompensationDialog, FreeRowsComputeTheirDifferenceOnLeavingAndRecomputingRefillsTheLayers) {
    Open();
    RunDialog([](CDialogAusgleich* dialog) {
        Type(dialog, "c1098", "2");
        Type(dialog, "c1099", "1,5");
        QTest::keyClick(Edit(dialog, "c1099"), Qt::Key_Tab);
        EXPECT_EQ(Edit(dialog, "c1101")->text(), "0.50");
        EXPECT_EQ(Edit(dialog, "c1100")->text(), "");
        Type(dialog, "c1099", "2.25");
        QTest::keyClick(Edit(dialog, "c1099"), Qt::Key_Tab);
        EXPECT_EQ(Edit(dialog, "c1100")->text(), "0.25");
        EXPECT_EQ(Edit(dialog, "c1101")->text(), "");

        Type(dialog, "c1081", "3");
        Click(dialog, "c1092");
        EXPECT_NE(Edit(dialog, "c1081")->text(), "3");
        EXPECT_EQ(Edit(dialog, "c1071")->text(), "8.00");
        // The automatic compensation starts the free rows afresh.
        EXPECT_EQ(Edit(dialog, "c1098")->text(), "");
        Click(dialog, "c2");
    });
}

TEST_F(CompensationDialog, UnderTheLSARuleAlwaysCompensatesFromAllLayersAbove) {
    Open(kSpecialLSA);
    RunDialog([](CDialogAusgleich* dialog) {
        EXPECT_FALSE(dialog->findChild<QRadioButton*>("c1171")->isEnabled());
        EXPECT_TRUE(dialog->findChild<QRadioButton*>("c1172")->isChecked());
        Click(dialog, "c1");
    });
    EXPECT_FALSE(StoredWork().Ausgleich_nur1Schicht);
}

class CompensationDialogOnAnArea : public CompensationDialog {
protected:
    CompensationDialogOnAnArea() : CompensationDialog(FillWorkWithAreas) {}
    // The ID of the n-th billing area of the work.
    int Area(std::size_t n) {
        const auto areas = Db().Select<CAbrBereich>("Bauleistung_ID", Value{std::int64_t{0}}, "AbrBer_ID");
        EXPECT_GT(areas.size(), n);
        return areas.size() > n ? areas[n].AbrBer_ID : -1;
    }
};

// Confirming the dialog rebuilds the compensation from the range selected at that moment, so
// the dialog shows, recomputes and stores that range's figures from the start.
TEST_F(CompensationDialogOnAnArea, ShowsRecomputesAndStoresTheSelectedAreasMeans) {
    Open();
    const GridTexts workRowF = view->Evaluation().Grid(GridRow::F);
    ASSERT_TRUE(view->ShowBillingArea(Area(0)));
    EXPECT_EQ(view->Evaluation().GridText(GridRow::C, AuswSpalte::DS), "4.20");
    // Selecting the area recomputes its statistics but keeps the work's compensation.
    EXPECT_EQ(view->Evaluation().Grid(GridRow::F), workRowF);

    const auto expectAreaFigures = [](CDialogAusgleich* dialog) {
        EXPECT_EQ(Edit(dialog, "c1078")->text(), "4.20");
        EXPECT_EQ(Edit(dialog, "c1068")->text(), "7.60");
        EXPECT_EQ(Edit(dialog, "c1079")->text(), "0.20");
        EXPECT_EQ(Edit(dialog, "c1070")->text(), "0.40");
        EXPECT_EQ(Edit(dialog, "c1071")->text(), "7.80") << "DS gave BS its 0.2 cm";
        EXPECT_EQ(Edit(dialog, "c1081")->text(), "4.00");
        EXPECT_EQ(Edit(dialog, "c1082")->text(),
                  "Ausgleich: 0.20 cm von 'Deckschicht' 4.20 nach 'Binderschicht' 7.60");
    };
    RunDialog([&](CDialogAusgleich* dialog) {
        expectAreaFigures(dialog);
        Click(dialog, "c1092"); // "Neu berechnen"
        expectAreaFigures(dialog);
        Click(dialog, "c1250"); // by hand: the shown billing thicknesses are stored
        Click(dialog, "c1");
    });
    const CBauleistung work = StoredWork();
    EXPECT_FALSE(work.autom_Berechnung);
    EXPECT_FLOAT_EQ(work.AD_Deckschicht, 4.0f);
    EXPECT_FLOAT_EQ(work.AD_Abi1, 7.8f);
    EXPECT_EQ(RowF(AuswSpalte::BS), "7.80");
    EXPECT_EQ(RowF(AuswSpalte::DS), "4.00");
    EXPECT_EQ(RowF(AuswSpalte::Decke), "11.80");
}

// An area without means (its only point has both values missing) gives billing thicknesses of
// 0: every cell of row F is written empty, "Decke + TS" too, none keeps the work's value.
TEST_F(CompensationDialogOnAnArea, ConfirmedOnAnAreaWithoutMeansClearsEveryCellOfRowF) {
    Open();
    ASSERT_FALSE(RowF(AuswSpalte::DeckeTS).empty());
    ASSERT_TRUE(view->ShowBillingArea(Area(1)));
    EXPECT_EQ(view->Evaluation().GridText(GridRow::C, AuswSpalte::DS), "");
    RunDialog([](CDialogAusgleich* dialog) {
        EXPECT_EQ(Edit(dialog, "c1078")->text(), "0.00");
        EXPECT_EQ(Edit(dialog, "c1081")->text(), "");
        Click(dialog, "c1");
    });
    EXPECT_EQ(view->Evaluation().Grid(GridRow::F), GridTexts{});
}

TEST_F(CompensationDialog, PreviewStoresShowsTheCompensationAndBringsTheDialogBackAfterPrinting) {
    Open();
    bool previewed = false;
    bool reopened = false;
    RunDialog([&](CDialogAusgleich* dialog) {
        WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            previewed = true;
            EXPECT_EQ(preview->windowTitle(), "Ausgleichsberechnung");
            EXPECT_EQ(view->Mode(), PrintMode::Ausgleich);
            // Printed from the preview: the dialog comes back for further work.
            WhenModal<CDialogAusgleich>([&](CDialogAusgleich* again) {
                reopened = true;
                EXPECT_EQ(Edit(again, "c1091")->text(), "Halle");
                Click(again, "c2");
            });
            preview->done(QDialog::Accepted);
        });
        Type(dialog, "c1091", "Halle");
        Click(dialog, "c1094");
    });
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(reopened);
    EXPECT_EQ(StoredWork().AD_Ort, "Halle");
    EXPECT_EQ(view->Mode(), PrintMode::Auswertung);
}

// A figure the user cannot change does not look like a field to type into.
TEST_F(CompensationDialog, ReadOnlyFiguresAreDrawnOnTheDialogsColour) {
    Open();
    RunDialog([](CDialogAusgleich* dialog) {
        const QColor dialogColour = dialog->palette().color(QPalette::Window);
        for (const char* figure : {"c1200", "c1077", "c1078", "c1079", "c1080", "c1100", "c1101"})
            EXPECT_EQ(Edit(dialog, figure)->palette().color(QPalette::Base), dialogColour) << figure;
        for (const char* field : {"c1081", "c1098", "c1099"})
            EXPECT_NE(Edit(dialog, field)->palette().color(QPalette::Base), dialogColour) << field;
        Click(dialog, "c2");
    });
}

} // namespace
} // namespace veltrona::test
