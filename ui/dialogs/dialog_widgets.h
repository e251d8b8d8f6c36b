// Small pieces the record dialogs are built from: controls named by their resource number,
// the OK/Abbrechen row, the tab order, and the line ends of multi-line remarks.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string>

class QComboBox;
class QDateEdit;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace veltrona {

class IPrompt;

// Text columns of the record tables hold at most this many characters.
inline constexpr int kTextColumnLength = 255;

QString ControlName(int id); // "c<id>"
QString Q(const std::string& text);
std::string S(const QString& text);

// A text longer than maxLength is marked, never cut; the dialog refuses it on OK
// (RefuseTooLongText).
QLineEdit* MakeEdit(int id, QWidget* parent, int maxLength = kTextColumnLength);
// A read-only edit that the Tab key passes by, drawn on the dialog's colour.
QLineEdit* MakeReadOnlyEdit(int id, QWidget* parent);
QComboBox* MakeList(int id, QWidget* parent);
QPushButton* MakeButton(const char* text, int id, QWidget* parent);
// A multi-line edit where Tab moves on; a text longer than maxLength is marked as MakeEdit marks it.
QPlainTextEdit* MakeRemarkEdit(int id, QWidget* parent, int maxLength = kTextColumnLength);
QLabel* MakeLabel(const char* text, QWidget* parent);

// "OK" (default button, Enter) and "Abbrechen" (Escape) wired to accept and reject.
QDialogButtonBox* MakeOkCancel(QDialog* dialog);

// Tab moves through the widgets in this order.
void SetTabChain(std::initializer_list<QWidget*> widgets);

// Stored remarks end their lines with "\r\n"; the edit shows plain line feeds.
QString RemarkToEdit(const std::string& stored);
std::string RemarkFromEdit(const QString& shown);

// The id in the item data of the selected entry of a list, -1 when none is selected.
int SelectedId(const QComboBox* list);
// Selects the entry with this id; none when it is absent.
void SelectId(QComboBox* list, int id);

// A date picker "dd.MM.yyyy" showing a stored date (seconds since 1970); 0, not set, shows
// today.
QDateEdit* MakeDateEdit(int id, std::int32_t date, QWidget* parent);
// The picker's date as stored: local noon, far from a day boundary that a clock change could
// move it across.
std::int32_t StoredDate(const QDateEdit* edit);

} // namespace veltrona
