/*
 * Builds an SSheetLoad for the editor from the database. LoadSheetForEditing reads the work, then
 * either proposes a new sheet or reads the stored one. It attaches each stored row's measuring
 * point by running number and narrows the station bounds by the work's other sheets. StepStation
 * moves a station by whole steps and rounds it through formatted text, and both the bounds and
 * ReadBoundedStation rely on that. Whenever the work or the sheet cannot be read, loaded stays
 * false and the rest of the load keeps its defaults.
 */
#include "edit/sheet_load.h"

#include "core/db.h"
#include "edit/place_proposal.h"
#include "eval/konvert.h"
#include "eval/mess_columns.h"
#include "eval/sheet_input.h"

#include <algorithm>

namespace veltrona {

namespace {

Value Id(int id) {
    return Value{std::int64_t{id}};
}

// Reading the normalized text means a station produced by FormatStation reads back as the value
// its text shows.
float ReadStationText(std::string text) {
    CKonvert::NormalizeStationText(text);
    return static_cast<float>(CKonvert::ParseNumber(text));
}

// A new sheet starts with DS, DS+BS, DS+BS+TS2, DS+BS+TS2+TS1 and all five layers; the layers
// the work lacks leave every type, and their own columns are not measured.
void NewSheetTypes(CAufmassblatt& sheet, const CBauleistung& work) {
    // missing has a bit for every layer the work lacks, so masking with its complement keeps only
    // the layers the work has.
    const LayerMask missing = static_cast<LayerMask>(~WorkLayerMask(work));
    const MessArray<LayerMask> start = {1, 3, 11, 15, 31};
    for (MessSpalte column : kAll<MessSpalte>)
        MessType(sheet, column) =
            WorkHasColumnLayer(work, column) ? static_cast<LayerMask>(start[column] & ~missing) : 0;
}

} // namespace

// The binary search needs rows in ascending LfdNr. It matches only exact equality: with rows 1, 2,
// 4 and lfdNr 3 it lands on 4 and gives -1.
int SSheetLoad::StoredIndex(float lfdNr) const {
    // rows are in running-number order, as they were read.
    const auto it = std::lower_bound(rows.begin(), rows.end(), lfdNr,
                                     [](const CMessung& row, float n) { return row.LfdNr < n; });
    return it != rows.end() && it->LfdNr == lfdNr ? static_cast<int>(it - rows.begin()) : -1;
}

float StepStation(const SSheetContext& context, float station, int steps) {
    // The result is what the formatted text reads back as, so it carries at most three decimals
    // and matches what the fields show.
    std::string text =
        CKonvert::FormatStation(station + static_cast<float>(steps) * context.Step(), context.Notation(), 3);
    return ReadStationText(text);
}

SBoundedStation ReadBoundedStation(const SSheetContext& context, const std::string& text, float lower,
                                   float upper, bool isStart) {
    SBoundedStation result;
    // A non-empty error means the text names no station: ok stays false and station stays 0.
    result.note = StationInputError(text, context.Notation());
    if (!result.note.empty())
        return result;
    result.ok = true;
    result.station = ReadStationText(text);
    // Only the start is held against lower and only the end against upper; a start above upper or
    // an end below lower passes unchanged.
    const bool below = isStart && result.station < lower;
    const bool above = !isStart && result.station > upper;
    if (below)
        result.station = lower;
    if (above)
        result.station = upper;
    // The text is rewritten in the notation even when the station was not moved.
    result.text = CKonvert::StationText(result.station, context.Notation());
    if (below || above)
        result.note = std::string(isStart ? "Der Anfang" : "Das Ende") + " des Aufmaßblatts wurde auf " +
                      result.text + " gesetzt: " + (below ? "davor" : "dahinter") +
                      " liegen die Bauleistung oder ein anderes Aufmaßblatt.";
    return result;
}

SSheetLoad LoadSheetForEditing(CDb& db, int workId, int sheetId) {
    SSheetLoad load;
    SSheetContext& c = load.context;
    // A missing work leaves loaded false; a negative id is not looked up at all.
    if (workId < 0 || !db.Get(workId, c.work))
        return load;
    load.lowerBound = c.work.Station_Anfang;
    load.upperBound = c.work.Station_Ende;
    load.isNew = sheetId < 0;
    if (load.isNew) {
        c.sheet.Bauleistung_ID = workId;
        // This number is provisional; the save gives a new sheet its number by position.
        c.sheet.LfdNr = 1;
        c.sheet.Station_Anfang = c.work.Station_Anfang;
        c.sheet.Station_Ende = c.work.Station_Ende;
        c.sheet.GeraeteTyp_ID = c.work.Geraetetyp_ID;
        c.sheet.PruefOK = false;
        NewSheetTypes(c.sheet, c.work);
        c.sheet.Ort = ProposedPlace(db, c.work, PlaceUse::Sheet);
    } else if (!db.Get(sheetId, c.sheet) || c.sheet.Bauleistung_ID != workId) {
        return load;
    }

    c.objects = db.LoadObjects(workId);
    if (!load.isNew) {
        // The ordering by LfdNr is what StoredIndex's binary search relies on.
        load.rows = db.Select<CMessung>("Aufmassblatt_ID", Id(sheetId), "LfdNr");
        // Only the points of the sheet's running numbers: opening a sheet must not grow with
        // the work. A sorted vector, because a map of many points costs more than reading them.
        std::vector<CMesspunktSatz> points;
        if (!load.rows.empty()) {
            const auto [lowest, highest] =
                std::minmax_element(load.rows.begin(), load.rows.end(),
                                    [](const CMessung& a, const CMessung& b) { return a.LfdNr < b.LfdNr; });
            // This reads every point of the work between the lowest and highest running numbers,
            // and then sorts them so that lower_bound can find each row's point.
            points =
                db.SelectBetween<CMesspunktSatz>("Bauleistung_ID", Id(workId), "LfdNr",
                                                 Value{double{lowest->LfdNr}}, Value{double{highest->LfdNr}});
            std::sort(points.begin(), points.end(),
                      [](const CMesspunktSatz& a, const CMesspunktSatz& b) { return a.LfdNr < b.LfdNr; });
        }
        load.rowPoints.resize(load.rows.size());
        for (size_t k = 0; k < load.rows.size(); ++k) {
            CMessung& row = load.rows[k];
            const auto it = std::lower_bound(points.begin(), points.end(), row.LfdNr,
                                             [](const CMesspunktSatz& p, float n) { return p.LfdNr < n; });
            // A row without a point keeps its own station and LZA, and its rowPoints entry stays
            // default-constructed.
            if (it != points.end() && it->LfdNr == row.LfdNr) {
                row.Station = it->Station;
                row.LZA = it->LZA;
                load.rowPoints[k] = std::move(*it);
            }
            // With no stored rows, highestLfdNr stays 0.
            load.highestLfdNr = std::max(load.highestLfdNr, row.LfdNr);
        }
    }

    // The other sheets bound this one, in the order the record layer gives them.
    const std::vector<CAufmassblatt> others = db.Select<CAufmassblatt>("Bauleistung_ID", Id(workId));
    for (const CAufmassblatt& other : others) {
        if (other.Aufmassblatt_ID == c.sheet.Aufmassblatt_ID)
            continue;
        // Each other sheet overwrites the start of a new sheet, so the sheet that comes last in
        // the record layer's order decides it. A stored sheet is bounded only by sheets with a
        // different number: higher numbers cap its end one step before their start, and lower ones
        // raise its start to one step after their end.
        if (load.isNew)
            c.sheet.Station_Anfang = StepStation(c, other.Station_Ende, 1);
        else if (other.LfdNr > c.sheet.LfdNr)
            load.upperBound = StepStation(c, other.Station_Anfang, -1);
        else if (other.LfdNr < c.sheet.LfdNr)
            load.lowerBound = StepStation(c, other.Station_Ende, 1);
    }
    if (load.isNew) {
        // Example with the work at 0..1000, sheets 0..400 then 600..1000 taken in that order, and
        // a step of 10: the start becomes 1010, which is not below the end. In the gap search p=0
        // is not passed, p becomes 410, and 600 > 410 gives 410..590.
        if (c.sheet.Station_Anfang >= c.sheet.Station_Ende) {
            // Behind the last sheet there is no room: look for a gap between the sheets.
            float p = c.work.Station_Anfang;
            for (const CAufmassblatt& other : others) {
                if (other.Station_Anfang > p) {
                    c.sheet.Station_Anfang = p;
                    c.sheet.Station_Ende = StepStation(c, other.Station_Anfang, -1);
                    break;
                }
                p = StepStation(c, other.Station_Ende, 1);
            }
        }
        load.lowerBound = c.sheet.Station_Anfang;
        load.upperBound = c.sheet.Station_Ende;
        // Only a start beyond the end sets noStationLeft; a start equal to the end still yields a
        // one-station sheet.
        if (c.sheet.Station_Anfang > c.sheet.Station_Ende) {
            load.noStationLeft = true;
            c.sheet.Station_Anfang = load.lowerBound = c.sheet.Station_Ende;
        }
    }

    // Stored sheets also lose the types of layers the work lacks.
    ClearMissingLayerTypes(c.sheet, c.work);
    c.positions = db.GetLZAList(c.work.LZA_ID);
    if (c.work.ZTV_Asphalt_ID >= 0)
        db.Get(c.work.ZTV_Asphalt_ID, c.asphalt);
    load.loaded = true;
    return load;
}

} // namespace veltrona
