/*
 * Calls a per-field handler when a watched line edit loses the focus, and gives it the text the
 * field held when the focus came. Watch registers the field, eventFilter refreshes that text on
 * FocusIn and runs Leave on a real FocusOut, and LeaveFocused lets OK check the focused field as
 * well.
 */
#include "ui/dialogs/field_focus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace veltrona {

void CFieldFocus::Watch(QLineEdit* edit, Handler onLeave) {
    m_fields[edit] = Field{edit->text(), std::move(onLeave)};
    edit->installEventFilter(this);
    // When the edit is destroyed its entry leaves the map, so later lookups do not find it.
    connect(edit, &QObject::destroyed, this, [this, edit] { m_fields.erase(edit); });
}

bool CFieldFocus::Leave(QLineEdit* edit, Field& field) {
    // While a handler runs, a nested leave counts as accepted without a check, since the handler's
    // message box takes the focus too.
    if (m_busy)
        return true;
    m_busy = true;
    const bool accepted = field.onLeave(edit, field.previous);
    m_busy = false;
    // It is read after the handler, so a text the handler rewrote or put back becomes the new
    // baseline.
    field.previous = edit->text();
    return accepted;
}

bool CFieldFocus::LeaveFocused() {
    QWidget* focused = QApplication::focusWidget();
    const auto at = m_fields.find(focused);
    if (at == m_fields.end())
        return true;
    return Leave(static_cast<QLineEdit*>(focused), at->second);
}

bool CFieldFocus::eventFilter(QObject* watched, QEvent* event) {
    const auto at = m_fields.find(watched);
    if (at == m_fields.end())
        return false;
    if (event->type() == QEvent::FocusIn) {
        at->second.previous = static_cast<QLineEdit*>(watched)->text();
    } else if (event->type() == QEvent::FocusOut) {
        // Switching windows or opening a popup does not leave the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Leave(static_cast<QLineEdit*>(watched), at->second);
    }
    return false;
}

} // namespace veltrona
