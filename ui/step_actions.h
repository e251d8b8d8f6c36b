// Undo and redo entries named after the step they act on. The edit menu and the sheet's row
// pop-up menu name a step the same way, so a user reads one wording wherever he undoes.
#pragma once

#include "resources/command_texts.h"

#include <QString>
#include <utility>

class QAction;
class QObject;
class QUndoStack;

namespace veltrona {

// "&Rückgängig: Eingabe", or the bare command text while there is no step to name.
QString StepActionText(const res::CommandText& command, const QString& step);

// Undo and redo on one history, for a pop-up menu: enabled while there is a step, named after
// it, without keys (the keys belong to the edit menu, which acts on the same history).
std::pair<QAction*, QAction*> CreateStepActions(QUndoStack& history, QObject* parent);

} // namespace veltrona
