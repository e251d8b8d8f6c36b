/*
 * Keeps the start and end of a billing area consistent between its station texts and the running
 * numbers of the work's measuring points, and stores or deletes areas in one named batch.
 * PointsInStationOrder loads the points once, and the lookup helpers search that sorted list.
 * MatchStation and MatchNumber fill one side of an entry from the other, CompleteAreaEntry fills
 * every missing part, and WriteAreaEntry copies the entry into the record that StoreAbrBereich
 * saves.
 */
#include "edit/abr_bereich_rules.h"

#include "core/db.h"
#include "edit/edit_batch.h"
#include "edit/station_fields.h"
#include "eval/konvert.h"

#include <algorithm>

namespace veltrona {

// The points arrive ordered by LfdNr; the stable sort by station keeps that order among points
// with equal stations.
std::vector<SPunktStation> PointsInStationOrder(CDb& db, int workId) {
    std::vector<SPunktStation> points;
    for (const CMesspunktSatz& point :
         db.Select<CMesspunktSatz>("Bauleistung_ID", Value{std::int64_t{workId}}, "LfdNr"))
        points.push_back({point.LfdNr, point.Station});
    std::stable_sort(points.begin(), points.end(),
                     [](const SPunktStation& a, const SPunktStation& b) { return a.station < b.station; });
    return points;
}

// Relies on ascending station order: returns the first point at or after the station, and none
// when the station lies beyond the last point.
std::optional<SPunktStation> FirstPointFrom(const std::vector<SPunktStation>& points, float station) {
    for (const SPunktStation& point : points)
        if (point.station >= station)
            return point;
    return std::nullopt;
}

// Walks backwards to return the last point at or before the station, and none when the station
// lies before the first point.
std::optional<SPunktStation> LastPointUpTo(const std::vector<SPunktStation>& points, float station) {
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (it->station <= station)
            return *it;
    return std::nullopt;
}

std::optional<SPunktStation> PointOf(const std::vector<SPunktStation>& points, float lfdNr) {
    for (const SPunktStation& point : points)
        if (point.lfdNr == lfdNr)
            return point;
    return std::nullopt;
}

// Blanks are removed anywhere in the text, and a text of blanks only gives an empty result without
// reformatting.
std::string ReformatAreaStation(const std::string& text, int notation) {
    std::string station = text;
    station.erase(std::remove(station.begin(), station.end(), ' '), station.end());
    if (station.empty())
        return {};
    CKonvert::ReformatStationText(station, notation, 3);
    return station;
}

namespace {

// The place of a running number in station order; -1 when it is no point.
int Position(const std::vector<SPunktStation>& points, const std::optional<float>& lfdNr) {
    if (!lfdNr)
        return -1;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].lfdNr == *lfdNr)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Example: with points at stations 0, 50 and 100 numbered 1, 2 and 3, a start text of 40 sets
// lfdVon to 2; if lfdBis was 1 it now lies before the start, so it is also set to 2.
void MatchStation(SAreaEntry& entry, const std::vector<SPunktStation>& points, bool start) {
    const std::string& text = start ? entry.stationAnfang : entry.stationEnde;
    if (text.empty())
        return;
    const float station = ReadStationText(text);
    const auto point = start ? FirstPointFrom(points, station) : LastPointUpTo(points, station);
    if (!point)
        return;
    (start ? entry.lfdVon : entry.lfdBis) = point->lfdNr;
    const int von = Position(points, entry.lfdVon);
    const int bis = Position(points, entry.lfdBis);
    if (von >= 0 && bis >= 0 && bis < von)
        (start ? entry.lfdBis : entry.lfdVon) = point->lfdNr;
}

void MatchNumber(SAreaEntry& entry, const std::vector<SPunktStation>& points, bool start, int notation) {
    // A missing number is looked up as -1; when no point has that number, the station text stays
    // as it was.
    const auto point = PointOf(points, (start ? entry.lfdVon : entry.lfdBis).value_or(-1));
    if (point)
        (start ? entry.stationAnfang : entry.stationEnde) = CKonvert::StationText(point->station, notation);
}

// Returns false without changes when the work has no points; otherwise true once any part was
// filled.
bool CompleteAreaEntry(SAreaEntry& entry, const std::vector<SPunktStation>& points, int notation) {
    if (points.empty())
        return false;
    bool completed = false;
    if (!entry.lfdVon) {
        const auto found = entry.stationAnfang.empty()
                               ? std::nullopt
                               : FirstPointFrom(points, ReadStationText(entry.stationAnfang));
        // With no start text the area starts at the first point; a start text beyond the last
        // point falls back to the last point.
        entry.lfdVon = found.value_or(entry.stationAnfang.empty() ? points.front() : points.back()).lfdNr;
        completed = true;
    }
    if (!entry.lfdBis) {
        const auto found = entry.stationEnde.empty()
                               ? std::nullopt
                               : LastPointUpTo(points, ReadStationText(entry.stationEnde));
        // With no end text the area ends at the last point; an end text before the first point
        // falls back to the first point.
        entry.lfdBis = found.value_or(entry.stationEnde.empty() ? points.back() : points.front()).lfdNr;
        completed = true;
    }
    // Runs after the numbers are set, so an empty station text is filled from the point just
    // chosen.
    if (entry.stationAnfang.empty()) {
        MatchNumber(entry, points, true, notation);
        completed = true;
    }
    if (entry.stationEnde.empty()) {
        MatchNumber(entry, points, false, notation);
        completed = true;
    }
    return completed;
}

void WriteAreaEntry(const SAreaEntry& entry, CAbrBereich& area) {
    // A missing running number is stored as 0.
    area.LfdNr_von = entry.lfdVon.value_or(0);
    area.LfdNr_bis = entry.lfdBis.value_or(0);
    area.Station_Anfang = ReadStationText(entry.stationAnfang);
    area.Station_Ende = ReadStationText(entry.stationEnde);
}

EditResult StoreAbrBereich(CDb& db, CAbrBereich& area, bool isNew) {
    const CAbrBereich before = area;
    const EditResult result =
        InOneBatch(db, isNew ? "Neuer Abrechnungsbereich" : "Abrechnungsbereich bearbeiten", [&] {
            if (isNew)
                area.AbrBer_ID = -1;
            return isNew ? db.Add(area) : db.Change(area);
        });
    // Restoring the copy undoes the -1 given to a new record, so on failure the caller's record is
    // as it was before the call.
    if (!result.Ok())
        area = before;
    return result;
}

EditResult DeleteAbrBereich(CDb& db, int areaId) {
    return InOneBatch(db, "Abrechnungsbereich löschen", [&] {
        // A delete that finds no row is reported as NotFound instead of success.
        if (!db.Delete<CAbrBereich>(std::vector<Value>{Value{std::int64_t{areaId}}}))
            return EditResult::Failure(EditResult::Code::NotFound,
                                       "Der Abrechnungsbereich wurde nicht gefunden.");
        return EditResult::Success();
    });
}

} // namespace veltrona
