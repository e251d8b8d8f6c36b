/*
 * Owns the program's document, main window and printer, and joins them at start-up. Start opens
 * the document and picks a first project for a new user. It then builds the signals, history, main
 * window and selection view in that order, wires the selection view's handlers and the value-list
 * commands, and lets the selection view load last. Imports from the handlers or from OpenArchive
 * end in AnswerImport, which selects the imported project and reports it. OnCommand serves the
 * three application commands published at start.
 */
#include "ui/veltrona_app.h"

#include "edit/deletion_question.h"
#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "resources/app_texts.h"
#include "resources/resource_ids.h"
#include "ui/about_dialog.h"
#include "ui/archive_dialogs.h"
#include "ui/document_history.h"
#include "ui/document_signals.h"
#include "ui/evaluation/imp_ilist.h"
#include "ui/evaluation/view_auswertung.h"
#include "ui/main_frame.h"
#include "ui/page_setup_dialog.h"
#include "ui/print_pages.h"
#include "ui/sheet/view_aufmass.h"
#include "ui/sheet_printing.h"
#include "ui/valuelists/value_list_commands.h"
#include "ui/view_auswahl.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <algorithm>

namespace veltrona {

CVeltronaApp::CVeltronaApp(IPrompt& prompt, QSettings& profile)
    : m_prompt(prompt), m_profile(profile), m_settings(profile) {}

CVeltronaApp::~CVeltronaApp() {
    // The window and its views go before the document they show.
    m_frame.reset();
    m_signals.reset();
}

bool CVeltronaApp::Start(const std::string& programFolder) {
    m_programFolder = programFolder;
    m_doc = std::make_unique<CVeltronaDoc>(m_prompt, m_settings);
    // A database folder override is passed on only when one was set; the user folder is always
    // passed.
    if (!m_dbFolderOverride.empty())
        m_doc->SetDbFolderOverride(m_dbFolderOverride);
    m_doc->SetUserDbFolder(m_userDbFolder);
    // Any start result but Opened ends the start with no window built.
    if (m_doc->Start(programFolder) != CVeltronaDoc::StartResult::Opened)
        return false;
    // A newcomer's first start shows the first project (the demo of a new installation) with
    // its first work, instead of an empty view.
    if (!m_profile.contains("Last Selection/BM_ID") && Selection().ProjectId() < 0) {
        const std::vector<CBaumassnahme> projects = Db().All<CBaumassnahme>();
        const auto first =
            std::min_element(projects.begin(), projects.end(), [](const auto& a, const auto& b) {
                return a.Baumassnahme_ID < b.Baumassnahme_ID;
            });
        if (first != projects.end())
            Selection().SetProjectId(first->Baumassnahme_ID);
    }
    // The signals and history are built on the opened database; the frame comes after them and
    // receives the history.
    m_signals = std::make_unique<CDocumentSignals>(*m_doc);
    m_history = std::make_unique<CDocumentHistory>(Db(), m_prompt);
    m_frame = std::make_unique<CMainFrame>(*this, m_profile);
    m_frame->SetDocumentHistory(m_history.get());
    for (const int id : {res::ID_APP_ABOUT, res::ID_APP_EXIT, res::ID_FILE_PRINT_SETUP})
        m_frame->PublishAppCommand(id, CommandState{});
    m_selection = new CViewAuswahl(*this, &*m_frame);
    m_frame->SetSelectionView(m_selection);
    m_frame->SetViewFactory(ViewKind::Auswertung,
                            [this](QWidget* parent) { return new CViewAuswertung(*this, parent); });
    m_frame->SetViewFactory(ViewKind::Aufmass,
                            [this](QWidget* parent) { return new CViewAufmass2(*this, parent); });
    ConnectSelectionCommands();
    RegisterValueListCommands(*m_frame, *this);
    // Runs last, once every handler and command it may trigger is in place.
    m_selection->OnInitialUpdate();
    return true;
}

void CVeltronaApp::ConnectSelectionCommands() {
    m_selection->SetPrintHandler([this](bool preview) {
        PrintAllSheets(Db(), Selection(), Selection().WorkId(), m_programFolder, Printer(), preview,
                       m_frame.get());
    });
    m_selection->SetExportHandler([this](int projectId) {
        CQtArchiveQuestions questions(m_prompt, m_frame.get());
        // The result message is shown only when the export wrote something and the project can
        // still be read.
        bool written = false;
        ExportProject(Db(), projectId, questions, &written);
        CBaumassnahme project;
        if (written && Db().Get(projectId, project))
            m_prompt.ShowMessage("Baumaßnahme '" + project.Name + "' exportiert nach " +
                                     questions.ChosenPath() + ".",
                                 MsgIcon::Information);
    });
    // One levelling command, created with the handler, serves every call through the shared
    // pointer.
    m_selection->SetLevellingHandler([this, levelling = std::make_shared<CLevellingCommand>()] {
        // The selection view follows the stored sheet by itself.
        levelling->Run(Db(), Selection().WorkId(), m_frame.get());
    });
    m_selection->SetImportHandler([this] {
        CQtArchiveQuestions questions(m_prompt, m_frame.get());
        AnswerImport(ImportProject(Db(), questions));
    });
}

void CVeltronaApp::OpenArchive(const QString& path) {
    // A dialog of the user's comes first; the archive waits until it is closed.
    if (QApplication::activeModalWidget()) {
        // Retries every 500 ms while any modal dialog is open. With the frame as context, a
        // pending retry is dropped if the frame is destroyed.
        QTimer::singleShot(500, m_frame.get(), [this, path] { OpenArchive(path); });
        return;
    }
    CQtArchiveQuestions questions(m_prompt, m_frame.get());
    // The path goes through QFile::encodeName to match the file system's encoding.
    AnswerImport(ImportArchiveFile(Db(), QFile::encodeName(path).toStdString(), questions));
}

void CVeltronaApp::AnswerImport(const CArchiveImportResult& result) {
    // Any status but Imported ends here without a message.
    if (result.status != ArchiveImportStatus::Imported)
        return;
    // The lists follow the imported rows by themselves; the new project becomes the selected one.
    Selection().Set(result.projectId, -1, -1);
    m_prompt.ShowMessage("Baumaßnahme '" + result.projectName +
                             "' importiert: " + ContentsText(ProjectScope(Db(), result.projectId)) + ".",
                         MsgIcon::Information);
}

void CVeltronaApp::ShowMainWindow() {
    m_frame->ShowWithPlacement();
}

QString CVeltronaApp::Caption(const QString& text) {
    return QString::fromUtf8(res::kCaptionFormat).arg(QString::fromUtf8(res::kVersion), text);
}

void CVeltronaApp::SetTitle(const QString& text) {
    // Titles set before Start has built the frame are dropped.
    if (m_frame)
        m_frame->setWindowTitle(Caption(text));
}

void CVeltronaApp::SwitchView(ViewKind kind, const QString& title) {
    // The wait cursor lasts until the switch returns.
    CWaitCursor wait(m_prompt);
    // The view may name itself more closely once it has loaded (a sheet's number).
    if (!title.isEmpty())
        SetTitle(title);
    m_frame->SwitchTo(kind);
}

QPrinter& CVeltronaApp::Printer() {
    // Built on first use and kept, so settings made in the page set-up dialog hold for later
    // prints.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        SetReportPageLayout(*m_printer);
    }
    return *m_printer;
}

void CVeltronaApp::ShowAbout() {
    CAboutDlg dialog(m_frame.get());
    dialog.exec();
}

bool CVeltronaApp::OnCommand(int id) {
    switch (id) {
    case res::ID_APP_ABOUT:
        ShowAbout();
        return true;
    case res::ID_APP_EXIT:
        m_frame->close();
        return true;
    case res::ID_FILE_PRINT_SETUP: {
        // The platform's page set-up refuses a PDF printer; this one serves every printer.
        CPageSetupDialog dialog(Printer(), m_frame.get());
        dialog.exec();
        return true;
    }
    default:
        // Any other ID is left unhandled and reported as false.
        return false;
    }
}

} // namespace veltrona
