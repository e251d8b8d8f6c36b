// The whole job in the desktop program, only through its dialogs and views as a user does it:
// from the delivered database a project, a construction work with surface and binder course,
// a sheet of measured values, saving, the evaluation, the compensation, the deduction with
// prices and areas, and the deduction printout as PDF, whose figures must be those of the
// command-line evaluation of the saved database.
#include "core/db.h"
#include "edit/sheet_draft.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/grid_typing.h"
#include "tests/ui/modal_helpers.h"
#include "ui/dialogs/dialog_bauleistung.h"
#include "ui/dialogs/dialog_baumassnahme.h"
#include "ui/evaluation/dialog_ausgleich.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/evaluation/wizard_abzug.h"
#include "ui/grid/grid_view.h"
#include "ui/sort_list.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest/QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

template <class W> W* Child(QWidget* parent, const char* name) {
    W* widget = parent->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Makes a dialog the active window, so that focus and Tab work as for a user.
void Activate(QWidget* dialog) {
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
}

// Types into an edit as a user does: into the field, over what it holds, then Tab.
void Type(QWidget* parent, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(parent, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void Choose(QWidget* parent, const char* name, const QString& text) {
    auto* list = Child<QComboBox>(parent, name);
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << name << " " << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Switches a push-like choice on, as a user does who looks before clicking: a choice the
// defaults already made would be switched off by a plain click.
void SwitchOn(QWidget* parent, const char* name) {
    auto* button = Child<QAbstractButton>(parent, name);
    if (!button->isChecked())
        button->click();
    EXPECT_TRUE(button->isChecked()) << name;
}

void Click(QWidget* parent, const char* name) {
    Child<QAbstractButton>(parent, name)->click();
}

// The deduction's figures: total, and per deduction layer (TS1, BS, DS, Decke, Decke + TS,
// TS2) the single-value and the mean deduction.
struct SDeductionFigures {
    QString total;
    QString single[6];
    QString mean[6];
};
// The result page's controls in that layer order.
const char* const kSingleIds[6] = {"c1173", "c1174", "c1175", "c1176", "c1177", "c1206"};
const char* const kMeanIds[6] = {"c1178", "c1179", "c1180", "c1181", "c1182", "c1209"};

QWidget* Page(QWidget* wizard, int dialog) {
    return Child<QWidget>(wizard, QString("dlg%1").arg(dialog).toLatin1().constData());
}

class EndToEnd : public ::testing::Test {
protected:
    // The master as saved, evaluated by veltrona-cli in a folder of its own (the program still
    // holds its working copy).
    SDeductionFigures EvaluateWithTheCommandLine() {
        const std::filesystem::path folder = std::filesystem::path(app.Folder().Path()) / "cli";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(app.Master(), folder / "Veltrona.mdb");
        const QString json = QString::fromStdString((folder / "abzug.json").string());
        QProcess cli;
        cli.start(VELTRONA_CLI, {"--db", QString::fromStdString(folder.string()), "evaluate", "--work", "0",
                                 "--json", json});
        EXPECT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        QFile file(json);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject work =
            QJsonDocument::fromJson(file.readAll()).object()["works"].toArray()[0].toObject();
        const QJsonObject deduction = work["deduction"].toObject();
        SDeductionFigures figures;
        figures.total = deduction["total"].toString();
        for (int layer = 0; layer < 6; ++layer) {
            figures.single[layer] = deduction["single"].toArray()[layer].toString();
            figures.mean[layer] = deduction["mean"].toArray()[layer].toString();
        }
        return figures;
    }

    // OK of a dialog that must close; when a check keeps it open, the test fails with the
    // message shown, and the dialog is cancelled so that the run goes on.
    void Confirm(QDialog* dialog, const char* ok = "c1") {
        Click(dialog, ok);
        if (dialog->isVisible()) {
            const auto& shown = app.Prompt().Messages();
            ADD_FAILURE() << dialog->objectName().toStdString() << " stayed open: "
                          << (shown.empty() ? std::string("no message") : shown.back().text);
            dialog->reject();
        }
    }

    CMainFrame& Frame() { return app.App().Frame(); }
    std::string Messages() {
        std::string all;
        for (const auto& shown : app.Prompt().Messages())
            all += shown.text + " | ";
        return all;
    }
    void Trigger(int command) { Frame().Action(command)->trigger(); }
    template <class W> W* Find(const char* name) { return Child<W>(&Frame(), name); }

    CAppFixture app{[](CFixtureDb&) {}};
};

TEST_F(EndToEnd, FromAnEmptyDatabaseToTheDeductionPrintout) {
    app.Prompt().AllowAny();
    ASSERT_TRUE(app.Start());
    app.App().ShowMainWindow();
    Activate(&Frame());

    // The delivered database knows no client, contractor or position scheme yet: the value
    // lists.
    struct Entry {
        int command;
        const char* field;
        const char* text;
    };
    for (const Entry& entry : {Entry{32793, "c1013", "Landesbetrieb Straßenbau"},
                               Entry{32772, "c1013", "Asphalt Bau GmbH"}, Entry{32777, "c1017", "mi"}}) {
        WhenModal<QDialog>([this, entry](QDialog* dialog) {
            Activate(dialog);
            // An empty list opens on a new entry already.
            if (!Child<QLineEdit>(dialog, entry.field)->text().isEmpty())
                Click(dialog, "c1008");
            Type(dialog, entry.field, QString::fromUtf8(entry.text));
            Confirm(dialog);
        });
        Trigger(entry.command);
    }

    // The project.
    WhenModal<CDialogBaumassnahme>([this](CDialogBaumassnahme* dialog) {
        Activate(dialog);
        Type(dialog, "c1155", "Ortsumgehung Nord");
        Choose(dialog, "c1157", "Asphalt Bau GmbH");
        Choose(dialog, "c1206", QString::fromUtf8("Landesbetrieb Straßenbau"));
        Confirm(dialog);
    });
    Find<QPushButton>("c1005")->click();
    ASSERT_GE(Find<CSortList>("c1001")->FirstSelectedId(), 0);

    // The construction work: km 0 + 000 to 0 + 550 with a point every 50 m in the middle of
    // the road, surface course AC 11 D S of 4 cm on a binder course AC 16 B S of 8 cm.
    WhenModal<CDialogBauleistung>([this](CDialogBauleistung* dialog) {
        Activate(dialog);
        Type(dialog, "c1143", "Fahrbahn");
        auto* scheme = Child<QComboBox>(dialog, "c1144");
        ASSERT_GT(scheme->count(), 0);
        scheme->setCurrentIndex(0);
        Type(dialog, "c1208", "0+000");
        Type(dialog, "c1207", "0+550");
        Type(dialog, "c1211", "50");
        Choose(dialog, "c1145", "AC 11 D S");
        Type(dialog, "c1023", "4");
        Choose(dialog, "c1209", "AC 16 B S");
        Type(dialog, "c1146", "8");
        Confirm(dialog);
    });
    Find<QPushButton>("c1007")->click();
    CBauleistung work;
    ASSERT_TRUE(app.App().Db().Get(0, work))
        << (app.Prompt().Messages().empty() ? "" : app.Prompt().Messages().back().text);
    EXPECT_EQ(work.Name, "Fahrbahn");
    EXPECT_FLOAT_EQ(work.Soll_Abi1, 8.0f);

    // The sheet: twelve points measuring the surface course and both courses together; at
    // km 0 + 150 the surface course is under its limit, at km 0 + 400 its value is missing.
    Find<QPushButton>("c1009")->click();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Aufmass);
    Choose(&Frame(), "c1236", "DS");
    Choose(&Frame(), "c1237", "DS+BS");
    auto* grid = Find<CGridView>("c1235");
    const char* surface[12] = {"4,2", "4,4", "4,1", "2,5", "4,3", "4,5",
                               "4,2", "4,0", "#",   "4,6", "4,4", "4,3"};
    const char* both[12] = {"12,4", "12,9", "12,0", "11,2", "12,5", "12,8",
                            "12,1", "12,3", "12,2", "12,6", "12,7", "12,5"};
    for (int row = 0; row < 12; ++row) {
        TypeCell(grid, row, kColValue1, surface[row]);
        TypeCell(grid, row, kColValue1 + 1, both[row]);
    }
    Find<QPushButton>("c1163")->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(Frame().CurrentKind(), ViewKind::Auswahl) << Messages();
    Trigger(32773);
    EXPECT_FALSE(app.App().Db().IsModified());

    // The evaluation and its compensation, computed automatically.
    Find<QPushButton>("c1011")->click();
    auto* view = qobject_cast<CViewAuswertung*>(Frame().ActiveView());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Evaluation().AnzahlMesspunkte(), 12);
    WhenModal<CDialogAusgleich>([this](CDialogAusgleich* dialog) {
        Activate(dialog);
        Click(dialog, "c1250");
        if (!Child<QCheckBox>(dialog, "c1250")->isChecked())
            Click(dialog, "c1250");
        Confirm(dialog);
    });
    Trigger(32798);
    EXPECT_TRUE(view->Evaluation().Bauleistung().autom_Berechnung);
    EXPECT_FALSE(view->Evaluation().GridText(GridRow::F, AuswSpalte::DS).empty());

    // The deduction: unit prices, the whole area for the mean deduction of the surface course,
    // a partial area for its single values; the result page's figures, then its printout.
    SDeductionFigures shown;
    WhenModal<CWizardAbzug>([this, &shown](CWizardAbzug* wizard) {
        // A failed step leaves the wizard, so that the test ends instead of waiting.
        const auto leave = qScopeGuard([wizard] {
            if (wizard->isVisible() && QApplication::activeModalWidget() == wizard)
                wizard->reject();
        });
        Activate(wizard);
        Type(Page(wizard, 150), "c1150", "11,20");
        Type(Page(wizard, 150), "c1151", "14,50");
        Click(wizard, "c1");
        ASSERT_EQ(wizard->PageIndex(), 1) << Messages();
        Type(Page(wizard, 198), "c1157", "5500");
        SwitchOn(Page(wizard, 198), "c1174");
        Type(Page(wizard, 198), "c1154", "5500");
        Click(wizard, "c1");
        ASSERT_EQ(wizard->PageIndex(), 2) << Messages();
        SwitchOn(Page(wizard, 199), "c1174");
        Type(Page(wizard, 199), "c1178", "25");
        Click(wizard, "c1");
        ASSERT_EQ(wizard->PageIndex(), 3) << Messages();
        QWidget* result = Page(wizard, 200);
        shown.total = Child<QLineEdit>(result, "c1156")->text();
        for (int layer = 0; layer < 6; ++layer) {
            shown.single[layer] = Child<QLineEdit>(result, kSingleIds[layer])->text();
            shown.mean[layer] = Child<QLineEdit>(result, kMeanIds[layer])->text();
        }
        // The printout: printed from the preview into a PDF file; the wizard then comes back
        // for further work and is closed.
        WhenModal<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
            EXPECT_EQ(preview->windowTitle(), "Abzugsberechnung");
            // The print dialog offers the PDF file the printer is set to.
            WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
            WhenModal<CWizardAbzug>([](CWizardAbzug* again) { Click(again, "c2"); });
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->text() == "Print") {
                    action->trigger();
                    return;
                }
            ADD_FAILURE() << "no print action in the preview";
            preview->reject();
        });
        Click(wizard, "c1092");
    });
    const QString pdf = QString::fromStdString(app.Folder().File("abzug.pdf"));
    app.App().Printer().setOutputFormat(QPrinter::PdfFormat);
    app.App().Printer().setOutputFileName(pdf);
    Trigger(32800);
    ASSERT_FALSE(shown.total.isEmpty()) << Messages();
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.read(5) == "%PDF-");

    // Saved, the database gives the command line the same deduction.
    Trigger(32773);
    EXPECT_FALSE(app.App().Db().IsModified());
    const SDeductionFigures evaluated = EvaluateWithTheCommandLine();
    EXPECT_EQ(shown.total, evaluated.total);
    for (int layer = 0; layer < 6; ++layer) {
        EXPECT_EQ(shown.single[layer], evaluated.single[layer]) << layer;
        EXPECT_EQ(shown.mean[layer], evaluated.mean[layer]) << layer;
    }
    EXPECT_FALSE(shown.single[2].isEmpty()) << "the surface course has a single-value deduction";
}

} // namespace
} // namespace veltrona::test
