/*
 * Keeps the object list ordered by start station, with each running number equal to its list
 * position plus one after SortAndNumberObjekte. Objects are found by running number with linear
 * searches. ReplaceObjekt sorts and numbers again only when the start station changed, so a
 * running number a caller holds may then name another object. Both ends of the range queries are
 * inclusive.
 */
#include "core/objekt_list.h"

#include <algorithm>

namespace veltrona {

namespace {

ObjektList::iterator Find(ObjektList& list, int lfdNr) {
    return std::find_if(list.begin(), list.end(), [lfdNr](const CBLObjekt& o) { return o.LfdNr == lfdNr; });
}

bool StartsIn(const CBLObjekt& object, float from, float to) {
    return object.Station_Anfang >= from && object.Station_Anfang <= to;
}

} // namespace

// A stable sort keeps objects with equal starts in their current order, so numbering them again
// does not swap their numbers.
void SortAndNumberObjekte(ObjektList& list) {
    std::stable_sort(list.begin(), list.end(), [](const CBLObjekt& a, const CBLObjekt& b) {
        return a.Station_Anfang < b.Station_Anfang;
    });
    std::int16_t number = 1;
    for (CBLObjekt& object : list)
        object.LfdNr = number++;
}

bool GetObjekt(const ObjektList& list, int lfdNr, CBLObjekt& object) {
    const auto it =
        std::find_if(list.begin(), list.end(), [lfdNr](const CBLObjekt& o) { return o.LfdNr == lfdNr; });
    if (it == list.end())
        return false;
    object = *it;
    return true;
}

bool ReplaceObjekt(ObjektList& list, const CBLObjekt& object) {
    const auto it = Find(list, object.LfdNr);
    if (it == list.end())
        return false;
    // Taken before the copy below, which overwrites the old start station.
    const bool moved = it->Station_Anfang != object.Station_Anfang;
    *it = object;
    if (moved)
        SortAndNumberObjekte(list);
    return true;
}

bool RemoveObjekt(ObjektList& list, int lfdNr) {
    const auto it = Find(list, lfdNr);
    if (it == list.end())
        return false;
    // Leaves a gap in the running numbers; nothing is numbered again here.
    list.erase(it);
    return true;
}

int CountObjekteStartingIn(const ObjektList& list, float from, float to) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const CBLObjekt& o) { return StartsIn(o, from, to); }));
}

int NextObjektInRange(const ObjektList& list, int after, float from, float to, float notBeyond) {
    // Any after below -1 also starts at index 0; after = 2 starts the search at index 3.
    for (int index = std::max(after + 1, 0); index < static_cast<int>(list.size()); ++index) {
        const CBLObjekt& object = list[static_cast<size_t>(index)];
        if (StartsIn(object, from, to) && object.Station_Anfang <= notBeyond)
            return index;
    }
    return -1;
}

} // namespace veltrona
