// The stored data as text, rows in stored order with their row ids and value kinds, so that
// "unchanged" in a test means byte for byte.
#pragma once

#include "core/db.h"

#include <string>

namespace veltrona::test {

std::string DumpTable(CDb& db, const std::string& table);
// Every table of the file, by name.
std::string DumpDatabase(CDb& db);

} // namespace veltrona::test
