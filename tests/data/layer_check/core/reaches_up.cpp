// Fixture of the layering check: the record layer reaching up into the widgets.
#include "core/db.h"
#include "ui/main_frame.h"
