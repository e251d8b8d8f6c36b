// The tool-bar pictures, drawn in code at 20 x 20 pixels (and twice that for dense screens).
#pragma once

#include <QIcon>

namespace veltrona {

// The picture of a command of tool bar 128; a null icon for other commands.
QIcon ToolbarIcon(int commandId);

} // namespace veltrona
