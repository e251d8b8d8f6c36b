// The application object: makes the document and the main window with the selection view,
// switches the views (SwitchView), and takes the application's own commands (printer
// set-up, about box, exit).
#pragma once

#include "core/document.h"
#include "ui/qt_settings.h"
#include "ui/view.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QPrinter;
class QSettings;

namespace veltrona {

struct CArchiveImportResult;
class CDocumentHistory;
class CDocumentSignals;
class CMainFrame;
class CViewAuswahl;

class CVeltronaApp {
public:
    CVeltronaApp(IPrompt& prompt, QSettings& profile);
    CVeltronaApp(const CVeltronaApp&) = delete;
    CVeltronaApp& operator=(const CVeltronaApp&) = delete;
    ~CVeltronaApp();

    // Uses this database folder instead of the one "cfg.dat" names (tests, --db).
    void SetDbFolderOverride(const std::string& folder) { m_dbFolderOverride = folder; }
    // The user's database folder of an installed program (CVeltronaDoc::SetUserDbFolder).
    void SetUserDbFolder(SUserDbFolder location) { m_userDbFolder = std::move(location); }
    // Opens the document and makes the main window with the selection view; false when
    // start-up failed (the message was shown) and the program must end.
    bool Start(const std::string& programFolder);
    // Shows the main window with its stored placement.
    void ShowMainWindow();

    // The only way to change views; title is the view text of the caption ("Auswertung"...).
    void SwitchView(ViewKind kind, const QString& title = {});
    // "Veltrona 2.6.22 - <text>".
    static QString Caption(const QString& text);
    void SetTitle(const QString& text);

    // Imports an archive named on the command line (or handed over by a later start) with
    // the import command's questions; waits while a modal dialog is open.
    void OpenArchive(const QString& path);

    // The application's own commands; they are always enabled.
    bool OnCommand(int id);
    void ShowAbout();

    CVeltronaDoc& Doc() { return *m_doc; }
    CDb& Db() { return m_doc->Db(); }
    CSelection& Selection() { return m_doc->Selection(); }
    // The document's changes and selection moves as Qt signals; made when Start opened it.
    CDocumentSignals& Signals() { return *m_signals; }
    // The undo history of the stored edits; made when Start opened the document.
    CDocumentHistory& History() { return *m_history; }
    IPrompt& Prompt() { return m_prompt; }
    CMainFrame& Frame() { return *m_frame; }
    CViewAuswahl& SelectionView() { return *m_selection; }
    QPrinter& Printer();
    // The folder of the program (letterhead pictures of the printouts).
    const std::string& ProgramFolder() const { return m_programFolder; }

private:
    void ConnectSelectionCommands();
    // After an archive import: the imported project is selected, and a message says what came.
    void AnswerImport(const CArchiveImportResult& result);

    IPrompt& m_prompt;
    QSettings& m_profile;
    CQtSettings m_settings;
    std::string m_dbFolderOverride;
    SUserDbFolder m_userDbFolder;
    std::string m_programFolder;
    std::unique_ptr<CVeltronaDoc> m_doc;
    std::unique_ptr<CDocumentSignals> m_signals;
    std::unique_ptr<CDocumentHistory> m_history; // outlives the main window that shows it
    std::unique_ptr<CMainFrame> m_frame;
    CViewAuswahl* m_selection = nullptr; // owned by the main window
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace veltrona
