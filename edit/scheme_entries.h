// The entries of a "Lage zur Achse" scheme text ("li ; mi ; re") and the subset rules between
// the scheme of a construction work and the schemes of its objects.
#pragma once

#include "core/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

// The text split at every ";", each entry trimmed of blanks, in the order written.
std::vector<std::string> SchemeEntries(std::string_view text);
// Entries joined as the dialogs write them: "li ; mi ; re".
std::string JoinSchemeEntries(const std::vector<std::string>& entries);

// Whether every entry of part is an entry of whole, comparing entries without any blanks.
// A whole with fewer entries than part is never a superset.
bool SchemeIncludes(std::string_view whole, std::string_view part);

// The scheme list of an existing construction work offers only the schemes that include the
// scheme of every object and, when the work has sheets, the scheme selected now (unless that
// scheme no longer exists).
bool SchemeFitsWork(std::string_view scheme, const std::vector<CBLObjekt>& objects, bool hasSheets,
                    std::string_view currentScheme);

// What an object's scheme field shows after it lost the focus: the checked text (or the
// previous one, restored) and the messages to show, in order.
struct ObjectSchemeResult {
    std::string text;
    std::vector<std::string> messages;
};
// measured: "ja" is chosen. workScheme: the scheme text of the construction work.
ObjectSchemeResult CheckObjectScheme(std::string_view text, std::string_view previous, bool measured,
                                     std::string_view workScheme);

} // namespace veltrona
