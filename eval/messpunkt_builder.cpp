#include "eval/messpunkt_builder.h"

#include "core/db.h"
#include "eval/konvert.h"
#include "eval/mess_columns.h"
#include "eval/regulation.h"

#include <algorithm>

namespace veltrona {

namespace {

Value IntValue(int v) {
    return Value{std::int64_t{v}};
}

// The stored measuring points of a work, sorted by running number, for binary search.
std::vector<CMesspunktSatz> ReadPointsSorted(CDb& db, int workId) {
    std::vector<CMesspunktSatz> points =
        db.Select<CMesspunktSatz>("Bauleistung_ID", IntValue(workId), "LfdNr");
    // The query sorts them already; the engine's order of unusual stored numbers (NULL, values
    // beyond a float) may differ from the float order the search needs. A sort of a sorted
    // list would only cost a copy of it.
    const auto byNumber = [](const CMesspunktSatz& a, const CMesspunktSatz& b) { return a.LfdNr < b.LfdNr; };
    if (!std::is_sorted(points.begin(), points.end(), byNumber))
        std::stable_sort(points.begin(), points.end(), byNumber);
    return points;
}

void FillFromRow(CMesspunkt& point, const CAufmassblatt& sheet, const CMessung& row,
                 const CBauleistung& work) {
    TakeRowPlace(point, sheet.Aufmassblatt_ID, row);
    const SRowThickness thickness = RowThickness(RowValues(sheet, row), work);
    point.DS = thickness.DS;
    point.BS = thickness.BS;
    point.TS1 = thickness.TS1;
    point.TS2 = thickness.TS2;
    point.FS = thickness.FS;
    point.DSGekappt = thickness.dsCapped ? 1 : 0;
}

std::vector<CAufmassblatt> ReadSheets(CDb& db, int workId) {
    // The table's natural order is the original's; ascending Aufmassblatt_ID is a stable one.
    return db.Select<CAufmassblatt>("Bauleistung_ID", IntValue(workId), "Aufmassblatt_ID");
}

} // namespace

SRowValues RowValues(const CAufmassblatt& sheet, const CMessung& row) {
    SRowValues result;
    for (MessSpalte column : kAll<MessSpalte>) {
        result.values[Index(column)] = MessWert(row, column);
        result.masks[Index(column)] = MessType(sheet, column);
    }
    return result;
}

float DeriveLayerThickness(LayerMask target, const float values[5], const LayerMask masks[5]) {
    const unsigned t = target;
    // 1. Direct column: a column of exactly this layer, else the one with the fewest other
    //    bits (as an unsigned number) gives the remainder R and the rest X.
    float r = 0;
    unsigned best = 0xffff;
    unsigned x = t;
    for (int i = 0; i < 5; ++i) {
        const unsigned m = masks[i];
        if ((m & t) == 0)
            continue;
        const unsigned e = m & ~t;
        if (e == 0)
            return values[i];
        if (e < best) {
            r = values[i];
            best = e;
            x = m ^ t;
        }
    }
    // 2. No column contains the layer.
    if (x == t)
        return 0;
    // 3. Exact remainder.
    if (r > 0) {
        for (int i = 0; i < 5; ++i) {
            if (masks[i] == x && values[i] > 0) {
                const float d = r - values[i];
                return d < 0 ? 0 : d;
            }
        }
    }
    // 4. First peeling pass: subtract.
    best = 0xffff;
    unsigned y = x;
    float s = r;
    for (int i = 0; i < 5; ++i) {
        const unsigned m = masks[i];
        if ((m & x) == 0)
            continue;
        const unsigned e = m & ~x;
        if (m != x && !(e < best))
            continue;
        y = m ^ x;
        if (!(values[i] > 0))
            return values[i];
        if (!(r > 0))
            return r;
        s = r - values[i];
        if (y == 0)
            return s < 0 ? 0 : s;
        best = e;
    }
    // 5.
    if (y == x)
        return 0;
    // 6. Second pass: add, no clamping.
    best = 0xffff;
    r = s;
    x = y;
    for (int i = 0; i < 5; ++i) {
        const unsigned m = masks[i];
        if ((m & x) == 0)
            continue;
        const unsigned e = m & ~x;
        if (m != x && !(e < best))
            continue;
        y = m ^ x;
        if (!(values[i] > 0))
            return values[i];
        if (!(r > 0))
            return r;
        s = values[i] + r;
        if (y == 0)
            return s;
        best = e;
    }
    // 7.
    return 0;
}

SRowThickness RowThickness(const SRowValues& row, const CBauleistung& work) {
    SRowThickness result;
    result.DS = DeriveLayerThickness(kLayerDS, row);
    float cap = 0;
    if (SpecialRuleCap(static_cast<int>(work.SpAuswertung), work.Deckschicht_ID, result.DS, cap)) {
        result.DS = cap;
        result.dsCapped = true;
    }
    result.BS = DeriveLayerThickness(kLayerBS, row);
    result.TS1 = DeriveLayerThickness(kLayerTS1, row);
    result.TS2 = DeriveLayerThickness(kLayerTS2, row);
    result.FS = DeriveLayerThickness(kLayerFS, row);
    return result;
}

CMesspunkt BuildMesspunkt(const CAufmassblatt& sheet, const CMessung& row, const CMesspunktSatz* point,
                          const CBauleistung& work) {
    // Station, position and areas come from the measuring point; the remark is the row's.
    CMesspunkt result = point ? MesspunktOf(*point) : CMesspunkt{};
    result.Bauleistung_ID = sheet.Bauleistung_ID;
    result.LfdNr = row.LfdNr;
    result.Bemerkungen = row.Bemerkungen;
    FillFromRow(result, sheet, row, work);
    return result;
}

CMesspunkt BuildMesspunkt(CDb& db, const CAufmassblatt& sheet, const CMessung& row,
                          const CBauleistung& work) {
    CMesspunktSatz point;
    const bool found = db.Get(
        std::vector<Value>{IntValue(sheet.Bauleistung_ID), Value{static_cast<double>(row.LfdNr)}}, point);
    return BuildMesspunkt(sheet, row, found ? &point : nullptr, work);
}

bool AssembleMesspunkte(CDb& db, int workId, MesspunktList& list) {
    list = {};
    CBauleistung work;
    if (!db.Get(workId, work))
        return false;
    return AssembleMesspunkte(db, work, list);
}

std::vector<CMesspunktSatz> ReadMesspunktSaetze(CDb& db, int workId) {
    return ReadPointsSorted(db, workId);
}

bool AssembleMesspunkte(CDb& db, const CBauleistung& work, MesspunktList& list) {
    list = {};
    ForEachMesspunkt(
        db, work,
        [&list](const CMesspunkt& point) {
            list.points.push_back(point);
            if (point.Station > list.maxStation)
                list.maxStation = point.Station;
        },
        [&list](size_t expected) { list.points.reserve(expected); });
    return true;
}

void ForEachMesspunkt(CDb& db, const CBauleistung& work,
                      const std::function<void(const CMesspunkt&)>& onPoint,
                      const std::function<void(size_t)>& expect) {
    if (expect)
        expect(static_cast<size_t>(db.CountMesspunkte(work.Bauleistung_ID)));
    // Each row comes with its point from one statement: a long sheet is never held as a list
    // of rows, nor the work's points as a list to search.
    for (const CAufmassblatt& sheet : ReadSheets(db, work.Bauleistung_ID))
        if (!db.ForEachMessungWithPoint(work.Bauleistung_ID, sheet.Aufmassblatt_ID,
                                        [&](const CMessung& row, const CMesspunktSatz* point) {
                                            onPoint(BuildMesspunkt(sheet, row, point, work));
                                        }))
            return;
}

bool SheetEditorPoints(CDb& db, int workId, int editedSheetId, bool allSheets, MesspunktList& list) {
    list = {};
    CBauleistung work;
    if (!db.Get(workId, work))
        return false;
    for (const CMesspunktSatz& stored : ReadPointsSorted(db, workId)) {
        CMesspunkt point = MesspunktOf(stored);
        point.Bauleistung_ID = workId;
        list.points.push_back(std::move(point));
        if (stored.Station > list.maxStation)
            list.maxStation = stored.Station;
    }
    auto& points = list.points; // sorted by running number
    for (const CAufmassblatt& sheet : ReadSheets(db, workId)) {
        if (!allSheets && sheet.Aufmassblatt_ID == editedSheetId)
            continue;
        for (const CMessung& row :
             db.Select<CMessung>("Aufmassblatt_ID", IntValue(sheet.Aufmassblatt_ID), "LfdNr")) {
            auto it = std::lower_bound(points.begin(), points.end(), row.LfdNr,
                                       [](const CMesspunkt& p, float n) { return p.LfdNr < n; });
            if (it == points.end() || it->LfdNr != row.LfdNr)
                continue; // a row without measuring point has no place in this list
            FillFromRow(*it, sheet, row, work);
        }
    }
    return true;
}

const CMesspunkt* FindPoint(const MesspunktList& list, float lfdNr, bool onlyMeasured) {
    for (const CMesspunkt& point : list.points) {
        if (point.LfdNr != lfdNr)
            continue;
        if (onlyMeasured && point.DS == 0 && point.BS == 0 && point.TS1 == 0 && point.TS2 == 0 &&
            point.FS == 0)
            return nullptr;
        return &point;
    }
    return nullptr;
}

double SheetSingleValueLimit(int index, const CBauleistung& work, const CZTVA& asphalt) {
    index = std::clamp(index, 0, 4);
    const float targets[5] = {work.Soll_Fundschicht, work.Soll_Tragschicht, work.Soll_Tragschicht2,
                              work.Soll_Abi1, work.Soll_Deckschicht};
    // One factor for all five layers: the surface-course single value, without the
    // porous-asphalt exception of the evaluation.
    return targets[index] * PercentFactor(asphalt.ED_DE);
}

SComputedValue ComputedRowValue(int index, const SRowValues& row, const CBauleistung& work,
                                const CZTVA& asphalt) {
    index = std::clamp(index, 0, 4);
    static constexpr LayerMask kLayers[5] = {kLayerFS, kLayerTS1, kLayerTS2, kLayerBS, kLayerDS};
    SComputedValue result;
    result.value = DeriveLayerThickness(kLayers[index], row);
    const double limit = SheetSingleValueLimit(index, work, asphalt);
    result.underLimit = result.value > 0 && CKonvert::BelowAtHundredths(result.value, limit);
    float cap = 0;
    if (kLayers[index] == kLayerDS &&
        SpecialRuleCap(static_cast<int>(work.SpAuswertung), work.Deckschicht_ID, result.value, cap))
        result.text = SpecialRuleSheetText(cap);
    else
        result.text = CKonvert::MeasuredValueText(result.value);
    return result;
}

} // namespace veltrona
