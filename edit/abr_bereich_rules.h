// The billing areas of a construction work without widgets: finding measuring points by
// station, completing an area from what was entered, and storing or deleting an area as one
// batch.
#pragma once

#include "core/records.h"
#include "edit/edit_result.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrona {

class CDb;

inline constexpr const char* kAreaCompletedMessage =
    "Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n";
inline constexpr const char* kAreaWithoutPointsMessage =
    "Die Bauleistung hat keine Messpunkte, auf die sich ein Abrechnungsbereich beziehen könnte.";

// A measuring point of the work: running number and station (km or profile number).
struct SPunktStation {
    float lfdNr = 0;
    float station = 0;
};

// The work's measuring points in station order (equal stations by running number).
std::vector<SPunktStation> PointsInStationOrder(CDb& db, int workId);

// "Anfang": the first point whose station is at least station; "Ende": the last whose station
// is at most it. Nothing when there is no such point.
std::optional<SPunktStation> FirstPointFrom(const std::vector<SPunktStation>& points, float station);
std::optional<SPunktStation> LastPointUpTo(const std::vector<SPunktStation>& points, float station);
// The point of a running number.
std::optional<SPunktStation> PointOf(const std::vector<SPunktStation>& points, float lfdNr);

// What the edit dialog holds: the chosen running numbers and the station texts as shown.
struct SAreaEntry {
    std::optional<float> lfdVon, lfdBis;
    std::string stationAnfang, stationEnde;
};

// A station text as the dialog shows it after leaving the edit: normalised and written in the
// work's notation; empty stays empty (it means "not entered").
std::string ReformatAreaStation(const std::string& text, int notation);

// After a station was left: the point it finds goes into the running number of that end, and
// when the end would lie before the start the other end follows.
void MatchStation(SAreaEntry& entry, const std::vector<SPunktStation>& points, bool start);
// After a running number was chosen: its station into that end's station text.
void MatchNumber(SAreaEntry& entry, const std::vector<SPunktStation>& points, bool start, int notation);

// Fills what is missing from what was entered: a running number from its station (a start
// without either becomes the first point, an end the last), a station from its running
// number. True when anything was filled. The points must not be empty.
bool CompleteAreaEntry(SAreaEntry& entry, const std::vector<SPunktStation>& points, int notation);

// The entry in the area record (running numbers, stations read from their texts).
void WriteAreaEntry(const SAreaEntry& entry, CAbrBereich& area);

// Adds the area (its ID is filled in) or changes it, as one batch.
[[nodiscard]] EditResult StoreAbrBereich(CDb& db, CAbrBereich& area, bool isNew);
[[nodiscard]] EditResult DeleteAbrBereich(CDb& db, int areaId);

} // namespace veltrona
