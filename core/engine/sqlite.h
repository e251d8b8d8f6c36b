// The SQLCipher header with the encryption API switched on; for the engine's own files only.
#pragma once

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

#include "core/engine/engine_error.h"

#include <string>

namespace veltrona {

// The engine error of the last failed call on db, in German where the user can act on it.
CEngineError EngineErrorOf(sqlite3* db, const std::string& source);

} // namespace veltrona
