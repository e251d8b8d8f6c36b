// The prompt of veltrona-cli: messages go to standard error; questions get their default
// answer (or "Ja" where the command was told so).
#pragma once

#include "core/prompt.h"

namespace veltrona::cli {

class CCliPrompt : public IPrompt {
public:
    explicit CCliPrompt(bool answerYes = false) : m_answerYes(answerYes) {}
    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    void ShowStatus(const std::string& text) override;

private:
    bool m_answerYes;
};

} // namespace veltrona::cli
