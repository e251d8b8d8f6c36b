// Regulation sets and special rules: the asphalt set with its fixed percentages,
// the factors and labels of the limit rows, the lot-size rule, the special rules with their
// texts, the regulation line and the asphalt-regulation check.
#pragma once

#include "core/records.h"

#include <string>
#include <string_view>

namespace veltrona {

class CDb;

// The packages of the asphalt regulation, each with a single-value and a mean percentage.
enum class RegPackage {
    DEBIATS, // surface + binder + asphalt base course
    DEATS,   // surface + asphalt base course
    DEBI,    // surface + binder
    DE,      // surface course
    TDS,     // Tragdeckschicht
};

// A percentage p becomes the factor (100 - p) / 100, computed in double from the stored float.
double PercentFactor(double percent);
// "%.2f x SD" when factor is below 1, else empty.
std::string FactorLabel(double factor);

// The asphalt regulation set in memory: the stored row plus the fixed percentages that no
// table stores, and three facts of the construction work for the limit rows.
class CZTVAsphalt {
public:
    static constexpr float kPorousSingle = 15;    // % single values, porous-asphalt surface course
    static constexpr float kPorousMeanLarge = 10; // % mean, porous asphalt, large lot
    static constexpr float kPorousMeanSmall = 15; // % mean, porous asphalt, small lot
    static constexpr float kTDSOnlyTS2Mean = 25;  // % mean of a Tragdeckschicht when only TS2 exists

    CZTVA stored;               // an empty set: ZTV_Asphalt_ID -1, percentages 0, def_ZTVT_ID -1
    bool largeLot = false;      // the work's GrossesBaulos
    bool porousAsphalt = false; // Deckschicht_ID 20, 21 or 27 (PA 11, PA 8, PA 16)
    bool onlyTS2 = false;       // only Tragschicht2_ID among the five layer fields

    CZTVAsphalt() { stored.def_ZTVT_ID = -1; }
    explicit CZTVAsphalt(const CZTVA& row) : stored(row) {}

    // Sets the three facts from the construction work (done when the limit rows are computed).
    void SetWorkFacts(const CBauleistung& work);

    float SinglePercent(RegPackage package) const; // row E
    float MeanPercent(RegPackage package) const;   // row G
    double SingleFactor(RegPackage package) const { return PercentFactor(SinglePercent(package)); }
    double MeanFactor(RegPackage package) const { return PercentFactor(MeanPercent(package)); }
    // Paid over-thickness of the top layer: (100 + vergueteter_ME) / 100.
    double PaidOverThicknessFactor() const;
};

// The base-course rule of ZTV T: single values may lie ED_ATS cm below the target.
double ZTVTSingleLimit(const CZTVT& set, double target); // SD - ED_ATS
std::string ZTVTSingleLabel(const CZTVT& set);           // "SD - %.1f"
double ZTVTMeanFactor(const CZTVT& set);                 // (100 - AD_ATS) / 100
std::string ZTVTMeanLabel(const CZTVT& set);             // "%.2f x SD", also for 1

// --- lot size --------------------------------------------------------------------------------------
enum BaulosTyp : int { kBaulosSmall = 1, kBaulosLarge = 2, kBaulosApprox = 3 };
// GrossesBaulos as the dialog derives it on confirmation: type 3 by BaulosM2 > 6000 m²,
// otherwise exactly type 2.
bool DeriveGrossesBaulos(int baulosTyp, float baulosM2);
// The dialog's radio choice derived back: type 3, else 2 when GrossesBaulos, else 1.
int BaulosRadio(int baulosTyp, bool grossesBaulos);
// The area shown "%.1f" when greater than 0, else empty.
std::string BaulosM2Text(float baulosM2);

// --- special rules (SpAuswertung) -------------------------------------------------------------------
enum SpecialRule : int { kSpecialNone = 0, kSpecialSH = 1, kSpecialLSA = 2, kSpecialAutobahn = 3 };
inline constexpr int kSpecialRuleCount = 4;
// The texts offered in the construction-work dialog, by value.
std::string_view SpecialRuleDialogText(int rule);
// prefix + the short text; empty for rule 0, for an unknown rule, and for rule 3 unless
// withAutobahn is set.
std::string SpecialRuleShortText(int rule, std::string_view prefix, bool withAutobahn);
// " und Anforderungen gemäß SH" / "LSA" / "Autobahn GmbH"; empty otherwise.
std::string_view SpecialRuleSuffix(int rule);

// Special-rule caps of a surface-course thickness. Returns true when the rule
// caps value; cap then holds the value it counts with (4.8, 5.5 or 4.5).
bool SpecialRuleCap(int rule, int deckschichtId, float value, float& cap);
// The sheet text of a capped value: "* 4,8", "* 5,5" or "* 4,5".
std::string SpecialRuleSheetText(float cap);
// Rules 2 and 3 replace missing values when more than 5 % of the lines miss them.
constexpr bool ReplacesMissingValues(int rule) {
    return rule == kSpecialLSA || rule == kSpecialAutobahn;
}

// --- regulation line and check -------------------------------------------------------------------
// An older regime: own definition, or edition empty, "94" or "98", or Vorschrift "ZTV BEA".
bool IsOlderRegime(const CZTVA& asphalt);
// The text printed under the title of the evaluation.
std::string RegulationLine(const CZTVA& asphalt, const CZTVT& baseCourse, int specialRule);

// The regulation sets of a construction work, read by their ids; a set that cannot be read
// stays empty and its flag false.
struct SRegulationSets {
    CZTVAsphalt asphalt;
    CZTVT baseCourse;
    CTPD measurement;
    bool asphaltRead = false;
    bool baseCourseRead = false;
    bool measurementRead = false;
};
SRegulationSets LoadRegulationSets(CDb& db, const CBauleistung& work);

// The work's asphalt set counts as ZTV Asphalt: not an own definition and its Vorschrift
// contains "ZTV Asphalt"; a set that cannot be read does not count.
bool IsZTVAsphaltSet(const CZTVA& asphalt);
bool HasZTVAsphaltRegulation(CDb& db, const CBauleistung& work);

} // namespace veltrona
