// A view of the main window: it sees every command before the main window does and says
// which commands it takes and how they show (enabled, checked).
#pragma once

#include <QWidget>
#include <optional>

namespace veltrona {

// The view kinds of SwitchView; 2 is not used.
enum class ViewKind { Auswahl = 1, Auswertung = 3, Aufmass = 4 };

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class CView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // true when the view took the command.
    virtual bool OnCommand(int /*id*/) { return false; }
    // The state of a command the view takes; nothing when the view does not take it.
    virtual std::optional<CommandState> UpdateCommand(int /*id*/) { return std::nullopt; }
    // Called each time the view becomes the visible one.
    virtual void OnActivate() {}
    // "OK" of the view, run by "&Hauptmenü" and by closing the main window while this view is
    // shown: the view returns to the selection when it can.
    virtual void OnHauptmenue() {}

signals:
    // The view's state changed in a way that may enable or disable commands.
    void commandStateChanged();
};

} // namespace veltrona
