// Operations on the object list of a construction work (CBLObjekt by running number, sorted
// by start station): get, replace and remove an object, and the range queries of the sheet
// editor and printout.
#pragma once

#include "core/records.h"

#include <vector>

namespace veltrona {

using ObjektList = std::vector<CBLObjekt>;

// Sorts by start station (equal starts keep their order) and numbers 1, 2, 3, … in list order.
void SortAndNumberObjekte(ObjektList& list);

// The object with running number lfdNr; false when there is none.
bool GetObjekt(const ObjektList& list, int lfdNr, CBLObjekt& object);
// Replaces the object with the running number of object; when its start station changed the
// list is sorted and numbered again. false when there is none.
bool ReplaceObjekt(ObjektList& list, const CBLObjekt& object);
// Removes the object with running number lfdNr; false when there is none.
bool RemoveObjekt(ObjektList& list, int lfdNr);

// The number of objects whose start station lies in from..to (both ends included).
int CountObjekteStartingIn(const ObjektList& list, float from, float to);
// The index of the first object after list index after (-1: from the start) whose start lies
// in from..to and is not beyond notBeyond; -1 when there is none.
int NextObjektInRange(const ObjektList& list, int after, float from, float to, float notBeyond);

} // namespace veltrona
