/*
 * Answers the prompt interface with Qt message boxes. MakeBox builds a box whose buttons carry
 * their MsgAnswer in a property, and Show runs it modally and reads the answer back from the
 * clicked button. ShowMessage and AskDestructive differ only in which button is the default.
 * BeginWait and EndWait nest through a depth counter, which also tells Show to put the arrow
 * cursor over the wait cursor while a box is open. In unattended mode no box is built at all.
 */
#include "ui/qt_prompt.h"

#include "resources/app_texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace veltrona {

namespace {

QMessageBox::Icon BoxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    // MsgIcon::None, and any value the switch does not list, gets no icon.
    return QMessageBox::NoIcon;
}

void AddButton(QMessageBox& box, const char* text, QMessageBox::ButtonRole role, MsgAnswer answer,
               bool isDefault = false) {
    QPushButton* button = box.addButton(QString::fromUtf8(text), role);
    // The answer is stored as an int property, so Show can map the clicked button back to a
    // MsgAnswer without keeping button pointers.
    button->setProperty("answer", static_cast<int>(answer));
    if (isDefault)
        box.setDefaultButton(button);
}

// The answer of a box closed with Escape or its close box.
MsgAnswer EscapeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgAnswer::Ok;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

} // namespace

std::unique_ptr<QMessageBox> CQtPrompt::MakeBox(const std::string& text, MsgIcon icon, MsgButtons buttons,
                                                QWidget* parent, bool defaultNo) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromUtf8(res::kProgramName));
    box->setIcon(BoxIcon(icon));
    box->setText(QString::fromStdString(text));
    // Plain text keeps markup-like characters in the message literal instead of interpreting them
    // as rich text.
    box->setTextFormat(Qt::PlainText);
    switch (buttons) {
    case MsgButtons::Ok:
        AddButton(*box, "&OK", QMessageBox::AcceptRole, MsgAnswer::Ok, true);
        break;
    case MsgButtons::OkCancel:
        AddButton(*box, "&OK", QMessageBox::AcceptRole, MsgAnswer::Ok, !defaultNo);
        AddButton(*box, "&Abbrechen", QMessageBox::RejectRole, MsgAnswer::Cancel, defaultNo);
        break;
    case MsgButtons::YesNo:
        AddButton(*box, "&Ja", QMessageBox::YesRole, MsgAnswer::Yes, !defaultNo);
        AddButton(*box, "&Nein", QMessageBox::NoRole, MsgAnswer::No, defaultNo);
        break;
    case MsgButtons::YesNoCancel:
        AddButton(*box, "&Ja", QMessageBox::YesRole, MsgAnswer::Yes, !defaultNo);
        AddButton(*box, "&Nein", QMessageBox::NoRole, MsgAnswer::No, defaultNo);
        // "Abbrechen" beside "Ja" and "Nein" is never the default, whether or not defaultNo is
        // set.
        AddButton(*box, "&Abbrechen", QMessageBox::RejectRole, MsgAnswer::Cancel);
        break;
    }
    return box;
}

MsgAnswer CQtPrompt::ShowMessage(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    return Show(text, icon, buttons, /*defaultNo=*/false);
}

MsgAnswer CQtPrompt::AskDestructive(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    return Show(text, icon, buttons, /*defaultNo=*/true);
}

MsgAnswer CQtPrompt::Show(const std::string& text, MsgIcon icon, MsgButtons buttons, bool defaultNo) {
    if (m_unattended) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return EscapeAnswer(buttons);
    }
    // A question needs the normal cursor even in the middle of long work.
    const bool waiting = m_waitDepth > 0;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Parented to the active window, which is null when the program has none.
    auto box = MakeBox(text, icon, buttons, QApplication::activeWindow(), defaultNo);
    box->exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    if (const QAbstractButton* clicked = box->clickedButton())
        return static_cast<MsgAnswer>(clicked->property("answer").toInt());
    return EscapeAnswer(buttons); // closed with Escape or the close box
}

void CQtPrompt::BeginWait() {
    ++m_waitDepth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CQtPrompt::EndWait() {
    // An unmatched EndWait is ignored, so the depth never goes below 0 and no override cursor is
    // restored that this object did not set.
    if (m_waitDepth == 0)
        return;
    --m_waitDepth;
    QApplication::restoreOverrideCursor();
}

void CQtPrompt::ShowStatus(const std::string& text) {
    if (m_statusSink)
        m_statusSink(QString::fromStdString(text));
}

} // namespace veltrona
