/*
 * Converts each record kind of a project archive to and from one field line. Every writer puts its
 * fields in a fixed order and pads with empty fields up to the kind's field count. The matching
 * reader takes the same indexes back. Fields beyond the end of a shorter line read as empty text,
 * 0 or false, so older archives with fewer columns still load. Texts are escaped on writing and
 * unescaped on reading by the line classes.
 */
#include "exchange/archive_records.h"

namespace veltrona {

namespace {

// Default measurement types of a new sheet, columns 1 to 5.
constexpr std::uint8_t kNewSheetMessTypes[5] = {1, 3, 11, 15, 31};

// A sheet's measurement type: an empty field (archives from before these columns) or a value
// that is no layer mask takes the default of a new sheet; 0 ("nicht gemessen") stays 0.
std::uint8_t ReadMessType(const CArchiveLine& line, std::size_t field, int column) {
    // Index column 0 to 4 picks the default for type columns 1 to 5.
    if (line.IsEmpty(field))
        return kNewSheetMessTypes[column];
    const std::int64_t value = line.Int(field);
    // Only the 0 to 255 range is checked here. For example "-3" or "300" gives the column's
    // default, while "0" stays 0.
    if (value < 0 || value > 255)
        return kNewSheetMessTypes[column];
    return static_cast<std::uint8_t>(value);
}

} // namespace

// Writes 14 fields. The other record parts (client, contractor) sit at fixed positions between the
// project's own fields.
std::string WriteProjektLine(const CArchiveProjekt& record) {
    const CBaumassnahme& p = record.project;
    CArchiveLineWriter w;
    w.Text(p.Name).Text(record.client.AG1).Text(record.client.AG2).Text(record.contractor.AN1);
    w.Text(record.contractor.AN2).Text(p.Kostenstelle).Text(p.OZ1).Text(p.OZ2).Text(p.OZ3);
    w.Text(p.Bemerkungen).Text(p.OZ4).Text(p.OZ5).Text(record.client.AG3).Text(record.contractor.AN3);
    // 14 fields written, so 6 empty ones make up the 20 of kProjektFields.
    w.Empty(kProjektFields - w.FieldCount());
    return w.TakeLine();
}

CArchiveProjekt ReadProjektLine(const CArchiveLine& line) {
    CArchiveProjekt record;
    CBaumassnahme& p = record.project;
    // The indexes here must match the order in WriteProjektLine; padding fields 14 to 19 are
    // ignored.
    p.Name = line.Text(0);
    record.client.AG1 = line.Text(1);
    record.client.AG2 = line.Text(2);
    record.contractor.AN1 = line.Text(3);
    record.contractor.AN2 = line.Text(4);
    p.Kostenstelle = line.Text(5);
    p.OZ1 = line.Text(6);
    p.OZ2 = line.Text(7);
    p.OZ3 = line.Text(8);
    p.Bemerkungen = line.Text(9);
    p.OZ4 = line.Text(10);
    p.OZ5 = line.Text(11);
    record.client.AG3 = line.Text(12);
    record.contractor.AN3 = line.Text(13);
    return record;
}

std::string WriteObjektLine(const CArchiveObjekt& record) {
    const CBLObjekt& o = record.object;
    CArchiveLineWriter w;
    // The first field is the work's ID in the exporting database. The importer uses it to find the
    // parent work, not as the object's new ID. The two stations are written with 3 decimals.
    w.Int(record.oldWorkId).Int(o.LfdNr).Text(o.Name).Real(o.Station_Anfang, 3).Real(o.Station_Ende, 3);
    w.Text(o.LZA).Flag(o.Messwerte_erfassen);
    // 7 fields written, 10 empty, 17 in all.
    w.Empty(kObjektFields - w.FieldCount());
    return w.TakeLine();
}

CArchiveObjekt ReadObjektLine(const CArchiveLine& line) {
    CArchiveObjekt record;
    record.oldWorkId = line.Int(0);
    CBLObjekt& o = record.object;
    // Clamped to the 16-bit range, for example 40000 reads as 32767 rather than wrapping.
    o.LfdNr = line.IntAs<std::int16_t>(1);
    o.Name = line.Text(2);
    o.Station_Anfang = line.Real(3);
    o.Station_Ende = line.Real(4);
    o.LZA = line.Text(5);
    o.Messwerte_erfassen = line.Flag(6);
    return record;
}

std::string WriteAbrBereichLine(const CArchiveAbrBereich& record) {
    const CAbrBereich& a = record.area;
    CArchiveLineWriter w;
    // The running numbers from and to are stored as reals with one decimal.
    w.Int(record.oldWorkId).Text(record.client.AG1).Text(record.client.AG2).Text(record.contractor.AN1);
    w.Text(record.contractor.AN2).Real(a.LfdNr_von, 1).Real(a.LfdNr_bis, 1).Text(a.Kostenstelle);
    w.Text(a.OZ1).Text(a.OZ2).Text(a.OZ3).Real(a.Station_Anfang, 3).Real(a.Station_Ende, 3);
    w.Text(a.Bemerkungen).Text(record.client.AG3).Text(record.contractor.AN3);
    // 16 fields written, 8 empty, 24 in all.
    w.Empty(kAbrBereichFields - w.FieldCount());
    return w.TakeLine();
}

CArchiveAbrBereich ReadAbrBereichLine(const CArchiveLine& line) {
    CArchiveAbrBereich record;
    record.oldWorkId = line.Int(0);
    CAbrBereich& a = record.area;
    record.client.AG1 = line.Text(1);
    record.client.AG2 = line.Text(2);
    record.contractor.AN1 = line.Text(3);
    record.contractor.AN2 = line.Text(4);
    a.LfdNr_von = line.Real(5);
    a.LfdNr_bis = line.Real(6);
    a.Kostenstelle = line.Text(7);
    a.OZ1 = line.Text(8);
    a.OZ2 = line.Text(9);
    a.OZ3 = line.Text(10);
    a.Station_Anfang = line.Real(11);
    a.Station_Ende = line.Real(12);
    a.Bemerkungen = line.Text(13);
    record.client.AG3 = line.Text(14);
    record.contractor.AN3 = line.Text(15);
    return record;
}

std::string WriteMesspunktLine(const CArchiveMesspunkt& record) {
    const CMesspunktSatz& m = record.point;
    CArchiveLineWriter w;
    // The running number uses 1 decimal, the station and areas 3.
    w.Int(record.oldWorkId).Real(m.LfdNr, 1).Real(m.Station, 3).Text(m.LZA).Real(m.Flaeche_TS, 3);
    w.Real(m.Flaeche_BS, 3).Real(m.Flaeche_DS, 3).Real(m.Flaeche_Decke, 3).Real(m.Flaeche_Gesamt, 3);
    w.Text(m.Bemerkungen).Real(m.Flaeche_TS2, 3);
    // 11 fields written, 9 empty, 20 in all.
    w.Empty(kMesspunktFields - w.FieldCount());
    return w.TakeLine();
}

CArchiveMesspunkt ReadMesspunktLine(const CArchiveLine& line) {
    CArchiveMesspunkt record;
    record.oldWorkId = line.Int(0);
    CMesspunktSatz& m = record.point;
    m.LfdNr = line.Real(1);
    m.Station = line.Real(2);
    m.LZA = line.Text(3);
    m.Flaeche_TS = line.Real(4);
    m.Flaeche_BS = line.Real(5);
    m.Flaeche_DS = line.Real(6);
    m.Flaeche_Decke = line.Real(7);
    m.Flaeche_Gesamt = line.Real(8);
    m.Bemerkungen = line.Text(9);
    m.Flaeche_TS2 = line.Real(10);
    return record;
}

std::string WriteAufmassblattLine(const CArchiveAufmassblatt& record) {
    const CAufmassblatt& s = record.sheet;
    CArchiveLineWriter w;
    // oldId is the sheet's own ID in the exporting database. Measurement lines refer back to it
    // through oldSheetId.
    w.Int(record.oldWorkId).Int(record.oldId).Int(s.LfdNr).Text(s.Teilleistung1).Text(s.Teilleistung2);
    w.Text(s.Teilleistung3)
        .Real(s.Station_Anfang, 3)
        .Real(s.Station_Ende, 3)
        .Text(s.Ort)
        .Int(s.aufgestellt_am);
    w.Text(s.Bemerkungen).Int(s.LastKalDate).Flag(s.PruefOK);
    // Each uint8 type is widened to int64 so it is written as a number, not as a character.
    for (std::uint8_t type : {s.MessType1, s.MessType2, s.MessType3, s.MessType4, s.MessType5})
        w.Int(type);
    w.Text(record.device.Geraetetyp).Text(record.device.Geraetename).Text(record.device.Lastcalib);
    w.Text(record.device.Info);
    for (const std::string& pole : record.gegenpol)
        w.Text(pole);
    // 13 fields, 5 types, 4 device texts and 5 poles make 27, so 4 empty fields pad to 31.
    w.Empty(kAufmassblattFields - w.FieldCount());
    return w.TakeLine();
}

CArchiveAufmassblatt ReadAufmassblattLine(const CArchiveLine& line) {
    CArchiveAufmassblatt record;
    record.oldWorkId = line.Int(0);
    record.oldId = line.Int(1);
    CAufmassblatt& s = record.sheet;
    s.LfdNr = line.IntAs<std::int16_t>(2);
    s.Teilleistung1 = line.Text(3);
    s.Teilleistung2 = line.Text(4);
    s.Teilleistung3 = line.Text(5);
    s.Station_Anfang = line.Real(6);
    s.Station_Ende = line.Real(7);
    s.Ort = line.Text(8);
    // The date fields are clamped to 32 bits, like the 16-bit running number above.
    s.aufgestellt_am = line.IntAs<std::int32_t>(9);
    s.Bemerkungen = line.Text(10);
    s.LastKalDate = line.IntAs<std::int32_t>(11);
    s.PruefOK = line.Flag(12);
    s.MessType1 = ReadMessType(line, 13, 0);
    s.MessType2 = ReadMessType(line, 14, 1);
    s.MessType3 = ReadMessType(line, 15, 2);
    s.MessType4 = ReadMessType(line, 16, 3);
    s.MessType5 = ReadMessType(line, 17, 4);
    record.device.Geraetetyp = line.Text(18);
    record.device.Geraetename = line.Text(19);
    record.device.Lastcalib = line.Text(20);
    record.device.Info = line.Text(21);
    // Only type, name and calibration count; a device with nothing but an Info text is treated as
    // not given.
    record.deviceGiven = !line.IsEmpty(18) || !line.IsEmpty(19) || !line.IsEmpty(20);
    // Pole k is at field 22 + k, after the four device fields 18 to 21.
    for (std::size_t k = 0; k < record.gegenpol.size(); ++k)
        record.gegenpol[k] = line.Text(22 + k);
    return record;
}

std::string WriteMessungLine(const CArchiveMessung& record) {
    const CMessung& m = record.row;
    CArchiveLineWriter w;
    // oldSheetId links the measurement to the sheet whose oldId it matches.
    w.Int(record.oldSheetId).Real(m.LfdNr, 1).Real(m.Schicht1, 3).Real(m.Schicht2, 3).Real(m.Schicht3, 3);
    w.Text(m.Bemerkungen).Real(m.Schicht4, 3).Real(m.Schicht5, 3);
    // 8 fields written, 8 empty, 16 in all.
    w.Empty(kMessungFields - w.FieldCount());
    return w.TakeLine();
}

CArchiveMessung ReadMessungLine(const CArchiveLine& line) {
    CArchiveMessung record;
    record.oldSheetId = line.Int(0);
    CMessung& m = record.row;
    m.LfdNr = line.Real(1);
    m.Schicht1 = line.Real(2);
    m.Schicht2 = line.Real(3);
    m.Schicht3 = line.Real(4);
    m.Bemerkungen = line.Text(5);
    m.Schicht4 = line.Real(6);
    m.Schicht5 = line.Real(7);
    return record;
}

} // namespace veltrona
