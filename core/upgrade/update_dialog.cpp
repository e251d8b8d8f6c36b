/*
 * Asks the yes/no upgrade question through the prompt, and only a Yes answer counts as agreement.
 */
#include "core/upgrade/update_dialog.h"

namespace veltrona {

bool CPromptUpdateDialog::AskForUpdate() {
    return m_prompt.ShowMessage("Die Datenbank ist veraltet!\nSoll ein Update durchgeführt werden?",
                                MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
}

} // namespace veltrona
