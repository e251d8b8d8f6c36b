/*
 * Works out the area each deduction layer gives a measuring point and carries the user's entries
 * back. Point counts from an evaluation are clamped into the settings and feed
 * BuildTeilflaechenTabelle, which fills a text cell for each editable layer of every deduction
 * line. CheckTeilflaechen must pass before CollectTeilflaechen runs, since the collector takes
 * each value without checking it. The collected areas, keyed by running number, are then either
 * laid over a stored area source by FlaechenMitEingaben or written into a point by ApplyFlaechen.
 */
#include "eval/teilflaechen.h"

#include "eval/abzug_felder.h"
#include "eval/auswertung.h"
#include "eval/konvert.h"
#include "eval/money.h"
#include "eval/number_input.h"

#include <algorithm>
#include <limits>

namespace veltrona {

PunktAnzahlen CountPoints(const CAuswertung& auswertung) {
    PunktAnzahlen counts{};
    for (AbzugSchicht s : kAll<AbzugSchicht>)
        counts[s] = auswertung.ValueCount(SpalteOf(s));
    return counts;
}

void StorePointCounts(CAbzugsberechnung& settings, const PunktAnzahlen& counts) {
    // The counts go into 16-bit fields, so they are clamped to 0..32767: 40000 is stored as 32767,
    // and -3 as 0.
    constexpr int kMax = std::numeric_limits<std::int16_t>::max();
    for (AbzugSchicht s : kAll<AbzugSchicht>)
        settings.*AbzugFelder(s).anzahl = static_cast<std::int16_t>(std::clamp(counts[s], 0, kMax));
}

std::string CellTeilflaeche(const CAbzugsberechnung& settings, AbzugSchicht schicht,
                            const std::string& pointArea, int pointCount) {
    const std::int64_t own = HundredthsOf(pointArea);
    // Only a point area above zero wins; zero or less falls through to the layer's shared or
    // partial area.
    if (own > 0)
        return CentsText(own);
    const SAbzugFelder& felder = AbzugFelder(schicht);
    std::string text;
    // The layer's area shared out at the exact hundredths of the area, half up.
    if (settings.Teilflaeche_berechnen && pointCount >= 1)
        text = PositiveCentsText(DivideHalfUp(HundredthsOf(double{settings.*felder.flaeche}), pointCount));
    if (text.empty())
        text = PositiveCentsText(HundredthsOf(double{settings.*felder.teilflaeche}));
    return text;
}

std::vector<STeilflaechenZeile> BuildTeilflaechenTabelle(const CBauleistung& work,
                                                         const CAbzugsberechnung& settings,
                                                         const std::vector<CAbrechnungszeile>& lines,
                                                         const PunktAnzahlen& counts) {
    std::vector<STeilflaechenZeile> rows;
    rows.reserve(lines.size());
    for (const auto& line : lines) {
        STeilflaechenZeile row;
        row.station = line.Station;
        row.nummer = line.Nummer;
        // The running number is parsed from the point number and later keys the collected areas,
        // so rows with equal numbers share one entry.
        row.lfdNr = static_cast<float>(CKonvert::ParseNumber(line.Nummer));
        for (AbzugSchicht s : kAll<AbzugSchicht>) {
            // A cell is editable only when the layer belongs to the work, is selected for single
            // values and is deducted by this line; every other cell keeps empty text.
            row.editierbar[s] = AbzugBeteiligt(work, s) && settings.*AbzugFelder(s).einzel && line.Abzug[s];
            if (row.editierbar[s])
                row.text[s] = CellTeilflaeche(settings, s, line.Teilflaeche[s], counts[s]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

STeilflaechenPruefung CheckTeilflaechen(const CBauleistung& work, const CAbzugsberechnung& settings,
                                        const std::vector<STeilflaechenZeile>& rows) {
    bool anySelected = false;
    for (AbzugSchicht s : kAll<AbzugSchicht>)
        anySelected = anySelected || (AbzugBeteiligt(work, s) && settings.*AbzugFelder(s).einzel);
    if (!anySelected)
        return {kKeineSchichtAktiviert, -1};
    // All rows are scanned for blank cells (empty or only spaces) before any cell is parsed. A
    // blank in a late row is therefore reported ahead of a bad value in an early one.
    for (std::size_t n = 0; n < rows.size(); ++n)
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            if (rows[n].editierbar[s] && rows[n].text[s].find_first_not_of(' ') == std::string::npos)
                return {kTeilflaechenLeer, static_cast<int>(n)};
    for (std::size_t n = 0; n < rows.size(); ++n)
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            if (rows[n].editierbar[s])
                if (SNumberInput area = ReadNumberInput(rows[n].text[s], kMaxAreaHundredths); !area.Ok())
                    return {"Teilfläche " + std::string{AbzugName(s)} + " bei Messpunkt " + rows[n].nummer +
                                ":\n" + area.message,
                            static_cast<int>(n)};
    return {};
}

EingegebeneFlaechen CollectTeilflaechen(const std::vector<STeilflaechenZeile>& rows) {
    EingegebeneFlaechen entered;
    for (const auto& row : rows) {
        bool any = false;
        SPunktFlaechen areas;
        for (AbzugSchicht s : kAll<AbzugSchicht>) {
            if (!row.editierbar[s])
                continue;
            const SNumberInput area = ReadNumberInput(row.text[s], kMaxAreaHundredths);
            areas.flaeche[s] = area.Value();
            areas.eingegeben[s] = true;
            any = true;
        }
        // Rows without an editable cell are left out, and a later row with the same running number
        // replaces an earlier one.
        if (any)
            entered[row.lfdNr] = areas;
    }
    return entered;
}

FlaechenQuelle FlaechenMitEingaben(FlaechenQuelle stored, EingegebeneFlaechen entered) {
    return
        [stored = std::move(stored), entered = std::move(entered)](float lfdNr, AbzugArray<float>& flaechen) {
            // An empty stored source counts as not found, and a point that is not found starts
            // from all zeros, so no earlier values stay in flaechen.
            bool found = stored && stored(lfdNr, flaechen);
            if (!found)
                flaechen.fill(0.0f);
            if (const auto it = entered.find(lfdNr); it != entered.end()) {
                for (AbzugSchicht s : kAll<AbzugSchicht>)
                    if (it->second.eingegeben[s])
                        flaechen[s] = it->second.flaeche[s];
                // Entered areas replace only their own layers, and they make the point count as
                // found even when the stored source lacked it.
                found = true;
            }
            return found;
        };
}

void ApplyFlaechen(CMesspunktSatz& point, const SPunktFlaechen& areas) {
    // Layers without an entry keep the point's stored area.
    for (AbzugSchicht s : kAll<AbzugSchicht>)
        if (areas.eingegeben[s])
            point.*AbzugFelder(s).punktFlaeche = areas.flaeche[s];
}

} // namespace veltrona
