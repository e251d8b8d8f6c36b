/*
 * Lets the Left and Right arrows leave an edit control at the ends of its text. A filter object,
 * parented to the edit, reads the caret, finds the neighbour in the focus chain, moves the focus
 * there and selects the neighbour's whole text. The filter always returns false, so the edit still
 * receives the key after the focus has moved.
 */
#include "ui/grid/edit_ex.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace veltrona {

namespace {

// Where the caret stands: at the start, at the end, or both in an empty text.
struct SCaret {
    bool atStart = false;
    bool atEnd = false;
};

// Only line edits and plain text edits report a caret; any other control gets both flags false, so
// the filter never moves the focus from it. An empty line edit is at both ends, so either arrow
// leaves it.
SCaret CaretOf(QObject* edit) {
    if (const auto* line = qobject_cast<QLineEdit*>(edit))
        return {line->cursorPosition() == 0, line->cursorPosition() == line->text().size()};
    if (const auto* text = qobject_cast<QPlainTextEdit*>(edit)) {
        const QTextCursor cursor = text->textCursor();
        return {cursor.atStart(), cursor.atEnd()};
    }
    return {};
}

// The next or previous control in tab order that can take the focus.
QWidget* Neighbour(QWidget* from, bool next) {
    // Walks the chain one way until it comes back to from. A candidate must be visible, enabled,
    // accept Tab focus and share from's window; when none does, the result is null.
    for (QWidget* candidate = next ? from->nextInFocusChain() : from->previousInFocusChain();
         candidate && candidate != from;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        if (candidate->isVisible() && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus) &&
            candidate->window() == from->window())
            return candidate;
    }
    return nullptr;
}

void SelectAll(QWidget* control) {
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->selectAll();
}

} // namespace

CEditEx::CEditEx(QWidget* edit) : QObject(edit) {}

void CEditEx::Install(QWidget* edit) {
    // The filter is created with the edit as its parent, so it lives exactly as long as the edit.
    edit->installEventFilter(new CEditEx(edit));
}

bool CEditEx::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false; // Shift+Left selects, Ctrl+Left jumps words: those stay the edit's own
    const SCaret caret = CaretOf(watched);
    const bool back = key->key() == Qt::Key_Left && caret.atStart;
    const bool forward = key->key() == Qt::Key_Right && caret.atEnd;
    if (!back && !forward)
        return false;
    if (QWidget* target = Neighbour(static_cast<QWidget*>(watched), forward)) {
        // The reason tells the target from which side the focus came, as Tab and Shift+Tab do.
        target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        SelectAll(target);
    }
    return false;
}

} // namespace veltrona
