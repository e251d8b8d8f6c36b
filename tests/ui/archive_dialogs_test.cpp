// Archive export and import through the selection view's commands, with the file dialogs
// and the name-conflict dialogs answered the way a user would.
#include "core/db.h"
#include "exchange/archive_import.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/modal_helpers.h"
#include "ui/archive_dialogs.h"
#include "ui/sort_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace veltrona::test {
namespace {

void Click(QWidget* dialog, const char* name) {
    dialog->findChild<QAbstractButton*>(name)->click();
}

void OneProject(CFixtureDb& f) {
    const int project = f.AddProject("Straße Nord/Süd 2");
    const int work = f.AddWork(project, "B 1");
    const int sheet = f.AddSheet(work, 1);
    f.AddRow(sheet, work, 1.0f, {4.0f, 8.0f}, 0.1f);
}

TEST(ArchiveCommands, ExportThenImportUnderANewName) {
    CAppFixture app(OneProject);
    app.Profile().setValue("Last Selection/BM_ID", 0);
    ASSERT_TRUE(app.Start());
    CMainFrame& frame = app.App().Frame();
    CTempFolder files;
    const std::string archive = files.File("Strasse_NordSued_2.edx");

    ASSERT_TRUE(frame.Action(32803)->isEnabled());
    WhenModal<CFileDialogExport>([&files](CFileDialogExport* dialog) {
        // The proposed name comes from the project name.
        dialog->setDirectory(QString::fromStdString(files.Path()));
        dialog->selectFile("Strasse_NordSued_2.edx");
        static_cast<QDialog*>(dialog)->accept();
    });
    app.Prompt().Expect("Baumaßnahme 'Straße Nord/Süd 2' exportiert nach " + archive + ".");
    frame.Action(32803)->trigger();
    ASSERT_TRUE(std::filesystem::exists(archive));

    WhenModal<CFileDialogImport>([&archive](CFileDialogImport* dialog) {
        dialog->selectFile(QString::fromStdString(archive));
        // selectFile leaves the name field alone while it has the focus (which a fast start
        // gives it): type the path there, as a user would.
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"); name && name->text().isEmpty())
            name->setText(QString::fromStdString(archive));
        // Wait until the choice has arrived, and give up with a failure instead of hanging in
        // the modal loop.
        if (!QTest::qWaitFor([dialog] { return !dialog->selectedFiles().isEmpty(); }, 5000)) {
            ADD_FAILURE() << "the import dialog never took the archive";
            static_cast<QDialog*>(dialog)->reject();
            return;
        }
        dialog->ShowFileInfo();
        EXPECT_TRUE(dialog->InfoShown().startsWith("Name: Straße Nord/Süd 2\n"))
            << dialog->InfoShown().toStdString();
        static_cast<QDialog*>(dialog)->accept();
    });
    WhenModal<CDialogBMVorhanden>([](CDialogBMVorhanden* conflict) {
        WhenModal<CDialogBMUmbenennen>([](CDialogBMUmbenennen* rename) {
            // An unchanged name is refused and the dialog stays open.
            Click(rename, "c1");
            EXPECT_TRUE(rename->isVisible());
            rename->findChild<QLineEdit*>("c1211")->setText("Nord/Süd Kopie");
            Click(rename, "c1");
        });
        Click(conflict, "c1092");
    });
    app.Prompt().Expect("Der Name der zu importierenden Baumaßnahme muss sich");
    // The fixture's point has no position across the road: the import offers a correction.
    app.Prompt().Expect("Ungültige Lage zur Achse in der Baumassnahme 'B 1'", MsgAnswer::No);
    // The import ends with an answer, and the imported project is the selected one.
    app.Prompt().Expect(
        "Baumaßnahme 'Nord/Süd Kopie' importiert: 1 Bauleistung, 1 Aufmaßblatt, 1 Messzeile.");
    frame.Action(32804)->trigger();

    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    auto* projects = app.Find<CSortList>("c1001");
    ASSERT_EQ(projects->rowCount(), 2);
    EXPECT_EQ(projects->item(0, 1)->text(), "Nord/Süd Kopie");
    EXPECT_EQ(projects->FirstSelectedId(), app.App().Selection().ProjectId());
    EXPECT_EQ(projects->item(projects->RowOfId(app.App().Selection().ProjectId()), 1)->text(),
              "Nord/Süd Kopie");
    EXPECT_EQ(app.App().Db().Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{1}}).size(), 1u);
}

// What a double click on an archive runs: the import with the file given, its checks and
// questions, and the new project in the list.
TEST(ArchiveCommands, AnArchiveGivenOnTheCommandLineGoesThroughTheImport) {
    CAppFixture app([](CFixtureDb&) {});
    ASSERT_TRUE(app.Start());
    CTempFolder files;
    WriteTextFile(files.File("fremd.edx"), "Name;Wert\r\nkeine;Exportdatei\r\n");
    app.Prompt().Expect("Die ausgewählte Datei ist keine Veltrona-Exportdatei");
    app.App().OpenArchive(QString::fromStdString(files.File("fremd.edx")));
    const QString archive = QString(VELTRONA_TEST_DATA_DIR) + "/archive/fixture_project.edx";
    app.Prompt().Expect("Baumaßnahme 'Straße Nord/Süd 2' importiert: ");
    app.App().OpenArchive(archive);
    EXPECT_TRUE(app.Prompt().AllExpectedShown());
    auto* projects = app.Find<CSortList>("c1001");
    ASSERT_EQ(projects->rowCount(), 1);
    EXPECT_EQ(projects->item(0, 1)->text(), "Straße Nord/Süd 2");
    // The same archive again: the import's name-conflict question, here cancelled.
    bool asked = false;
    WhenModal<CDialogBMVorhanden>([&asked](CDialogBMVorhanden* conflict) {
        asked = true;
        Click(conflict, "c1094");
    });
    app.App().OpenArchive(archive);
    EXPECT_TRUE(asked);
    EXPECT_EQ(projects->rowCount(), 1);
}

// A file cut off between two sections is as incomplete as one cut inside a section: the
// question has "Nein" as its default, so Enter imports nothing; "Ja" imports what was read.
TEST(ArchiveCommands, AnArchiveCutBetweenSectionsIsImportedOnlyOnJa) {
    CAppFixture app([](CFixtureDb&) {});
    ASSERT_TRUE(app.Start());
    CTempFolder files;
    const std::string whole =
        ReadTextFile(std::string(VELTRONA_TEST_DATA_DIR) + "/archive/fixture_project.edx");
    const std::string end = "[**END AUFMASSBLAETTER**]\r\n";
    const std::string cut = whole.substr(0, whole.find(end) + end.size());
    WriteTextFile(files.File("cut.edx"), cut);
    const QString path = QString::fromStdString(files.File("cut.edx"));
    auto* projects = app.Find<CSortList>("c1001");
    for (const bool yes : {false, true}) {
        QString shown;
        WhenModal<QMessageBox>([&shown, yes](QMessageBox* box) {
            shown = box->text();
            if (!yes) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == "&Ja")
                    button->click();
        });
        if (yes)
            app.Prompt().Expect("Baumaßnahme 'Straße Nord/Süd 2' importiert: ");
        app.App().OpenArchive(path);
        EXPECT_TRUE(app.Prompt().AllExpectedShown());
        EXPECT_TRUE(
            shown.contains(QString::fromUtf8("ist unvollständig: Es fehlt der Abschnitt \"MESSUNGEN\".")))
            << shown.toStdString();
        EXPECT_EQ(projects->rowCount(), yes ? 1 : 0);
    }
}

TEST(ArchiveDialogs, ReplacingAsksFirstAndCancellingEnds) {
    CScriptedPrompt prompt;
    struct Case {
        const char* button;
        std::optional<MsgAnswer> confirm;
        int result;
    };
    const Case cases[] = {
        {"c1093", MsgAnswer::No, -1}, {"c1093", MsgAnswer::Yes, 1}, {"c1094", std::nullopt, 2}};
    for (const Case& c : cases) {
        CDialogBMVorhanden dialog("Nordring", prompt);
        if (c.confirm)
            prompt.Expect("V O R S I C H T   ! ! !\n", *c.confirm);
        dialog.show();
        Click(&dialog, c.button);
        EXPECT_EQ(dialog.Result(), c.result) << c.button;
        EXPECT_EQ(dialog.isVisible(), c.result == -1);
    }
    EXPECT_TRUE(prompt.AllExpectedShown());
}

TEST(ArchiveDialogs, TheInformationPaneRefusesAFileThatIsNoArchive) {
    CTempFolder folder;
    WriteTextFile(folder.File("x.edx"), "kein Archiv\n");
    CFileDialogImport dialog("Baumaßnahme importieren", "Importdatei (*.edx)", "edx",
                             [](const std::string& path) { return ArchiveFileInfo(path); });
    dialog.selectFile(QString::fromStdString(folder.File("x.edx")));
    dialog.ShowFileInfo();
    EXPECT_TRUE(dialog.InfoShown().startsWith("F A L S C H E    D A T E I  ! ! !\n"))
        << dialog.InfoShown().toStdString();
}

} // namespace
} // namespace veltrona::test
