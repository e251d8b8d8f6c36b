// Runs a check when the user leaves an edit, as the record dialogs rewrite and check their
// fields then; the handler learns the text the field had when it got the focus, so that it
// can put it back. OK runs the handler of the field that still has the focus (Enter leaves
// no field).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QLineEdit;

namespace veltrona {

class CFieldFocus : public QObject {
    Q_OBJECT
public:
    // Returns false when the field's text was refused (a message was shown).
    using Handler = std::function<bool(QLineEdit* edit, const QString& previous)>;

    explicit CFieldFocus(QObject* parent) : QObject(parent) {}
    void Watch(QLineEdit* edit, Handler onLeave);
    // The handler of the watched field that has the focus now; true when there is none.
    bool LeaveFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        QString previous;
        Handler onLeave;
    };
    bool Leave(QLineEdit* edit, Field& field);

    std::map<QObject*, Field> m_fields;
    bool m_busy = false; // a handler's message box takes the focus too
};

} // namespace veltrona
