/*
 * Splits scheme texts at ";", joins them, and checks object schemes against a construction work's
 * scheme. SchemeEntries is the single parser for both sides. SchemeIncludes compares entries with
 * all blanks removed, whereas CheckObjectScheme compares trimmed entries exactly and writes the
 * text back normalised through JoinSchemeEntries. SchemeFitsWork applies SchemeIncludes to each
 * object's scheme and to the scheme selected now.
 */
#include "edit/scheme_entries.h"

#include <algorithm>

namespace veltrona {

namespace {

// Trims only the space character; empty or all-space text gives an empty entry.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Removes inner blanks too, so that "l i" and "li" count as the same entry in SchemeIncludes.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

} // namespace

// Always yields at least one entry: "" gives one empty entry and "li;" gives "li" and "", which is
// how CheckObjectScheme spots a missing entry; "li ; mi" gives "li" and "mi".
std::vector<std::string> SchemeEntries(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t from = 0;
    while (true) {
        const auto semicolon = text.find(';', from);
        entries.push_back(
            Trimmed(text.substr(from, semicolon == std::string_view::npos ? text.npos : semicolon - from)));
        if (semicolon == std::string_view::npos)
            break;
        from = semicolon + 1;
    }
    return entries;
}

// An empty vector gives an empty text; one entry is written without a separator.
std::string JoinSchemeEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += " ; ";
        text += entries[i];
    }
    return text;
}

bool SchemeIncludes(std::string_view whole, std::string_view part) {
    std::vector<std::string> wholeEntries;
    for (const std::string& entry : SchemeEntries(whole))
        wholeEntries.push_back(WithoutBlanks(entry));
    const std::vector<std::string> partEntries = SchemeEntries(part);
    // part is counted with its duplicates, so "li;li" needs a whole with two entries. For example,
    // whole "li ; re" includes "re" but fails "li;mi;re" before any search.
    if (wholeEntries.size() < partEntries.size())
        return false;
    return std::all_of(partEntries.begin(), partEntries.end(), [&](const std::string& entry) {
        return std::find(wholeEntries.begin(), wholeEntries.end(), WithoutBlanks(entry)) !=
               wholeEntries.end();
    });
}

bool SchemeFitsWork(std::string_view scheme, const std::vector<CBLObjekt>& objects, bool hasSheets,
                    std::string_view currentScheme) {
    // An object with an empty scheme sets no condition.
    for (const CBLObjekt& object : objects)
        if (!object.LZA.empty() && !SchemeIncludes(scheme, object.LZA))
            return false;
    // A scheme that no longer exists has no entries to keep.
    return !hasSheets || currentScheme.empty() || SchemeIncludes(scheme, currentScheme);
}

// Checks in a fixed order, and the measured flag and an empty entry each stop further checks.
ObjectSchemeResult CheckObjectScheme(std::string_view text, std::string_view previous, bool measured,
                                     std::string_view workScheme) {
    ObjectSchemeResult result;
    // Without measured values the field is cleared, since result.text stays empty; any text, even
    // blanks only, adds the message.
    if (!measured) {
        if (!text.empty())
            result.messages.push_back("Wenn keine Messwerte erfasst werden sollen,\n"
                                      "kann kein Schema \"Lage zur Achse\" eingegeben werden!\n");
        return result;
    }
    const std::vector<std::string> entries = SchemeEntries(text);
    // An empty entry comes from empty text, blanks only, or a stray ";"; the previous text is
    // restored.
    if (std::any_of(entries.begin(), entries.end(), [](const std::string& entry) { return entry.empty(); })) {
        result.messages.push_back("Sie müssen ein Schema \"Lage zur Achse\" eingeben!\n");
        result.text = previous;
        return result;
    }
    // Normalises the spacing, for example "li;mi" becomes "li ; mi".
    result.text = JoinSchemeEntries(entries);
    const std::vector<std::string> workEntries = SchemeEntries(workScheme);
    for (const std::string& entry : entries) {
        // Exact comparison of trimmed entries, unlike SchemeIncludes, so inner blanks matter here.
        if (std::find(workEntries.begin(), workEntries.end(), entry) != workEntries.end())
            continue;
        // One message per unknown entry, each one restoring the previous text; two unknown entries
        // give two messages.
        result.messages.push_back("Der Eintrag \"" + entry +
                                  "\" in der Zeichenkette \"Schema: Lage zur Achse\"\n"
                                  "existiert nicht in der Zeichenkette der Bauleistung.\n"
                                  "\n"
                                  "Die Einträge des Objekts müssen aber eine Teilmenge der Einträge\n"
                                  "der Bauleistung sein, d.h. jeder Eintrag im Objekt muss auch\n"
                                  "in der Zeichenkette der Bauleistung vorkommen.\n");
        result.text = previous;
    }
    return result;
}

} // namespace veltrona
