// Driving modal dialogs from a test: the action runs as soon as the dialog is open, inside
// its modal loop, as a user's clicks would.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace veltrona::test {

// Runs act on the next modal dialog of type T as soon as it is open.
template <class T> void WhenModal(std::function<void(T*)> act) {
    QTimer::singleShot(10, [act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            WhenModal<T>(act);
    });
}

} // namespace veltrona::test
