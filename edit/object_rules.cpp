/*
 * Keeps a work's objects sorted by start station and numbered 1, 2, 3 … in that order, checks an
 * object dialog's input before writing it into an object, and checks that the objects cover the
 * work's station range without gap or overlap. Every add, move or removal renumbers through
 * SortObjects, so an LfdNr identifies an object only until the next such change.
 */
#include "edit/object_rules.h"

#include "edit/station_fields.h"

#include <algorithm>

namespace veltrona {

void SortObjects(std::vector<CBLObjekt>& objects) {
    // stable_sort keeps objects with equal starts in their previous order, so a newly appended
    // object goes after one already at the same station.
    std::stable_sort(objects.begin(), objects.end(), [](const CBLObjekt& a, const CBLObjekt& b) {
        return a.Station_Anfang < b.Station_Anfang;
    });
    // Numbers follow the sorted order and always start again at 1.
    std::int16_t number = 1;
    for (CBLObjekt& object : objects)
        object.LfdNr = number++;
}

void AddObject(std::vector<CBLObjekt>& objects, CBLObjekt object) {
    objects.push_back(std::move(object));
    SortObjects(objects);
}

bool ReplaceObject(std::vector<CBLObjekt>& objects, const CBLObjekt& object) {
    const auto at = std::find_if(objects.begin(), objects.end(),
                                 [&](const CBLObjekt& o) { return o.LfdNr == object.LfdNr; });
    if (at == objects.end())
        return false;
    // Only a changed start can change the order, so only then are the objects sorted and
    // renumbered; a changed end keeps every number.
    const bool moved = at->Station_Anfang != object.Station_Anfang;
    *at = object;
    if (moved)
        SortObjects(objects);
    return true;
}

bool RemoveObject(std::vector<CBLObjekt>& objects, int lfdNr) {
    const auto at =
        std::find_if(objects.begin(), objects.end(), [&](const CBLObjekt& o) { return o.LfdNr == lfdNr; });
    if (at == objects.end())
        return false;
    objects.erase(at);
    // Renumbering closes the gap: removing number 2 of 1, 2, 3 turns the old 3 into 2.
    SortObjects(objects);
    return true;
}

void ResetObjectStations(std::vector<CBLObjekt>& objects) {
    for (CBLObjekt& object : objects)
        object.Station_Anfang = object.Station_Ende = 0;
}

ObjectCheck CheckObjectInput(const ObjectInput& input, CBLObjekt& object) {
    // Checks run in this order and the first failure comes back with the field to focus; object is
    // written only when all of them pass.
    if (input.name.empty())
        return {"Sie müssen dem Objekt einen Namen geben!", ObjectField::Name};
    if (input.start.empty())
        return {"Sie müssen den Anfang der Station eintragen!", ObjectField::Start};
    if (input.end.empty())
        return {"Sie müssen das Ende der Station eintragen!", ObjectField::End};
    const float start = ReadStationText(input.start);
    const float end = ReadStationText(input.end);
    // Both station texts are read as numbers before the comparison; an equal start and end are
    // allowed.
    if (end < start)
        return {"Station-Anfang darf nicht größer als Station-Ende sein!\n", ObjectField::Start};
    // A measured value below 0 means no choice was made; 1 means values are recorded, and any
    // other value means they are not.
    if (input.measured < 0)
        return {"Sie müssen wählen, ob Messwerte erfasst werden sollen\noder nicht!\n", ObjectField::None};
    if (input.measured == 1 && input.scheme.empty())
        return {"Wenn Messwerte erfaßt werden sollen, muss auch\n"
                "mindestens ein Eintrag in \"Schema: Lage zur Achse\"\n"
                "vorhanden sein!\n",
                ObjectField::Scheme};
    object.Name = input.name;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    object.Messwerte_erfassen = input.measured == 1;
    // Without measured values the scheme is stored empty.
    object.LZA = input.measured == 1 ? input.scheme : std::string{};
    return {};
}

std::string CheckObjectTiling(const std::vector<CBLObjekt>& objects, float start, float end, bool profile) {
    if (objects.empty())
        return {};
    if (objects.front().Station_Anfang != start)
        return "Stations-Anfang muss mit dem Anfang des 1. Objekts übereinstimmen!\n";
    if (objects.back().Station_Ende != end)
        return "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n";
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const CBLObjekt& a = objects[i - 1];
        const CBLObjekt& b = objects[i];
        // With profile stations the next object must start at the previous end plus 1 (end 12,
        // start 13); otherwise it must start exactly at the previous end.
        const float expected = profile ? a.Station_Ende + 1 : a.Station_Ende;
        // Neighbours are compared in the vector's order, so the objects must be in start order, as
        // SortObjects leaves them.
        if (b.Station_Anfang < expected)
            return "Das Objekt \"" + a.Name + "\" und das Objekt \"" + b.Name +
                   "\"\nüberschneiden sich!\nBerichtigen Sie die entsprechenden Stations-Werte!";
        if (b.Station_Anfang > expected)
            return "Zwischen Objekt \"" + a.Name + "\" und Objekt \"" + b.Name +
                   "\"\nist eine Lücke!\nBerichtigen Sie die entsprechenden Stations-Werte!";
    }
    return {};
}

} // namespace veltrona
