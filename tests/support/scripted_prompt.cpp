/*
 * Checks every message the code under test shows. Each one is recorded, matched by prefix against
 * the front of the expected queue and answered from it. Anything left in the queue fails the test
 * when the prompt is destroyed. AskDestructive raises a flag around ShowMessage so that the
 * destructive-wording check lets it through.
 */
#include "tests/support/scripted_prompt.h"

#include <gtest/gtest.h>
#include <string_view>

namespace veltrona::test {

CScriptedPrompt::~CScriptedPrompt() {
    for (const Expected& expected : m_expected)
        ADD_FAILURE() << "expected message never shown: " << expected.textStart;
}

void CScriptedPrompt::Expect(const std::string& textStart, MsgAnswer answer) {
    m_expected.push_back({textStart, answer});
}

MsgAnswer CScriptedPrompt::ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    // A question whose "Ja"/"OK" deletes, overwrites or discards must default to the harmless
    // answer, which only AskDestructive gives.
    static constexpr std::string_view kDestroys[] = {"lösch",   "Lösch",   "gelöscht", "überschrieb",
                                                     "verwerf", "Verwerf", "verworfen"};
    // Ok-only messages ask nothing, so only questions are checked; the search is a case-sensitive
    // substring match, which is why both capitalisations are listed.
    if (buttons != MsgButtons::Ok && !m_askingDestructive)
        for (const std::string_view word : kDestroys)
            if (text.find(word) != std::string::npos)
                ADD_FAILURE() << "a destructive question asked with the risky default: " << text;
    m_shown.push_back({text, icon, buttons});
    if (m_expected.empty()) {
        if (!m_allowAny)
            ADD_FAILURE() << "unexpected message: " << text;
        // Without a script, an Ok or OkCancel question gets Ok and any other set of buttons gets
        // No.
        return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::No;
    }
    const Expected expected = m_expected.front();
    m_expected.pop_front();
    EXPECT_EQ(text.substr(0, expected.textStart.size()), expected.textStart) << "message: " << text;
    return expected.answer;
}

MsgAnswer CScriptedPrompt::AskDestructive(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    m_askingDestructive = true;
    const MsgAnswer answer = ShowMessage(text, icon, buttons);
    m_askingDestructive = false;
    // Set after ShowMessage has appended the entry, so back() is this message.
    m_shown.back().safeDefault = true;
    return answer;
}

} // namespace veltrona::test
