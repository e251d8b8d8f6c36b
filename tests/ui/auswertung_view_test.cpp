// The evaluation view on small construction works: opening, the commands of its menu with
// their states, the remark and place/date dialogs, the spreadsheet file through the real
// file dialog, the clipboard, the print page counts, and the levelling import dialog.
#include "core/db.h"
#include "core/messpunkt.h"
#include "edit/abzug_store.h"
#include "edit/auswertung_remark.h"
#include "edit/place_proposal.h"
#include "edit/work_store.h"
#include "exchange/auswertung_table.h"
#include "exchange/datei.h"
#include "reports/auswertung_report.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/archive_dialogs.h"
#include "ui/deleted_work_watch.h"
#include "ui/document_signals.h"
#include "ui/evaluation/auswertung_canvas.h"
#include "ui/evaluation/auswertung_export.h"
#include "ui/evaluation/dialog_ausgleich.h"
#include "ui/evaluation/dialog_auswertung.h"
#include "ui/evaluation/dialog_bemerkungen.h"
#include "ui/evaluation/dickenverlauf_window.h"
#include "ui/evaluation/imp_ilist.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/view_auswahl.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace veltrona::test {
namespace {

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Project 0 with work 0 "B 1 Nord" (surface and binder course, 40 rows on one sheet, a
// billing area over the first ten points, a default evaluation place "Musterstadt") and
// work 1 "Brücke" that holds only an object.
void FillWorks(CFixtureDb& f) {
    COrt place;
    f.Db().Get(f.Db().Defaults().OrtAuswertung_ID, place);
    place.Ort = "Musterstadt";
    f.Db().Change(place);

    const int project = f.AddProject("Nordring");
    const int work = f.AddWork(project, "B 1 Nord");
    CBauleistung record;
    f.Db().Get(work, record);
    record.Deckschicht_ID = 5;
    record.Binderschicht_ID = 3;
    record.Soll_Deckschicht = 4.0f;
    record.Soll_Abi1 = 8.0f;
    record.Station_Anfang = 0;
    record.Station_Ende = 1;
    record.PlusNotation = true;
    f.Db().Change(record);
    const int sheet = f.AddSheet(work, 1, {1, 3});
    for (int n = 1; n <= 40; ++n)
        f.AddRow(sheet, work, static_cast<float>(n), {n == 7 ? -1.0f : 4.0f, 12.5f}, 0.02f * n);
    CAbrBereich area;
    area.Bauleistung_ID = work;
    area.LfdNr_von = 1;
    area.LfdNr_bis = 10;
    f.Db().Add(area);

    const int bridge = f.AddWork(project, "Brücke");
    CBLObjekt object;
    object.Bauleistung_ID = bridge;
    object.LfdNr = 1;
    object.Name = "Brücke";
    object.Station_Anfang = 0.1f;
    object.Station_Ende = 0.2f;
    f.Db().Add(object);
    // Its only point lies inside the object, which is not measured: no line of its own.
    f.AddRow(f.AddSheet(bridge, 1), bridge, 1.0f, {4.0f}, 0.15f);
}

class EvaluationView : public ::testing::Test {
protected:
    void Open(int workId) {
        app.Profile().setValue("Last Selection/BM_ID", 0);
        ASSERT_TRUE(app.Start());
        {
            // Unheard by the selection view, which would put a work it cannot list right.
            const QSignalBlocker quiet(&app.App().Signals());
            app.App().Selection().SetWorkId(workId);
        }
        app.App().SwitchView(ViewKind::Auswertung);
        view = qobject_cast<CViewAuswertung*>(app.App().Frame().ActiveView());
        ASSERT_NE(view, nullptr);
    }
    CDb& Db() { return app.App().Db(); }
    QAction* Command(int id) { return app.App().Frame().Action(id); }
    void Trigger(int id) { Command(id)->trigger(); }

    CAppFixture app{FillWorks};
    CViewAuswertung* view = nullptr;
};

TEST_F(EvaluationView, OpensOnTheSelectedWorkWithItsMenuAndCommandStates) {
    Open(0);
    CMainFrame& frame = app.App().Frame();
    EXPECT_EQ(frame.CurrentMenuId(), 129);
    ASSERT_TRUE(view->HasEvaluation());
    EXPECT_EQ(view->Evaluation().Count(), 40);
    EXPECT_TRUE(Command(32814)->isChecked());
    EXPECT_TRUE(Command(32784)->isChecked());
    EXPECT_FALSE(Command(32786)->isChecked());
    for (const int id : {32801, 32799, 32784, 32802, 32807, 32808, 32811, 32823, 57607, 57609})
        EXPECT_TRUE(Command(id)->isEnabled()) << id;
    for (const int id : {32786, 32798, 32800})
        EXPECT_TRUE(Command(id)->isEnabled()) << id;
    // The page is as long as its lines and scrolls.
    CAuswertungCanvas* canvas = view->Canvas();
    EXPECT_GT(canvas->verticalScrollBar()->maximum(), 0);
    Trigger(32814);
    EXPECT_EQ(frame.CurrentKind(), ViewKind::Auswahl);
}

// The view follows what is stored for its work, whoever stored it: no dialog of its own.
TEST_F(EvaluationView, FollowsTheStoredWorkAndDeductionSettingsWhoeverChangedThem) {
    Open(0);
    const auto date =
        static_cast<std::int32_t>(QDateTime(QDate(2026, 5, 4), QTime(12, 0)).toSecsSinceEpoch());
    ASSERT_TRUE(StorePlaceDate(Db(), 0, "Eutin", date).Ok());
    EXPECT_EQ(view->Evaluation().Ort(), "Eutin");
    EXPECT_EQ(view->Evaluation().Datum(), "04.05.2026");
    ASSERT_TRUE(StorePlaceDate(Db(), 1, "Kiel", date).Ok()); // another work
    EXPECT_EQ(view->Evaluation().Ort(), "Eutin");

    CAbzugsberechnung settings = view->Evaluation().Abzugsberechnung();
    settings.Bauleistung_ID = 0;
    settings.AEP_DS = 12.5f;
    ASSERT_TRUE(StoreAbzugsberechnung(Db(), settings, {}).Ok());
    EXPECT_FLOAT_EQ(view->Evaluation().Abzugsberechnung().AEP_DS, 12.5f);
}

// A delete of the work shown, made elsewhere (here as an operation, as an import replacing the
// project makes it), closes the view with a message; another work's delete leaves it open.
TEST_F(EvaluationView, ADeletedWorkClosesTheViewWithAMessage) {
    Open(0);
    ASSERT_TRUE(DeleteWork(Db(), 1).Ok()); // the other work
    QCoreApplication::processEvents();
    EXPECT_EQ(app.App().Frame().CurrentKind(), ViewKind::Auswertung);
    app.Prompt().Expect(kWorkDeletedText);
    ASSERT_TRUE(DeleteWork(Db(), 0).Ok());
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return app.App().Frame().CurrentKind() == ViewKind::Auswahl; }, 5000));
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
}

// An evaluation opened after another starts at the top of its page, not where the last one
// was left: its first lines would be hidden.
TEST_F(EvaluationView, AnotherEvaluationOpensAtItsTop) {
    Open(0);
    CAuswertungCanvas* canvas = view->Canvas();
    canvas->verticalScrollBar()->setValue(canvas->verticalScrollBar()->maximum());
    ASSERT_GT(canvas->verticalScrollBar()->value(), 0);
    Trigger(32814);
    app.App().Selection().SetWorkId(0);
    app.App().SwitchView(ViewKind::Auswertung);
    EXPECT_EQ(canvas->verticalScrollBar()->value(), 0);
    EXPECT_EQ(canvas->horizontalScrollBar()->value(), 0);
}

TEST_F(EvaluationView, TheThicknessChartOpensFromTheMenuAndSavesAsPictureAndPdf) {
    Open(0);
    ASSERT_TRUE(Command(32840)->isEnabled());
    Trigger(32840);
    auto* window = app.App().Frame().findChild<CDickenverlaufWindow*>("dickenverlauf");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->Chart().layers.size(), 2u);
    EXPECT_EQ(window->Chart().layers[0].name, "Deckschicht");
    EXPECT_EQ(window->Chart().layers[0].points.size(), 40u);
    EXPECT_FALSE(window->grab().isNull());
    CTempFolder files;
    ASSERT_TRUE(window->SaveAs(QString::fromStdString(files.File("verlauf.png"))));
    EXPECT_EQ(QImage(QString::fromStdString(files.File("verlauf.png"))).width(), 2339);
    ASSERT_TRUE(window->SaveAs(QString::fromStdString(files.File("verlauf.pdf"))));
    EXPECT_EQ(FileBytes(files.File("verlauf.pdf")).substr(0, 5), "%PDF-");
    app.Prompt().Expect("Die Datei " + files.File("fehlt/verlauf.png") + " kann nicht geschrieben werden");
    EXPECT_FALSE(window->SaveAs(QString::fromStdString(files.File("fehlt/verlauf.png"))));
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    window->close();
    // A billing area shows only its own points.
    ASSERT_TRUE(view->ShowBillingArea(0));
    CDickenverlaufWindow* area = view->OpenDickenverlauf();
    EXPECT_EQ(area->Chart().layers[0].points.size(), 10u);
    area->close();
}

TEST_F(EvaluationView, AWorkWithoutPointsShowsAnEmptyChart) {
    Open(1);
    ASSERT_TRUE(view->HasEvaluation());
    CDickenverlaufWindow* window = view->OpenDickenverlauf();
    EXPECT_FALSE(window->Chart().HasPoints());
    EXPECT_FALSE(window->grab().isNull());
    window->close();
}

TEST_F(EvaluationView, AWorkThatCannotBeReadLeavesTheViewEmpty) {
    Open(999);
    EXPECT_FALSE(view->HasEvaluation());
    for (const int id : {32801, 32799, 32811, 32823, 57607, 57609, 32798, 32800})
        EXPECT_FALSE(Command(id)->isEnabled()) << id;
    EXPECT_EQ(view->Canvas()->verticalScrollBar()->maximum(), 0);
    // Painting the empty view must not touch the evaluation.
    EXPECT_FALSE(view->grab().isNull());
}

TEST_F(EvaluationView, IntensityStepsStayWithinTheirBoundsAndNeedTheMarking) {
    Open(0);
    Trigger(32777);
    EXPECT_EQ(view->Settings().intensity, 200) << "no step while the marking is off";
    Trigger(32802);
    EXPECT_TRUE(Command(32802)->isChecked());
    for (int press = 0; press < 5; ++press)
        Trigger(32777);
    EXPECT_EQ(view->Settings().intensity, 250);
    Trigger(32777);
    EXPECT_EQ(view->Settings().intensity, 250);
    for (int press = 0; press < 30; ++press)
        Trigger(32776);
    EXPECT_EQ(view->Settings().intensity, 50);
    // Alt+Shift+F switches the same marking off; the settings outlive a view change.
    Trigger(32775);
    EXPECT_FALSE(Command(32802)->isChecked());
    Trigger(32814);
    Trigger(32814);
    EXPECT_EQ(view->Settings().intensity, 50);
}

TEST_F(EvaluationView, PrintOptionsToggleAndShowChecked) {
    Open(0);
    Trigger(32807);
    EXPECT_TRUE(Command(32807)->isChecked());
    EXPECT_TRUE(view->Settings().ohneAufgestelltAN);
    EXPECT_FALSE(Command(32808)->isChecked());
    Trigger(32808);
    Trigger(32807);
    EXPECT_FALSE(view->Settings().ohneAufgestelltAN);
    EXPECT_TRUE(view->Settings().ohneGeprueftAG);
}

TEST_F(EvaluationView, WholeRangeRecomputesOnlyWhenABillingAreaWasShown) {
    Open(0);
    const int layouts = view->Canvas()->LayoutCount();
    Trigger(32784);
    EXPECT_EQ(view->Canvas()->LayoutCount(), layouts);

    ASSERT_TRUE(view->ShowBillingArea(0));
    EXPECT_EQ(view->Evaluation().Last() - view->Evaluation().First() + 1, 10);
    EXPECT_TRUE(Command(32786)->isChecked());
    EXPECT_FALSE(Command(32784)->isChecked());
    const int withArea = view->Canvas()->LayoutCount();
    Trigger(32784);
    Trigger(32784);
    EXPECT_EQ(view->Canvas()->LayoutCount(), withArea + 1);
    EXPECT_EQ(view->Evaluation().Last() - view->Evaluation().First() + 1, 40);
    EXPECT_TRUE(Command(32784)->isChecked());
    EXPECT_FALSE(Command(32786)->isChecked());

    // An area that does not exist leaves the whole range.
    EXPECT_FALSE(view->ShowBillingArea(77));
    EXPECT_TRUE(view->WholeRange());
}

TEST_F(EvaluationView, ARemarkIsStoredAsItIsLeftAndShownAgainAfterReopening) {
    Open(0);
    WhenModal<CDialogBemerkungen>([](CDialogBemerkungen* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("c1015");
        auto* edit = dialog->findChild<QLineEdit*>("c1017");
        EXPECT_EQ(combo->count(), 40);
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_TRUE(edit->isReadOnly());
        combo->setCurrentIndex(2);
        EXPECT_FALSE(edit->isReadOnly());
        edit->setFocus();
        QTest::keyClicks(edit, "Riss ca. 5 cm");
        // Leaving the edit for another point stores; cancelling afterwards keeps it.
        combo->setCurrentIndex(5);
        EXPECT_EQ(edit->text(), "");
        dialog->findChild<QAbstractButton*>("c2")->click();
    });
    Trigger(32801);
    EXPECT_EQ(view->Evaluation().Zeilen()[2].Bemerkung, "Riss ca. 5 cm");
    CMessung row;
    ASSERT_TRUE(Db().GetMessung(0, 3.0f, row));
    EXPECT_EQ(row.Bemerkungen, "Riss ca. 5 cm");
    CMesspunktSatz point;
    ASSERT_TRUE(Db().Get(std::vector<Value>{Value{std::int64_t{0}}, Value{3.0}}, point));
    EXPECT_EQ(point.Bemerkungen, "Riss ca. 5 cm");
    EXPECT_TRUE(Db().IsModified());

    Trigger(32814);
    Trigger(32814);
    EXPECT_EQ(view->Evaluation().Zeilen()[2].Bemerkung, "Riss ca. 5 cm");
    // The dialog opens on the entry chosen last.
    WhenModal<CDialogBemerkungen>([](CDialogBemerkungen* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("c1015");
        EXPECT_EQ(combo->currentIndex(), 5);
        combo->setCurrentIndex(2);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1017")->text(), "Riss ca. 5 cm");
        dialog->findChild<QAbstractButton*>("c1")->click();
    });
    Trigger(32801);
}

TEST_F(EvaluationView, TheRemarkDialogOfAWorkWithOnlyAnObjectHasNoEntries) {
    Open(1);
    ASSERT_TRUE(view->HasEvaluation());
    ASSERT_EQ(view->Evaluation().Count(), 1);
    WhenModal<CDialogBemerkungen>([](CDialogBemerkungen* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>("c1015")->count(), 0);
        EXPECT_TRUE(dialog->findChild<QLineEdit*>("c1017")->isReadOnly());
        dialog->findChild<QAbstractButton*>("c1")->click();
    });
    Trigger(32801);
}

TEST_F(EvaluationView, PlaceAndDateAreStoredInTheWorkAndShown) {
    Open(0);
    WhenModal<CDialogAuswertung>([](CDialogAuswertung* dialog) {
        auto* place = dialog->findChild<QLineEdit*>("c1091");
        // No place yet: the default evaluation place is proposed.
        EXPECT_EQ(place->text(), "Musterstadt");
        place->selectAll();
        QTest::keyClicks(place, "Kiel");
        dialog->findChild<QDateEdit*>("c1098")->setDate(QDate(2026, 3, 14));
        dialog->findChild<QAbstractButton*>("c1")->click();
    });
    Trigger(32799);
    CBauleistung work;
    ASSERT_TRUE(Db().Get(0, work));
    EXPECT_EQ(work.Auswertungsort, "Kiel");
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(work.Auswertungsdatum).date(), QDate(2026, 3, 14));
    EXPECT_EQ(view->Evaluation().Ort(), "Kiel");
    EXPECT_EQ(view->Evaluation().Datum(), "14.03.2026");

    // Cancel stores nothing; the stored date comes back in the picker.
    WhenModal<CDialogAuswertung>([](CDialogAuswertung* dialog) {
        EXPECT_EQ(dialog->findChild<QDateEdit*>("c1098")->date(), QDate(2026, 3, 14));
        dialog->findChild<QLineEdit*>("c1091")->setText("Lübeck");
        dialog->findChild<QAbstractButton*>("c2")->click();
    });
    Trigger(32799);
    ASSERT_TRUE(Db().Get(0, work));
    EXPECT_EQ(work.Auswertungsort, "Kiel");
}

// The place typed on a sheet is proposed by the evaluation's place-and-date dialog and by the
// compensation dialog; a place too long for the printed line is refused once, never cut.
TEST_F(EvaluationView, ThePlaceOfTheWorkIsProposedAndKeptInsideThePrintedLine) {
    Open(0);
    CAufmassblatt sheet = Db().Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{0}}).front();
    sheet.Ort = "Plön";
    sheet.aufgestellt_am = 1710417600;
    ASSERT_TRUE(Db().Change(sheet));
    const QString tooLong = QString(kPrintedPlaceMaxCharacters, 'W') + "X";
    WhenModal<CDialogAuswertung>([&](CDialogAuswertung* dialog) {
        auto* place = dialog->findChild<QLineEdit*>("c1091");
        EXPECT_EQ(place->text(), QString::fromUtf8("Plön"));
        place->setText(tooLong);
        app.Prompt().Expect("Der Text ist zu lang: höchstens " + std::to_string(kPrintedPlaceMaxCharacters) +
                            " Zeichen sind erlaubt!\n");
        dialog->findChild<QAbstractButton*>("c1")->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(place->text(), tooLong) << "nothing is cut";
        place->setText(tooLong.chopped(1));
        dialog->findChild<QAbstractButton*>("c1")->click();
    });
    Trigger(32799);
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    CBauleistung work;
    ASSERT_TRUE(Db().Get(0, work));
    EXPECT_EQ(QString::fromStdString(work.Auswertungsort), tooLong.chopped(1));

    // The evaluation's place is now the one given last.
    WhenModal<CDialogAusgleich>([&](CDialogAusgleich* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1091")->text(), tooLong.chopped(1));
        dialog->reject();
    });
    Trigger(32798);
}

TEST_F(EvaluationView, TheSpreadsheetFileHoldsTheTableWritersBytesAndAsksBeforeOverwriting) {
    Open(0);
    CTempFolder files;
    const std::string path = files.File("auswertung.csv");
    auto choose = [&files, &path](CFileDialogExcel* dialog) {
        dialog->setDirectory(QString::fromStdString(files.Path()));
        dialog->selectFile("auswertung.csv");
        // selectFile leaves the name field alone while it has the focus: type it there.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
            name->setText("auswertung.csv");
        if (!QTest::qWaitFor(
                [dialog, &path] { return dialog->selectedFiles().value(0) == QString::fromStdString(path); },
                5000))
            ADD_FAILURE() << "the file dialog never took the name";
        static_cast<QDialog*>(dialog)->accept();
    };
    WhenModal<CFileDialogExcel>(choose);
    Trigger(32811);
    CDatei expected(path);
    AddEvaluationTable(view->Evaluation(), expected);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(FileBytes(path), expected.Bytes());

    // An existing file is written only after "Ja".
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "alt";
    app.Prompt().Expect("Die Datei existiert bereits. Soll sie überschrieben werden?", MsgAnswer::No);
    WhenModal<CFileDialogExcel>(choose);
    Trigger(32811);
    EXPECT_EQ(FileBytes(path), "alt");
    app.Prompt().Expect("Die Datei existiert bereits. Soll sie überschrieben werden?", MsgAnswer::Yes);
    WhenModal<CFileDialogExcel>(choose);
    Trigger(32811);
    EXPECT_EQ(FileBytes(path), expected.Bytes());
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
}

TEST_F(EvaluationView, ACancelledSaveDialogOffersTheOpenDialogOnce) {
    Open(0);
    CTempFolder files;
    const std::string path = files.File("neu.csv");
    WhenModal<CFileDialogExcel>([&path](CFileDialogExcel* save) {
        EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
        static_cast<QDialog*>(save)->reject();
        WhenModal<CFileDialogExcel>([&path](CFileDialogExcel* open) {
            EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
            // Typed as a whole path, as a user may: the dialog's file list, which fills in the
            // background, plays no part.
            auto* name = open->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(path));
            static_cast<QDialog*>(open)->accept();
        });
    });
    Trigger(32811);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(EvaluationView, TheClipboardGetsTheTableAsTabSeparatedText) {
    Open(0);
    QGuiApplication::clipboard()->clear();
    Trigger(32823);
    std::string expected;
    AppendEvaluationClipboard(view->Evaluation(), expected);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.toStdString(), expected);
    EXPECT_TRUE(text.startsWith("Station bzw.\tMesspunkt\t"));
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_FALSE(text.contains(';'));
}

TEST_F(EvaluationView, PageCountsOfTheThreePrintModes) {
    Open(0);
    // 40 lines: 29 on the first page, the rest on a second.
    EXPECT_EQ(view->PageCount(PrintMode::Auswertung), 2);
    EXPECT_EQ(view->PageCount(PrintMode::Ausgleich), 1);
    // No deduction layer is chosen in the settings of a new work: the first page only.
    EXPECT_EQ(view->PageCount(PrintMode::Abzug), 1);
    ASSERT_TRUE(view->ShowBillingArea(0));
    EXPECT_EQ(view->PageCount(PrintMode::Auswertung), 1);
    EXPECT_EQ(view->Mode(), PrintMode::Auswertung);
}

TEST_F(EvaluationView, OpenTargetsReachTheViewAndDialog210) {
    app.Profile().setValue("Last Selection/BM_ID", 0);
    ASSERT_TRUE(app.Start());
    const OpenedTarget evaluation = OpenTargetByName(app.App(), "evaluation:0:markiert");
    ASSERT_EQ(evaluation.window, &app.App().Frame());
    view = qobject_cast<CViewAuswertung*>(app.App().Frame().ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Evaluation().Count(), 40);
    EXPECT_TRUE(view->Settings().markieren);
    EXPECT_EQ(OpenTargetByName(app.App(), "evaluation:9").window, nullptr);
    const OpenedTarget dialog = OpenTargetByName(app.App(), "dialog:210:0");
    ASSERT_NE(qobject_cast<CImpIList*>(dialog.window), nullptr);
    delete dialog.window;
}

// --- levelling import ------------------------------------------------------------------------------

void FillLevellingWork(CFixtureDb& f) {
    CLZA scheme;
    scheme.LZA = "li ; re";
    const int lzaId = f.Db().FindOrAddListRow(scheme);
    CBauleistung work;
    work.Baumassnahme_ID = f.AddProject("Musterstraße");
    work.Name = "Deckenerneuerung";
    work.LZA_ID = static_cast<std::int16_t>(lzaId);
    work.Station_Anfang = 1.0f;
    work.Station_Ende = 2.0f;
    work.Deckschicht_ID = 1;
    work.Binderschicht_ID = 1;
    work.Tragschicht2_ID = 1;
    work.PlusNotation = true;
    f.Db().Add(work);
}

TEST(LevellingImport, DialogReadsTwoFilesShowsTheirFiguresAndImports) {
    CAppFixture app(FillLevellingWork);
    app.Profile().setValue("Last Selection/BM_ID", 0);
    app.Profile().setValue("Last Selection/BL_ID", 0);
    ASSERT_TRUE(app.Start());
    QAction* command = app.App().Frame().Action(32821);
    app.App().Frame().UpdateCommands();
    ASSERT_TRUE(command->isEnabled());
    const std::string data = VELTRONA_TEST_DATA_DIR;

    WhenModal<CImpIList>([&data](CImpIList* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1264")->text(), "li ; re");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1208")->text(), "1 + 000");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1207")->text(), "2 + 000");
        // No base course 1 in this work: its code is 0 and cannot be edited.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1255")->text(), "0");
        EXPECT_FALSE(dialog->findChild<QLineEdit*>("c1255")->isEnabled());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1258")->text(), "90");
        WhenModal<CFileDialogImport>([&data](CFileDialogImport* files) {
            EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
            files->setDirectory(QString::fromStdString(data + "/d66"));
            files->selectFile("\"layers.d66\" \"three_positions.d66\"");
            if (auto* name = files->findChild<QLineEdit*>("fileNameEdit"))
                name->setText("\"layers.d66\" \"three_positions.d66\"");
            if (!QTest::qWaitFor([files] { return files->selectedFiles().size() == 2; }, 5000)) {
                ADD_FAILURE() << "the file dialog never took both files";
                static_cast<QDialog*>(files)->reject();
                return;
            }
            static_cast<QDialog*>(files)->accept();
        });
        dialog->findChild<QAbstractButton*>("c3")->click();
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1032")->text(), "li ; mi ; re");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1209")->text(), "1 + 100");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1210")->text(), "1 + 200");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("lage_0")->text(), "-350");
        // Positions go left to right by offset; a point of the second file joins the slot of
        // its point number: -300 (point 1) counts with -350, 0 (point 2) with 350.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("lage_1")->text(), "300");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("lage_2")->text(), "350");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("lage_3")->text(), "");
        // Surface course (level 4, code 90) per slot; levels no file uses count 0.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("statistik_4_0")->text(), "3");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("statistik_4_1")->text(), "1");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("statistik_4_2")->text(), "3");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("statistik_1_0")->text(), "0");
        dialog->findChild<QAbstractButton*>("c1")->click();
    });
    // The import ends with an answer of what it stored.
    app.Prompt().Expect("Nivellement importiert: Aufmaßblatt Nr. 1 (");
    command->trigger();
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    EXPECT_NE(app.Prompt().Messages().back().text.find(") mit 6 Messzeilen."), std::string::npos)
        << app.Prompt().Messages().back().text;

    CDb& db = app.App().Db();
    const auto sheets = db.Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{0}});
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NEAR(sheets[0].Station_Anfang, 1.1f, 1e-6);
    EXPECT_NEAR(sheets[0].Station_Ende, 1.2f, 1e-6);
    // Three stations, left and right each: the slot in the middle has no place in "li ; re".
    EXPECT_EQ(db.Select<CMessung>("Aufmassblatt_ID", Value{std::int64_t{sheets[0].Aufmassblatt_ID}}).size(),
              6u);
    EXPECT_EQ(app.App().SelectionView().SheetCount(), 1);
}

TEST(LevellingImport, CancelStoresNothingAndForgetsTheEditedCodes) {
    CAppFixture app(FillLevellingWork);
    app.Profile().setValue("Last Selection/BM_ID", 0);
    app.Profile().setValue("Last Selection/BL_ID", 0);
    ASSERT_TRUE(app.Start());
    for (const char* button : {"c2", "c1"}) {
        WhenModal<CImpIList>([button](CImpIList* dialog) {
            auto* code = dialog->findChild<QLineEdit*>("c1254");
            EXPECT_EQ(code->text(), "20") << button;
            code->setText("25");
            // "&Importieren" without data read stores nothing either.
            dialog->findChild<QAbstractButton*>(button)->click();
        });
        app.App().Frame().Action(32821)->trigger();
    }
    // The codes confirmed by "&Importieren" are kept for the run.
    WhenModal<CImpIList>([](CImpIList* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("c1254")->text(), "25");
        dialog->findChild<QAbstractButton*>("c2")->click();
    });
    app.App().Frame().Action(32821)->trigger();
    EXPECT_TRUE(app.App().Db().Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{0}}).empty());
}

} // namespace
} // namespace veltrona::test

// --- the page drawn in parts --------------------------------------------------------------------

namespace veltrona::test {
namespace {

// Lines 1..n, one metre apart, with a ditto mark on every second line (same station).
CAuswertung LongEvaluation(int n) {
    CBauleistung work;
    work.Bauleistung_ID = 1;
    work.Deckschicht_ID = 3;
    work.Soll_Deckschicht = 4.0f;
    work.PlusNotation = true;
    work.Station_Ende = 10;
    std::vector<CMesspunkt> points;
    for (int i = 0; i < n; ++i) {
        CMesspunkt point;
        point.Bauleistung_ID = 1;
        point.Aufmassblatt_ID = 1;
        point.LfdNr = static_cast<float>(i + 1);
        point.Station = 0.001f * static_cast<float>(i / 2);
        point.DS = 4.0f;
        points.push_back(point);
    }
    CAuswertung evaluation;
    evaluation.BuildEvaluation(work, SRegulationSets{}, points, {});
    return evaluation;
}

std::multiset<std::string> DrawnTexts(const CAuswertung& evaluation, int fromY, int toY) {
    QImage image(400, 400, QImage::Format_RGB32);
    CTextLog log;
    QPainter painter(&image);
    DrawEvaluationScreenPart(painter, MapMode::LowMetric, evaluation, SAuswertungTexts{}, SBriefkopf{},
                             SAuswertungOptions{}, fromY, toY, &log);
    std::multiset<std::string> texts;
    for (const SDrawnText& text : log)
        texts.insert(text.text + "@" + std::to_string(text.y));
    return texts;
}

TEST(EvaluationScreenPart, AWindowDrawsOnlyItsLinesAndWindowsTogetherDrawTheWholePage) {
    const CAuswertung evaluation = LongEvaluation(400);
    const int height = -EvaluationScreenRect(evaluation, MapMode::LowMetric).bottom;
    const auto whole = DrawnTexts(evaluation, 0, height);

    // A window in the middle: a few lines, no heading, no totals.
    const auto middle = DrawnTexts(evaluation, height / 2, height / 2 + 400);
    EXPECT_LT(middle.size(), 150u);
    for (const std::string& text : middle) {
        EXPECT_EQ(text.rfind("Auswertung der Dickenmessung", 0), std::string::npos);
        EXPECT_EQ(text.rfind("Summe", 0), std::string::npos);
    }

    // Windows of any height laid one below the other miss nothing of the whole page; what
    // they draw twice at their seams is the same text at the same place.
    for (const int step : {250, 431, 1000}) {
        std::set<std::string> pieces;
        for (int y = 0; y < height; y += step)
            for (const std::string& text : DrawnTexts(evaluation, y, y + step))
                pieces.insert(text);
        for (const std::string& text : whole) {
            // The first line of a window shows its station in place of a ditto mark.
            if (text.rfind("\"@", 0) == 0)
                continue;
            EXPECT_TRUE(pieces.count(text)) << text << " step " << step;
        }
    }
}

} // namespace
} // namespace veltrona::test
