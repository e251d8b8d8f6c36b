// The blank row 0 of the counter-pole and device-type lists: sheets and construction works
// store ID 0 to mean "none", so row 0 must exist and must not receive a text of its own.
#pragma once

namespace veltrona {

class CDatabase;

// Adds the row with ID 0 and the text " " to Gegenpol and Geraetetyp where it is missing; a
// row 0 that holds a real text stays, since nobody knows what the sheets pointing to it meant.
// Returns whether a row was added. Throws CEngineError.
bool AddMissingBlankListRows(CDatabase& db);

} // namespace veltrona
