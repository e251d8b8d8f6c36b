// A prompt for tests: records every message and answers from a prepared list. An unexpected
// message (none left to answer it) fails the test, so no error goes unnoticed; so does an
// expected message that was never shown by the time the prompt goes, and so does a question
// that deletes or discards but was not asked as one (Enter would give the risky answer).
#pragma once

#include "core/prompt.h"

#include <deque>
#include <string>
#include <vector>

namespace veltrona::test {

class CScriptedPrompt : public IPrompt {
public:
    struct Shown {
        std::string text;
        MsgIcon icon;
        MsgButtons buttons;
        bool safeDefault = false; // asked as a destructive question: Enter gives the harmless answer
    };

    CScriptedPrompt() = default;
    CScriptedPrompt(const CScriptedPrompt&) = delete;
    CScriptedPrompt& operator=(const CScriptedPrompt&) = delete;
    ~CScriptedPrompt() override;

    // Messages that must come, in order, with the answer to give.
    void Expect(const std::string& textStart, MsgAnswer answer = MsgAnswer::Ok);
    // Accepts any message with Ok/No instead of failing (for tests about other things).
    void AllowAny() { m_allowAny = true; }

    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer AskDestructive(const std::string& text, MsgButtons buttons,
                             MsgIcon icon = MsgIcon::Question) override;

    const std::vector<Shown>& Messages() const { return m_shown; }
    bool AllExpectedShown() const { return m_expected.empty(); }

private:
    struct Expected {
        std::string textStart;
        MsgAnswer answer;
    };
    std::deque<Expected> m_expected;
    std::vector<Shown> m_shown;
    bool m_allowAny = false;
    bool m_askingDestructive = false;
};

} // namespace veltrona::test
