// CEditEx: the arrow-key moves of the program's edit controls. With the caret at the start of
// the text, Left moves the focus to the previous control in tab order; with the caret at the
// end, Right moves to the next one; the control reached has all its text selected, so that
// typing replaces it. The key then does in the edit what it always does.
#pragma once

#include <QObject>

class QWidget;

namespace veltrona {

class CEditEx : public QObject {
    Q_OBJECT
public:
    // Gives a QLineEdit or a QPlainTextEdit the moves; the edit owns what is installed.
    static void Install(QWidget* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CEditEx(QWidget* edit);
};

} // namespace veltrona
