/*
 * Seeds the four delivered levelling schemes into a scheme table that holds no row yet, giving
 * them IDs 0 to 3 in list order, and tells whether a text is one of them.
 */
#include "core/upgrade/delivered_schemes.h"

#include "core/engine/database.h"
#include "core/record_insert.h"
#include "core/records.h"

#include <algorithm>

namespace veltrona {

bool IsLevellingSchemeText(std::string_view text) {
    return std::find(kLevellingSchemes.begin(), kLevellingSchemes.end(), text) != kLevellingSchemes.end();
}

bool AddSchemesWhereNone(CDatabase& db) {
    CStatement any = db.Prepare(std::string("SELECT 1 FROM ") + QuoteName(CLZA::kTable) + " LIMIT 1");
    if (any.Step())
        return false;
    // IDs can start at 0 because the query above found no row, so they cannot clash with an
    // existing entry.
    std::int16_t id = 0;
    for (const std::string_view text : kLevellingSchemes) {
        CLZA scheme;
        scheme.LZA_ID = id++;
        scheme.LZA = std::string(text);
        InsertRecord(db, scheme);
    }
    return true;
}

} // namespace veltrona
