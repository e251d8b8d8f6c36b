// Fixture of the layering check: the imports write through the edit layer below them.
#include "edit/edit_batch.h"
