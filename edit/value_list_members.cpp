// The eleven value lists and regulation tables, each told by how it differs from the family.
#include "edit/value_list_draft.h"

#include <array>

namespace veltrona {

namespace {

const char* const kEmptyField = "Das Eingabefeld darf nicht leer sein!\n";
const char* const kEmptyFirstLine = "Das 1. Eingabefeld darf nicht leer sein!\n";
const char* const kEmptyVorschrift = "Das Eingabefeld \"Vorschrift\" darf nicht leer sein!\n";

// Delivered rows first, then the user's own, each group by name and edition.
const std::vector<std::pair<const char*, bool>> kRegulationOrder = {
    {"eigene_Def", true}, {"Vorschrift", false}, {"Fassung", false}};

// Clients and contractors: three lines in 1013 … 1015.
SValueListSpec Party(int dialog, const char* caption, const std::array<const char*, 3>& lines,
                     UsageTest usage) {
    // The three lines use controls 1013 to 1015. All three count for duplicates and lock when in
    // use, but the order follows the first line only.
    SValueListSpec spec;
    spec.dialog = dialog;
    spec.caption = caption;
    for (int line = 0; line < 3; ++line) {
        spec.fields.push_back({1013 + line, lines[line]});
        spec.duplicateColumns.push_back(lines[line]);
        spec.lockedWhenInUse.push_back(1013 + line);
    }
    spec.sort = {{spec.fields.front().column, false}};
    spec.showsUsage = true;
    spec.immediateNew = true;
    spec.emptyMessage = kEmptyFirstLine;
    spec.emptyFocus = 1013;
    spec.usage = usage;
    return spec;
}

// The base of the one-field members. A member that replaces fields also has to set sort,
// duplicateColumns and emptyFocus itself, because they still name the first column and control.
SValueListSpec SingleText(int dialog, const char* caption, int control, const char* column, UsageTest usage) {
    SValueListSpec spec;
    spec.dialog = dialog;
    spec.caption = caption;
    spec.fields = {{control, column}};
    spec.sort = {{column, false}};
    spec.duplicateColumns = {column};
    spec.emptyMessage = kEmptyField;
    spec.emptyFocus = control;
    spec.usage = usage;
    return spec;
}

std::vector<SValueListSpec> MakeSpecs() {
    std::vector<SValueListSpec> specs;
    specs.push_back(Party(133, "Auftraggeber bearbeiten", {"AG1", "AG2", "AG3"}, AuftraggeberUsage));
    specs.push_back(Party(189, "Auftragnehmer bearbeiten", {"AN1", "AN2", "AN3"}, AuftragnehmerUsage));

    SValueListSpec gegenpol = SingleText(190, "Gegenpol bearbeiten", 1015, "Gegenpol", GegenpolUsage);
    // Matched exactly against the stored name, so these delivered entries can not be changed or
    // deleted.
    gegenpol.lockedTexts = {"AL 30x50",     "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33",
                            "AL 16,5x16,5", "AL RO 07", "AL RO 12", "AL RO 30",  "ST RO 30"};
    gegenpol.showsUsage = true;
    gegenpol.lockedWhenInUse = {1015};
    gegenpol.leerForBlank = gegenpol.leerOnNew = true;
    gegenpol.noneAtIdZero = true;
    specs.push_back(gegenpol);

    SValueListSpec geraet = SingleText(191, "Gerätetypen bearbeiten", 1013, "Geraetetyp", GeraetetypUsage);
    // Info (1016) is outside the duplicate columns and lockedWhenInUse, so it stays editable on an
    // entry in use.
    geraet.fields = {{1013, "Geraetetyp"}, {1014, "Geraetename"}, {1015, "Lastcalib"}, {1016, "Info"}};
    geraet.duplicateColumns = {"Geraetetyp", "Geraetename", "Lastcalib"};
    geraet.showsUsage = true;
    geraet.lockedWhenInUse = {1013, 1014, 1015};
    geraet.immediateNew = true;
    geraet.leerForBlank = geraet.leerOnNew = true;
    geraet.noneAtIdZero = true;
    specs.push_back(geraet);

    SValueListSpec lza = SingleText(192, "\"Lage zur Achse\" Typen bearbeiten", 1017, "LZA", LZAUsage);
    lza.normalizeLZA = true;
    lza.usageOnChange = true;
    specs.push_back(lza);

    SValueListSpec methode =
        SingleText(202, "Messmethoden bearbeiten", 1221, "Messmethode", MessmethodeUsage);
    methode.lockedTexts = {"Wirbelstromverfahren", "Puls-Induktionsverfahren", "Nivellement"};
    methode.leerForBlank = methode.leerOnNew = true;
    specs.push_back(methode);

    SValueListSpec ort =
        SingleText(203, "Ortsbezeichnungen für Aufmaßblätter bearbeiten", 1091, "Ort", OrtUsage);
    // Entries stay in ID order, not sorted by name.
    ort.sort = {{"Ort_ID", false}};
    ort.leerForBlank = true;
    specs.push_back(ort);

    SValueListSpec qsnr = SingleText(197, "Qualitätssicherungs-Nummern bearbeiten", 1061, "QSNr", QSNrUsage);
    qsnr.noneAtIdZero = true; // works without a QS number point to the blank row 0
    specs.push_back(qsnr);

    // Keeps kEmptyField and emptyFocus 1018 from SingleText.
    SValueListSpec tpd = SingleText(193, "TPD", 1018, "Vorschrift", TPDUsage);
    tpd.fields = {{1018, "Vorschrift"}, {1019, "Fassung"}};
    tpd.sort = kRegulationOrder;
    tpd.duplicateColumns = {"Vorschrift", "Fassung"};
    tpd.lockDelivered = tpd.ownDefinition = true;
    specs.push_back(tpd);

    SValueListSpec ztvt = SingleText(194, "ZTVT", 1020, "Vorschrift", ZTVTUsage);
    // The two limits are number fields. With newNeedsName false, a new entry counts as soon as any
    // field is typed.
    ztvt.fields = {{1020, "Vorschrift"}, {1019, "Fassung"}, {1021, "ED_ATS", true}, {1022, "AD_ATS", true}};
    ztvt.sort = kRegulationOrder;
    ztvt.duplicateColumns = {"Vorschrift", "Fassung", "ED_ATS", "AD_ATS"};
    ztvt.duplicatesAmongOwnOnly = ztvt.lockDelivered = ztvt.ownDefinition = true;
    ztvt.newNeedsName = false;
    ztvt.emptyMessage = kEmptyVorschrift;
    specs.push_back(ztvt);

    // The copy inherits ztvt's sort, lockDelivered, ownDefinition, duplicatesAmongOwnOnly,
    // newNeedsName and emptyMessage. It also inherits emptyFocus 1020 and ZTVTUsage, so both are
    // replaced below.
    SValueListSpec ztva = ztvt;
    ztva.dialog = 195;
    ztva.caption = "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)";
    ztva.fields = {{1039, "Vorschrift"},           {1019, "Fassung"},
                   {1195, "vergueteter_ME", true}, {1034, "ED_DEBIATS", true},
                   {1023, "ED_DEATS", true},       {1024, "ED_DEBI", true},
                   {1025, "ED_DE", true},          {1026, "ED_TDS", true},
                   {1033, "AD_GR_DEBIATS", true},  {1028, "AD_GR_DEATS", true},
                   {1029, "AD_GR_DEBI", true},     {1030, "AD_GR_DE", true},
                   {1031, "AD_GR_TDS", true},      {1035, "AD_KL_DEBIATS", true},
                   {1032, "AD_KL_DEATS", true},    {1036, "AD_KL_DEBI", true},
                   {1037, "AD_KL_DE", true},       {1047, "AD_KL_DE3", true},
                   {1050, "AD_KL_DE4", true},      {1038, "AD_KL_TDS", true}};
    // Every one of the twenty fields counts for duplicates.
    ztva.duplicateColumns.clear();
    for (const SValueListField& field : ztva.fields)
        ztva.duplicateColumns.push_back(field.column);
    ztva.emptyFocus = 1039;
    ztva.usage = ZTVAUsage;
    specs.push_back(ztva);
    // A fallback: a member still at emptyFocus 0 focuses its first field.
    for (SValueListSpec& spec : specs)
        if (spec.emptyFocus == 0)
            spec.emptyFocus = spec.fields.front().control;
    return specs;
}

} // namespace

const std::vector<SValueListSpec>& ValueListSpecs() {
    // Built once on the first call; references and pointers into it stay valid for the rest of the
    // run.
    static const std::vector<SValueListSpec> specs = MakeSpecs();
    return specs;
}

} // namespace veltrona
