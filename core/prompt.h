// How code without a user interface asks the user: the desktop program answers with message
// boxes, tests with a script, the command line with defaults.
#pragma once

#include <string>

namespace veltrona {

enum class MsgIcon { None, Error, Warning, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual MsgAnswer ShowMessage(const std::string& text, MsgIcon icon,
                                  MsgButtons buttons = MsgButtons::Ok) = 0;
    // A question whose "Ja" or "OK" destroys data (deleting, replacing, discarding): the
    // desktop program makes "Nein" or "Abbrechen" the default button, so that Enter alone
    // cannot destroy anything.
    virtual MsgAnswer AskDestructive(const std::string& text, MsgButtons buttons,
                                     MsgIcon icon = MsgIcon::Question) {
        return ShowMessage(text, icon, buttons);
    }
    // Long work: the desktop program shows the wait cursor between the two calls.
    virtual void BeginWait() {}
    virtual void EndWait() {}
    // A line of progress for long work (status texts of upgrades and imports).
    virtual void ShowStatus(const std::string& /*text*/) {}
};

// Shows the wait cursor for the lifetime of the object.
class CWaitCursor {
public:
    explicit CWaitCursor(IPrompt& prompt) : m_prompt(prompt) { m_prompt.BeginWait(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { m_prompt.EndWait(); }

private:
    IPrompt& m_prompt;
};

// Answers every question with its default and collects the texts; for batch work.
class CSilentPrompt : public IPrompt {
public:
    MsgAnswer ShowMessage(const std::string& text, MsgIcon, MsgButtons buttons) override {
        m_messages += text + "\n";
        switch (buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::No;
        }
        return MsgAnswer::Ok;
    }
    const std::string& Messages() const { return m_messages; }

private:
    std::string m_messages;
};

} // namespace veltrona
