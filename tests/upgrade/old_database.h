// Databases as older program versions wrote them, built from the current schema: every
// column, table and seeded row that a later version added is left out, and the Version row
// names the old version. Used by the upgrade tests and the upgrade benchmark.
#pragma once

#include "core/engine/database.h"
#include "core/engine/rowset.h"
#include "core/record_binding.h"

#include <string>
#include <utility>
#include <vector>

namespace veltrona::test {

// Writes the file at path (it must not exist) as version (10 = "1.0" … 39 = "3.9") would
// have it; referencePath is a delivered database that provides the rows.
void MakeOldDatabase(const std::string& path, const std::string& referencePath, int version);

// The VersNr text of a version number: 22 → "2.2".
std::string VersionText(int version);

// Adds a row naming only the given columns (old files lack the others).
void InsertRow(CDatabase& db, const std::string& table,
               const std::vector<std::pair<std::string, Value>>& values);

// One value of the first row that matches "column = key" (NULL when there is none).
Value ReadValue(CDatabase& db, const std::string& table, const std::string& column,
                const std::string& keyColumn, const Value& key);

// Every row of the table as records, in key order.
template <class R> std::vector<R> AllRecords(CDatabase& db) {
    std::vector<R> records;
    CRowSet set(db, SchemaTable(R::kTable));
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        R record;
        FromRow(set.Fields(), record);
        records.push_back(record);
    }
    return records;
}

} // namespace veltrona::test
