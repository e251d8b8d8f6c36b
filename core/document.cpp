#include "core/document.h"

#include "core/config_file.h"
#include "core/system_reason.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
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
                                          std::string* password, const std::string& userFolder) {
    const std::string defaultFolder = userFolder.empty() ? Join(programFolder, "db") : userFolder;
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
    m_readOnly = false;
    std::string password = CDb::DefaultPassword();
    m_folder = ResolveDbFolder(programFolder, m_prompt, &password, m_userFolder.folder);
    if (!m_folderOverride.empty())
        m_folder = m_folderOverride;
    if (m_folderOverride.empty() && !m_userFolder.folder.empty() && m_folder == m_userFolder.folder) {
        const std::string problem = PrepareUserDbFolder(m_userFolder);
        if (!problem.empty()) {
            m_prompt.ShowMessage(problem, MsgIcon::Error);
            return StartResult::Exit;
        }
    }
    m_db.SetPassword(password);

    auto acquired = m_lock.Acquire(MasterPath(), WorkingPath());
    if (acquired == CWorkingCopyLock::Result::MasterMissing) {
        m_prompt.ShowMessage(
            "Es konnte keine temporäre Datenbank angelegt werden!\nDie Anwendung wird geschlossen !!!\n"
            "Existiert " +
                MasterPath() + "?" + UnfinishedSaveNote(),
            MsgIcon::Error);
        return StartResult::Exit;
    }
    if (acquired == CWorkingCopyLock::Result::MasterUnreadable) {
        m_prompt.ShowMessage("Die Datenbank " + MasterPath() +
                                 " kann nicht gelesen werden: keine Leseberechtigung.\nDie Anwendung wird "
                                 "geschlossen!",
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
    const int failure = m_lock.Error();
    if (acquired == CWorkingCopyLock::Result::Failed && m_readOnlyFallback &&
        (failure == EROFS || failure == ENOSPC || failure == EDQUOT))
        return OpenMasterReadOnly() ? StartResult::Opened : StartResult::Exit;
    if (acquired == CWorkingCopyLock::Result::Failed) {
        // Nobody else is at work here: the user must free space, fix a right or move a file.
        m_prompt.ShowMessage("Die Arbeitskopie " + WorkingPath() + " kann nicht angelegt werden: " +
                                 SystemReason(m_lock.Error()) + ".\nDie Anwendung wird geschlossen!",
                             MsgIcon::Error);
        return StartResult::Exit;
    }
    // Holding the working copy, this run is the only one that saves here: what a killed save
    // left behind is of no use any more.
    RemoveUnfinishedSaves();
    // A leftover that equals the master holds no changes (the killed run changed nothing).
    if (acquired == CWorkingCopyLock::Result::Reused && SameContent(WorkingPath(), MasterPath()))
        acquired = CWorkingCopyLock::Result::Created;
    const bool fresh = acquired == CWorkingCopyLock::Result::Created;
    if (!OpenWorkingCopy(fresh ? MasterPath() : WorkingPath())) {
        if (!fresh && DiscardBrokenLeftover())
            return Start(programFolder);
        m_prompt.ShowMessage(
            "Die Datenbank konnte nicht geöffnet werden!\nDie Anwendung wird daher geschlossen!",
            MsgIcon::Error);
        // A fresh copy that cannot be opened is of no use; a leftover one may hold changes.
        if (fresh)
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

bool CVeltronaDoc::OpenMasterReadOnly() {
    const int error = m_lock.Error();
    m_prompt.ShowMessage("Die Arbeitskopie " + WorkingPath() +
                             " kann nicht angelegt werden: " + SystemReason(error) + ".\nDie Datenbank " +
                             MasterPath() + " wird nur zum Lesen geöffnet.",
                         MsgIcon::Warning);
    if (!m_db.OpenReadOnly(MasterPath()))
        return false;
    m_readOnly = true;
    m_selection.Set(m_settings.ReadInt(kSection, "BM_ID", -1), m_settings.ReadInt(kSection, "BL_ID", -1),
                    m_settings.ReadInt(kSection, "AB_ID", -1));
    return true;
}

bool CVeltronaDoc::Save() {
    if (m_readOnly) {
        m_prompt.ShowMessage("Die Datenbank " + MasterPath() +
                                 " ist nur zum Lesen geöffnet; Änderungen können nicht gespeichert werden.",
                             MsgIcon::Error);
        return false;
    }
    CWaitCursor wait(m_prompt);
    const std::string master = MasterPath();
    const std::string backup = BackupPath();
    m_db.Close(); // every change is in the working copy's file now

    // The new master is complete on disk before anything of the old one is touched.
    const std::string pending = master + ".neu";
    // The new master keeps the permissions of the old one: on a shared folder the others
    // must still read it. The working copy itself stays private.
    int failure = 0;
    std::string failedPath = pending;
    bool saved =
        CopyFileAtomically(WorkingPath(), pending, fs::exists(master) ? master : std::string(), &failure);
    if (saved) {
        std::error_code ignored;
        fs::remove(backup, ignored);
        // A hard link keeps the master in place while the backup appears; where the file
        // system has no links, the master is renamed to the backup instead.
        if (fs::exists(master) && ::link(master.c_str(), backup.c_str()) != 0 &&
            ::rename(master.c_str(), backup.c_str()) != 0) {
            const int renameError = errno;
            m_prompt.ShowMessage("Datei " + master + " kann nicht umbenannt werden!\n" + backup + ": " +
                                     SystemReason(renameError) + ".",
                                 MsgIcon::Error);
        }
        saved = ::rename(pending.c_str(), master.c_str()) == 0;
        failure = errno;
        failedPath = master;
        if (saved)
            SyncFolder(m_folder);
    }
    if (!saved) {
        std::error_code ignored;
        fs::remove(pending, ignored);
        m_prompt.ShowMessage("Die Datenbank konnte nicht gespeichert werden!\n" + failedPath + ": " +
                                 SystemReason(failure) + ".",
                             MsgIcon::Error);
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

bool CVeltronaDoc::OpenWorkingCopy(const std::string& origin) {
    // An empty file would open as an empty database and fail later with raw engine texts.
    struct stat info {};
    if (::stat(WorkingPath().c_str(), &info) == 0 && info.st_size == 0) {
        m_prompt.ShowMessage("Die Datenbankdatei " + origin + " ist leer (0 Byte) und damit beschädigt.",
                             MsgIcon::Error);
        return false;
    }
    return m_db.Open(WorkingPath(), /*firstOpen=*/true);
}

bool CVeltronaDoc::DiscardBrokenLeftover() {
    const std::string text = "Die Arbeitskopie " + WorkingPath() +
                             " aus einem abgebrochenen Lauf kann nicht geöffnet werden; sie enthält keine "
                             "brauchbaren Änderungen.\nDie Datenbank " +
                             MasterPath() + " bleibt, wie sie ist.";
    switch (m_leftoverChoice) {
    case LeftoverChoice::Keep:
        return false;
    case LeftoverChoice::Discard:
        m_prompt.ShowMessage(text + "\nDie Arbeitskopie wird verworfen.", MsgIcon::Warning);
        break;
    case LeftoverChoice::Ask:
        if (m_prompt.AskDestructive(text + "\n\nSoll die Arbeitskopie verworfen werden?",
                                    MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
        break;
    }
    m_db.Close();
    if (!m_lock.RemoveAndRelease()) {
        m_prompt.ShowMessage("Datei " + WorkingPath() + " konnte nicht gelöscht werden!", MsgIcon::Warning);
        return false;
    }
    return true;
}

void CVeltronaDoc::RemoveUnfinishedSaves() {
    std::error_code error;
    if (!fs::exists(MasterPath(), error))
        return; // the pieces of the save may be all that is left of it: UnfinishedSaveNote names them
    for (const std::string& path : UnfinishedSaves())
        fs::remove(path, error);
}

std::vector<std::string> CVeltronaDoc::UnfinishedSaves() const {
    // Save writes "Veltrona.mdb.neu" through "Veltrona.mdb.neu.XXXXXX".
    const std::string prefix = fs::path(MasterPath()).filename().string() + ".neu";
    std::vector<std::string> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name == prefix ||
            (name.size() == prefix.size() + 7 && name.compare(0, prefix.size() + 1, prefix + ".") == 0))
            found.push_back(entry.path().string());
    }
    return found;
}

std::string CVeltronaDoc::UnfinishedSaveNote() const {
    std::string note;
    for (const std::string& path : UnfinishedSaves())
        note += "\nIm Verzeichnis liegt " + path + " aus einem abgebrochenen Speichern.";
    return note;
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
