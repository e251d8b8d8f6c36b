// A view on one construction work closes when that work is deleted, wherever the delete came
// from (a dialog, an import handed over by a second start): it says so and goes back to the
// selection.
#pragma once

#include <functional>

class QWidget;

namespace veltrona {

class CVeltronaApp;

extern const char* const kWorkDeletedText;

// workId gives the work the view shows (-1 for none). Only a view on screen closes; a hidden
// one reads the selection anew when it is shown.
void CloseWhenWorkDeleted(CVeltronaApp& app, QWidget* view, std::function<int()> workId);

} // namespace veltrona
