// The version check of the open sequence and, after the user agrees, the upgrade of an old
// database in one batch: a failed upgrade leaves the file as it was.
#pragma once

#include "core/engine/database.h"
#include "core/prompt.h"
#include "core/upgrade/update_dialog.h"

namespace veltrona {

enum class UpdateOutcome {
    Current,  // the file has the current version; nothing was asked
    Upgraded, // the upgrade ran and the Version row was stored
    Declined, // the user answered "Nein"
    Failed,   // unreadable or foreign version, or the upgrade failed (the file is unchanged)
};

class CUpdateCheck {
public:
    CUpdateCheck(CDatabase& db, IPrompt& prompt, IUpdateDialog& dialog);
    UpdateOutcome Run();

private:
    // The version number of the first Version row; -1 after a message when there is none.
    int ReadVersion();
    UpdateOutcome Upgrade(int fromVersion);

    CDatabase& m_db;
    IPrompt& m_prompt;
    IUpdateDialog& m_dialog;
};

} // namespace veltrona
