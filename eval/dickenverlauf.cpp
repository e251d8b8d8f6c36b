/*
 * Builds the chart data for an evaluation's selected lines. For each layer the work has, it
 * collects points with a station and either a thickness or a mark, and reads the target, limit and
 * mean lines back from grid rows D, E and C. It then sets the x-axis extent in the work's
 * direction and clips the work's objects to it. The database overload reads the objects for the
 * work and delegates. ReduceToColumns thins one layer's points to what a drawing of a given pixel
 * width can show.
 */
#include "eval/dickenverlauf.h"

#include "core/db.h"
#include "eval/konvert.h"
#include "eval/layers.h"

#include <algorithm>
#include <cmath>

namespace veltrona {

namespace {

// Lines of a fresh evaluation line carry this station: no station of their own.
constexpr double kNoStation = -9999.0;

std::optional<double> GridNumber(const CAuswertung& evaluation, GridRow row, AuswSpalte column) {
    const std::string& text = evaluation.GridText(row, column);
    // An empty or all-blank cell means there is no line to draw, rather than a line at 0.
    if (text.find_first_not_of(' ') == std::string::npos)
        return std::nullopt;
    return CKonvert::ParseNumber(text);
}

struct SLayerOfWork {
    AuswSpalte column;
    int mixId;
    std::string name;
};

std::vector<SLayerOfWork> LayersOf(const CBauleistung& work) {
    const std::string fs(FundschichtCode(work.Fundschicht_ID));
    // This order, top layer down, becomes the order of chart.layers.
    return {
        {AuswSpalte::DS, work.Deckschicht_ID, std::string(kLabelDeckschicht)},
        {AuswSpalte::BS, work.Binderschicht_ID, std::string(kLabelBinderschicht)},
        {AuswSpalte::TS2, work.Tragschicht2_ID, Tragschicht2Label(work)},
        {AuswSpalte::TS1, work.Tragschicht_ID, TragschichtLabel(work)},
        {AuswSpalte::FS, work.Fundschicht_ID, fs.empty() ? "Fundationsschicht" : "Fundationsschicht " + fs}};
}

} // namespace

bool SDickenverlauf::HasPoints() const {
    return std::any_of(layers.begin(), layers.end(),
                       [](const SVerlaufSchicht& layer) { return !layer.points.empty(); });
}

SDickenverlauf BuildDickenverlauf(const CAuswertung& evaluation, const std::vector<CBLObjekt>& objects) {
    const CBauleistung& work = evaluation.Bauleistung();
    SDickenverlauf chart;
    chart.title = work.Name;
    chart.range = evaluation.Bereich();
    chart.notation = CKonvert::Notation(work);
    const bool descending = work.Station_Ende < work.Station_Anfang;
    // low and high start at the work's own stations, so the axis spans the whole work even when no
    // point is found.
    double low = std::min<double>(work.Station_Anfang, work.Station_Ende);
    double high = std::max<double>(work.Station_Anfang, work.Station_Ende);
    bool anyStation = false;

    const std::vector<CAuswertungszeile>& lines = evaluation.Zeilen();
    // First and Last are clamped to valid line indices; if First ends up beyond Last, no points
    // are collected.
    const int first = std::max(0, evaluation.First());
    const int last = std::min(evaluation.Last(), evaluation.Count() - 1);
    for (const SLayerOfWork& layerOfWork : LayersOf(work)) {
        // A layer without a mix is left out of the chart entirely, not even added as an empty
        // layer.
        if (!IsLayerSet(layerOfWork.mixId))
            continue;
        SVerlaufSchicht layer;
        layer.column = layerOfWork.column;
        layer.name = layerOfWork.name;
        layer.target = GridNumber(evaluation, GridRow::D, layer.column);
        layer.limit = GridNumber(evaluation, GridRow::E, layer.column);
        layer.mean = GridNumber(evaluation, GridRow::C, layer.column);
        for (int n = first; n <= last; ++n) {
            const CAuswertungszeile& line = lines[static_cast<size_t>(n)];
            // Object lines, lines without a station of their own, and lines where this layer does
            // not exist give no point.
            if (line.Objekt || line.StationWert <= kNoStation || line.NichtVorhanden[layer.column])
                continue;
            SVerlaufPunkt point;
            point.km = line.StationWert;
            // A missing value may carry the limit as a stand-in for the means; the chart shows
            // it as missing, never as a measurement.
            if (line.Fehlt[layer.column]) {
                point.mark = ProblemKind::Missing;
            } else if (line.Null[layer.column]) {
                point.mark = ProblemKind::Zero;
            } else {
                point.cm = line.Wert[layer.column];
                // A value of 0 or below that is flagged neither missing nor zero is dropped by the
                // continue below. Only a positive thickness can be marked UnderLimit.
                point.onLine = point.cm > 0;
                point.mark = point.onLine && line.UnterGrenze[layer.column] ? ProblemKind::UnderLimit
                                                                            : ProblemKind::None;
                if (!point.onLine)
                    continue; // nothing measured
            }
            layer.points.push_back(point);
            // anyStation is shared by all layers, so for a billing area low and high are reset to
            // a point only once. After that they grow to cover every area point of every layer.
            if (!anyStation) {
                // A billing area shows its own stretch, not the whole work.
                if (evaluation.AbrBerId() >= 0)
                    low = high = point.km;
                anyStation = true;
            }
            low = std::min(low, point.km);
            high = std::max(high, point.km);
        }
        // The sort runs in the work's direction, so the first point is the one drawn at fromKm.
        // The stable sort keeps points with equal stations in line order.
        std::stable_sort(layer.points.begin(), layer.points.end(),
                         [descending](const SVerlaufPunkt& a, const SVerlaufPunkt& b) {
                             return descending ? a.km > b.km : a.km < b.km;
                         });
        chart.layers.push_back(std::move(layer));
    }
    chart.fromKm = descending ? high : low;
    chart.toKm = descending ? low : high;
    for (const CBLObjekt& object : objects) {
        // An object without an end after its start (older data leave the end at 0) stands at
        // its start: it has no range to shade, certainly none back to the start of the work.
        const double from = object.Station_Anfang;
        // For example, an object with start 1.2 and end 0 gives from = to = 1.2.
        const double to = std::max<double>(object.Station_Anfang, object.Station_Ende);
        // Objects wholly outside low..high are skipped, and overlapping ones are clipped: with an
        // axis of 0.5 to 1.0, an object from 0.8 to 1.4 is shaded from 0.8 to 1.0.
        if (to < low || from > high)
            continue;
        chart.objects.push_back({std::max(from, low), std::min(to, high), object.Name});
    }
    return chart;
}

SDickenverlauf BuildDickenverlauf(CDb& db, const CAuswertung& evaluation) {
    return BuildDickenverlauf(
        evaluation,
        db.Select<CBLObjekt>("Bauleistung_ID", Value{std::int64_t{evaluation.Bauleistung().Bauleistung_ID}}));
}

std::vector<SVerlaufPunkt> ReduceToColumns(const std::vector<SVerlaufPunkt>& points, double fromKm,
                                           double toKm, int columns) {
    const double span = toKm - fromKm;
    // Points are returned unchanged when there are no columns, at most four points per column (800
    // points for 200 columns), or a zero span.
    if (columns <= 0 || points.size() <= static_cast<size_t>(columns) * 4 || span == 0)
        return points;
    const auto columnOf = [&](double km) {
        // span is negative for a descending axis, and the quotient still runs from 0 to 1 inside
        // the range. With fromKm 0, toKm 1 and 100 columns, km 0.555 lands in column 55, and km
        // 1.0 gives 100, which is clamped to 99. Stations outside the axis fall into the edge
        // columns.
        const double position = std::floor((km - fromKm) / span * columns);
        return static_cast<long>(std::clamp(position, 0.0, static_cast<double>(columns - 1)));
    };
    std::vector<char> keep(points.size(), 0);
    size_t begin = 0;
    while (begin < points.size()) {
        // One pixel column: the run of points that falls into it.
        const long column = columnOf(points[begin].km);
        size_t end = begin;
        size_t lowest = points.size();
        size_t highest = points.size();
        // A run is a stretch of consecutive points in one column. The loop always takes
        // points[begin] itself, so end > begin and end - 1 below is valid.
        for (; end < points.size() && columnOf(points[end].km) == column; ++end) {
            const SVerlaufPunkt& point = points[end];
            // Marked points and line breaks are always kept and take no part in the lowest and
            // highest search.
            if (!point.onLine || point.mark != ProblemKind::None) {
                keep[end] = 1;
                continue;
            }
            // The strict comparisons keep the first of several equal thicknesses.
            if (lowest == points.size() || point.cm < points[lowest].cm)
                lowest = end;
            if (highest == points.size() || point.cm > points[highest].cm)
                highest = end;
        }
        keep[begin] = keep[end - 1] = 1;
        // lowest and highest are both set as soon as the run has one unmarked point, so testing
        // lowest covers both.
        if (lowest < points.size())
            keep[lowest] = keep[highest] = 1;
        begin = end;
    }
    std::vector<SVerlaufPunkt> reduced;
    // The kept points leave in their input order.
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i])
            reduced.push_back(points[i]);
    return reduced;
}

} // namespace veltrona
