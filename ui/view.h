// A view of the main window: it sees every command before the main window does and publishes
// the state (enabled, checked) of the commands it takes whenever that state changes.
#pragma once

#include <QWidget>
#include <map>
#include <optional>

class QUndoStack;

namespace veltrona {

// The view kinds of SwitchView; 2 is not used.
enum class ViewKind { Auswahl = 1, Auswertung = 3, Aufmass = 4 };

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool operator==(const CommandState&) const = default;
};

// The published states of the commands one handler takes, by command number.
class CCommandStates {
public:
    // false when the command already had this state.
    bool Set(int id, CommandState state);
    std::optional<CommandState> Find(int id) const;

private:
    std::map<int, CommandState> m_states;
};

class CView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // true when the view took the command.
    virtual bool OnCommand(int /*id*/) { return false; }
    // The state of a command the view takes as it last published it; nothing when it does
    // not take the command.
    std::optional<CommandState> PublishedState(int id) const { return m_states.Find(id); }
    // The view's undo history, joined to the main window's edit menu while the view is shown.
    virtual QUndoStack* UndoStack() { return nullptr; }
    // Called each time the view becomes the visible one.
    virtual void OnActivate() {}
    // "OK" of the view, run by "&Hauptmenü" and by closing the main window while this view is
    // shown: the view returns to the selection when it can.
    virtual void OnHauptmenue() {}

signals:
    // The published state of command id changed.
    void commandStateChanged(int id);

protected:
    // Records the state of a command the view takes; the main window hears of real changes only.
    void PublishCommand(int id, CommandState state) {
        if (m_states.Set(id, state))
            emit commandStateChanged(id);
    }

private:
    CCommandStates m_states;
};

inline bool CCommandStates::Set(int id, CommandState state) {
    const auto [it, added] = m_states.try_emplace(id, state);
    if (added)
        return true;
    if (it->second == state)
        return false;
    it->second = state;
    return true;
}

inline std::optional<CommandState> CCommandStates::Find(int id) const {
    const auto it = m_states.find(id);
    return it == m_states.end() ? std::nullopt : std::optional<CommandState>(it->second);
}

} // namespace veltrona
