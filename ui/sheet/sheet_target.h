// The sheet editor as a target of `veltrona --open`: "sheet:ID" edits sheet ID,
// "sheet:new:WORK" proposes a new sheet of construction work WORK.
#pragma once

#include "ui/open_targets.h"

namespace veltrona {

OpenedTarget OpenSheetTarget(CVeltronaApp& app, const QStringList& arguments);

} // namespace veltrona
