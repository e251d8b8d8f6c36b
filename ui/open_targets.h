// What `veltrona --open WHAT` opens on the started document: a view of the main window or a
// dialog, looked up by WHAT in one small table, so that pictures of every screen can be made
// from the command line (`--screenshot FILE`) and tests can reach any screen the same way.
//
// WHAT is a colon-separated text: a name and its arguments ("auswahl", "sheet:12",
// "sheet:new:3", "evaluation:3"); dialogs are named "dialog:NUMBER" with optional
// arguments after it ("dialog:187:0").
//
// Adding a target takes one line in the table kOpenTargets of open_targets.cpp:
//     {"dialog:187", OpenWorkDialog},
// with a function of the type OpenTargetFunction in the file of the view or dialog (declare
// it in that file's header). The function reads its arguments (ParseTargetId helps), selects
// what it needs, and returns either
//   - OpenedTarget::Window(&app.Frame()) after switching the main window's view, or
//   - OpenedTarget::Window(dialog) with a dialog made on the heap, parented to app.Frame()
//     and not yet shown: the caller shows it without a modal loop, renders it and closes it,
//   - OpenedTarget::Failure(text) for an argument that names nothing (the program then prints
//     the text and ends with exit code 1).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace veltrona {

class CVeltronaApp;

struct OpenedTarget {
    QWidget* window = nullptr; // what is rendered; nullptr on failure
    QString error;             // why nothing was opened

    static OpenedTarget Window(QWidget* window) { return {window, {}}; }
    static OpenedTarget Failure(const QString& error) { return {nullptr, error}; }
};

// arguments: the parts of WHAT after the target's name.
using OpenTargetFunction = OpenedTarget (*)(CVeltronaApp& app, const QStringList& arguments);

struct OpenTarget {
    const char* name; // "auswahl", "sheet", "dialog:187"
    OpenTargetFunction open;
};

// Opens WHAT on the started application; a WHAT that names no target fails with a message.
OpenedTarget OpenTargetByName(CVeltronaApp& app, const QString& what);

// A non-negative whole number (an ID) at position index of arguments; false when it is
// missing or no number.
bool ParseTargetId(const QStringList& arguments, int index, int& id);

// Ends a run that only rendered a picture: nothing is asked and nothing is saved. A working
// copy left over from an earlier run stays, since it may hold that run's unsaved work.
void EndRenderOnlyRun(CVeltronaApp& app);

} // namespace veltrona
