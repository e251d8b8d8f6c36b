#include "ui/veltrona_app.h"

#include "exchange/archive_export.h"
#include "exchange/archive_import.h"
#include "resources/app_texts.h"
#include "resources/resource_ids.h"
#include "ui/about_dialog.h"
#include "ui/archive_dialogs.h"
#include "ui/main_frame.h"
#include "ui/sheet/view_aufmass.h"
#include "ui/sheet_printing.h"
#include "ui/valuelists/value_list_commands.h"
#include "ui/view_auswahl.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QSettings>

namespace veltrona {

CVeltronaApp::CVeltronaApp(IPrompt& prompt, QSettings& profile)
    : m_prompt(prompt), m_profile(profile), m_settings(profile) {}

CVeltronaApp::~CVeltronaApp() {
    // The window and its views go before the document they show.
    m_frame.reset();
}

bool CVeltronaApp::Start(const std::string& programFolder) {
    m_programFolder = programFolder;
    m_doc = std::make_unique<CVeltronaDoc>(m_prompt, m_settings);
    if (!m_dbFolderOverride.empty())
        m_doc->SetDbFolderOverride(m_dbFolderOverride);
    if (m_doc->Start(programFolder) != CVeltronaDoc::StartResult::Opened)
        return false;
    m_frame = std::make_unique<CMainFrame>(*this, m_profile);
    m_selection = new CViewAuswahl(*this, &*m_frame);
    m_frame->SetSelectionView(m_selection);
    m_frame->SetViewFactory(ViewKind::Aufmass,
                            [this](QWidget* parent) { return new CViewAufmass2(*this, parent); });
    ConnectSelectionCommands();
    RegisterValueListCommands(*m_frame, *this);
    m_selection->OnInitialUpdate();
    return true;
}

void CVeltronaApp::ConnectSelectionCommands() {
    m_selection->SetPrintHandler([this](bool preview) {
        PrintAllSheets(Db(), Db().m_BL_ID, m_programFolder, Printer(), preview, m_frame.get());
    });
    m_selection->SetExportHandler([this](int projectId) {
        CQtArchiveQuestions questions(m_prompt, m_frame.get());
        ExportProject(Db(), projectId, questions);
    });
    m_selection->SetImportHandler([this] {
        CQtArchiveQuestions questions(m_prompt, m_frame.get());
        ImportProject(Db(), questions);
        CWaitCursor wait(m_prompt);
        m_selection->FillProjectList();
        m_selection->Refresh();
    });
}

void CVeltronaApp::ShowMainWindow() {
    m_frame->ShowWithPlacement();
}

QString CVeltronaApp::Caption(const QString& text) {
    return QString::fromUtf8(res::kCaptionFormat).arg(QString::fromUtf8(res::kVersion), text);
}

void CVeltronaApp::SetTitle(const QString& text) {
    if (m_frame)
        m_frame->setWindowTitle(Caption(text));
}

void CVeltronaApp::SwitchView(ViewKind kind, const QString& title) {
    CWaitCursor wait(m_prompt);
    m_frame->SwitchTo(kind);
    if (!title.isEmpty())
        SetTitle(title);
}

QPrinter& CVeltronaApp::Printer() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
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
        QPageSetupDialog dialog(&Printer(), m_frame.get());
        dialog.exec();
        return true;
    }
    default:
        return false;
    }
}

std::optional<CommandState> CVeltronaApp::UpdateCommand(int id) {
    switch (id) {
    case res::ID_APP_ABOUT:
    case res::ID_APP_EXIT:
    case res::ID_FILE_PRINT_SETUP:
        return CommandState{};
    default:
        return std::nullopt;
    }
}

} // namespace veltrona
