// The objects of a construction work while its dialog edits them: the list operations, the
// checks of the object dialog, and how the objects must tile the work's stationing.
#pragma once

#include "core/records.h"

#include <string>
#include <vector>

namespace veltrona {

// --- the list ---------------------------------------------------------------------------------

// Sorted by start station (equal starts keep their order) and numbered 1, 2, 3, ...
void SortObjects(std::vector<CBLObjekt>& objects);
void AddObject(std::vector<CBLObjekt>& objects, CBLObjekt object);
// Replaces the object of the same running number; the order changes only when the start did.
bool ReplaceObject(std::vector<CBLObjekt>& objects, const CBLObjekt& object);
bool RemoveObject(std::vector<CBLObjekt>& objects, int lfdNr);
// A station format change: every object starts and ends at 0.
void ResetObjectStations(std::vector<CBLObjekt>& objects);

// --- the object dialog ---------------------------------------------------------------------------

enum class ObjectField { None, Name, Start, End, Scheme };

struct ObjectInput {
    std::string name;
    std::string start; // station texts as shown
    std::string end;
    int measured = -1; // "ja" 1, "nein" 0, none chosen -1
    std::string scheme;
};

struct ObjectCheck {
    std::string message; // empty when the input is complete
    ObjectField focus = ObjectField::None;
    bool Ok() const { return message.empty(); }
};

// The OK checks in their order; on success object takes name, stations, flag and scheme
// (emptied for "nein"), keeping its running number and owner.
ObjectCheck CheckObjectInput(const ObjectInput& input, CBLObjekt& object);

// --- tiling ------------------------------------------------------------------------------------

// The objects (in station order) must start at the work's start, end at its end and follow
// each other without overlap or gap: in km the next starts where the previous ended, with
// profile numbers one further. Empty when they do; else the message.
std::string CheckObjectTiling(const std::vector<CBLObjekt>& objects, float start, float end, bool profile);

} // namespace veltrona
