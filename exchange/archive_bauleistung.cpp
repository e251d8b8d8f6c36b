// The construction-work record of the archive: the work itself, the texts of the value-list
// rows and regulation sets it names, and its deduction setting (186 fields).
#include "core/mix_tables.h"
#include "eval/layers.h"
#include "exchange/archive_records.h"

namespace veltrona {

namespace {

// ZTV Asphalt parameters that have no column; the file carries them for older readers.
constexpr double kFixedAsphaltParameters[4] = {10, 25, 15, 15};

// The inverse of FundschichtCode; 0 for an empty or unknown code.
std::int16_t FoundationId(std::string_view code) {
    // Ids 1 to 3 are tried in turn, and the first whose code matches is returned.
    for (std::int16_t id = 1; id <= 3; ++id)
        if (code == FundschichtCode(id))
            return id;
    return 0;
}

} // namespace

// The export uses this when a work has no stored deduction setting; all other fields keep the
// defaults of CAbzugsberechnung.
CAbzugsberechnung NewDeductionSetting() {
    CAbzugsberechnung deduction;
    deduction.Ausgleich_nur1Schicht = true;
    deduction.Waehrungs_ID = 255;
    return deduction;
}

// Fields are written in a fixed order, and ReadBauleistungLine reads them back by position: oldId
// is field 0, the remarks are 57 to 68, the ZTV Asphalt values 97 to 112 and the deduction values
// 136 to 149. Adding or removing a call shifts every later field, so both functions must change
// together.
std::string WriteBauleistungLine(const CArchiveBauleistung& record) {
    const CBauleistung& b = record.work;
    const CAbzugsberechnung& d = record.deduction;
    const CZTVA& a = record.ztva;
    CArchiveLineWriter w;
    // Field 0 is the work's id in the exporting database; the objects, areas and points of the
    // other sections carry the same id.
    w.Int(record.oldId).Text(b.Name).Text(record.client.AG1).Text(record.client.AG2);
    w.Text(record.contractor.AN1).Text(record.contractor.AN2).Text(b.Kostenstelle).Text(b.OZ1).Text(b.OZ2);
    w.Text(b.OZ3).Text(record.lza).Text(record.qsnr);
    w.Flag(b.ProfilNr).Flag(b.PlusNotation).Flag(b.GrossesBaulos).Flag(b.AB_ohne_LfdNr);
    w.Flag(b.Ausgleich_nur1Schicht).Flag(b.autom_Berechnung);
    w.Real(b.Station_Anfang, 3).Real(b.Station_Ende, 3).Int(b.Station_Abstand);
    // Layer types are written as names, not ids, and the reader maps them back with the IdByName
    // lookups.
    w.Text(DeckschichtName(b.Deckschicht_ID)).Text(BinderschichtName(b.Binderschicht_ID));
    w.Text(TragschichtName(b.Tragschicht_ID));
    // Target thicknesses (cm) of absent layers are left empty.
    w.RealOrEmpty(b.Soll_Deckschicht, 1, b.Deckschicht_ID != 0)
        .RealOrEmpty(b.Soll_Abi1, 1, b.Binderschicht_ID != 0);
    w.RealOrEmpty(b.Soll_Abi2, 1).RealOrEmpty(b.Soll_Tragschicht, 1, b.Tragschicht_ID != 0);
    w.RealOrEmpty(b.AD_Deckschicht, 2).RealOrEmpty(b.AD_Abi1, 2).RealOrEmpty(b.AD_Abi2, 2);
    w.RealOrEmpty(b.AD_Tragschicht, 2);
    w.Text(record.device.Geraetetyp).Text(record.gegenpol).Text(b.Auswertungsort).Int(b.Auswertungsdatum);
    w.Text(b.Bemerkungen).Text(record.messmethode).Real(b.Rautiefe, 1).Flag(b.RautiefeOK).Int(b.BlOld);
    // Field 46 is left empty, and the reader skips it.
    w.Text(b.OZ4).Text(b.OZ5).Int(b.BaulosTyp).Real(b.BaulosM2, 1).Int(b.Flags).Empty();
    w.Text(b.Name_OB1).Text(b.Name_OB2).Real(b.Soll_OB1, 2).Real(b.Soll_OB2, 2).Real(b.Ist_OB1, 2);
    w.Real(b.Ist_OB2, 2).Real(b.AD_OB1, 2).Real(b.AD_OB2, 2).Text(b.AD_Ort).Int(b.AD_Datum);
    for (const std::string* remark :
         {&b.AD_Bemerk1, &b.AD_Bemerk2, &b.AD_Bemerk3, &b.AD_Bemerk4, &b.AD_Bemerk5, &b.AD_Bemerk6,
          &b.AD_Bemerk7, &b.AD_Bemerk8, &b.AD_Bemerk9, &b.AD_Bemerk10, &b.AD_Bemerk11, &b.AD_Bemerk12})
        w.Text(*remark);
    w.Text(record.client.AG3).Text(record.contractor.AN3).Text(record.device.Geraetename);
    // Fields 74 to 78 stay empty, as do 84 to 93, 116 to 122 and 125 to 134 further on; the reader
    // skips all of them.
    w.Text(record.device.Lastcalib).Text(record.device.Info).Empty(5);
    w.Text(record.ztvt.Vorschrift).Text(record.ztvt.Fassung).Flag(record.ztvt.eigene_Def);
    w.Real(record.ztvt.ED_ATS, 3).Real(record.ztvt.AD_ATS, 3).Empty(10);
    w.Text(a.Vorschrift).Text(a.Fassung).Flag(a.eigene_Def);
    // The sixteen values fill fields 97 to 112 in exactly this order, which is the order the
    // reader's loop expects.
    for (float value : {a.vergueteter_ME, a.ED_DEBIATS, a.ED_DEATS, a.ED_DEBI, a.ED_DE, a.ED_TDS,
                        a.AD_GR_DEBIATS, a.AD_GR_DEATS, a.AD_GR_DEBI, a.AD_GR_DE, a.AD_GR_TDS,
                        a.AD_KL_DEBIATS, a.AD_KL_DEATS, a.AD_KL_DEBI, a.AD_KL_DE, a.AD_KL_TDS})
        w.Real(value, 3);
    w.Int(a.def_ZTVT_ID).Real(a.AD_KL_DE3, 3).Real(a.AD_KL_DE4, 3).Empty(7);
    w.Text(record.tpd.Vorschrift).Text(record.tpd.Fassung).Empty(10);
    w.Flag(d.Ausgleich_nur1Schicht);
    // Fourteen values fill fields 136 to 149, and the reader's loop matches them in the same
    // order.
    for (float value : {d.AEP_TS, d.AEP_BS, d.AEP_DS, d.Flaeche_GesamtesLos, d.Flaeche_TS, d.Flaeche_BS,
                        d.Flaeche_DS, d.Flaeche_Decke, d.Teilflaeche_GesamtesLos, d.Teilflaeche_TS,
                        d.Teilflaeche_BS, d.Teilflaeche_DS, d.Teilflaeche_Decke, d.Teilflaeche_DeckePlusTS})
        w.Real(value, 2);
    // The currency is written as text at field 150; field 155 is always 0 and is not read back.
    w.Text(record.waehrung).Flag(d.Mittel_TS).Flag(d.Mittel_BS).Flag(d.Mittel_DS).Flag(d.Mittel_Decke).Int(0);
    w.Flag(d.Einzel_TS).Flag(d.Einzel_BS).Flag(d.Einzel_DS).Flag(d.Einzel_Decke).Flag(d.Einzel_Gesamt);
    w.Flag(d.Teilflaeche_berechnen)
        .Int(d.Anz_TS)
        .Int(d.Anz_BS)
        .Int(d.Anz_DS)
        .Int(d.Anz_Decke)
        .Int(d.Anz_Gesamt);
    // Field 168 (AEP_TS2) is always written here. The reader takes an empty field 168 as the mark
    // of an archive without the second base course.
    w.Flag(d.EP_berechnen).Real(d.AEP_TS2, 2).Real(d.Flaeche_TS2, 2).Real(d.Teilflaeche_TS2, 2);
    // The second base course and the foundation layer belong to the work, not to its
    // deduction setting: they are written from the work whether or not that setting exists.
    w.Text(TragschichtName(b.Tragschicht2_ID)).Text(FundschichtCode(b.Fundschicht_ID));
    w.RealOrEmpty(b.Soll_Tragschicht2, 1, b.Tragschicht2_ID != 0);
    w.RealOrEmpty(b.Soll_Fundschicht, 1, b.Fundschicht_ID != 0);
    w.RealOrEmpty(b.AD_Tragschicht2, 2).RealOrEmpty(b.AD_Fundchicht, 2);
    w.Flag(d.Mittel_TS2).Flag(d.Einzel_TS2).Flag(b.DeckSchicht48).Int(b.SpAuswertung);
    // These are fields 181 to 184, which the reader does not read back.
    for (double value : kFixedAsphaltParameters)
        w.Real(value, 3);
    // Pads with empty fields so the line always reaches kBauleistungFields; 185 fields have been
    // written before this point.
    w.Empty(kBauleistungFields - w.FieldCount());
    return w.TakeLine();
}

// Reads each field at the position WriteBauleistungLine writes it to. Gaps such as 46, 74 to 78
// and 155 are skipped, and fields 181 to 184 are ignored.
CArchiveBauleistung ReadBauleistungLine(const CArchiveLine& line) {
    CArchiveBauleistung record;
    CBauleistung& b = record.work;
    CAbzugsberechnung& d = record.deduction;
    CZTVA& a = record.ztva;
    record.oldId = line.Int(0);
    b.Name = line.Text(1);
    record.client.AG1 = line.Text(2);
    record.client.AG2 = line.Text(3);
    record.contractor.AN1 = line.Text(4);
    record.contractor.AN2 = line.Text(5);
    b.Kostenstelle = line.Text(6);
    b.OZ1 = line.Text(7);
    b.OZ2 = line.Text(8);
    b.OZ3 = line.Text(9);
    record.lza = line.Text(10);
    record.qsnr = line.Text(11);
    b.ProfilNr = line.Flag(12);
    b.PlusNotation = line.Flag(13);
    b.GrossesBaulos = line.Flag(14);
    b.AB_ohne_LfdNr = line.Flag(15);
    b.Ausgleich_nur1Schicht = line.Flag(16);
    b.autom_Berechnung = line.Flag(17);
    b.Station_Anfang = line.Real(18);
    b.Station_Ende = line.Real(19);
    b.Station_Abstand = line.IntAs<std::int16_t>(20);
    // Names are turned back into ids and narrowed to 16 bits.
    b.Deckschicht_ID = static_cast<std::int16_t>(DeckschichtIdByName(line.Text(21)));
    b.Binderschicht_ID = static_cast<std::int16_t>(BinderschichtIdByName(line.Text(22)));
    b.Tragschicht_ID = static_cast<std::int16_t>(TragschichtIdByName(line.Text(23)));
    b.Soll_Deckschicht = line.Real(24);
    b.Soll_Abi1 = line.Real(25);
    b.Soll_Abi2 = line.Real(26);
    b.Soll_Tragschicht = line.Real(27);
    b.AD_Deckschicht = line.Real(28);
    b.AD_Abi1 = line.Real(29);
    b.AD_Abi2 = line.Real(30);
    b.AD_Tragschicht = line.Real(31);
    record.device.Geraetetyp = line.Text(32);
    record.gegenpol = line.Text(33);
    b.Auswertungsort = line.Text(34);
    b.Auswertungsdatum = line.IntAs<std::int32_t>(35);
    b.Bemerkungen = line.Text(36);
    record.messmethode = line.Text(37);
    b.Rautiefe = line.Real(38);
    b.RautiefeOK = line.Flag(39);
    b.BlOld = line.IntAs<std::int16_t>(40);
    b.OZ4 = line.Text(41);
    b.OZ5 = line.Text(42);
    b.BaulosTyp = line.IntAs<std::int16_t>(43);
    b.BaulosM2 = line.Real(44);
    b.Flags = line.IntAs<std::int32_t>(45);
    b.Name_OB1 = line.Text(47);
    b.Name_OB2 = line.Text(48);
    b.Soll_OB1 = line.Real(49);
    b.Soll_OB2 = line.Real(50);
    b.Ist_OB1 = line.Real(51);
    b.Ist_OB2 = line.Real(52);
    b.AD_OB1 = line.Real(53);
    b.AD_OB2 = line.Real(54);
    b.AD_Ort = line.Text(55);
    b.AD_Datum = line.IntAs<std::int32_t>(56);
    // The twelve remarks occupy fields 57 to 68, so the fixed index 69 after the loop must stay in
    // step with this count.
    std::size_t field = 57;
    for (std::string* remark :
         {&b.AD_Bemerk1, &b.AD_Bemerk2, &b.AD_Bemerk3, &b.AD_Bemerk4, &b.AD_Bemerk5, &b.AD_Bemerk6,
          &b.AD_Bemerk7, &b.AD_Bemerk8, &b.AD_Bemerk9, &b.AD_Bemerk10, &b.AD_Bemerk11, &b.AD_Bemerk12})
        *remark = line.Text(field++);
    record.client.AG3 = line.Text(69);
    record.contractor.AN3 = line.Text(70);
    record.device.Geraetename = line.Text(71);
    record.device.Lastcalib = line.Text(72);
    record.device.Info = line.Text(73);
    record.ztvt.Vorschrift = line.Text(79);
    record.ztvt.Fassung = line.Text(80);
    record.ztvt.eigene_Def = line.Flag(81);
    record.ztvt.ED_ATS = line.Real(82);
    record.ztvt.AD_ATS = line.Real(83);
    a.Vorschrift = line.Text(94);
    a.Fassung = line.Text(95);
    a.eigene_Def = line.Flag(96);
    field = 97;
    for (float* value : {&a.vergueteter_ME, &a.ED_DEBIATS, &a.ED_DEATS, &a.ED_DEBI, &a.ED_DE, &a.ED_TDS,
                         &a.AD_GR_DEBIATS, &a.AD_GR_DEATS, &a.AD_GR_DEBI, &a.AD_GR_DE, &a.AD_GR_TDS,
                         &a.AD_KL_DEBIATS, &a.AD_KL_DEATS, &a.AD_KL_DEBI, &a.AD_KL_DE, &a.AD_KL_TDS})
        *value = line.Real(field++);
    a.def_ZTVT_ID = line.IntAs<std::int16_t>(113);
    a.AD_KL_DE3 = line.Real(114);
    a.AD_KL_DE4 = line.Real(115);
    record.tpd.Vorschrift = line.Text(123);
    record.tpd.Fassung = line.Text(124);
    // The deduction part starts at field 135, after the empty fields 125 to 134.
    d.Ausgleich_nur1Schicht = line.Flag(135);
    field = 136;
    for (float* value :
         {&d.AEP_TS, &d.AEP_BS, &d.AEP_DS, &d.Flaeche_GesamtesLos, &d.Flaeche_TS, &d.Flaeche_BS,
          &d.Flaeche_DS, &d.Flaeche_Decke, &d.Teilflaeche_GesamtesLos, &d.Teilflaeche_TS, &d.Teilflaeche_BS,
          &d.Teilflaeche_DS, &d.Teilflaeche_Decke, &d.Teilflaeche_DeckePlusTS})
        *value = line.Real(field++);
    // The currency stays as text in the record; no id is looked up here.
    record.waehrung = line.Text(150);
    d.Mittel_TS = line.Flag(151);
    d.Mittel_BS = line.Flag(152);
    d.Mittel_DS = line.Flag(153);
    d.Mittel_Decke = line.Flag(154);
    d.Einzel_TS = line.Flag(156);
    d.Einzel_BS = line.Flag(157);
    d.Einzel_DS = line.Flag(158);
    d.Einzel_Decke = line.Flag(159);
    d.Einzel_Gesamt = line.Flag(160);
    d.Teilflaeche_berechnen = line.Flag(161);
    d.Anz_TS = line.IntAs<std::int16_t>(162);
    d.Anz_BS = line.IntAs<std::int16_t>(163);
    d.Anz_DS = line.IntAs<std::int16_t>(164);
    d.Anz_Decke = line.IntAs<std::int16_t>(165);
    d.Anz_Gesamt = line.IntAs<std::int16_t>(166);
    d.EP_berechnen = line.Flag(167);
    d.AEP_TS2 = line.Real(168);
    d.Flaeche_TS2 = line.Real(169);
    d.Teilflaeche_TS2 = line.Real(170);
    b.Tragschicht2_ID = static_cast<std::int16_t>(TragschichtIdByName(line.Text(171)));
    // Field 172 holds the code that the writer produced with FundschichtCode.
    b.Fundschicht_ID = FoundationId(line.Text(172));
    b.Soll_Tragschicht2 = line.Real(173);
    b.Soll_Fundschicht = line.Real(174);
    b.AD_Tragschicht2 = line.Real(175);
    b.AD_Fundchicht = line.Real(176);
    d.Mittel_TS2 = line.Flag(177);
    d.Einzel_TS2 = line.Flag(178);
    b.DeckSchicht48 = line.Flag(179);
    b.SpAuswertung = line.IntAs<std::int32_t>(180);

    // Archives from before the second base course have no field 168: their one base course
    // is the upper one (TS2) of today's layer order.
    if (line.IsEmpty(168)) {
        // Every value is copied into the TS2 fields before the TS fields are zeroed; zeroing first
        // would lose the single base course.
        b.Tragschicht2_ID = b.Tragschicht_ID;
        b.Soll_Tragschicht2 = b.Soll_Tragschicht;
        b.AD_Tragschicht2 = b.AD_Tragschicht;
        d.AEP_TS2 = d.AEP_TS;
        d.Flaeche_TS2 = d.Flaeche_TS;
        d.Teilflaeche_TS2 = d.Teilflaeche_TS;
        // The lower base course is set to id 0, which the writer treats as absent and so leaves
        // its target thickness empty.
        b.Tragschicht_ID = 0;
        b.Soll_Tragschicht = 0;
        b.AD_Tragschicht = 0;
        d.AEP_TS = 0;
        d.Flaeche_TS = 0;
        d.Teilflaeche_TS = 0;
        // The mean and single-value flags are copied to TS2, and the TS flags keep the values read
        // from fields 151 and 156.
        d.Mittel_TS2 = d.Mittel_TS;
        d.Einzel_TS2 = d.Einzel_TS;
    }
    return record;
}

} // namespace veltrona
