// CAuswertung: the thickness evaluation of one construction work. It turns the
// evaluated points and the objects into lines with one value per layer column,
// keeps the summary grid (rows A to H per column) and the header texts, and restricts sums,
// means and counts to a range of lines (one billing area).
#pragma once

#include "core/records.h"
#include "core/short_text.h"
#include "eval/ausgleich.h"
#include "eval/grid_figures.h"
#include "eval/layer_orders.h"
#include "eval/regulation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrona {

class CDb;
struct CMesspunkt;

// Layer type 0..6 of reports and compensation to column: 0 → TS1, 1 → TS2, 2 → BS, 3 → DS,
// 4 → FS, 5 → Decke, 6 → Decke + TS; none for any other type.
std::optional<AuswSpalte> ColumnOfLayerType(int layerType);

// The columns the printout and the table export show, in their order.
inline constexpr AuswSpalte kShownColumns[7] = {AuswSpalte::FS,     AuswSpalte::TS1, AuswSpalte::TS2,
                                                AuswSpalte::BS,     AuswSpalte::DS,  AuswSpalte::Decke,
                                                AuswSpalte::DeckeTS};

// How a line's column text comes from its value (CAuswertung::Text): "%.1f" above 0, else
// empty; "* " before the value's "%.1f" (set by a special rule); or "* " before the limit that
// the missing-value rule put in the value's place.
enum class TextArt : std::uint8_t { Wert, Gekappt, Grenze };

// One line of the evaluation: a measuring point or an object. A long work has millions of
// them: texts are short in-line texts, and the column texts are made from the values when asked.
struct CAuswertungszeile {
    CShortText<8> Nummer;                 // "%d" of the running number; empty when it has a fraction
    CShortText<16> Station;               // StationOrSame: the station, or '"' for the same as above
    double StationWert = -9999.99;        // km
    CShortText<8> LZA;                    // position text of the measuring point
    SpaltenArray<TextArt> Art{};          // how each column text is made
    SpaltenArray<float> Wert{};           // cm; 0 when not above 0
    CShortText<8> Bemerkung;              // remark of the measured row
    int Aufmassblatt_ID = -1;             // sheet of the measured row (point lines)
    float LfdNr = 0;                      // running number of the measured row (point lines)
    CShortText<8> ObjektName;             // object lines
    double HoeheWert[5] = {};             // levelling heights (m), order of CMesspunkt::Hoehen
    int LageZurAchseWert = kOhneLage;     // position to the axis, kOhneLage when not set
    bool Objekt = false;                  // the line stands for an object
    EnumFlags<AuswSpalte> UnterGrenze;    // below the single-value limit of the column
    EnumFlags<AuswSpalte> Fehlt;          // missing ("#")
    EnumFlags<AuswSpalte> Null;           // 0 or negative
    EnumFlags<AuswSpalte> NichtVorhanden; // the layer does not exist in this construction work

    // The texts of the heights (RawValueText, empty unless above 0) and of the position ("%d",
    // empty when not set), made when asked for: a long evaluation holds numbers, not texts.
    static constexpr int kOhneLage = -99999999;
    std::string Hoehe(int index) const;
    std::string LageZurAchse() const;
    // The column has a text (which counts into sums and means).
    bool HatText(AuswSpalte column) const { return Art[column] != TextArt::Wert || Wert[column] > 0; }
};

// How the display marks a column value of a line.
enum class ProblemKind {
    None,
    UnderLimit, // red tone: only the under-limit flag
    Missing,    // yellow tone: under the limit and missing
    Zero,       // blue tone: under the limit and zero
};
ProblemKind ProblemKindOf(const CAuswertungszeile& line, AuswSpalte column);

class CAuswertung {
public:
    // Evaluates the construction work and selects the whole range. False when the
    // construction work cannot be read (the evaluation is empty).
    bool BuildEvaluation(CDb& db, int workId);
    // Builds from data already read: the work, its regulation sets, its points (in sheet and
    // running-number order) and its objects (any order; sorted and renumbered here).
    void BuildEvaluation(const CBauleistung& work, const SRegulationSets& sets,
                         const std::vector<CMesspunkt>& points, std::vector<CBLObjekt> objects);

    // Restricts sums, means and counts to the lines first..last and recomputes the header
    // texts. An empty evaluation or a first after last gives empty texts and zero counts.
    void SelectRange(int first, int last);
    // Selects a billing area by its running numbers (id -1: the whole construction work).
    void SelectBillingArea(const CAbrBereich& area);
    // Reads the billing area and selects it; -1 or an unknown id selects the whole work.
    bool SelectBillingArea(CDb& db, int abrBerId);

    // The station text of line n with same-station marks resolved (forward when the
    // stationing is descending, else backward); empty when there is none.
    std::string StationOfLine(int n) const;
    // The nearest line at or before n with a station of its own (n itself when none).
    int LineIndexWithStation(int n) const;

    // --- results ----------------------------------------------------------------------------
    const std::vector<CAuswertungszeile>& Zeilen() const { return m_Zeilen; }
    // The text of a line's column: "%.1f" of the value above 0, else empty; "* " before it
    // when a special rule set it.
    std::string Text(const CAuswertungszeile& line, AuswSpalte column) const;
    int Count() const { return static_cast<int>(m_Zeilen.size()); }
    const GridTexts& Grid(GridRow row) const { return m_Grid[row]; }
    const std::string& GridText(GridRow row, AuswSpalte column) const { return m_Grid[row][column]; }
    // The seam of the compensation: it writes row F after the build.
    void SetGridText(GridRow row, AuswSpalte column, std::string text) {
        m_Grid[row][column] = std::move(text);
    }
    // What the evaluation view edits in place after storing it: a line's remark and the
    // place and date texts of the printout.
    void SetBemerkung(int n, std::string text) { m_Zeilen[static_cast<std::size_t>(n)].Bemerkung = text; }
    void SetOrtDatum(std::string ort, std::string datum) {
        m_Ort = std::move(ort);
        m_Datum = std::move(datum);
    }

    // The compensation record built with the evaluation from the means of the range selected
    // at that moment; row F holds its billing thicknesses.
    const CAusgleich& Ausgleich() const { return m_Ausgleich; }
    // The compensation record built from the means of the range selected now, as confirming
    // the compensation dialog would build it; the evaluation keeps its own.
    CAusgleich AusgleichOfRange() const;
    // Builds the compensation record again from the current grid and writes row F.
    void BuildAusgleich();
    // Takes over a compensation record (the one the compensation dialog confirmed) and writes
    // row F from it.
    void WriteRowF(const CAusgleich& ausgleich);
    // Takes over the construction work as the compensation dialog stored it, then builds the
    // compensation record and row F again from it.
    void TakeOverAusgleich(const CBauleistung& work);

    const CBauleistung& Bauleistung() const { return m_Bauleistung; }
    const CAbzugsberechnung& Abzugsberechnung() const { return m_Abzugsberechnung; }
    // What the deduction wizard stored, so that the printout computes with it.
    void SetAbzugsberechnung(const CAbzugsberechnung& settings) { m_Abzugsberechnung = settings; }
    const SRegulationSets& Regulations() const { return m_Regulations; }
    int AbrBerId() const { return m_AbrBer_ID; }
    const std::string& Vorschrift() const { return m_Vorschrift; } // regulation line
    const std::string& Bereich() const { return m_Bereich; }       // "Bereich [km]"
    const std::string& Laenge() const { return m_Laenge; }         // "Gesamtlänge [m]"
    int AnzahlMesspunkte() const { return m_AnzahlMesspunkte; }    // points in the range
    int Notation() const { return m_Notation; }
    const std::string& Ort() const { return m_Ort; }
    const std::string& Datum() const { return m_Datum; }
    int First() const { return m_First; }
    int Last() const { return m_Last; }
    int MinStationIndex() const { return m_MinIndex; }
    int MaxStationIndex() const { return m_MaxIndex; }
    int ValueCount(AuswSpalte column) const { return m_Anzahl[column]; } // values that entered the mean
    int Schichtaufbau() const { return m_Schichtaufbau; }                // layer-structure code

    // Layer-structure code of a construction work (4 and 11: surface and binder course on
    // no or an asphalt base course).
    static int LayerStructureCode(const CBauleistung& work);

private:
    void Reset();
    void BuildTargetRow();
    void BuildLimitRows();
    // The build in three steps, so that the points can stream from the database sheet by
    // sheet: steps 1 to 5 and the objects, the lines of one point, the rest.
    void BeginBuild(const CBauleistung& work, const SRegulationSets& sets, std::vector<CBLObjekt> objects);
    void AddPointLines(const CMesspunkt& point);
    void FinishBuild();
    void ApplyMissingValueRule();
    void ComputeDerived(CAuswertungszeile& line) const;
    void ValueRule(CAuswertungszeile& line, AuswSpalte column, float value, bool present) const;
    void ComputeRangeStatistics();
    void ComputeRangeTexts();
    // The compensation fills row F (billing thickness) here; the deduction lines hang off
    // the evaluation the same way.
    void FillBilling() { BuildAusgleich(); }

    CBauleistung m_Bauleistung;
    CAbzugsberechnung m_Abzugsberechnung; // deduction settings
    SRegulationSets m_Regulations;
    CAusgleich m_Ausgleich;
    CAbrBereich m_AbrBereich; // the selected billing area when m_AbrBer_ID >= 0
    int m_AbrBer_ID = -1;
    std::string m_Vorschrift, m_Bereich, m_Laenge;
    int m_AnzahlMesspunkte = 0;
    int m_Notation = 1;
    std::string m_Ort, m_Datum;
    int m_First = 0, m_Last = 0, m_MinIndex = 0, m_MaxIndex = 0;
    SpaltenArray<int> m_Anzahl{};
    int m_Schichtaufbau = 0;
    EnumArray<GridRow, GridTexts> m_Grid;
    SpaltenArray<double> m_Limit{}; // row E read back with ParseNumber (0 when empty)
    // While building: the objects in station order, the first object not yet emitted, the
    // previous station of StationOrSame.
    std::vector<CBLObjekt> m_Objekte;
    size_t m_NextObject = 0;
    float m_PreviousStation = -999999.0f;
    std::vector<CAuswertungszeile> m_Zeilen;
};

} // namespace veltrona
