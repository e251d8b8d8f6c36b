/*
 * Picks the place a dialog proposes through three fallbacks: the use's own stored place, then the
 * place given with the latest date among the work's compensation, evaluation and sheets, then the
 * two default places in the order the use prefers. LastUsedPlace gathers every candidate with its
 * date and a rank that breaks ties on equal dates, and keeps the greatest non-blank one. The
 * database supplies the sheets, the defaults and the texts of the default places.
 */
#include "edit/place_proposal.h"

#include "core/db.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace veltrona {

namespace {

// Only the space character counts, and an empty string is blank as well, since find_first_not_of
// then returns npos.
bool IsBlank(const std::string& place) {
    return place.find_first_not_of(' ') == std::string::npos;
}

// A place with the date it was given with and its rank among equal dates.
struct SUsedPlace {
    std::int64_t date = 0;
    int rank = 0;
    // Points into the work or into the local sheets vector, so a candidate is valid only while
    // both live.
    const std::string* place = nullptr;
};

std::string LastUsedPlace(CDb& db, const CBauleistung& work) {
    std::vector<CAufmassblatt> sheets;
    // A work with a negative id has no sheets read, so only its own two places compete.
    if (work.Bauleistung_ID >= 0)
        sheets = db.Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{work.Bauleistung_ID}});
    std::vector<SUsedPlace> used;
    // Rank 0 for the compensation and 1 for the evaluation, sheets from 2 up: on equal dates the
    // higher rank wins, so a sheet beats the evaluation and the evaluation beats the compensation.
    used.push_back({work.AD_Datum, 0, &work.AD_Ort});
    used.push_back({work.Auswertungsdatum, 1, &work.Auswertungsort});
    // Sheets of equal dates: the one changed last, then the one with the higher number.
    std::sort(sheets.begin(), sheets.end(), [](const CAufmassblatt& a, const CAufmassblatt& b) {
        return std::tie(a.geaendert_am, a.LfdNr) < std::tie(b.geaendert_am, b.LfdNr);
    });
    // Ranks follow the sorted order, so among sheets of one date the one changed last wins. For
    // example, two sheets changed at 5 and at 7 get ranks 2 and 3, and the one changed at 7 is
    // taken.
    int rank = 2;
    for (const CAufmassblatt& sheet : sheets)
        used.push_back({sheet.aufgestellt_am, rank++, &sheet.Ort});
    const SUsedPlace* last = nullptr;
    for (const SUsedPlace& candidate : used)
        if (!IsBlank(*candidate.place) &&
            (!last || std::tie(candidate.date, candidate.rank) > std::tie(last->date, last->rank)))
            last = &candidate;
    // Empty when every candidate is blank, which sends ProposedPlace on to the defaults.
    return last ? *last->place : std::string();
}

} // namespace

std::string ProposedPlace(CDb& db, const CBauleistung& work, PlaceUse use) {
    // For PlaceUse::Sheet own is an empty string, so a new sheet always goes on to the fallbacks.
    const std::string& own = use == PlaceUse::Evaluation     ? work.Auswertungsort
                             : use == PlaceUse::Compensation ? work.AD_Ort
                                                             : std::string();
    if (!IsBlank(own))
        return own;
    if (std::string last = LastUsedPlace(db, work); !last.empty())
        return last;
    const CStandard& defaults = db.Defaults();
    // A sheet prefers the sheet default place, while evaluation and compensation prefer the
    // evaluation default; the other one is tried only when GetOrtText gives an empty text, and its
    // result may be empty too.
    const int first = use == PlaceUse::Sheet ? defaults.OrtAufmassblatt_ID : defaults.OrtAuswertung_ID;
    const int second = use == PlaceUse::Sheet ? defaults.OrtAuswertung_ID : defaults.OrtAufmassblatt_ID;
    if (std::string place = db.GetOrtText(first); !place.empty())
        return place;
    return db.GetOrtText(second);
}

} // namespace veltrona
