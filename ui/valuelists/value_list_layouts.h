// How the members of the value-list family place their edit fields: a label beside each
// field, or the grid of limits of the asphalt regulation dialog.
#pragma once

#include "edit/value_list_draft.h"

#include <QLineEdit>
#include <vector>

class QWidget;

namespace veltrona {

// Builds the fields of spec into a new widget; edits receives them in field order, each
// with objectName "c<control>".
QWidget* BuildValueListFields(const SValueListSpec& spec, std::vector<QLineEdit*>& edits);

// The grid of dialog 195 (in ztva_grid.cpp): the limits in three rows, the fixed values
// shown read-only beside them.
QWidget* BuildZTVAGrid(const SValueListSpec& spec, std::vector<QLineEdit*>& edits);

} // namespace veltrona
