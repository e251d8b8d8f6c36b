#include "app/cli/cli_database.h"

#include "app/installed_paths.h"
#include "core/version_check.h"

#include <cstdio>
#include <filesystem>

namespace veltrona::cli {

namespace {

// Batch work never upgrades behind the user's back: an old database is refused with a message
// that names the way out; every other version goes through the normal check.
bool RefuseOldVersions(CDatabase& db, IPrompt& prompt, bool& checkFailed, bool& modified) {
    try {
        CStatement statement = db.Prepare("SELECT VersNr FROM Version LIMIT 1");
        if (statement.Step()) {
            const std::string versNr = AsText(statement.Column(0));
            const int number = SchemaVersionNumber(versNr);
            if (number >= 10 && number < kCurrentSchemaVersion) {
                prompt.ShowMessage(
                    "Die Datenbank hat die ältere Version " + versNr +
                        ". Bringen Sie sie zuerst mit \"veltrona-cli upgrade --yes\" auf die aktuelle "
                        "Version.",
                    MsgIcon::Warning);
                checkFailed = false;
                modified = false;
                return false;
            }
        }
    } catch (const CEngineError&) {
        // the normal check reports it
    }
    return CheckSchemaVersion(db, prompt, checkFailed, modified);
}

} // namespace

CCliDatabase::CCliDatabase(const CliArgs& args, bool answerYes)
    : m_programFolder(ProgramFolder()), m_leftover(args.leftover), m_prompt(answerYes),
      m_document(std::make_unique<CVeltronaDoc>(m_prompt, m_settings)) {
    if (!args.dbFolder.empty())
        m_document->SetDbFolderOverride(args.dbFolder);
    m_document->SetUserDbFolder(InstalledUserDbFolder(m_programFolder));
    if (!answerYes)
        m_document->Db().SetVersionCheck(RefuseOldVersions);
    if (m_leftover == "discard")
        m_document->SetLeftoverChoice(CVeltronaDoc::LeftoverChoice::Discard);
    else if (m_leftover == "save")
        m_document->SetLeftoverChoice(CVeltronaDoc::LeftoverChoice::Keep);
}

CCliDatabase::~CCliDatabase() {
    if (m_open) {
        m_document->Db().SetModified(false); // unsaved changes of a failed command are dropped
        m_document->Close();
    }
}

bool CCliDatabase::Open() {
    m_open = m_document->Start(m_programFolder) == CVeltronaDoc::StartResult::Opened;
    if (!m_open || !m_document->ReusedWorkingCopy())
        return m_open;
    // A working copy left by a crashed run holds a user's unsaved work: never delete or save
    // it silently.
    if (m_leftover == "save") {
        if (!m_document->Save()) {
            m_document->Abandon();
            m_open = false;
        }
        return m_open;
    }
    if (m_leftover == "discard") {
        m_document->Db().SetModified(false);
        m_document->Close();
        m_open = m_document->Start(m_programFolder) == CVeltronaDoc::StartResult::Opened;
        return m_open;
    }
    m_prompt.ShowMessage(
        "Im Datenbankverzeichnis " + m_document->DbFolder() +
            " liegt eine Arbeitskopie (temp.mdb) aus einem abgebrochenen Lauf mit nicht "
            "gespeicherten Änderungen.\nÖffnen Sie das Verzeichnis im Desktop-Programm, oder "
            "geben Sie vor dem Befehl --leftover save an (die Arbeitskopie zuerst als Datenbank "
            "speichern) oder --leftover discard (die Arbeitskopie verwerfen).",
        MsgIcon::Warning, MsgButtons::Ok);
    m_document->Abandon();
    m_open = false;
    return false;
}

bool CCliDatabase::Save() {
    return m_document->Save();
}

} // namespace veltrona::cli
