/*
 * Supplies the regulation-dependent numbers and texts of an evaluation: the asphalt set's
 * percentages and factors, the ZTV T base-course limits, the lot-size rule, special-rule texts and
 * caps, and the line naming the regulations. LoadRegulationSets reads the sets by the work's ids.
 * SetWorkFacts must then run on the asphalt set before SinglePercent or MeanPercent, because those
 * read largeLot, porousAsphalt and onlyTS2, which stay false until it does.
 */
#include "eval/regulation.h"

#include "core/db.h"
#include "eval/konvert.h"
#include "eval/layers.h"

namespace veltrona {

// A percentage of 10 gives 0.9, 0 gives 1, and a negative percentage gives a factor above 1.
double PercentFactor(double percent) {
    return (100.0 - percent) / 100.0;
}

// Empty for factors of 1 or more, so a package without a reduction prints no label; ZTVTMeanLabel,
// by contrast, always prints one.
std::string FactorLabel(double factor) {
    return factor < 1 ? CKonvert::Fixed(factor, 2) + " x SD" : std::string();
}

// --- asphalt set -------------------------------------------------------------------------------------

void CZTVAsphalt::SetWorkFacts(const CBauleistung& work) {
    largeLot = work.GrossesBaulos;
    porousAsphalt = work.Deckschicht_ID == 20 || work.Deckschicht_ID == 21 || work.Deckschicht_ID == 27;
    // True only when Tragschicht2_ID is the single one of the five layer ids that IsLayerSet
    // accepts; it switches the TDS mean to kTDSOnlyTS2Mean.
    onlyTS2 = !IsLayerSet(work.Binderschicht_ID) && !IsLayerSet(work.Deckschicht_ID) &&
              !IsLayerSet(work.Tragschicht_ID) && !IsLayerSet(work.Fundschicht_ID) &&
              IsLayerSet(work.Tragschicht2_ID);
}

float CZTVAsphalt::SinglePercent(RegPackage package) const {
    switch (package) {
    case RegPackage::DEBIATS:
        return stored.ED_DEBIATS;
    case RegPackage::DEATS:
        return stored.ED_DEATS;
    case RegPackage::DEBI:
        return stored.ED_DEBI;
    case RegPackage::DE:
        // Porous asphalt replaces only the stored surface-course single percentage; every other
        // package uses the stored row.
        return porousAsphalt ? kPorousSingle : stored.ED_DE;
    case RegPackage::TDS:
        return stored.ED_TDS;
    }
    return 0;
}

float CZTVAsphalt::MeanPercent(RegPackage package) const {
    switch (package) {
    case RegPackage::DEBIATS:
        return largeLot ? stored.AD_GR_DEBIATS : stored.AD_KL_DEBIATS;
    case RegPackage::DEATS:
        return largeLot ? stored.AD_GR_DEATS : stored.AD_KL_DEATS;
    case RegPackage::DEBI:
        return largeLot ? stored.AD_GR_DEBI : stored.AD_KL_DEBI;
    case RegPackage::DE:
        // The porous check comes first, so for porous asphalt the stored AD_GR_DE and AD_KL_DE are
        // never used.
        if (porousAsphalt)
            return largeLot ? kPorousMeanLarge : kPorousMeanSmall;
        return largeLot ? stored.AD_GR_DE : stored.AD_KL_DE;
    case RegPackage::TDS:
        // onlyTS2 takes precedence over lot size: the fixed mean applies to large and small lots
        // alike.
        if (onlyTS2)
            return kTDSOnlyTS2Mean;
        return largeLot ? stored.AD_GR_TDS : stored.AD_KL_TDS;
    }
    return 0;
}

double CZTVAsphalt::PaidOverThicknessFactor() const {
    // A vergueteter_ME of 10 gives 1.1.
    return (100.0 + stored.vergueteter_ME) / 100.0;
}

// --- ZTV T ---------------------------------------------------------------------------------------------

double ZTVTSingleLimit(const CZTVT& set, double target) {
    return target - set.ED_ATS;
}

std::string ZTVTSingleLabel(const CZTVT& set) {
    return "SD - " + CKonvert::Fixed(set.ED_ATS, 1);
}

double ZTVTMeanFactor(const CZTVT& set) {
    return PercentFactor(set.AD_ATS);
}

std::string ZTVTMeanLabel(const CZTVT& set) {
    return CKonvert::Fixed(ZTVTMeanFactor(set), 2) + " x SD";
}

// --- lot size --------------------------------------------------------------------------------------------

bool DeriveGrossesBaulos(int baulosTyp, float baulosM2) {
    // Type 3 compares the area strictly, so exactly 6000 m² is a small lot; any type other than 2
    // or 3 counts as small.
    if (baulosTyp == kBaulosApprox)
        return baulosM2 > 6000;
    return baulosTyp == kBaulosLarge;
}

int BaulosRadio(int baulosTyp, bool grossesBaulos) {
    // Type 3 is kept whatever GrossesBaulos holds, so the area-based choice survives a round trip
    // through DeriveGrossesBaulos.
    if (baulosTyp == kBaulosApprox)
        return kBaulosApprox;
    return grossesBaulos ? kBaulosLarge : kBaulosSmall;
}

std::string BaulosM2Text(float baulosM2) {
    return baulosM2 > 0 ? CKonvert::Fixed(baulosM2, 1) : std::string();
}

// --- special rules
// ------------------------------------------------------------------------------------------

std::string_view SpecialRuleDialogText(int rule) {
    switch (rule) {
    case kSpecialNone:
        return "keine";
    case kSpecialSH:
        return "Schleswig-Holstein: Deckschicht maximal 4,8 cm";
    case kSpecialLSA:
        return "Sachsen-Anhalt: Spezielle Behandlung der Einbau und Schichtdicke";
    case kSpecialAutobahn:
        return "Autobahn GmbH: Spezielle Behandlung der Einbau und Schichtdicke";
    default:
        // Unknown values give an empty view; every other view points to a string literal and stays
        // valid after return.
        return {};
    }
}

std::string SpecialRuleShortText(int rule, std::string_view prefix, bool withAutobahn) {
    std::string_view text;
    switch (rule) {
    case kSpecialSH:
        text = "Deckschicht auf 4,8 cm reduziert (SH)";
        break;
    case kSpecialLSA:
        text = "Spezielle Behandlung der Einbau- und Schichtdicke (LSA)";
        break;
    case kSpecialAutobahn:
        // Without withAutobahn the Autobahn rule leaves text empty, so nothing is returned, not
        // even the prefix.
        if (withAutobahn)
            text = "Spezielle Behandlung der Einbau- und Schichtdicke (Autobahn GmbH)";
        break;
    default:
        break;
    }
    if (text.empty())
        return {};
    return std::string(prefix) + std::string(text);
}

std::string_view SpecialRuleSuffix(int rule) {
    switch (rule) {
    case kSpecialSH:
        return " und Anforderungen gemäß SH";
    case kSpecialLSA:
        return " und Anforderungen gemäß LSA";
    case kSpecialAutobahn:
        return " und Anforderungen gemäß Autobahn GmbH";
    default:
        return {};
    }
}

bool SpecialRuleCap(int rule, int deckschichtId, float value, float& cap) {
    // The thresholds lie just above the caps so that a value equal to the cap stays unmarked.
    const double v = value;
    // Only SH and LSA cap, and LSA only for Deckschicht ids 10 and 11. The Autobahn rule and
    // kSpecialNone never cap, and cap is left untouched whenever false is returned.
    if (rule == kSpecialSH && v > 4.80001) {
        cap = 4.8f;
        return true;
    }
    if (rule == kSpecialLSA && deckschichtId == 10 && v > 5.50001) { // SMA 11 S
        cap = 5.5f;
        return true;
    }
    if (rule == kSpecialLSA && deckschichtId == 11 && v > 4.50001) { // SMA 8 S
        cap = 4.5f;
        return true;
    }
    return false;
}

std::string SpecialRuleSheetText(float cap) {
    // Exact float comparison works because SpecialRuleCap assigns these same float literals; any
    // other cap prints through CKonvert::Capped with a comma and without the star.
    if (cap == 4.8f)
        return "* 4,8";
    if (cap == 5.5f)
        return "* 5,5";
    if (cap == 4.5f)
        return "* 4,5";
    std::string text = CKonvert::Capped(cap);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

// --- regulation line ---------------------------------------------------------------------------------------

bool IsOlderRegime(const CZTVA& asphalt) {
    return asphalt.eigene_Def || asphalt.Fassung.empty() || asphalt.Fassung == "94" ||
           asphalt.Fassung == "98" || asphalt.Vorschrift == "ZTV BEA";
}

std::string RegulationLine(const CZTVA& asphalt, const CZTVT& baseCourse, int specialRule) {
    std::string line = "gemäß " + baseCourse.Vorschrift;
    // The base-course edition is added only when it is not empty and differs from the asphalt
    // edition.
    if (baseCourse.Fassung != asphalt.Fassung && !baseCourse.Fassung.empty())
        line += " (Fassung: " + baseCourse.Fassung + ")";
    // An older regime names both regulations. Otherwise the line is replaced by the asphalt
    // regulation alone, dropping the base-course text built above.
    if (IsOlderRegime(asphalt)) {
        line += " und " + asphalt.Vorschrift;
        if (baseCourse.Fassung != asphalt.Fassung && !asphalt.Fassung.empty())
            line += " (Fassung: " + asphalt.Fassung + ")";
        // Equal non-empty editions are shown once, after both names, as "Fassungen".
        if (baseCourse.Fassung == asphalt.Fassung && !asphalt.Fassung.empty())
            line += " (Fassungen: " + asphalt.Fassung + ")";
    } else {
        line = asphalt.Vorschrift + " (Fassung: " + asphalt.Fassung + ")";
    }
    // Only one special rule applies; the order LSA, SH, Autobahn GmbH is the original's.
    for (int rule : {kSpecialLSA, kSpecialSH, kSpecialAutobahn})
        if (specialRule == rule)
            line += SpecialRuleSuffix(rule);
    return line;
}

SRegulationSets LoadRegulationSets(CDb& db, const CBauleistung& work) {
    SRegulationSets sets;
    CZTVA asphalt;
    // The row is read into a local first, so a failed read leaves the default CZTVAsphalt with
    // def_ZTVT_ID -1. The work facts are not set here and stay false.
    if (db.Get(work.ZTV_Asphalt_ID, asphalt)) {
        sets.asphalt = CZTVAsphalt(asphalt);
        sets.asphaltRead = true;
    }
    sets.baseCourseRead = db.Get(work.ZTVT_ID, sets.baseCourse);
    sets.measurementRead = db.Get(work.TPD_ID, sets.measurement);
    return sets;
}

bool IsZTVAsphaltSet(const CZTVA& asphalt) {
    return !asphalt.eigene_Def && asphalt.Vorschrift.find("ZTV Asphalt") != std::string::npos;
}

bool HasZTVAsphaltRegulation(CDb& db, const CBauleistung& work) {
    CZTVA asphalt;
    // Short-circuits, so a set that cannot be read is never checked.
    return db.Get(work.ZTV_Asphalt_ID, asphalt) && IsZTVAsphaltSet(asphalt);
}

} // namespace veltrona
