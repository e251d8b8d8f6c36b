// The main window's commands that open the value-list dialogs and the defaults dialog, and
// the same dialogs as targets of `veltrona --open dialog:NUMBER`.
#pragma once

#include "ui/open_targets.h"

namespace veltrona {

class CMainFrame;
class CVeltronaApp;

// Gives each command its handler; each dialog is modal and its result is not inspected.
void RegisterValueListCommands(CMainFrame& frame, CVeltronaApp& app);

// "dialog:NUMBER[:ID]" for a value list: the dialog showing the entry with that ID.
OpenedTarget OpenValueListDialog(CVeltronaApp& app, int dialog, const QStringList& arguments);
template <int Dialog> OpenedTarget OpenValueList(CVeltronaApp& app, const QStringList& arguments) {
    return OpenValueListDialog(app, Dialog, arguments);
}
// "dialog:143": the defaults.
OpenedTarget OpenDefaultsDialog(CVeltronaApp& app, const QStringList& arguments);
// "dialog:196:BAULEISTUNG": the further settings of a construction work.
OpenedTarget OpenFurtherSettingsDialog(CVeltronaApp& app, const QStringList& arguments);

} // namespace veltrona
