// Text fields that take a text of any length: one longer than its column is marked while it is
// typed and refused once when the dialog is confirmed, never cut.
#pragma once

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace veltrona {

class IPrompt;

// While the text is longer than maxCharacters the field shows it red with the reason as its
// tooltip; nothing is cut or refused while typing, so no key is lost to a message box.
void LimitText(QLineEdit* edit, int maxCharacters);
// The same for a remark; every line feed counts two, as it is stored ("\r\n").
void LimitText(QPlainTextEdit* edit, int maxCharacters);

// The first limited field in widget whose text is too long: its message is shown (once, by
// the caller's one confirmation) and the field gets the focus. False when every text fits.
bool RefuseTooLongText(IPrompt& prompt, QWidget* widget);

} // namespace veltrona
