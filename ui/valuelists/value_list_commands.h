// The main window's commands that open the value-list dialogs and the defaults dialog.
#pragma once

namespace veltrona {

class CMainFrame;
class CVeltronaApp;

// Gives each command its handler; each dialog is modal and its result is not inspected.
void RegisterValueListCommands(CMainFrame& frame, CVeltronaApp& app);

} // namespace veltrona
