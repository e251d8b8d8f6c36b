/*
 * Computes the deductions of a construction work from its evaluation: the unit prices per
 * deduction layer, the lines that fall below a single-value limit, their single-value deductions,
 * the mean-value deductions and the total. Compute runs ComputePrices, BuildLines and
 * ComputeDeductions in that order, since the deductions read the prices in m_EP and the lines in
 * m_Zeilen. Money is handled in integer cents and thicknesses in hundredths, read back from the
 * shown texts, so printed figures add up. Settings come from the work's stored CAbzugsberechnung
 * or a new one filled from the defaults, and partial areas come from a FlaechenQuelle callback.
 */
#include "eval/abzug.h"

#include "core/db.h"
#include "core/huge_pages.h"
#include "eval/abzug_felder.h"
#include "eval/konvert.h"
#include "eval/money.h"

#include <algorithm>
#include <initializer_list>

namespace veltrona {

namespace {

// Deduction = shortfall / target × 3.75 × unit price × area; 3.75 in hundredths.
constexpr std::int64_t kAbzugsFaktor = 375;
// The station text of a line at the same station as the line before.
constexpr std::string_view kSameStation = "\"";

// Totals and package prices print "0.00" as empty.
std::string MoneyOrEmpty(std::int64_t cents) {
    return cents == 0 ? std::string{} : CentsText(cents);
}

double Read(std::string_view text) {
    return CKonvert::ParseNumber(text);
}

// shortfall (cm, thousandths) / target (cm, hundredths) × 3.75 × price (cents) × area (m²,
// hundredths) in cents, the exact product rounded once: the numerator's thousandth and three
// hundredths against the target's hundredth and the divisor's 100000.
std::int64_t DeductionCents(std::int64_t shortfallThousandths, std::int64_t target, std::int64_t priceCents,
                            std::int64_t area) {
    // The product is formed in WideInt and rounded once by DivideHalfUp: shortfall 0.5 cm = 500,
    // target 4.00 = 400, price 10.00 = 1000 cents, area 10.00 m² = 1000 give 500 × 375 × 1000 ×
    // 1000 / (400 × 100000) = 4687.5, rounded to 4688 cents.
    return DivideHalfUp(WideInt{shortfallThousandths} * kAbzugsFaktor * priceCents * area,
                        WideInt{target} * 100000);
}

} // namespace

CAbzugsberechnung NewAbzugsberechnung(int workId) {
    // A new settings record: compensation only into the layer directly above, Waehrungs_ID 255,
    // all other fields as default-constructed.
    CAbzugsberechnung settings;
    settings.Bauleistung_ID = workId;
    settings.Ausgleich_nur1Schicht = true;
    settings.Waehrungs_ID = 255;
    return settings;
}

CAbzugsberechnung LoadAbzugsberechnung(CDb& db, int workId) {
    CAbzugsberechnung settings;
    // Without stored settings the work gets NewAbzugsberechnung, without the defaults that
    // StartAbzugsberechnung copies in.
    if (db.Get(workId, settings))
        return settings;
    return NewAbzugsberechnung(workId);
}

CAbzugsberechnung StartAbzugsberechnung(CDb& db, int workId) {
    CAbzugsberechnung settings;
    // Stored settings win; only a work without them is filled from db.Defaults() and the per-layer
    // single and mean defaults.
    if (db.Get(workId, settings))
        return settings;
    settings = NewAbzugsberechnung(workId);
    const CStandard& defaults = db.Defaults();
    settings.Waehrungs_ID = defaults.Waehrungs_ID;
    settings.Teilflaeche_berechnen = defaults.Teilflaeche_berechnen;
    settings.EP_berechnen = defaults.EP_berechnen;
    for (AbzugSchicht s : kAll<AbzugSchicht>) {
        const SAbzugFelder& felder = AbzugFelder(s);
        // Defaults are looked up by the layer's index; a layer without a mean field takes only the
        // single-value default.
        settings.*felder.einzel = db.EinzelDefault(static_cast<int>(Index(s)));
        if (felder.mittel != nullptr)
            settings.*felder.mittel = db.MittelDefault(static_cast<int>(Index(s)));
    }
    return settings;
}

FlaechenQuelle FlaechenAusDb(CDb& db, int workId) {
    // The callback holds db by reference and must not outlive it; it finds the measuring point by
    // work ID and lfdNr and returns false when there is none, leaving flaechen as it was.
    return [&db, workId](float lfdNr, AbzugArray<float>& flaechen) {
        CMesspunktSatz point;
        if (!db.Get(std::vector<Value>{Value{std::int64_t{workId}}, Value{double{lfdNr}}}, point))
            return false;
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            flaechen[s] = point.*AbzugFelder(s).punktFlaeche;
        return true;
    };
}

bool CAbzug::EinzelGewaehlt(AbzugSchicht schicht) const {
    return m_Einstellung.*AbzugFelder(schicht).einzel;
}

bool CAbzug::MittelGewaehlt(AbzugSchicht schicht) const {
    const auto mittel = AbzugFelder(schicht).mittel;
    // A layer without a mean field is never chosen for the mean deduction.
    return mittel != nullptr && m_Einstellung.*mittel;
}

void CAbzug::Compute(const CAuswertung& auswertung, const CAbzugsberechnung& settings,
                     const FlaechenQuelle& flaechen) {
    Compute(auswertung.Bauleistung(), settings, ReadGridFigures(auswertung), auswertung.Zeilen(),
            auswertung.First(), auswertung.Last(), flaechen);
}

void CAbzug::Compute(const CBauleistung& work, const CAbzugsberechnung& settings, const SGridFigures& grid,
                     const std::vector<CAuswertungszeile>& lines, int first, int last,
                     const FlaechenQuelle& flaechen) {
    // The settings are copied first, since prices and deductions read m_Einstellung.
    m_Einstellung = settings;
    ComputePrices(grid);
    BuildLines(work, grid, lines, first, last, flaechen);
    ComputeDeductions(work, grid);
}

void CAbzug::ComputePrices(const SGridFigures& grid) {
    const auto& s = m_Einstellung;
    // Clearing every text first keeps a layer without a price from showing an earlier result.
    for (auto& text : m_AEP)
        text.clear();
    for (auto& text : m_EP)
        text.clear();

    // Every price is computed from the prices and thicknesses as shown, in cents and hundredths.
    const std::int64_t aepTS = HundredthsOf(s.AEP_TS);
    const std::int64_t aepTS2 = HundredthsOf(s.AEP_TS2);
    const std::int64_t aepBS = HundredthsOf(s.AEP_BS);
    const std::int64_t aepDS = HundredthsOf(s.AEP_DS);
    m_AEP[AbzugSchicht::TS1] = PositiveCentsText(aepTS);
    m_AEP[AbzugSchicht::TS2] = PositiveCentsText(aepTS2);
    m_AEP[AbzugSchicht::BS] = PositiveCentsText(aepBS);
    m_AEP[AbzugSchicht::DS] = PositiveCentsText(aepDS);
    const std::int64_t decke = aepBS + aepDS;
    // "Decke" gets an offered price only with a binder price and the single-value Decke deduction
    // chosen; it is BS plus DS, e.g. 12.00 + 8.50 = 20.50.
    if (s.AEP_BS > 0 && s.Einzel_Decke)
        m_AEP[AbzugSchicht::Decke] = MoneyOrEmpty(decke);
    // "Decke + TS" needs some base course price and a positive BS + DS sum, and adds both base
    // course prices to it.
    if ((s.AEP_TS > 0 || s.AEP_TS2 > 0) && decke > 0)
        m_AEP[AbzugSchicht::DeckeTS] = MoneyOrEmpty(decke + aepTS + aepTS2);

    // billing / target × offered price, rounded half up at the cent; a target of 0 leaves the
    // price empty.
    const auto ratio = [](double billing, double target, const std::string& aep) {
        const std::int64_t d = HundredthsOf(target);
        if (d <= 0)
            return std::string{};
        // E.g. billing 3.80 cm, target 4.00 cm and offered 20.00 give 380 × 2000 / 400 = 1900
        // cents, so 19.00.
        return PositiveCentsText(DivideHalfUp(WideInt{HundredthsOf(billing)} * HundredthsOf(aep), d));
    };
    // sum reads the computed m_EP texts, so it is used only after those layers' prices are set
    // below.
    const auto sum = [this](std::initializer_list<AbzugSchicht> layers) {
        std::int64_t cents = 0;
        for (AbzugSchicht layer : layers)
            cents += HundredthsOf(m_EP[layer]);
        return PositiveCentsText(cents);
    };
    if (!m_AEP[AbzugSchicht::TS1].empty())
        m_EP[AbzugSchicht::TS1] =
            ratio(grid.billing[AuswSpalte::TS1], grid.target[AuswSpalte::TS1], m_AEP[AbzugSchicht::TS1]);
    if (!m_AEP[AbzugSchicht::TS2].empty())
        m_EP[AbzugSchicht::TS2] =
            ratio(grid.billing[AuswSpalte::TS2], grid.target[AuswSpalte::TS2], m_AEP[AbzugSchicht::TS2]);
    // Unlike TS1 and TS2, BS and DS are computed even without an offered price; the binder course
    // takes both its columns for billing and target.
    m_EP[AbzugSchicht::BS] =
        ratio(grid.billing[AuswSpalte::BS] + grid.billing[AuswSpalte::BS2],
              grid.target[AuswSpalte::BS] + grid.target[AuswSpalte::BS2], m_AEP[AbzugSchicht::BS]);
    m_EP[AbzugSchicht::DS] =
        ratio(grid.billing[AuswSpalte::DS], grid.target[AuswSpalte::DS], m_AEP[AbzugSchicht::DS]);

    // With EP_berechnen the price is a ratio over the Decke column; otherwise it is the sum of the
    // layer prices just computed, which is why these lines follow them.
    if (!m_AEP[AbzugSchicht::Decke].empty())
        m_EP[AbzugSchicht::Decke] = s.EP_berechnen
                                        ? ratio(grid.billing[AuswSpalte::Decke],
                                                grid.target[AuswSpalte::Decke], m_AEP[AbzugSchicht::Decke])
                                        : sum({AbzugSchicht::BS, AbzugSchicht::DS});
    if (!m_AEP[AbzugSchicht::DeckeTS].empty())
        m_EP[AbzugSchicht::DeckeTS] =
            s.EP_berechnen ? ratio(grid.billing[AuswSpalte::DeckeTS], grid.target[AuswSpalte::DeckeTS],
                                   m_AEP[AbzugSchicht::DeckeTS])
                           : sum({AbzugSchicht::TS1, AbzugSchicht::TS2, AbzugSchicht::BS, AbzugSchicht::DS});
}

bool CAbzug::HasOwnStation(const CAuswertungszeile& line) {
    // Object lines, lines without a station and same-station marks supply no station.
    return !line.Objekt && !line.Station.empty() && line.Station != kSameStation;
}

void CAbzug::BuildLines(const CBauleistung& work, const SGridFigures& grid,
                        const std::vector<CAuswertungszeile>& lines, int first, int last,
                        const FlaechenQuelle& flaechen) {
    m_Zeilen.clear();
    m_AusgleichZeilen.clear();
    // The range is clamped to the lines; an empty or reversed range builds nothing.
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(lines.size()) - 1);
    // The station of the nearest line at or before the current one with a station of its own;
    // kept while walking, so that long runs of same-station marks cost nothing extra.
    std::string ownStation;
    // Walks back from just before first to find the station in force where the range starts; when
    // first lies past last, the walk starts at last.
    for (int n = std::min(first, last + 1) - 1; n >= 0; --n) {
        if (HasOwnStation(lines[static_cast<std::size_t>(n)])) {
            ownStation = lines[static_cast<std::size_t>(n)].Station;
            break;
        }
    }
    for (int n = first; n <= last; ++n) {
        const auto& source = lines[static_cast<std::size_t>(n)];
        // The station is taken before the line can be dropped, so it carries over to later
        // same-station lines even when this line is not kept.
        if (HasOwnStation(source))
            ownStation = source.Station;
        if (source.Objekt)
            continue;
        CAbrechnungszeile line;
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            line.Wert[s] = source.Wert[SpalteOf(s)];
        // Must precede flagging, so that WertVorher holds the values before any compensation.
        line.ResetAusgleich();
        // Lines with no participating layer under its limit are dropped before anything else is
        // done for them.
        if (!line.FlagUnderLimit(work, grid))
            continue;
        // Number and station only for the lines that stay, which in a long work are few.
        line.Nummer = source.Nummer;
        const double lfdNr = Read(source.Nummer);
        // followsPrevious holds when the last kept line's number is one below this one, e.g. 11
        // after 10; only then may the same-station mark stay, otherwise the line shows the station
        // in force, since the line it would repeat was dropped.
        const bool followsPrevious = !m_Zeilen.empty() && Read(m_Zeilen.back().Nummer) == lfdNr - 1;
        if (source.Station == kSameStation && followsPrevious)
            line.Station = source.Station.View();
        else
            line.Station = ownStation;
        // Only flagged base or binder courses can receive, so only they start a compensation; the
        // compensated line is kept for the listing even when no flag remains afterwards, and is
        // then left out of the deduction lines.
        if (line.Abzug[AbzugSchicht::TS1] || line.Abzug[AbzugSchicht::TS2] || line.Abzug[AbzugSchicht::BS]) {
            line.Compensate(work, grid, m_Einstellung.Ausgleich_nur1Schicht);
            RoomForOneMore(m_AusgleichZeilen);
            m_AusgleichZeilen.push_back(line);
            if (!line.FlagUnderLimit(work, grid))
                continue;
        }
        // Without a callback or a measuring point the areas are all 0, and the line is still kept.
        AbzugArray<float> areas{};
        if (!flaechen || !flaechen(static_cast<float>(lfdNr), areas))
            areas.fill(0.0f);
        for (AbzugSchicht s : kAll<AbzugSchicht>)
            line.Teilflaeche[s] = CKonvert::Fixed(areas[s], 2);
        RoomForOneMore(m_Zeilen);
        m_Zeilen.push_back(std::move(line));
    }
}

void CAbzug::ComputeDeductions(const CBauleistung& work, const SGridFigures& grid) {
    // The order matters: the total takes, per layer, the larger of the single and mean amounts.
    ComputeSingle(work, grid);
    ComputeMean(work, grid);
    ComputeTotal();
}

void CAbzug::ComputeSingle(const CBauleistung& work, const SGridFigures& grid) {
    for (AbzugSchicht s : kAll<AbzugSchicht>) {
        // The texts and every line's amounts are cleared first, so a skipped layer keeps no
        // earlier result.
        m_Einzel[s].clear();
        for (auto& line : m_Zeilen)
            line.BetragCent[s] = 0;
        const std::int64_t target = HundredthsOf(AbzugSoll(grid, s));
        // A layer is skipped when the work lacks it, its single deduction is not chosen, or its
        // target is 0, which would be a divisor of 0.
        if (!AbzugBeteiligt(work, s) || !EinzelGewaehlt(s) || target <= 0)
            continue;
        const std::int64_t limit = HundredthsOf(AbzugGrenze(grid, s));
        const std::int64_t price = HundredthsOf(m_EP[s]);
        std::int64_t total = 0;
        for (auto& line : m_Zeilen) {
            if (!line.Abzug[s])
                continue;
            // Each line's amount comes from its own shortfall below the combined limit and its own
            // partial area.
            const std::int64_t cents = DeductionCents(ShortfallThousandths(limit, line.Wert[s]), target,
                                                      price, HundredthsOf(line.Teilflaeche[s]));
            line.BetragCent[s] = cents;
            // The total adds the amounts as printed, so that the listing sums up to the cent.
            total += cents;
        }
        m_Einzel[s] = MoneyOrEmpty(total);
    }
}

void CAbzug::ComputeMean(const CBauleistung& work, const SGridFigures& grid) {
    for (AbzugSchicht s : kAll<AbzugSchicht>) {
        m_Mittel[s].clear();
        if (!AbzugBeteiligt(work, s) || !MittelGewaehlt(s))
            continue;
        const AuswSpalte column = SpalteOf(s);
        // The mean deduction uses the layer's own column, also for the binder course, and the area
        // from the settings; the gap in hundredths is scaled ×10 to thousandths, e.g. mean limit
        // 4.00 and billing 3.80 give 200.
        const std::int64_t meanLimit = HundredthsOf(grid.meanLimit[column]);
        const std::int64_t billing = HundredthsOf(grid.billing[column]);
        const std::int64_t target = HundredthsOf(grid.target[column]);
        // Strictly greater: a billing thickness equal to the mean limit costs nothing.
        if (meanLimit > billing && target > 0)
            m_Mittel[s] =
                MoneyOrEmpty(DeductionCents((meanLimit - billing) * 10, target, HundredthsOf(m_EP[s]),
                                            HundredthsOf(double{m_Einstellung.*AbzugFelder(s).flaeche})));
    }
}

void CAbzug::ComputeTotal() {
    std::int64_t sum = 0;
    for (AbzugSchicht s : kAll<AbzugSchicht>) {
        // Per layer only the larger amount counts, e.g. single 46.88 and mean 30.00 give 46.88;
        // the total adds these.
        const std::int64_t larger = std::max(HundredthsOf(m_Einzel[s]), HundredthsOf(m_Mittel[s]));
        m_Max[s] = PositiveCentsText(larger);
        if (larger > 0)
            sum += larger;
    }
    m_Gesamt = PositiveCentsText(sum);
}

std::vector<SAusgleichListenZeile> CAbzug::AusgleichListe(AbzugSchicht schicht,
                                                          const SGridFigures& grid) const {
    // Each receiver's givers in the column order of the listing; any other layer receives nothing
    // and gets an empty listing.
    std::vector<AbzugSchicht> givers;
    if (schicht == AbzugSchicht::TS1)
        givers = {AbzugSchicht::TS2, AbzugSchicht::BS, AbzugSchicht::DS};
    else if (schicht == AbzugSchicht::TS2)
        givers = {AbzugSchicht::BS, AbzugSchicht::DS};
    else if (schicht == AbzugSchicht::BS)
        givers = {AbzugSchicht::DS};
    else
        return {};
    std::vector<SAusgleichListenZeile> listing;
    for (const auto& line : m_AusgleichZeilen) {
        // Only the compensation lines in which this layer received appear.
        if (!line.Ausgeglichen[schicht])
            continue;
        SAusgleichListenZeile row;
        row.nummer = line.Nummer;
        row.vorher = CKonvert::Fixed(line.WertVorher[schicht], 1);
        for (AbzugSchicht giver : givers) {
            const float amount = line.Received(schicht, giver);
            // An empty column where that giver gave nothing.
            row.mit.push_back(amount > 0 ? CKonvert::Fixed(amount, 1) : std::string{});
        }
        const double after = RoundHundredths(line.Wert[schicht]);
        row.nachher = CKonvert::Fixed(after, 1);
        // The compensation's own limit (the binder course by its first column alone), compared
        // at hundredths like every limit: a value lifted to the limit falls short by nothing.
        const double limit = grid.limit[SpalteOf(schicht)];
        if (CKonvert::BelowAtHundredths(after, limit))
            row.unterschreitung = CKonvert::Fixed(limit - after, 2);
        listing.push_back(std::move(row));
    }
    return listing;
}

} // namespace veltrona
