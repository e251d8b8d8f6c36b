// The document without its windows: finds the database folder, makes or reuses the working
// copy, opens it, saves it back over the master and removes it at the end.
#pragma once

#include "core/db.h"
#include "core/prompt.h"
#include "core/selection.h"
#include "core/settings.h"
#include "core/user_db_folder.h"
#include "core/working_copy.h"

#include <string>
#include <utility>
#include <vector>

namespace veltrona {

class CVeltronaDoc {
public:
    enum class StartResult { Opened, Exit };

    CVeltronaDoc(IPrompt& prompt, ISettings& settings);
    CVeltronaDoc(const CVeltronaDoc&) = delete;
    CVeltronaDoc& operator=(const CVeltronaDoc&) = delete;
    ~CVeltronaDoc();

    // Uses this folder instead of the one of "cfg.dat" (veltrona-cli --db, tests).
    void SetDbFolderOverride(const std::string& folder) { m_folderOverride = folder; }
    // Where the database lives when "cfg.dat" names no folder of its own; set where the
    // program folder cannot be written (an installed program, IsProgramFolderWritable).
    void SetUserDbFolder(SUserDbFolder location) { m_userFolder = std::move(location); }

    // What Start does with a leftover working copy that cannot be opened: ask the user
    // (default), discard it after saying so, or keep it and stop.
    enum class LeftoverChoice { Ask, Discard, Keep };
    void SetLeftoverChoice(LeftoverChoice choice) { m_leftoverChoice = choice; }

    // Where the working copy cannot be made because the medium is read-only or full, Start
    // opens the master itself for reading only (after saying so) instead of giving up: a
    // command that only reads may still rescue the data. Off by default.
    void SetReadOnlyFallback(bool allowed) { m_readOnlyFallback = allowed; }
    // Whether the master itself is open, read only; Save then refuses.
    bool IsReadOnly() const { return m_readOnly; }

    // Steps 4 to 8 of start-up: folder, working copy, open, last selection, modified flag.
    StartResult Start(const std::string& programFolder);

    // Writes the working copy over the master, keeping the previous master as "old.mdb".
    // A failure is reported and leaves a usable master (or backup) and the working copy.
    // The connection is opened anew, so listeners of Db().Changes() are told to read again.
    bool Save();

    // The file steps of closing: asks "Änderungen speichern?" when modified. Returns false
    // when closing must not go on (Cancel, or a save that failed).
    bool Close();

    // Closes the connection and gives up the working copy without deleting it: a leftover
    // that holds a user's unsaved work stays for the desktop program.
    void Abandon();
    // Whether Start continued on a working copy left over from an earlier run.
    bool ReusedWorkingCopy() const { return m_reused; }

    CDb& Db() { return m_db; }
    // The project, work and sheet the user works on; stored with every save.
    CSelection& Selection() { return m_selection; }
    const std::string& DbFolder() const { return m_folder; }
    std::string MasterPath() const;
    std::string WorkingPath() const;
    std::string BackupPath() const;

    // The folder of "cfg.dat" (the program folder) decides; without a folder there, the
    // default is userFolder when given, else "db" under the program folder. Exposed for
    // tests and the CLI.
    static std::string ResolveDbFolder(const std::string& programFolder, IPrompt& prompt,
                                       std::string* password, const std::string& userFolder = {});

private:
    void StoreSelection();
    // origin: the file the working copy came from, for the message.
    bool OpenWorkingCopy(const std::string& origin);
    // The fallback of SetReadOnlyFallback, said to the user; false when the open failed.
    bool OpenMasterReadOnly();
    // Asks (or follows the choice) and removes a leftover that cannot be opened; true when it
    // is gone and the start may begin again.
    bool DiscardBrokenLeftover();
    // The files of a save that was killed; removed while the master is there.
    std::vector<std::string> UnfinishedSaves() const;
    void RemoveUnfinishedSaves();
    std::string UnfinishedSaveNote() const;

    IPrompt& m_prompt;
    ISettings& m_settings;
    CDb m_db;
    CSelection m_selection;
    CWorkingCopyLock m_lock;
    std::string m_folder;
    std::string m_folderOverride;
    SUserDbFolder m_userFolder;
    bool m_reused = false;
    bool m_readOnlyFallback = false;
    bool m_readOnly = false;
    LeftoverChoice m_leftoverChoice = LeftoverChoice::Ask;
};

} // namespace veltrona
