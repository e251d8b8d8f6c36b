// The question and progress display of the upgrade of an old database: the desktop program
// shows its own dialog, everything else asks through the prompt.
#pragma once

#include "core/prompt.h"

#include <string>

namespace veltrona {

class IUpdateDialog {
public:
    virtual ~IUpdateDialog() = default;
    // "Die Datenbank ist veraltet!" / "Soll ein Update durchgeführt werden?": true for "Ja".
    virtual bool AskForUpdate() = 0;
    // From "Ja" on the question is hidden and this line tells what the upgrade is doing.
    virtual void ShowStatus(const std::string& text) = 0;
};

// Asks with a Yes/No message and shows the status line through the prompt.
class CPromptUpdateDialog : public IUpdateDialog {
public:
    explicit CPromptUpdateDialog(IPrompt& prompt) : m_prompt(prompt) {}
    bool AskForUpdate() override;
    void ShowStatus(const std::string& text) override { m_prompt.ShowStatus(text); }

private:
    IPrompt& m_prompt;
};

} // namespace veltrona
