/*
 * Marks text fields whose text is longer than a limit kept as a widget property, and finds the
 * first such field when the dialog is confirmed. LimitText stores the limit and checks again on
 * every text change. Mark turns the text red and shows the message as the tooltip, keeping the
 * field's own tooltip so it can be restored. RefuseTooLongText walks the enabled child widgets and
 * reports the first problem it finds.
 */
#include "ui/dialogs/text_limit.h"

#include "core/prompt.h"
#include "edit/value_list_rules.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVariant>
#include <string>

namespace veltrona {

namespace {

// Dynamic property names on the field: its limit, whether it is marked now, and the tooltip it had
// before the mark.
constexpr const char* kLimit = "maxCharacters";
constexpr const char* kMarked = "tooLong";
constexpr const char* kOwnToolTip = "ownToolTip";

// Stored, every line feed of a remark takes two characters ("\r\n").
std::string StoredText(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text().toStdString();
    if (const auto* remark = qobject_cast<const QPlainTextEdit*>(field)) {
        QString text = remark->toPlainText();
        // Example: "ab\ncd" counts six characters, not five.
        return text.replace("\n", "\r\n").toStdString();
    }
    // Any other kind of widget gives an empty text.
    return {};
}

std::string Problem(const QWidget* field) {
    const QVariant limit = field->property(kLimit);
    // A field without a limit property never has a problem.
    return limit.isValid() ? TooLongMessage(StoredText(field), limit.toInt()) : std::string();
}

void Mark(QWidget* field) {
    const std::string problem = Problem(field);
    const bool marked = field->property(kMarked).toBool();
    // When the state has not changed, nothing is done, so the saved tooltip is never overwritten
    // by the mark's own.
    if (problem.empty() == !marked)
        return;
    QPalette palette = field->palette();
    if (!problem.empty()) {
        field->setProperty(kOwnToolTip, field->toolTip());
        palette.setColor(QPalette::Text, QColor(192, 0, 0));
        field->setToolTip(QString::fromStdString(problem).trimmed());
    } else {
        // Uses the application's text colour for this widget, which undoes the red.
        palette.setColor(QPalette::Text, QApplication::palette(field).color(QPalette::Text));
        field->setToolTip(field->property(kOwnToolTip).toString());
    }
    field->setPalette(palette);
    field->setProperty(kMarked, !problem.empty());
}

} // namespace

void LimitText(QLineEdit* edit, int maxCharacters) {
    edit->setProperty(kLimit, maxCharacters);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { Mark(edit); });
    Mark(edit);
}

void LimitText(QPlainTextEdit* edit, int maxCharacters) {
    edit->setProperty(kLimit, maxCharacters);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { Mark(edit); });
    Mark(edit);
}

bool RefuseTooLongText(IPrompt& prompt, QWidget* widget) {
    for (QWidget* field : widget->findChildren<QWidget*>()) {
        // Disabled fields are skipped.
        if (!field->isEnabled())
            continue;
        if (const std::string problem = Problem(field); !problem.empty()) {
            prompt.ShowMessage(problem, MsgIcon::Warning);
            field->setFocus();
            // What does not fit is selected: one key removes it, nothing else is lost.
            if (auto* edit = qobject_cast<QLineEdit*>(field)) {
                const int limit = field->property(kLimit).toInt();
                // Example: with a limit of 255 and a 260-character text, the last 5 characters are
                // selected.
                edit->setSelection(limit, static_cast<int>(edit->text().size()) - limit);
            }
            return true;
        }
    }
    return false;
}

} // namespace veltrona
