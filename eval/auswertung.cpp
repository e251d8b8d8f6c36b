/*
 * Builds the thickness evaluation of one construction work, one line per measuring point or object
 * with a value per layer column. BeginBuild fills target row D, then derives the limit rows A, E,
 * G and H from it and sorts the objects by start station. AddPointLines then turns each point, in
 * order, into a line, emitting object lines as the stationing reaches them. FinishBuild may apply
 * the missing-value rule, selects the whole range and writes row F. The limits in m_Limit are read
 * back from row E, so they exist before any point is tested against them.
 */
#include "eval/auswertung.h"

#include "core/db.h"
#include "core/huge_pages.h"
#include "core/messpunkt.h"
#include "core/mix_tables.h"
#include "eval/abzug.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "eval/messpunkt_builder.h"

#include <algorithm>
#include <cmath>

namespace veltrona {

namespace {

// Bit of CBauleistung::Flags; when set, BS and DeckeTS get the fixed 0.75 and 0.85 factors instead
// of the regulation factors.
constexpr int kFlagZweistufig = 8; // "Zweistufiger Aufbau, 1. Baustufe"

// One decimal for values above 0; zero or negative give empty text, which elsewhere means no value
// (an empty row D skips the column's limits).
std::string Thickness(double value) {
    return value > 0 ? CKonvert::Fixed(value, 1) : std::string();
}
// Grid figures of rows E and G; unlike Thickness, a value of 0 still prints.
std::string Figure(double value) {
    return CKonvert::Fixed(value, 2);
}

// A column text read back: a leading "*" and the blank after it are skipped.
double ReadBack(std::string_view text) {
    // Derived columns add these read-back texts, not the raw floats: BS 4.04 and DS 3.94 show as
    // "4.0" and "3.9", so their sum is 7.9, not 7.98.
    std::string_view view = text;
    if (!view.empty() && view.front() == '*') {
        view.remove_prefix(1);
        if (!view.empty() && view.front() == ' ')
            view.remove_prefix(1);
    }
    return CKonvert::ParseNumber(view);
}

// A fractional running number gives empty text, for example 12.0 gives "12" and 12.5 gives "".
std::string NumberText(float lfdNr) {
    if (lfdNr != std::trunc(lfdNr))
        return {};
    return CKonvert::Int(CKonvert::TruncToInt(lfdNr));
}

// The line rule of a column text and value: the text is that of the value kept.
void SetLineValue(CAuswertungszeile& line, AuswSpalte column, float value) {
    line.Art[column] = TextArt::Wert;
    // Resets the kind to Wert, so an earlier Gekappt or Grenze kind is dropped; zero and negative
    // values are stored as 0, which HatText treats as no text.
    line.Wert[column] = value > 0 ? value : 0;
}

} // namespace

std::string CAuswertungszeile::Hoehe(int index) const {
    const double height = HoeheWert[index];
    return height > 0 ? CKonvert::RawValueText(height) : std::string();
}

std::string CAuswertungszeile::LageZurAchse() const {
    return LageZurAchseWert != kOhneLage ? CKonvert::Int(LageZurAchseWert) : std::string();
}

// Gekappt shows the line's own value after "* "; Grenze shows the column's limit from m_Limit
// rather than the stored value.
std::string CAuswertung::Text(const CAuswertungszeile& line, AuswSpalte column) const {
    switch (line.Art[column]) {
    case TextArt::Gekappt:
        return CKonvert::Capped(line.Wert[column]);
    case TextArt::Grenze:
        return CKonvert::Capped(m_Limit[column]);
    case TextArt::Wert:
        break;
    }
    // The Wert kind is the plain one-decimal text.
    return Thickness(line.Wert[column]);
}

// The index order here differs from kShownColumns; types outside 0..6 map to no column.
std::optional<AuswSpalte> ColumnOfLayerType(int layerType) {
    static constexpr AuswSpalte kColumns[7] = {AuswSpalte::TS1,    AuswSpalte::TS2, AuswSpalte::BS,
                                               AuswSpalte::DS,     AuswSpalte::FS,  AuswSpalte::Decke,
                                               AuswSpalte::DeckeTS};
    if (layerType < 0 || layerType >= 7)
        return std::nullopt;
    return kColumns[layerType];
}

// Only values already under their limit are marked; missing wins over zero. A missing or zero part
// leaves a derived column at 0, which reads as under any positive limit.
ProblemKind ProblemKindOf(const CAuswertungszeile& line, AuswSpalte column) {
    if (!line.UnterGrenze[column])
        return ProblemKind::None;
    if (line.Fehlt[column])
        return ProblemKind::Missing;
    if (line.Null[column])
        return ProblemKind::Zero;
    return ProblemKind::UnderLimit;
}

// Surface and binder course give 4 on no base course and 11 on an asphalt base course. Binder
// without surface gives 8 when either base course is asphalt. With only one of surface or binder,
// or neither, the code is the base-course kind itself. Every other combination gives 0.
int CAuswertung::LayerStructureCode(const CBauleistung& work) {
    const int k = TragschichtKindOf(work.Tragschicht_ID);
    if (IsLayerSet(work.Deckschicht_ID)) {
        if (!IsLayerSet(work.Binderschicht_ID))
            return k;
        return k == kTSKindNone ? 4 : k == kTSKindATS ? 11 : 0;
    }
    if (!IsLayerSet(work.Binderschicht_ID))
        return k;
    return k == kTSKindATS || TragschichtKindOf(work.Tragschicht2_ID) == kTSKindATS ? 8 : 0;
}

// Leaves the work, regulation sets, deduction, compensation record and notation as they are; the
// database build clears the first three itself.
void CAuswertung::Reset() {
    m_AbrBer_ID = -1;
    m_AbrBereich = CAbrBereich{};
    for (auto& row : m_Grid)
        row.fill(std::string());
    m_Vorschrift.clear();
    m_Bereich.clear();
    m_Laenge.clear();
    m_Ort.clear();
    m_Datum.clear();
    m_AnzahlMesspunkte = 0;
    m_Anzahl.fill(0);
    m_Limit.fill(0.0);
    m_First = m_Last = m_MinIndex = m_MaxIndex = 0;
    m_Schichtaufbau = 0;
    m_Zeilen.clear();
}

// On a failed read the evaluation stays reset and empty, and the result is false.
bool CAuswertung::BuildEvaluation(CDb& db, int workId) {
    Reset();
    m_Bauleistung = CBauleistung{};
    m_Abzugsberechnung = CAbzugsberechnung{};
    m_Regulations = SRegulationSets{};
    CBauleistung work;
    if (!db.Get(workId, work))
        return false;
    const SRegulationSets sets = LoadRegulationSets(db, work);
    m_Abzugsberechnung = LoadAbzugsberechnung(db, workId);
    // The objects come in key order (running number) before the stable sort by start.
    const CAbzugsberechnung deduction = m_Abzugsberechnung;
    BeginBuild(work, sets, db.LoadObjects(workId));
    m_Abzugsberechnung = deduction;
    // The points go into lines as they are read, without a list of all of them.
    ForEachMesspunkt(
        db, work, [this](const CMesspunkt& point) { AddPointLines(point); },
        [this](size_t expected) { ReserveLarge(m_Zeilen, expected + m_Objekte.size()); });
    FinishBuild();
    return true;
}

// Points must come in order, since object lines and same-station marks depend on the line before.
void CAuswertung::BuildEvaluation(const CBauleistung& work, const SRegulationSets& sets,
                                  const std::vector<CMesspunkt>& points, std::vector<CBLObjekt> objects) {
    BeginBuild(work, sets, std::move(objects));
    ReserveLarge(m_Zeilen, points.size() + m_Objekte.size());
    for (const CMesspunkt& point : points)
        AddPointLines(point);
    FinishBuild();
}

void CAuswertung::BeginBuild(const CBauleistung& work, const SRegulationSets& sets,
                             std::vector<CBLObjekt> objects) {
    // 1. Reset.
    Reset();
    // 2. The construction work and its station notation.
    m_Bauleistung = work;
    m_Regulations = sets;
    // The notation drives StationOrSame here and the range texts later.
    m_Notation = CKonvert::Notation(work);
    m_Schichtaufbau = LayerStructureCode(work);
    // 3. Regulation line.
    m_Vorschrift = RegulationLine(sets.asphalt.stored, sets.baseCourse, static_cast<int>(work.SpAuswertung));
    // 4., 5. Target row and limit rows.
    BuildTargetRow();
    // Must follow BuildTargetRow: every column whose row D text is empty gets no limits.
    BuildLimitRows();
    // 6. Objects sorted by start (stable: equal starts keep their running-number order).
    std::stable_sort(objects.begin(), objects.end(), [](const CBLObjekt& a, const CBLObjekt& b) {
        return a.Station_Anfang < b.Station_Anfang;
    });
    // Running numbers 1..n are reassigned in station order, overwriting the stored ones.
    std::int16_t number = 1;
    for (auto& object : objects)
        object.LfdNr = number++;
    m_Objekte = std::move(objects);
    // The object cursor and the previous station start over, so the first point prints its station
    // in full.
    m_NextObject = 0;
    m_PreviousStation = CKonvert::kNoPreviousStation;
}

void CAuswertung::FinishBuild() {
    // Runs before the range statistics, so limits put in place of missing values count into sums
    // and means (HatText is true for Grenze).
    if (ReplacesMissingValues(static_cast<int>(m_Bauleistung.SpAuswertung)))
        ApplyMissingValueRule();
    // Objects still waiting after the last point are dropped without a line.
    m_Objekte.clear();
    // 7. The whole range.
    SelectRange(0, Count() - 1);
    // Reads the grid, so it must follow SelectRange, which fills rows B and C.
    FillBilling();
    // 8. Place and date.
    m_Ort = m_Bauleistung.Auswertungsort;
    m_Datum = CKonvert::EnteredDateText(m_Bauleistung.Auswertungsdatum);
}

// Example: binder 3, surface 4, base course 10, second base course 0 give Decke "7.0" and DeckeTS
// "17.0". BS2 is written whether or not its layer is set, empty unless its target is above 0.
void CAuswertung::BuildTargetRow() {
    const CBauleistung& w = m_Bauleistung;
    GridTexts& d = m_Grid[GridRow::D];
    if (IsLayerSet(w.Tragschicht_ID))
        d[AuswSpalte::TS1] = Thickness(w.Soll_Tragschicht);
    if (IsLayerSet(w.Binderschicht_ID))
        d[AuswSpalte::BS] = Thickness(w.Soll_Abi1);
    d[AuswSpalte::BS2] = Thickness(w.Soll_Abi2);
    if (IsLayerSet(w.Deckschicht_ID))
        d[AuswSpalte::DS] = Thickness(w.Soll_Deckschicht);
    if (w.Soll_Abi1 > 0)
        d[AuswSpalte::Decke] = Thickness(w.Soll_Abi1 + w.Soll_Deckschicht);
    // Targets are single-precision columns; their sums stay single precision.
    const float t = (w.Soll_Tragschicht > 0 ? w.Soll_Tragschicht : 0.0f) +
                    (w.Soll_Tragschicht2 > 0 ? w.Soll_Tragschicht2 : 0.0f);
    if (t > 0) {
        if (w.Soll_Abi1 > 0)
            d[AuswSpalte::DeckeTS] = Thickness(w.Soll_Abi1 + t + w.Soll_Deckschicht);
        else if (IsLayerSet(w.Deckschicht_ID))
            d[AuswSpalte::DeckeTS] = Thickness(t + w.Soll_Deckschicht);
    }
    if (IsLayerSet(w.Tragschicht2_ID))
        d[AuswSpalte::TS2] = Thickness(w.Soll_Tragschicht2);
    if (IsLayerSet(w.Fundschicht_ID))
        d[AuswSpalte::FS] = Thickness(w.Soll_Fundschicht);
}

// Per column, row A holds the single-value label, E the single limit, H the mean label and G the
// mean limit, each from the target in row D.
void CAuswertung::BuildLimitRows() {
    const CBauleistung& w = m_Bauleistung;
    // A copy, so SetWorkFacts leaves the stored regulation sets unchanged.
    CZTVAsphalt asphalt = m_Regulations.asphalt;
    asphalt.SetWorkFacts(w);
    const CZTVT& ztvt = m_Regulations.baseCourse;
    const bool twoStage = (w.Flags & kFlagZweistufig) != 0;
    const bool noSurfaceName = DeckschichtName(w.Deckschicht_ID).empty();

    auto factorRule = [&](AuswSpalte column, double sd, double singleFactor, double meanFactor,
                          bool meanOnlyWithLabel) {
        m_Grid[GridRow::A][column] = FactorLabel(singleFactor);
        m_Grid[GridRow::E][column] = Figure(sd * singleFactor);
        m_Grid[GridRow::H][column] = FactorLabel(meanFactor);
        // For DeckeTS the mean limit is written only when the regulation gives a mean label.
        if (!meanOnlyWithLabel || !m_Grid[GridRow::H][column].empty())
            m_Grid[GridRow::G][column] = Figure(sd * meanFactor);
    };
    auto ztvtRule = [&](AuswSpalte column, double sd) {
        m_Grid[GridRow::A][column] = ZTVTSingleLabel(ztvt);
        m_Grid[GridRow::E][column] = Figure(ZTVTSingleLimit(ztvt, sd));
        m_Grid[GridRow::H][column] = ZTVTMeanLabel(ztvt);
        m_Grid[GridRow::G][column] = Figure(sd * ZTVTMeanFactor(ztvt));
    };

    for (AuswSpalte column : kAll<AuswSpalte>) {
        if (m_Grid[GridRow::D][column].empty())
            continue;
        const double sd = CKonvert::ParseNumber(m_Grid[GridRow::D][column]);
        switch (column) {
        case AuswSpalte::TS1:
            // The TDS factors apply only when the base course is the sole layer; otherwise an
            // asphalt base course gets the ZTVT rule, and any other base course gets no limits.
            if (!IsLayerSet(w.Binderschicht_ID) && !IsLayerSet(w.Deckschicht_ID) &&
                !IsLayerSet(w.Fundschicht_ID))
                factorRule(column, sd, asphalt.SingleFactor(RegPackage::TDS),
                           asphalt.MeanFactor(RegPackage::TDS), false);
            else if (TragschichtKindOf(w.Tragschicht_ID) == kTSKindATS)
                ztvtRule(column, sd);
            break;
        case AuswSpalte::TS2:
            if (TragschichtKindOf(w.Tragschicht2_ID) == kTSKindATS)
                ztvtRule(column, sd);
            break;
        case AuswSpalte::BS:
            // Two-stage work takes 0.75 of the target (4.0 gives "3.00"); otherwise the target
            // itself is the limit.
            if (twoStage) {
                m_Grid[GridRow::A][column] = "0.75 x SD";
                m_Grid[GridRow::E][column] = Figure(sd * 0.75);
            } else {
                m_Grid[GridRow::E][column] = Figure(sd);
            }
            break;
        case AuswSpalte::BS2:
            m_Grid[GridRow::E][column] = Figure(sd);
            break;
        case AuswSpalte::DS:
            factorRule(column, sd, asphalt.SingleFactor(RegPackage::DE), asphalt.MeanFactor(RegPackage::DE),
                       false);
            break;
        case AuswSpalte::Decke: {
            const RegPackage package = noSurfaceName ? RegPackage::DE : RegPackage::DEBI;
            factorRule(column, sd, asphalt.SingleFactor(package), asphalt.MeanFactor(package), false);
            break;
        }
        case AuswSpalte::DeckeTS:
            if (twoStage) {
                m_Grid[GridRow::A][column] = "0.85 x SD";
                m_Grid[GridRow::E][column] = Figure(sd * 0.85);
            } else {
                const RegPackage package = noSurfaceName || m_Grid[GridRow::D][AuswSpalte::Decke].empty()
                                               ? RegPackage::DEATS
                                               : RegPackage::DEBIATS;
                factorRule(column, sd, asphalt.SingleFactor(package), asphalt.MeanFactor(package), true);
            }
            break;
        default: // FS: no limits
            break;
        }
    }
    // Columns without a row E text get limit 0, so no value in them is ever under the limit.
    for (AuswSpalte column : kAll<AuswSpalte>)
        m_Limit[column] = CKonvert::ParseNumber(m_Grid[GridRow::E][column]);
}

// An absent layer sets only NichtVorhanden. A value of -1 marks missing and is stored as 0. The
// limit test compares the one-decimal text, not the raw float: 2.96 shows as "3.0" and is not
// under a limit of 3.00.
void CAuswertung::ValueRule(CAuswertungszeile& line, AuswSpalte column, float value, bool present) const {
    SetLineValue(line, column, value);
    if (!present) {
        line.NichtVorhanden[column] = true;
        return;
    }
    if (value == -1) {
        line.Fehlt[column] = true;
    } else if (!(value > 0)) {
        line.Null[column] = true;
    } else if (CKonvert::ParseNumber(Text(line, column)) < m_Limit[column]) {
        line.UnterGrenze[column] = true;
    }
}

// Flags are only ever set here, never cleared, so running this again after the missing-value rule
// keeps the earlier flags.
void CAuswertung::ComputeDerived(CAuswertungszeile& line) const {
    const CBauleistung& w = m_Bauleistung;
    // Column 4 "Decke" = BS + DS.
    if (line.Null[AuswSpalte::BS] || line.Null[AuswSpalte::DS] || !IsLayerSet(w.Deckschicht_ID))
        line.Null[AuswSpalte::Decke] = true;
    if (line.Fehlt[AuswSpalte::BS] || line.Fehlt[AuswSpalte::DS])
        line.Fehlt[AuswSpalte::Decke] = true;
    if (line.NichtVorhanden[AuswSpalte::BS] || line.NichtVorhanden[AuswSpalte::DS])
        line.NichtVorhanden[AuswSpalte::Decke] = true;
    float decke = 0;
    if (!line.Null[AuswSpalte::Decke] && !line.Fehlt[AuswSpalte::Decke] &&
        !line.NichtVorhanden[AuswSpalte::Decke])
        decke =
            static_cast<float>(ReadBack(Text(line, AuswSpalte::BS)) + ReadBack(Text(line, AuswSpalte::DS)));
    SetLineValue(line, AuswSpalte::Decke, decke);
    // A Decke left at 0 is empty text read back as 0, so it is under any positive limit.
    if (CKonvert::ParseNumber(Text(line, AuswSpalte::Decke)) < m_Limit[AuswSpalte::Decke])
        line.UnterGrenze[AuswSpalte::Decke] = true;

    // Column 5 "Decke + TS" = TS1 + TS2 + BS + DS.
    static constexpr AuswSpalte kParts[4] = {AuswSpalte::TS1, AuswSpalte::TS2, AuswSpalte::BS,
                                             AuswSpalte::DS};
    for (AuswSpalte part : kParts) {
        if (line.Null[part])
            line.Null[AuswSpalte::DeckeTS] = true;
        if (line.Fehlt[part])
            line.Fehlt[AuswSpalte::DeckeTS] = true;
    }
    // An absent binder course only adds an empty text (0) to the sum; the whole column is absent
    // only without a surface course or without both base courses.
    if (line.NichtVorhanden[AuswSpalte::DS] ||
        (line.NichtVorhanden[AuswSpalte::TS1] && line.NichtVorhanden[AuswSpalte::TS2]))
        line.NichtVorhanden[AuswSpalte::DeckeTS] = true;
    float total = 0;
    if (!line.Null[AuswSpalte::DeckeTS] && !line.Fehlt[AuswSpalte::DeckeTS] &&
        !line.NichtVorhanden[AuswSpalte::DeckeTS]) {
        double sum = 0;
        for (AuswSpalte part : kParts)
            sum += ReadBack(Text(line, part));
        total = static_cast<float>(sum);
    }
    SetLineValue(line, AuswSpalte::DeckeTS, total);
    // A stored float meets a limit: compared at hundredths.
    if (CKonvert::BelowAtHundredths(line.Wert[AuswSpalte::DeckeTS], m_Limit[AuswSpalte::DeckeTS]))
        line.UnterGrenze[AuswSpalte::DeckeTS] = true;
}

// Must see the points in station order: the object cursor only moves forward.
void CAuswertung::AddPointLines(const CMesspunkt& p) {
    const CBauleistung& w = m_Bauleistung;
    const std::vector<CBLObjekt>& objects = m_Objekte;
    // 1. Texture depth (mm) reduces the surface course (cm).
    float ds = p.DS;
    if (w.RautiefeOK && ds > 0) {
        // Texture depth is divided by ten to convert millimetres to centimetres, and a result
        // below 0 is clamped to 0.
        ds = ds - w.Rautiefe / 10;
        if (ds < 0)
            ds = 0;
    }
    const std::string number = NumberText(p.LfdNr);
    // 2. Objects that start at or before the point, at most five before one point.
    for (int i = 0;
         i < 5 && m_NextObject < objects.size() && objects[m_NextObject].Station_Anfang <= p.Station; ++i) {
        // Lines are made in place: a line holds some twenty texts.
        CAuswertungszeile& line = m_Zeilen.emplace_back();
        line.Nummer = number;
        line.ObjektName = objects[m_NextObject].Name;
        line.Objekt = true;
        ++m_NextObject;
    }
    // 3. A point inside an object without measurement produces no line.
    const CBLObjekt* inside = nullptr;
    // The first object whose half-open range [start, end) holds the station.
    for (const CBLObjekt& object : objects) {
        if (object.Station_Anfang <= p.Station && p.Station < object.Station_Ende) {
            inside = &object;
            break;
        }
    }
    // The object lines emitted above stay even when the point itself gets no line.
    if (inside && !inside->Messwerte_erfassen)
        return;
    // 4. The line.
    CAuswertungszeile& line = m_Zeilen.emplace_back();
    line.Nummer = number;
    // Such a line has no station or values, and the previous station stays as it was.
    if (p.LfdNr != std::trunc(p.LfdNr)) {
        // A fractional running number stands for an object.
        line.Objekt = true;
        if (inside)
            line.ObjektName = inside->Name;
        return;
    }
    line.Station = CKonvert::StationOrSame(p.Station, m_PreviousStation, m_Notation);
    line.StationWert = p.Station;
    line.LZA = p.LZA;
    std::copy(std::begin(p.Hoehen), std::end(p.Hoehen), std::begin(line.HoeheWert));
    line.LageZurAchseWert = p.LageZurAchse;
    // FS gets its value but no flags and no limit test.
    SetLineValue(line, AuswSpalte::FS, p.FS);
    ValueRule(line, AuswSpalte::TS2, p.TS2, IsLayerSet(w.Tragschicht2_ID));
    ValueRule(line, AuswSpalte::TS1, p.TS1, IsLayerSet(w.Tragschicht_ID));
    ValueRule(line, AuswSpalte::BS, p.BS, IsLayerSet(w.Binderschicht_ID));
    ValueRule(line, AuswSpalte::DS, ds, IsLayerSet(w.Deckschicht_ID));
    // Set after ValueRule, so the flags come from the reduced value; Text then shows "* " before
    // it.
    if (p.DSGekappt) {
        line.Art[AuswSpalte::DS] = TextArt::Gekappt;
        line.Wert[AuswSpalte::DS] = ds;
    }
    // Needs the flags of the four base columns, so it must come after them.
    ComputeDerived(line);
    line.Bemerkung = p.Bemerkungen;
    line.Aufmassblatt_ID = p.Aufmassblatt_ID;
    line.LfdNr = p.LfdNr;
}

// A column counts as short of values when (missing × 1000 + 50) / lines, in integer division,
// exceeds 50. With 100 lines, 5 missing give 50 (not short) and 6 give 60 (short); with 20 lines,
// 1 missing gives 52 (short).
void CAuswertung::ApplyMissingValueRule() {
    const long long lines = static_cast<long long>(m_Zeilen.size());
    if (lines == 0)
        return; // nothing to count (the Part would divide by zero)
    SpaltenArray<bool> shortOfValues{};
    bool any = false;
    for (AuswSpalte column : kAll<AuswSpalte>) {
        long long missing = 0;
        for (const auto& line : m_Zeilen)
            missing += line.Fehlt[column] ? 1 : 0;
        shortOfValues[column] = (missing * 1000 + 50) / lines > 50;
        any = any || shortOfValues[column];
    }
    if (!any)
        return;
    for (auto& line : m_Zeilen) {
        bool changed = false;
        for (AuswSpalte column : kAll<AuswSpalte>) {
            // Decke and DeckeTS are skipped because ComputeDerived rebuilds them from their parts.
            if (column == AuswSpalte::Decke || column == AuswSpalte::DeckeTS || !shortOfValues[column] ||
                !line.Fehlt[column])
                continue;
            // The limit as read back from row E; the missing flag stays set.
            line.Art[column] = TextArt::Grenze;
            line.Wert[column] = static_cast<float>(m_Limit[column]);
            changed = true;
        }
        // Only lines that got a replaced value are derived again.
        if (changed)
            ComputeDerived(line);
    }
}

} // namespace veltrona
