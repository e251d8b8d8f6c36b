// The desktop program's answer to questions of code without a user interface: German
// message boxes, the wait cursor, and progress texts in the status bar.
#pragma once

#include "core/prompt.h"

#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace veltrona {

class CQtPrompt : public IPrompt {
public:
    MsgAnswer ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
    MsgAnswer AskDestructive(const std::string& text, MsgButtons buttons,
                             MsgIcon icon = MsgIcon::Question) override;
    void BeginWait() override;
    void EndWait() override;
    void ShowStatus(const std::string& text) override;

    // A run without a user (a picture of a view): messages go to the error stream and each
    // question gets the answer of its escape button, so that nothing waits for a click.
    void SetUnattended(bool unattended) { m_unattended = unattended; }

    // Where progress texts go (the main window's status bar once it exists).
    void SetStatusSink(std::function<void(const QString&)> sink) { m_statusSink = std::move(sink); }

    // The box of a message, built but not shown; the buttons carry their answer in the
    // property "answer" (a MsgAnswer as int) and a mnemonic. "Ja" or "OK" is the default
    // button, or "Nein" (or "Abbrechen" beside "OK") with defaultNo.
    static std::unique_ptr<QMessageBox> MakeBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                                QWidget* parent, bool defaultNo = false);

private:
    MsgAnswer Show(const std::string& text, MsgIcon icon, MsgButtons buttons, bool defaultNo);

    std::function<void(const QString&)> m_statusSink;
    int m_waitDepth = 0;
    bool m_unattended = false;
};

} // namespace veltrona
