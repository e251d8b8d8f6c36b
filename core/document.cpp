#include "core/document.h"

#include "core/config_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace veltrona {

namespace fs = std::filesystem;

namespace {

const char* const kSection = "Last Selection";

std::string Join(const std::string& folder, const char* name) {
    return (fs::path(folder) / name).string();
}

// Writes and deletes an empty file of a unique name: proves the folder can be written
// without touching any file of the user's.
enum class ProbeResult { Ok, WriteFailed, DeleteFailed };
ProbeResult ProbeFolder(const std::string& folder) {
    std::string probe = Join(folder, ".veltrona-probe-XXXXXX");
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return ProbeResult::WriteFailed;
    ::close(fd);
    return ::unlink(probe.c_str()) == 0 ? ProbeResult::Ok : ProbeResult::DeleteFailed;
}

} // namespace

CVeltronaDoc::CVeltronaDoc(IPrompt& prompt, ISettings& settings)
    : m_prompt(prompt), m_settings(settings), m_db(prompt) {}

CVeltronaDoc::~CVeltronaDoc() {
    m_db.Close();
}

std::string CVeltronaDoc::MasterPath() const {
    return Join(m_folder, "Veltrona.mdb");
}
std::string CVeltronaDoc::WorkingPath() const {
    return Join(m_folder, "temp.mdb");
}
std::string CVeltronaDoc::BackupPath() const {
    return Join(m_folder, "old.mdb");
}

std::string CVeltronaDoc::ResolveDbFolder(const std::string& programFolder, IPrompt& prompt,
                                          std::string* password) {
    const std::string defaultFolder = Join(programFolder, "db");
    const CConfig config = ReadConfig(Join(programFolder, "cfg.dat"));
    if (password && config.password)
        *password = *config.password;
    if (config.dbFolder.empty())
        return defaultFolder;
    switch (ProbeFolder(config.dbFolder)) {
    case ProbeResult::Ok:
        return config.dbFolder;
    case ProbeResult::WriteFailed:
        prompt.ShowMessage("Fehler bein schreiben im das Verzeichnis: " + config.dbFolder, MsgIcon::Warning);
        return defaultFolder;
    case ProbeResult::DeleteFailed:
        prompt.ShowMessage("Datei kann nicht gelöscht werden!", MsgIcon::Error);
        return config.dbFolder;
    }
    return defaultFolder;
}

CVeltronaDoc::StartResult CVeltronaDoc::Start(const std::string& programFolder) {
    std::string password = CDb::DefaultPassword();
    m_folder = ResolveDbFolder(programFolder, m_prompt, &password);
    if (!m_folderOverride.empty())
        m_folder = m_folderOverride;
    m_db.SetPassword(password);

    const auto acquired = m_lock.Acquire(MasterPath(), WorkingPath());
    if (acquired == CWorkingCopyLock::Result::MasterMissing) {
        m_prompt.ShowMessage(
            "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
            "Existiert " +
                MasterPath() + "?",
            MsgIcon::Error);
        return StartResult::Exit;
    }
    if (acquired == CWorkingCopyLock::Result::InUse) {
        m_prompt.ShowMessage(
            "Auf die Datenbank:\n" + MasterPath() +
                "\ngreift zurzeit ein anderer Benutzer zu\n\nDie Anwendung kann deshalb nicht "
                "geöffnet werden !\nVersuchen Sie es bitte zu einem späteren Zeitpunkt erneut !\n",
            MsgIcon::Error);
        return StartResult::Exit;
    }
    if (!m_db.Open(WorkingPath(), /*firstOpen=*/true)) {
        m_prompt.ShowMessage(
            "Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!",
            MsgIcon::Error);
        // A fresh copy that cannot be opened is of no use; a leftover one may hold changes.
        if (acquired == CWorkingCopyLock::Result::Created)
            m_lock.RemoveAndRelease();
        else
            m_lock.Release();
        return StartResult::Exit;
    }
    m_selection.Set(m_settings.ReadInt(kSection, "BM_ID", -1), m_settings.ReadInt(kSection, "BL_ID", -1),
                    m_settings.ReadInt(kSection, "AB_ID", -1));
    m_reused = acquired == CWorkingCopyLock::Result::Reused;
    if (m_reused)
        m_db.SetModified(true);
    return StartResult::Opened;
}

bool CVeltronaDoc::Save() {
    CWaitCursor wait(m_prompt);
    const std::string master = MasterPath();
    const std::string backup = BackupPath();
    m_db.Close(); // every change is in the working copy's file now

    // The new master is complete on disk before anything of the old one is touched.
    const std::string pending = master + ".neu";
    bool saved = CopyFileAtomically(WorkingPath(), pending);
    if (saved) {
        std::error_code ignored;
        fs::remove(backup, ignored);
        // A hard link keeps the master in place while the backup appears; where the file
        // system has no links, the master is renamed to the backup instead.
        if (fs::exists(master) && ::link(master.c_str(), backup.c_str()) != 0 &&
            ::rename(master.c_str(), backup.c_str()) != 0)
            m_prompt.ShowMessage("Datei " + master + " kann nicht umbenannt werden!", MsgIcon::Error);
        saved = ::rename(pending.c_str(), master.c_str()) == 0;
        if (saved)
            SyncFolder(m_folder);
    }
    if (!saved) {
        std::error_code ignored;
        fs::remove(pending, ignored);
        m_prompt.ShowMessage("Die Datenbank konnte nicht gespeichert werden!\n", MsgIcon::Error);
    }
    const bool reopened = m_db.Open(WorkingPath(), /*firstOpen=*/false);
    m_db.Changes().PublishReset();
    if (!reopened)
        return false;
    StoreSelection();
    if (saved)
        m_db.SetModified(false);
    return saved;
}

void CVeltronaDoc::Abandon() {
    m_db.Close();
    m_lock.Release();
}

void CVeltronaDoc::StoreSelection() {
    m_settings.WriteInt(kSection, "BM_ID", m_selection.ProjectId());
    m_settings.WriteInt(kSection, "BL_ID", m_selection.WorkId());
    m_settings.WriteInt(kSection, "AB_ID", m_selection.SheetId());
}

bool CVeltronaDoc::Close() {
    if (m_db.IsModified()) {
        switch (m_prompt.ShowMessage("Änderungen speichern?", MsgIcon::Question, MsgButtons::YesNoCancel)) {
        case MsgAnswer::Cancel:
            return false;
        case MsgAnswer::Yes:
            // A failed save keeps the working copy: it holds the only copy of the changes.
            if (!Save())
                return false;
            break;
        default:
            break;
        }
    }
    m_db.Close();
    if (m_lock.IsHeld() && !m_lock.RemoveAndRelease())
        m_prompt.ShowMessage("Datei " + WorkingPath() + " konnte nicht gelöscht werden!", MsgIcon::Warning);
    return true;
}

} // namespace veltrona
