#include "edit/edit_result.h"
