/*
 * Turns a failed EditResult into a message box: Refused shows a warning and other failures an
 * error, while an empty message shows nothing.
 */
#include "edit/edit_result.h"

#include "core/prompt.h"

namespace veltrona {

bool ShowFailure(IPrompt& prompt, const EditResult& result) {
    if (result.Ok())
        return true;
    if (!result.message.empty())
        prompt.ShowMessage(result.message, result.code == EditResult::Code::Refused ? MsgIcon::Warning : MsgIcon::Error);
    return false;
}

} // namespace veltrona
