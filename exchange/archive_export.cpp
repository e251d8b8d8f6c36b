/*
 * Turns one project and everything below it into archive lines and hands them, one at a time, to a
 * sink. WriteLines loads the project and writes the sections in a fixed order: project, works,
 * objects, AbrBereich, measuring points, sheets and measurements, each framed by its begin and end
 * lines. The works list is read once and reused for every later section, and sheet ids gathered in
 * the sheet section drive the measurement section. WriteProjectArchive wraps this in database
 * error capture, and the sinks either append to a CDatei or stream to a file that ExportProject
 * asks the user for.
 */
#include "exchange/archive_export.h"

#include "exchange/archive_records.h"
#include "exchange/output_file.h"

#include <algorithm>
#include <cstring>

namespace veltrona {

namespace {

// Length of the UTF-8 character that starts with byte c (1 for a stray byte).
std::size_t CharLength(unsigned char c) {
    // Tests the lead byte's high bits: 110xxxxx starts two bytes, 1110xxxx three and 11110xxx
    // four, so "ä", which begins with 0xC3, counts 2. ASCII and continuation bytes count 1.
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    return 1;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a replacement that itself contains from is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

template <class R>
std::vector<R> ReadRows(CDb& db, const char* column, std::int64_t value, const char* sortColumn) {
    return db.Select<R>(column, Value{value}, sortColumn);
}

template <class R> R Load(CDb& db, int id) {
    R record;
    db.Get(id, record);
    return record;
}

// Row 0 of the counter-pole and device lists is the blank "none"; archives write it empty.
std::string CounterPoleText(CDb& db, int id) {
    std::string text = Load<CGegenpol>(db, id).Gegenpol;
    // Only the blank of row 0 is dropped; a single blank in any other row is kept.
    return id == 0 && text == " " ? std::string{} : text;
}

CGeraetetyp Device(CDb& db, int id) {
    CGeraetetyp device = Load<CGeraetetyp>(db, id);
    if (id == 0 && device.Geraetetyp == " ")
        device.Geraetetyp.clear();
    return device;
}

CArchiveBauleistung WorkRecord(CDb& db, const CBauleistung& work) {
    CArchiveBauleistung record;
    record.oldId = work.Bauleistung_ID;
    record.work = work;
    record.client = Load<CAG>(db, work.Auftraggeber_ID);
    record.contractor = Load<CAN>(db, work.Auftragnehmer_ID);
    record.lza = db.GetLZAText(work.LZA_ID);
    record.qsnr = db.GetQSNrText(work.QSNr_ID);
    record.device = Device(db, work.Geraetetyp_ID);
    record.gegenpol = CounterPoleText(db, work.Gegenpol_ID);
    record.messmethode = db.GetMessmethodeText(work.Messmethode_ID);
    record.ztvt = Load<CZTVT>(db, work.ZTVT_ID);
    record.ztva = Load<CZTVA>(db, work.ZTV_Asphalt_ID);
    record.tpd = Load<CTPD>(db, work.TPD_ID);
    // When the work has no stored deduction setting, a fresh default is written instead, and the
    // currency text then comes from that default's Waehrungs_ID.
    if (!db.Get(work.Bauleistung_ID, record.deduction))
        record.deduction = NewDeductionSetting();
    record.waehrung = db.GetWaehrungText(record.deduction.Waehrungs_ID);
    return record;
}

CArchiveAufmassblatt SheetRecord(CDb& db, const CAufmassblatt& sheet) {
    CArchiveAufmassblatt record;
    record.oldWorkId = sheet.Bauleistung_ID;
    record.oldId = sheet.Aufmassblatt_ID;
    record.sheet = sheet;
    record.device = Device(db, sheet.GeraeteTyp_ID);
    const std::int16_t poles[5] = {sheet.Gegenpol1, sheet.Gegenpol2, sheet.Gegenpol3, sheet.Gegenpol4,
                                   sheet.Gegenpol5};
    for (std::size_t k = 0; k < 5; ++k)
        record.gegenpol[k] = CounterPoleText(db, poles[k]);
    return record;
}

} // namespace

std::string FileNameFromProjectName(const std::string& name) {
    static const char* const kSpelt[][2] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "AE"},
                                            {"Ö", "OE"}, {"Ü", "UE"}, {"ß", "ss"}, {" ", "_"}};
    std::string text = name;
    // Umlauts, ß and blanks are spelt out before filtering, so they survive the filter below:
    // "Straße Nord" becomes "Strasse_Nord".
    for (const auto& pair : kSpelt)
        text = ReplaceAll(std::move(text), pair[0], pair[1]);

    static const char kKept[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$%&(){}[].,;-";
    std::string result;
    std::string_view previous;
    for (std::size_t i = 0; i < text.size();) {
        // The length is capped at what is left, so a truncated character at the end does not read
        // past the string.
        const std::size_t length = std::min(CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view character(text.data() + i, length);
        if (character == "_") {
            // A "_" is kept only when it is not first and the character before it was not "_";
            // previous tracks every character, whether kept or dropped.
            if (i > 0 && previous != "_")
                result += '_';
        } else if (character == "§" ||
                   (length == 1 && character[0] != '\0' && std::strchr(kKept, character[0]))) {
            // Apart from "§", only single-byte characters from kKept stay; the '\0' test is needed
            // because strchr would match the terminator of kKept. Any other multibyte character is
            // dropped whole.
            result.append(character);
        }
        previous = character;
        i += length;
    }
    // An empty or fully dropped name gives just ".edx".
    return result + ".edx";
}

namespace {

// Hands each line to onLine as soon as it is made: the largest project is never held in
// memory, neither as records nor as lines. Stops at the first line onLine refuses.
class CLineWriter {
public:
    // The sink is held by reference, so it must outlive the writer.
    explicit CLineWriter(const ArchiveLineSink& onLine) : m_onLine(onLine) {}
    void operator()(const std::string& line) {
        // After the first refusal, every later line is dropped; the lines are still built, and
        // only the handing over stops.
        if (m_ok)
            m_ok = m_onLine(line);
    }
    bool Ok() const { return m_ok; }

private:
    const ArchiveLineSink& m_onLine;
    bool m_ok = true;
};

Value IdValue(std::int64_t id) {
    return Value{id};
}

bool WriteLines(CDb& db, int projectId, CLineWriter& add) {
    CArchiveProjekt project;
    // A project that does not load ends the export before any line is written, the version line
    // included.
    if (!db.Get(projectId, project.project))
        return false;
    project.client = Load<CAG>(db, project.project.Auftraggeber_ID);
    project.contractor = Load<CAN>(db, project.project.Auftragnehmer_ID);

    add(kArchiveVersionLine);
    add(kSectionProjekt.begin);
    add(WriteProjektLine(project));
    add(kSectionProjekt.end);

    // The works are read once, sorted by id, and every later section walks this same list in the
    // same order.
    const auto works = ReadRows<CBauleistung>(db, "Baumassnahme_ID", projectId, "Bauleistung_ID");
    add(kSectionBauleistungen.begin);
    for (const CBauleistung& work : works)
        add(WriteBauleistungLine(WorkRecord(db, work)));
    add(kSectionBauleistungen.end);

    add(kSectionObjekte.begin);
    for (const CBauleistung& work : works)
        for (const CBLObjekt& object :
             ReadRows<CBLObjekt>(db, "Bauleistung_ID", work.Bauleistung_ID, "LfdNr"))
            add(WriteObjektLine({work.Bauleistung_ID, object}));
    add(kSectionObjekte.end);

    add(kSectionAbrBereiche.begin);
    for (const CBauleistung& work : works)
        for (const CAbrBereich& area :
             ReadRows<CAbrBereich>(db, "Bauleistung_ID", work.Bauleistung_ID, "LfdNr_von"))
            add(WriteAbrBereichLine({work.Bauleistung_ID, area, Load<CAG>(db, area.Auftraggeber_ID),
                                     Load<CAN>(db, area.Auftragnehmer_ID)}));
    add(kSectionAbrBereiche.end);

    // Points and rows are the bulk of a large project: read one at a time, never as a list.
    bool read = true;
    add(kSectionMesspunkte.begin);
    // read short-circuits: after one failed ForEach, the points of the remaining works are not
    // read, yet the section's end line is still written.
    for (const CBauleistung& work : works)
        read = read && db.ForEach<CMesspunktSatz>("Bauleistung_ID", IdValue(work.Bauleistung_ID), "LfdNr",
                                                  [&](const CMesspunktSatz& point) {
                                                      add(WriteMesspunktLine({work.Bauleistung_ID, point}));
                                                  });
    add(kSectionMesspunkte.end);

    // The sheet ids are kept in writing order, so the measurement section follows the sheets
    // without reading them a second time.
    std::vector<int> sheetIds;
    add(kSectionAufmassblaetter.begin);
    for (const CBauleistung& work : works) {
        for (const CAufmassblatt& sheet :
             ReadRows<CAufmassblatt>(db, "Bauleistung_ID", work.Bauleistung_ID, "Aufmassblatt_ID")) {
            add(WriteAufmassblattLine(SheetRecord(db, sheet)));
            sheetIds.push_back(sheet.Aufmassblatt_ID);
        }
    }
    add(kSectionAufmassblaetter.end);

    add(kSectionMessungen.begin);
    for (int sheetId : sheetIds)
        read = read &&
               db.ForEach<CMessung>("Aufmassblatt_ID", IdValue(sheetId), "LfdNr", [&](const CMessung& row) {
                   add(WriteMessungLine({sheetId, row}));
               });
    add(kSectionMessungen.end);
    return read;
}

} // namespace

bool WriteProjectArchive(CDb& db, int projectId, const ArchiveLineSink& onLine) {
    // A read that fails must not leave a partial archive that looks complete.
    bool built = false;
    std::string failure;
    CLineWriter add(onLine);
    {
        // Engine errors thrown while building are reported to the database inside the capture's
        // scope, and the captured message is taken before the capture ends.
        CDb::CErrorCapture capture(db);
        try {
            built = WriteLines(db, projectId, add);
        } catch (const CEngineError& error) {
            db.ReportEngineError(error);
        }
        failure = capture.Message();
    }
    // Any captured message fails the export, even when WriteLines finished.
    if (!failure.empty()) {
        db.Prompt().ShowMessage(failure, MsgIcon::Error);
        return false;
    }
    // Also false when the sink refused a line, which WriteLines itself does not see.
    return built && add.Ok();
}

bool BuildProjectArchive(CDb& db, int projectId, CDatei& file) {
    // This sink never refuses, so only a load or read failure makes the result false.
    return WriteProjectArchive(db, projectId, [&file](const std::string& line) {
        file.AddLine(line);
        return true;
    });
}

bool WriteProjectArchiveFile(CDb& db, int projectId, const std::string& path, std::string* error) {
    COutputFile output(path);
    if (!output.Open()) {
        if (error)
            *error = output.Error();
        return false;
    }
    bool lineFailed = false;
    const bool built = WriteProjectArchive(db, projectId, [&](const std::string& line) {
        // A line the stream could not take makes the sink refuse, which stops all further lines.
        lineFailed = !WriteDateiLine(output.Stream(), line);
        return !lineFailed;
    });
    // A failed read was shown already; the unfinished file goes with output.
    if (!built && !lineFailed)
        return false;
    // A stream that failed on a line fails here with the system's reason.
    if (output.Commit())
        return true;
    if (error)
        *error = output.Error();
    return false;
}

bool ExportProject(CDb& db, int projectId, IArchiveQuestions& questions, bool* written) {
    if (written)
        *written = false;
    CBaumassnahme project;
    if (!db.Get(projectId, project))
        return false;
    std::string path;
    if (!questions.ChooseExportFile(FileNameFromProjectName(project.Name), path))
        return false;
    IPrompt& prompt = db.Prompt();
    // Declining the overwrite counts as a cancel and returns false.
    if (CDatei(path).Exists() &&
        prompt.AskDestructive("Die Datei existiert bereits. Soll sie überschrieben werden?\n",
                              MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    CWaitCursor wait(prompt);
    std::string error;
    // Any failure brings this warning, even after a read failure that was already shown; the
    // reason is appended when error holds one.
    const bool ok = WriteProjectArchiveFile(db, projectId, path, &error);
    if (!ok)
        prompt.ShowMessage(error.empty() ? std::string("Fehler beim Speichern der DB")
                                         : "Fehler beim Speichern der DB\n" + error,
                           MsgIcon::Warning);
    if (written)
        *written = ok;
    // Returns true even when writing failed, because the attempt was made; written tells the two
    // cases apart.
    return true;
}

} // namespace veltrona
