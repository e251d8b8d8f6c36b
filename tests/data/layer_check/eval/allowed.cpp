// Fixture of the layering check: includes from its own layer and the one below.
#include "core/db.h"
#include "eval/auswertung.h"
