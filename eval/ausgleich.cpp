/*
 * Computes the thickness compensation of an evaluation. Build takes the target and mean of each
 * present layer from the grid figures and derives under- and over-thickness. It then either runs
 * the automatic compensation or loads the stored manual billing values. The automatic path moves
 * over-thickness down through fixed Step calls, nearest giver first, then caps the billing
 * thicknesses; each step and each cap appends a note, up to twelve. The foundation layer takes
 * part in no step and no cap, so in automatic mode it bills its mean; StoreManual, WriteAusgleich
 * and RowF turn the record back into work fields and grid texts.
 */
#include "eval/ausgleich.h"

#include "core/mix_tables.h"
#include "eval/konvert.h"
#include "eval/layers.h"
#include "eval/regulation.h"

#include <algorithm>

namespace veltrona {

namespace {

// The names are indexed by AusgleichSchicht, so their order must follow the enum's.
constexpr EnumArray<AusgleichSchicht, std::string_view> kNames = {
    "Deckschicht", "Binderschicht", "Tragschicht 1", "Tragschicht 2", "Fundationssch."};

// Differences below this (cm) are rounding noise of the double arithmetic, never thickness:
// a layer lifted exactly to its target must not give a "0.00 cm" step or cap note.
constexpr double kNoise = 1e-9;

// A thickness in cm as a two-decimal text, used in the notes.
std::string Cm(double value) {
    return CKonvert::Fixed(value, 2);
}

// The billing text of row F and of the dialog: two decimals above 0, else empty.
std::string BillingText(double value) {
    return value > 0 ? CKonvert::Fixed(value, 2) : std::string{};
}

// A mean of 0 counts as unmeasured and gives no under-thickness. Example: soll 4, ist 3.6 gives
// minder 0.4; ist 4.3 gives mehr 0.3.
void ComputeEntry(SAusgleichSchicht& e) {
    e.minder = e.ist < e.soll && e.ist > 0 ? e.soll - e.ist : 0;
    e.mehr = e.ist >= e.soll ? e.ist - e.soll : 0;
}

// "Die Mindestdicke der <layer> \"<mix>\" (<minimum> cm) ist unterschritten"
std::string MinimumNote(std::string_view layer, std::string_view mix, std::string_view minimum) {
    return "Die Mindestdicke der " + std::string(layer) + " \"" + std::string(mix) + "\" (" +
           std::string(minimum) + " cm) ist unterschritten";
}

} // namespace

std::string_view AusgleichName(AusgleichSchicht schicht) {
    return kNames[schicht];
}

// Under the LSA rule the compensation always draws from every layer above, whatever the work
// stores.
bool OnlyLayerAbove(const CBauleistung& work) {
    return work.Ausgleich_nur1Schicht && work.SpAuswertung != kSpecialLSA;
}

void CAusgleich::Reset() {
    m_Schicht = {};
    m_Frei = {};
    m_Bemerkung = {};
    m_AnzBemerkungen = 0;
    m_Ort.clear();
    m_Datum = 0;
    m_Faktor = 1.0;
}

// Fails once all twelve slots are in use; the note is then dropped and false is returned.
bool CAusgleich::AddNote(std::string text) {
    if (m_AnzBemerkungen >= kMaxBemerkungen)
        return false;
    m_Bemerkung[static_cast<std::size_t>(m_AnzBemerkungen++)] = std::move(text);
    return true;
}

void CAusgleich::ComputeUnderOver() {
    for (auto& e : m_Schicht)
        ComputeEntry(e);
    ComputeFreeRows();
}

// Same rule as the layer entries: ist at or above soll gives mehr, a positive ist below soll gives
// minder, and ist 0 below soll gives neither.
void CAusgleich::ComputeFreeRows() {
    for (auto& row : m_Frei) {
        row.minder = row.mehr = 0;
        if (row.ist >= row.soll)
            row.mehr = row.ist - row.soll;
        else if (row.ist > 0)
            row.minder = row.soll - row.ist;
    }
}

// Reset first, so a reused record keeps nothing of an earlier work. Absent layers keep target and
// mean 0 and vorhanden false, which makes Step and ApplyCaps skip them.
void CAusgleich::Build(const CBauleistung& work, double paidFactor, const SGridFigures& grid) {
    Reset();
    m_Faktor = paidFactor;
    // Presence follows the work's layer IDs, listed in the entry order DS, BS, TS1, TS2, FS.
    const EnumArray<AusgleichSchicht, bool> present = {
        IsLayerSet(work.Deckschicht_ID), IsLayerSet(work.Binderschicht_ID), IsLayerSet(work.Tragschicht_ID),
        IsLayerSet(work.Tragschicht2_ID), IsLayerSet(work.Fundschicht_ID)};
    for (AusgleichSchicht s : kAll<AusgleichSchicht>) {
        if (!present[s])
            continue;
        auto& e = m_Schicht[s];
        e.soll = grid.target[SpalteOf(s)];
        e.ist = grid.mean[SpalteOf(s)];
        e.vorhanden = true;
    }
    // Step reads minder and mehr, so they must exist before Automatic runs. LoadManual replaces
    // only the billing values, the free rows and the notes.
    ComputeUnderOver();
    if (work.autom_Berechnung)
        Automatic(OnlyLayerAbove(work));
    else
        LoadManual(work);
    // Place and date come from the work in both modes.
    m_Ort = work.AD_Ort;
    m_Datum = work.AD_Datum;
}

// Every billing thickness starts again at the mean, and notes and free rows are cleared, so
// repeated runs give the same result.
void CAusgleich::Automatic(bool onlyLayerAbove) {
    m_Frei = {};
    m_Bemerkung = {};
    m_AnzBemerkungen = 0;
    for (auto& e : m_Schicht) {
        e.abr = e.ist;
        e.ausgeglichen = false;
    }
    const auto has = [this](AusgleichSchicht s) { return m_Schicht[s].vorhanden; };

    // These flags record which farther pairs (DS to TS2, DS to TS1, BS to TS1) already ran as
    // nearest-neighbour steps, so the second pass only runs the others.
    bool doneA = false, doneB = false, doneC = false;
    // First pass: DS gives to BS if present, otherwise to TS2, otherwise to TS1.
    if (has(AusgleichSchicht::BS)) {
        Step(AusgleichSchicht::DS, AusgleichSchicht::BS);
    } else if (has(AusgleichSchicht::TS2)) {
        Step(AusgleichSchicht::DS, AusgleichSchicht::TS2);
        doneA = true;
    } else {
        Step(AusgleichSchicht::DS, AusgleichSchicht::TS1);
        doneB = true;
    }
    // BS gives to TS2 when there is one, otherwise to TS1. Step skips any pair with an absent
    // layer.
    if (has(AusgleichSchicht::TS2)) {
        Step(AusgleichSchicht::BS, AusgleichSchicht::TS2);
    } else {
        Step(AusgleichSchicht::BS, AusgleichSchicht::TS1);
        doneC = true;
    }
    Step(AusgleichSchicht::TS2, AusgleichSchicht::TS1);
    // Second pass: receivers also draw from layers further up, in the order DS to TS2, BS to TS1,
    // DS to TS1.
    if (!onlyLayerAbove) {
        if (!doneA)
            Step(AusgleichSchicht::DS, AusgleichSchicht::TS2);
        if (!doneC)
            Step(AusgleichSchicht::BS, AusgleichSchicht::TS1);
        if (!doneB)
            Step(AusgleichSchicht::DS, AusgleichSchicht::TS1);
    }
    ApplyCaps();
}

void CAusgleich::Step(AusgleichSchicht giver, AusgleichSchicht receiver) {
    auto& g = m_Schicht[giver];
    auto& r = m_Schicht[receiver];
    if (!g.vorhanden || !r.vorhanden)
        return;
    // need is the under-thickness not yet covered, and spare is the over-thickness not yet given.
    // Example: receiver soll 4, ist 3.6 and giver soll 4, ist 4.3 give amount 0.3, receiver abr
    // 3.9 and giver abr 4.0. A later giver then sees need 0.1.
    const double need = r.minder > 0 ? r.minder - (r.abr - r.ist) : 0;
    if (need <= kNoise)
        return;
    const double spare = g.mehr > 0 ? g.mehr - (g.ist - g.abr) : 0;
    if (spare <= kNoise)
        return;
    const double amount = std::min(need, spare);
    const double giverBefore = g.abr;
    const double receiverBefore = r.abr;
    r.abr += amount;
    g.abr -= amount;
    r.ausgeglichen = true;
    // The note records the amount and both billing values as they were before the step.
    AddNote("Ausgleich: " + Cm(amount) + " cm von '" + std::string(kNames[giver]) + "' " + Cm(giverBefore) +
            " nach '" + std::string(kNames[receiver]) + "' " + Cm(receiverBefore));
}

// Only the topmost present layer among DS, BS and TS2 may keep paid over-thickness, up to soll
// times m_Faktor. Lower ones and TS1 are capped at soll, and the excess is noted as unpaid.
void CAusgleich::ApplyCaps() {
    const auto cap = [this](AusgleichSchicht s, double limit) {
        auto& e = m_Schicht[s];
        if (e.abr - limit > kNoise) {
            AddNote(std::string(kNames[s]) + ": " + Cm(e.abr - limit) + " cm nicht vergüteter Mehreinbau");
            e.abr = limit;
        }
    };
    const auto& ds = m_Schicht[AusgleichSchicht::DS];
    const bool hasDS = ds.vorhanden;
    const bool hasBS = m_Schicht[AusgleichSchicht::BS].vorhanden;
    if (hasDS) {
        // Example: soll 4, factor 1.1, abr 4.6 is capped to 4.4 with 0.20 cm unpaid. The paid part
        // 0.4 is then noted as 10.0 % and 0.40 cm.
        cap(AusgleichSchicht::DS, ds.soll * m_Faktor);
        const double paid = ds.abr - ds.soll;
        if (paid > kNoise)
            AddNote("Deckschicht: " + CKonvert::Fixed(paid / ds.soll * 100, 1) +
                    " % vergüteter Mehreinbau, entspricht " + Cm(paid) + " cm");
    }
    if (hasBS)
        cap(AusgleichSchicht::BS, m_Schicht[AusgleichSchicht::BS].soll * (hasDS ? 1.0 : m_Faktor));
    if (m_Schicht[AusgleichSchicht::TS2].vorhanden)
        cap(AusgleichSchicht::TS2, m_Schicht[AusgleichSchicht::TS2].soll * (hasDS || hasBS ? 1.0 : m_Faktor));
    if (m_Schicht[AusgleichSchicht::TS1].vorhanden)
        cap(AusgleichSchicht::TS1, m_Schicht[AusgleichSchicht::TS1].soll);
}

// Only billing values are read. Target, mean, minder and mehr of the layers stay as Build computed
// them from the grid.
void CAusgleich::LoadManual(const CBauleistung& work) {
    m_Schicht[AusgleichSchicht::DS].abr = work.AD_Deckschicht;
    m_Schicht[AusgleichSchicht::BS].abr = work.AD_Abi1;
    m_Schicht[AusgleichSchicht::TS1].abr = work.AD_Tragschicht;
    m_Schicht[AusgleichSchicht::TS2].abr = work.AD_Tragschicht2;
    m_Schicht[AusgleichSchicht::FS].abr = work.AD_Fundchicht;
    m_Frei[0].name = work.Name_OB1;
    m_Frei[0].soll = work.Soll_OB1;
    m_Frei[0].ist = work.Ist_OB1;
    m_Frei[0].abr = work.AD_OB1;
    m_Frei[1].name = work.Name_OB2;
    m_Frei[1].soll = work.Soll_OB2;
    m_Frei[1].ist = work.Ist_OB2;
    m_Frei[1].abr = work.AD_OB2;
    // The stored lines are the truth in manual mode: all twelve, empty ones included.
    m_Bemerkung = {work.AD_Bemerk1, work.AD_Bemerk2,  work.AD_Bemerk3,  work.AD_Bemerk4,
                   work.AD_Bemerk5, work.AD_Bemerk6,  work.AD_Bemerk7,  work.AD_Bemerk8,
                   work.AD_Bemerk9, work.AD_Bemerk10, work.AD_Bemerk11, work.AD_Bemerk12};
    // With all twelve counted as used, any later AddNote, such as from AddMinimumNotes, returns
    // false and adds nothing.
    m_AnzBemerkungen = kMaxBemerkungen;
}

void CAusgleich::StoreManual(CBauleistung& work) const {
    // The manual fields are 32-bit floats in cm.
    const auto single = [](double value) { return static_cast<float>(value); };
    work.AD_Deckschicht = single(m_Schicht[AusgleichSchicht::DS].abr);
    work.AD_Abi1 = single(m_Schicht[AusgleichSchicht::BS].abr);
    work.AD_Tragschicht = single(m_Schicht[AusgleichSchicht::TS1].abr);
    work.AD_Tragschicht2 = single(m_Schicht[AusgleichSchicht::TS2].abr);
    work.AD_Fundchicht = single(m_Schicht[AusgleichSchicht::FS].abr);
    work.Name_OB1 = m_Frei[0].name;
    work.Soll_OB1 = single(m_Frei[0].soll);
    work.Ist_OB1 = single(m_Frei[0].ist);
    work.AD_OB1 = single(m_Frei[0].abr);
    work.Name_OB2 = m_Frei[1].name;
    work.Soll_OB2 = single(m_Frei[1].soll);
    work.Ist_OB2 = single(m_Frei[1].ist);
    work.AD_OB2 = single(m_Frei[1].abr);
    std::string* lines[kMaxBemerkungen] = {&work.AD_Bemerk1,  &work.AD_Bemerk2,  &work.AD_Bemerk3,
                                           &work.AD_Bemerk4,  &work.AD_Bemerk5,  &work.AD_Bemerk6,
                                           &work.AD_Bemerk7,  &work.AD_Bemerk8,  &work.AD_Bemerk9,
                                           &work.AD_Bemerk10, &work.AD_Bemerk11, &work.AD_Bemerk12};
    // Lines beyond m_AnzBemerkungen are written empty, so older notes stored in the work are
    // cleared.
    for (int i = 0; i < kMaxBemerkungen; ++i)
        *lines[i] = i < m_AnzBemerkungen ? m_Bemerkung[static_cast<std::size_t>(i)] : std::string{};
}

// In automatic mode a default record is stored, so billing values, free rows and notes become 0
// and empty. Place and date always come from the given record.
void WriteAusgleich(const CAusgleich& ausgleich, bool automatic, bool onlyLayerAbove, CBauleistung& work) {
    work.Ausgleich_nur1Schicht = onlyLayerAbove;
    work.autom_Berechnung = automatic;
    if (automatic) {
        CAusgleich empty;
        empty.StoreManual(work);
    } else {
        ausgleich.StoreManual(work);
    }
    work.AD_Ort = ausgleich.m_Ort;
    work.AD_Datum = ausgleich.m_Datum;
}

// Notes are appended after the existing ones and are dropped once twelve lines are in use.
void CAusgleich::AddMinimumNotes(const CBauleistung& work) {
    // Compared as displayed: at hundredths, so a billing of 2.75 meets a minimum of 2.75.
    const auto below = [this](AusgleichSchicht s, double minimum) {
        const auto& e = m_Schicht[s];
        return e.vorhanden && CKonvert::BelowAtHundredths(e.abr, minimum);
    };
    // Minimum of a surface or binder course: 2.5 times the maximum grain (mm) in cm.
    if (const int grain = DeckschichtGrain(work.Deckschicht_ID);
        grain >= 1 && below(AusgleichSchicht::DS, grain * 0.25))
        // The surface-course text has two blanks before the mix name, as the program has always shown it.
        AddNote(MinimumNote("Deckschicht ", DeckschichtName(work.Deckschicht_ID), Cm(grain * 0.25)));
    if (const int grain = BinderschichtGrain(work.Binderschicht_ID);
        grain >= 1 && below(AusgleichSchicht::BS, grain * 0.25))
        AddNote(MinimumNote("Binderschicht", BinderschichtName(work.Binderschicht_ID), Cm(grain * 0.25)));
    constexpr double kRegularBaseMinimum = 8; // cm
    // Only base courses that TragschichtRegular accepts are checked, against the fixed 8 cm.
    if (TragschichtRegular(work.Tragschicht2_ID) && below(AusgleichSchicht::TS2, kRegularBaseMinimum))
        AddNote(MinimumNote("Tragschicht 2", TragschichtName(work.Tragschicht2_ID), "8"));
    if (TragschichtRegular(work.Tragschicht_ID) && below(AusgleichSchicht::TS1, kRegularBaseMinimum))
        AddNote(MinimumNote("Tragschicht 1", TragschichtName(work.Tragschicht_ID), "8"));
}

// Columns of layers the work lacks stay empty. The base-course columns test for a mix name, the
// others use IsLayerSet.
GridTexts CAusgleich::RowF(const CBauleistung& work) const {
    GridTexts row;
    if (!TragschichtName(work.Tragschicht_ID).empty())
        row[AuswSpalte::TS1] = BillingText(m_Schicht[AusgleichSchicht::TS1].abr);
    if (!TragschichtName(work.Tragschicht2_ID).empty())
        row[AuswSpalte::TS2] = BillingText(m_Schicht[AusgleichSchicht::TS2].abr);
    if (IsLayerSet(work.Binderschicht_ID))
        row[AuswSpalte::BS] = BillingText(m_Schicht[AusgleichSchicht::BS].abr);
    if (IsLayerSet(work.Deckschicht_ID))
        row[AuswSpalte::DS] = BillingText(m_Schicht[AusgleichSchicht::DS].abr);
    if (IsLayerSet(work.Fundschicht_ID))
        row[AuswSpalte::FS] = BillingText(m_Schicht[AusgleichSchicht::FS].abr);
    // Decke adds the BS and DS texts as shown, so it sums rounded values; for example, 3.456 shown
    // as 3.46 plus 4.00 gives 7.46. It is only filled when the work has a BS or DS target.
    if (work.Soll_Abi1 + work.Soll_Deckschicht > 0)
        row[AuswSpalte::Decke] = BillingText(CKonvert::ParseNumber(row[AuswSpalte::BS]) +
                                             CKonvert::ParseNumber(row[AuswSpalte::DS]));
    // The DeckeTS column sums the shown TS1, TS2 and Decke texts and is only filled when that sum
    // is positive.
    const double deckeTS = CKonvert::ParseNumber(row[AuswSpalte::TS1]) +
                           CKonvert::ParseNumber(row[AuswSpalte::TS2]) +
                           CKonvert::ParseNumber(row[AuswSpalte::Decke]);
    if (deckeTS > 0)
        row[AuswSpalte::DeckeTS] = BillingText(deckeTS);
    return row;
}

} // namespace veltrona
