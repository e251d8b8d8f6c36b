/*
 * Builds the dialogs' controls in one way: each control gets the object name "c" plus its control
 * number, edits get a text limit, and buttons do not become the default by accident. The helpers
 * also convert between std::string and QString, between stored CRLF remarks and the edit's LF
 * text, between a combo-box selection and item IDs, and between stored dates and date edits.
 */
#include "ui/dialogs/dialog_widgets.h"

#include "ui/dialogs/text_limit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

namespace veltrona {

QString ControlName(int id) {
    return QString("c%1").arg(id);
}

// Both directions use UTF-8, as QString::fromStdString and toStdString do.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

QLineEdit* MakeEdit(int id, QWidget* parent, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(ControlName(id));
    LimitText(edit, maxLength);
    return edit;
}

QLineEdit* MakeReadOnlyEdit(int id, QWidget* parent) {
    auto* edit = MakeEdit(id, parent);
    edit->setReadOnly(true);
    // Click focus keeps the read-only field out of tab navigation.
    edit->setFocusPolicy(Qt::ClickFocus);
    // The dialog's colour behind the text, as the platform draws a read-only edit, so that a
    // figure the user cannot change does not look like one to type into.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
    return edit;
}

QComboBox* MakeList(int id, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(ControlName(id));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

QPushButton* MakeButton(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(ControlName(id));
    // With auto-default off, Enter goes to the dialog's OK button and not to the focused button.
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit* MakeRemarkEdit(int id, QWidget* parent, int maxLength) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(ControlName(id));
    // Tab moves to the next control instead of inserting a tab character.
    edit->setTabChangesFocus(true);
    LimitText(edit, maxLength);
    return edit;
}

QLabel* MakeLabel(const char* text, QWidget* parent) {
    return new QLabel(QString::fromUtf8(text), parent);
}

QDialogButtonBox* MakeOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    // OK and Cancel get the control numbers 1 and 2.
    ok->setObjectName(ControlName(1));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    cancel->setObjectName(ControlName(2));
    cancel->setAutoDefault(false);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void SetTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        // Each widget follows the one before it, so {a, b, c} sets a before b and b before c; a
        // single widget sets nothing.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

QString RemarkToEdit(const std::string& stored) {
    // Stored remarks use CRLF, while the edit shows LF.
    return Q(stored).replace("\r\n", "\n");
}

std::string RemarkFromEdit(const QString& shown) {
    QString text = shown;
    // CRLF is first collapsed to LF so that the second replace does not turn it into CR CR LF.
    text.replace("\r\n", "\n").replace("\n", "\r\n");
    return S(text);
}

int SelectedId(const QComboBox* list) {
    const int index = list->currentIndex();
    // No selection gives -1, and an item without integer data gives 0 through toInt.
    return index < 0 ? -1 : list->itemData(index).toInt();
}

void SelectId(QComboBox* list, int id) {
    // An ID that is not in the list makes findData return -1, which clears the selection.
    list->setCurrentIndex(list->findData(id));
}

QDateEdit* MakeDateEdit(int id, std::int32_t date, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(ControlName(id));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat("dd.MM.yyyy");
    // A stored 0 means no date and shows today; any other value is seconds since the epoch.
    edit->setDate(date != 0 ? QDateTime::fromSecsSinceEpoch(date).date() : QDate::currentDate());
    return edit;
}

std::int32_t StoredDate(const QDateEdit* edit) {
    // The date is stored at noon local time, which keeps the same calendar day when it is read
    // back through MakeDateEdit.
    return static_cast<std::int32_t>(QDateTime(edit->date(), QTime(12, 0)).toSecsSinceEpoch());
}

} // namespace veltrona
