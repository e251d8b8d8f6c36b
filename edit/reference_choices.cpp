/*
 * Builds the choice lists of the value tables and the regulation tables from database rows, and
 * provides the tests that decide when a base-course row follows the chosen asphalt row. Party and
 * text lists are sorted by their first or only text. Regulation lists are sorted by delivered or
 * own row, then by name, then by edition, and are labelled through RegulationChoiceText. Every
 * sort uses CompareListText and is stable, so rows that compare equal keep the order db.All
 * returns.
 */
#include "edit/reference_choices.h"

#include "core/db.h"
#include "edit/value_list_rules.h"
#include "eval/regulation.h"

#include <algorithm>

namespace veltrona {

namespace {

// Stable, so equal texts keep the order the table delivered.
void SortByText(std::vector<SChoice>& choices) {
    std::stable_sort(choices.begin(), choices.end(),
                     [](const SChoice& a, const SChoice& b) { return CompareListText(a.text, b.text) < 0; });
}

// id points to the row's 16-bit id member, so one template serves the three regulation tables;
// each row type needs eigene_Def, Vorschrift and Fassung.
template <class R> std::vector<SChoice> RegulationChoices(CDb& db, std::int16_t R::*id) {
    std::vector<R> rows = db.All<R>();
    // Delivered rows first, each group by name and edition, as the regulation lists show them.
    std::stable_sort(rows.begin(), rows.end(), [](const R& a, const R& b) {
        if (a.eigene_Def != b.eigene_Def)
            return !a.eigene_Def;
        if (const int order = CompareListText(a.Vorschrift, b.Vorschrift); order != 0)
            return order < 0;
        return CompareListText(a.Fassung, b.Fassung) < 0;
    });
    std::vector<SChoice> choices;
    for (const R& row : rows)
        choices.push_back({row.*id, RegulationChoiceText(row.Vorschrift, row.Fassung)});
    return choices;
}

// The id member's type may differ per table and is cast to int for SChoice.
template <class R, class Id> std::vector<SChoice> TextChoices(CDb& db, Id R::*id, std::string R::*text) {
    std::vector<SChoice> choices;
    for (const R& row : db.All<R>())
        choices.push_back({static_cast<int>(row.*id), row.*text});
    SortByText(choices);
    return choices;
}

template <class R>
std::vector<SPartyChoice> PartyChoices(CDb& db, std::int16_t R::*id, std::string R::*l1, std::string R::*l2,
                                       std::string R::*l3) {
    std::vector<SPartyChoice> choices;
    for (const R& row : db.All<R>())
        choices.push_back({row.*id, row.*l1, row.*l2, row.*l3});
    std::stable_sort(choices.begin(), choices.end(), [](const SPartyChoice& a, const SPartyChoice& b) {
        return CompareListText(a.line1, b.line1) < 0;
    });
    return choices;
}

// A delivered row whose edition is neither empty, "94" nor "98"; for example, "07" qualifies, and
// an own row never does.
bool ModernEdition(const CZTVA& asphalt) {
    return !asphalt.eigene_Def && !asphalt.Fassung.empty() && asphalt.Fassung != "94" &&
           asphalt.Fassung != "98";
}

} // namespace

std::string RegulationChoiceText(const std::string& vorschrift, const std::string& fassung) {
    // For example, "X" with edition "07" gives "X (Fassung 07)", and an empty edition gives just
    // "X".
    return fassung.empty() ? vorschrift : vorschrift + " (Fassung " + fassung + ")";
}

std::vector<SPartyChoice> AuftraggeberChoices(CDb& db) {
    return PartyChoices<CAG>(db, &CAG::Auftraggeber_ID, &CAG::AG1, &CAG::AG2, &CAG::AG3);
}
std::vector<SPartyChoice> AuftragnehmerChoices(CDb& db) {
    return PartyChoices<CAN>(db, &CAN::Auftragnehmer_ID, &CAN::AN1, &CAN::AN2, &CAN::AN3);
}

std::vector<SChoice> ZTVAChoices(CDb& db) {
    return RegulationChoices<CZTVA>(db, &CZTVA::ZTV_Asphalt_ID);
}
std::vector<SChoice> ZTVTChoices(CDb& db) {
    return RegulationChoices<CZTVT>(db, &CZTVT::ZTVT_ID);
}
std::vector<SChoice> TPDChoices(CDb& db) {
    return RegulationChoices<CTPD>(db, &CTPD::TPD_ID);
}

std::vector<SChoice> QSNrChoices(CDb& db) {
    return TextChoices(db, &CQSNr::QSNr_ID, &CQSNr::QSNr);
}
std::vector<SChoice> WaehrungChoices(CDb& db) {
    return TextChoices(db, &CWaehrung::Waehrungs_ID, &CWaehrung::Waehrung);
}
std::vector<SChoice> OrtChoices(CDb& db) {
    return TextChoices(db, &COrt::Ort_ID, &COrt::Ort);
}
std::vector<SChoice> GeraetetypChoices(CDb& db) {
    return TextChoices(db, &CGeraetetyp::Geraetetyp_ID, &CGeraetetyp::Geraetetyp);
}
std::vector<SChoice> MessmethodeChoices(CDb& db) {
    return TextChoices(db, &CMessmethode::Messmethode_ID, &CMessmethode::Messmethode);
}
std::vector<SChoice> GegenpolChoices(CDb& db) {
    return TextChoices(db, &CGegenpol::Gegenpol_ID, &CGegenpol::Gegenpol);
}

bool DefaultsTieZTVTAtOpening(const CZTVA& asphalt) {
    return ModernEdition(asphalt);
}
bool DefaultsTieZTVTOnChoice(const CZTVA& asphalt) {
    // Narrower than the opening test: of the delivered rows only edition "07" ties, exactly as
    // written.
    return !asphalt.eigene_Def && asphalt.Fassung == "07";
}
bool WorkTiesZTVT(const CZTVA& asphalt) {
    // IsOlderRegime alone decides, so own rows can tie as well, unlike the two defaults tests.
    return !IsOlderRegime(asphalt);
}

} // namespace veltrona
