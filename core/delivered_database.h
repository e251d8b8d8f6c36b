// The database that comes with the program: every table of the schema, the Standard and
// Version rows, and the value-list and regulation rows that upgraded files also receive.
#pragma once

#include <string>

namespace veltrona {

class CDatabase;

// Creates the file (it must not exist) and fills it. Throws CEngineError.
void CreateDeliveredDatabase(const std::string& path, const std::string& password);

// Creates every table and index of the schema in an open, empty database.
void CreateSchema(CDatabase& db);
// Adds the delivered value-list, regulation, Standard and Version rows.
void SeedDeliveredRows(CDatabase& db);

} // namespace veltrona
