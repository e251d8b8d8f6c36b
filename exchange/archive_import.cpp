#include "exchange/archive_import.h"

#include "exchange/archive_records.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace veltrona {

namespace {

const char* const kNotAnArchive =
    "Die ausgewählte Datei ist keine Veltrona-Exportdatei\nund kann daher nicht importiert werden!";
const char* const kSameName =
    "Der Name der zu importierenden Baumaßnahme muss sich\nvom Namen der vorhandenen "
    "Baumaßnahme unterscheiden!";
const char* const kOutOfMemory = "Es ist nicht genug Arbeitsspeicher vorhanden!\nDas Objekt konnte nicht "
                                 "hinzugefügt werden!";

// An empty counter-pole text means none: the blank row of the list, never whatever text
// happens to have the old ID in this database.
std::string BlankIfNone(const std::string& text) {
    return text.empty() ? std::string(" ") : text;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Calls onLine for every record line of a section: from the line after its begin line up to
// its end line. The last line of the file ends the section without being taken.
template <class OnLine> bool ReadSection(CDatei& file, const CArchiveSection& section, OnLine onLine) {
    if (file.Find(section.begin).empty())
        return true;
    while (true) {
        bool end = false;
        std::string line = file.NextLine(end);
        if (end || StartsWith(line, section.end))
            return true;
        if (!onLine(CArchiveLine(std::move(line))))
            return false;
    }
}

// Fills "%s" placeholders in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && value != values.end()) {
            out.append(*value++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

template <class T> struct Linked {
    std::size_t position; // of the construction work (or sheet) in the file's list
    T record;
};

// Hands out the IDs that FirstFreeId would give after each previous one was stored.
class CFreeIds {
public:
    CFreeIds(CDb& db, const std::string& table, const std::string& idColumn) {
        CStatement ids = db.Database().Prepare("SELECT " + QuoteName(idColumn) + " FROM " + QuoteName(table) +
                                               " ORDER BY " + QuoteName(idColumn));
        while (ids.Step())
            m_ids.push_back(AsInteger(ids.Column(0)));
    }
    std::int64_t Next() {
        for (; m_next < m_ids.size() && m_ids[m_next] <= m_candidate; ++m_next)
            if (m_ids[m_next] == m_candidate)
                ++m_candidate;
        return m_candidate++;
    }

private:
    std::vector<std::int64_t> m_ids;
    std::size_t m_next = 0;
    std::int64_t m_candidate = 0;
};

class CArchiveImporter {
public:
    CArchiveImporter(CDb& db, IArchiveQuestions& questions) : m_db(db), m_questions(questions) {}
    CArchiveImportResult Run(CDatei& file);

private:
    template <class R> bool ListId(R record, std::int16_t& id) {
        const int found = m_db.FindOrAddListRow(record);
        id = static_cast<std::int16_t>(found);
        return found >= 0;
    }
    bool ReadWork(const CArchiveLine& line);
    bool ReadSheet(const CArchiveLine& line);
    const std::size_t* WorkPosition(std::int64_t oldId);
    bool CheckAxisPositions(std::size_t position);
    bool Store();

    CDb& m_db;
    IArchiveQuestions& m_questions;
    CArchiveImportResult m_result;
    CBaumassnahme m_project;
    std::vector<CArchiveBauleistung> m_works;
    std::unordered_map<std::int64_t, std::size_t> m_workPositions;
    std::vector<Linked<CBLObjekt>> m_objects;
    std::vector<Linked<CAbrBereich>> m_areas;
    std::vector<Linked<CMesspunktSatz>> m_points;
    std::vector<Linked<CAufmassblatt>> m_sheets;
    std::unordered_map<std::int64_t, std::size_t> m_sheetPositions;
    std::vector<Linked<CMessung>> m_rows;
};

const std::size_t* CArchiveImporter::WorkPosition(std::int64_t oldId) {
    const auto it = m_workPositions.find(oldId);
    if (it == m_workPositions.end()) {
        ++m_result.skipped;
        return nullptr;
    }
    return &it->second;
}

bool CArchiveImporter::ReadWork(const CArchiveLine& line) {
    CArchiveBauleistung record = ReadBauleistungLine(line);
    if (!m_workPositions.emplace(record.oldId, m_works.size()).second) {
        ++m_result.skipped;
        return true;
    }
    CBauleistung& work = record.work;
    work.Baumassnahme_ID = m_project.Baumassnahme_ID;
    CLZA lza;
    lza.LZA = record.lza;
    CQSNr qsnr;
    qsnr.QSNr = record.qsnr;
    CGegenpol pole;
    pole.Gegenpol = BlankIfNone(record.gegenpol);
    CMessmethode method;
    method.Messmethode = record.messmethode;
    const bool resolved = ListId(record.client, work.Auftraggeber_ID) &&
                          ListId(record.contractor, work.Auftragnehmer_ID) && ListId(lza, work.LZA_ID) &&
                          ListId(qsnr, work.QSNr_ID) && ListId(record.device, work.Geraetetyp_ID) &&
                          ListId(pole, work.Gegenpol_ID) && ListId(method, work.Messmethode_ID) &&
                          ListId(record.ztvt, work.ZTVT_ID) && ListId(record.ztva, work.ZTV_Asphalt_ID) &&
                          ListId(record.tpd, work.TPD_ID);
    if (!resolved)
        return false;
    record.deduction.Waehrungs_ID = ClampTo<std::uint8_t>(m_db.FindWaehrung(record.waehrung));
    m_works.push_back(std::move(record));
    return true;
}

bool CArchiveImporter::ReadSheet(const CArchiveLine& line) {
    CArchiveAufmassblatt record = ReadAufmassblattLine(line);
    const std::size_t* position = WorkPosition(record.oldWorkId);
    if (!position)
        return true;
    if (!m_sheetPositions.emplace(record.oldId, m_sheets.size()).second) {
        ++m_result.skipped;
        return true;
    }
    CAufmassblatt& sheet = record.sheet;
    sheet.GeraeteTyp_ID = m_works[*position].work.Geraetetyp_ID;
    if (record.deviceGiven && !ListId(record.device, sheet.GeraeteTyp_ID))
        return false;
    std::int16_t* poles[5] = {&sheet.Gegenpol1, &sheet.Gegenpol2, &sheet.Gegenpol3, &sheet.Gegenpol4,
                              &sheet.Gegenpol5};
    for (std::size_t k = 0; k < 5; ++k) {
        CGegenpol pole;
        pole.Gegenpol = BlankIfNone(record.gegenpol[k]);
        if (!ListId(pole, *poles[k]))
            return false;
    }
    m_sheets.push_back({*position, std::move(sheet)});
    return true;
}

// Every point of the work gets a position across the road; when the positions used are not
// those of the work's scheme, the user may switch the work to a scheme of the positions used.
bool CArchiveImporter::CheckAxisPositions(std::size_t position) {
    std::vector<std::string> collected;
    std::string collectedText;
    for (auto& [workPosition, point] : m_points) {
        if (workPosition != position || point.LfdNr > std::trunc(point.LfdNr))
            continue;
        if (point.LZA.empty()) {
            point.LZA = "X";
            point.Bemerkungen += "LZA leer";
        }
        if (std::find(collected.begin(), collected.end(), point.LZA) != collected.end())
            continue;
        collectedText += (collected.empty() ? "" : " ; ") + point.LZA;
        collected.push_back(point.LZA);
    }
    CBauleistung& work = m_works[position].work;
    const LZAList allowed = m_db.GetLZAList(work.LZA_ID);
    bool valid = true;
    for (const std::string& used : collected)
        valid = valid && std::find(allowed.begin(), allowed.end(), used) != allowed.end();
    if (valid)
        return true;
    const std::string question =
        Fill("Ungültige Lage zur Achse in der Baumassnahme '%s': '%s'\nKorrektur auf: '%s' ?",
             {work.Name, m_db.GetLZAText(work.LZA_ID), collectedText});
    if (m_questions.AskPositionCorrection(m_db.Prompt(), question) != MsgAnswer::Yes)
        return true;
    CLZA scheme;
    scheme.LZA = collectedText;
    return ListId(scheme, work.LZA_ID) && m_db.Change(work);
}

bool CArchiveImporter::Store() {
    if (!m_db.Add(m_project))
        return false;
    CFreeIds workIds(m_db, "Bauleistung", "Bauleistung_ID");
    for (CArchiveBauleistung& record : m_works) {
        record.work.Bauleistung_ID = static_cast<std::int32_t>(workIds.Next());
        if (!m_db.Add(record.work))
            return false;
    }
    auto newWorkId = [&](std::size_t position) { return m_works[position].work.Bauleistung_ID; };
    for (auto& [position, area] : m_areas) {
        area.Bauleistung_ID = newWorkId(position);
        area.AbrBer_ID = -1;
        if (!m_db.Add(area))
            return false;
    }
    for (auto& [position, object] : m_objects) {
        object.Bauleistung_ID = newWorkId(position);
        if (!m_db.Add(object))
            return false;
    }
    for (CArchiveBauleistung& record : m_works) {
        record.deduction.Bauleistung_ID = record.work.Bauleistung_ID;
        if (!m_db.Add(record.deduction))
            return false;
    }
    for (std::size_t position = 0; position < m_works.size(); ++position)
        if (!CheckAxisPositions(position))
            return false;
    for (auto& [position, point] : m_points) {
        point.Bauleistung_ID = newWorkId(position);
        if (!m_db.Add(point))
            return false;
    }
    CFreeIds sheetIds(m_db, "Aufmassblatt", "Aufmassblatt_ID");
    for (auto& [position, sheet] : m_sheets) {
        sheet.Bauleistung_ID = newWorkId(position);
        sheet.Aufmassblatt_ID = static_cast<std::int32_t>(sheetIds.Next());
        if (!m_db.Add(sheet))
            return false;
    }
    // The measured rows alone: storing them together with their points would overwrite the
    // imported points' stations and positions.
    for (auto& [position, row] : m_rows) {
        row.Aufmassblatt_ID = m_sheets[position].record.Aufmassblatt_ID;
        if (!m_db.Add(row))
            return false;
    }
    return true;
}

CArchiveImportResult CArchiveImporter::Run(CDatei& file) {
    m_result.status = ArchiveImportStatus::Failed;
    file.Find(kSectionProjekt.begin);
    bool end = false;
    const std::string projectLine = file.NextLine(end);
    const CArchiveProjekt project = ReadProjektLine(CArchiveLine(projectLine));
    m_project = project.project;
    if (!ListId(project.client, m_project.Auftraggeber_ID) ||
        !ListId(project.contractor, m_project.Auftragnehmer_ID))
        return m_result;

    std::string name = m_project.Name;
    int newId = -1;
    bool failed = false;
    if (!ResolveProjectName(m_db, name, newId, m_questions, failed)) {
        m_result.status = failed ? ArchiveImportStatus::Failed : ArchiveImportStatus::Cancelled;
        return m_result;
    }
    m_project.Name = name;
    m_project.Baumassnahme_ID = newId;

    // Running numbers are keys below their work or sheet; a second record with a number
    // already taken would make the whole store fail.
    std::set<std::pair<std::size_t, std::int16_t>> objectKeys;
    std::set<std::pair<std::size_t, float>> pointKeys;
    std::set<std::pair<std::size_t, float>> rowKeys;
    auto keep = [&](auto& keys, auto key) {
        if (keys.insert(key).second)
            return true;
        ++m_result.skipped;
        return false;
    };
    const bool read =
        ReadSection(file, kSectionBauleistungen, [&](const CArchiveLine& line) { return ReadWork(line); }) &&
        ReadSection(file, kSectionObjekte,
                    [&](const CArchiveLine& line) {
                        CArchiveObjekt record = ReadObjektLine(line);
                        const std::size_t* position = WorkPosition(record.oldWorkId);
                        if (position && keep(objectKeys, std::pair(*position, record.object.LfdNr)))
                            m_objects.push_back({*position, std::move(record.object)});
                        return true;
                    }) &&
        ReadSection(file, kSectionAbrBereiche,
                    [&](const CArchiveLine& line) {
                        CArchiveAbrBereich record = ReadAbrBereichLine(line);
                        const std::size_t* position = WorkPosition(record.oldWorkId);
                        if (!position)
                            return true;
                        if (!ListId(record.client, record.area.Auftraggeber_ID) ||
                            !ListId(record.contractor, record.area.Auftragnehmer_ID))
                            return false;
                        m_areas.push_back({*position, std::move(record.area)});
                        return true;
                    }) &&
        ReadSection(file, kSectionMesspunkte,
                    [&](const CArchiveLine& line) {
                        CArchiveMesspunkt record = ReadMesspunktLine(line);
                        const std::size_t* position = WorkPosition(record.oldWorkId);
                        if (position && keep(pointKeys, std::pair(*position, record.point.LfdNr)))
                            m_points.push_back({*position, std::move(record.point)});
                        return true;
                    }) &&
        ReadSection(file, kSectionAufmassblaetter,
                    [&](const CArchiveLine& line) { return ReadSheet(line); }) &&
        ReadSection(file, kSectionMessungen, [&](const CArchiveLine& line) {
            CArchiveMessung record = ReadMessungLine(line);
            const auto it = m_sheetPositions.find(record.oldSheetId);
            if (it == m_sheetPositions.end())
                ++m_result.skipped;
            else if (keep(rowKeys, std::pair(it->second, record.row.LfdNr)))
                m_rows.push_back({it->second, std::move(record.row)});
            return true;
        });
    if (!read || !Store())
        return m_result;
    m_result.status = ArchiveImportStatus::Imported;
    m_result.projectId = m_project.Baumassnahme_ID;
    m_result.projectName = m_project.Name;
    return m_result;
}

} // namespace

bool ValidateArchive(CDatei& file) {
    if (file.Find(kSectionProjekt.begin).empty())
        return false;
    bool end = false;
    const std::string line = file.NextLine(end);
    return CArchiveLine(line).FieldCount() == kProjektFields;
}

bool ValidateArchive(const std::string& path) {
    CDatei file(path);
    return file.Read() && ValidateArchive(file);
}

std::string ArchiveFileInfo(const std::string& path) {
    CDatei file(path);
    if (!file.Read() || !ValidateArchive(file))
        return "F A L S C H E    D A T E I  ! ! !\r\n\r\nDer ausgewählte Dateiname gehört zu\r\nkeiner "
               "Veltrona-Datei!";
    file.Find(kSectionProjekt.begin);
    bool end = false;
    const std::string projectLine = file.NextLine(end);
    const CArchiveLine line(projectLine);
    std::string info = "Name: " + line.Text(0) + "\r\nAG: " + line.Text(1) + "\r\n";
    if (!line.IsEmpty(2))
        info += "    " + line.Text(2) + "\r\n";
    info += "AN: " + line.Text(3) + "\r\n";
    if (!line.IsEmpty(4))
        info += "    " + line.Text(4) + "\r\n";
    if (!line.IsEmpty(9))
        info += "\r\nBemerkungen:\r\n" + line.Text(9);
    return info;
}

int FirstFreeId(CDb& db, const std::string& table, const std::string& idColumn) {
    try {
        return static_cast<int>(CFreeIds(db, table, idColumn).Next());
    } catch (const CEngineError& error) {
        db.ReportEngineError(error);
        return -1;
    }
}

bool ResolveProjectName(CDb& db, std::string& name, int& newId, IArchiveQuestions& questions, bool& failed) {
    failed = false;
    int candidate = 0;
    bool restart = true;
    while (restart) {
        restart = false;
        for (const CBaumassnahme& row : db.All<CBaumassnahme>()) {
            if (row.Name == name) {
                const CNameConflictAnswer answer = questions.AskNameConflict(name);
                switch (answer.choice) {
                case NameConflictChoice::Rename:
                    if (answer.newName == name) {
                        db.Prompt().ShowMessage(kSameName, MsgIcon::Warning);
                        return false;
                    }
                    name = answer.newName;
                    restart = true;
                    break;
                case NameConflictChoice::Replace:
                    if (!db.DeleteBaumassnahme(row.Baumassnahme_ID)) {
                        failed = true;
                        return false;
                    }
                    newId = candidate;
                    return true;
                case NameConflictChoice::Cancel:
                case NameConflictChoice::Closed:
                    return false;
                }
                break;
            }
            if (row.Baumassnahme_ID == candidate)
                ++candidate;
        }
    }
    newId = candidate;
    return true;
}

std::string IncompleteArchiveText(CDatei& file) {
    for (const CArchiveSection* section :
         {&kSectionProjekt, &kSectionBauleistungen, &kSectionObjekte, &kSectionAbrBereiche,
          &kSectionMesspunkte, &kSectionAufmassblaetter, &kSectionMessungen}) {
        if (file.Find(section->begin).empty())
            continue;
        // Counted as ReadSection takes them: the file's last line is cut off and not read.
        int records = 0;
        bool closed = false;
        for (bool end = false; !end && !closed;) {
            const std::string line = file.NextLine(end);
            closed = StartsWith(line, section->end);
            records += !end && !closed ? 1 : 0;
        }
        if (closed)
            continue;
        std::string name(section->begin);
        name = name.substr(std::string_view("[**BEGIN ").size());
        name.resize(name.size() - std::string_view("**]").size());
        file.Rewind();
        return "Die Datei " + file.FileName() + " ist unvollständig: Sie endet im Abschnitt \"" + name +
               "\" ohne dessen Schlusszeile " + section->end + ".\nGelesen wurden " +
               std::to_string(records) + (records == 1 ? " Datensatz" : " Datensätze") +
               " dieses Abschnitts; was danach folgen sollte, fehlt.";
    }
    file.Rewind();
    return {};
}

CArchiveImportResult ImportArchive(CDb& db, CDatei& file, IArchiveQuestions& questions) {
    CArchiveImportResult result;
    if (!ValidateArchive(file)) {
        db.Prompt().ShowMessage(kNotAnArchive, MsgIcon::None);
        result.status = ArchiveImportStatus::Invalid;
        return result;
    }
    // A cut-off file reads without an error; it is imported only when the user says so,
    // before anything (even a replaced project) is touched.
    if (const std::string incomplete = IncompleteArchiveText(file); !incomplete.empty()) {
        if (questions.AskImportIncomplete(db.Prompt(), incomplete) != MsgAnswer::Yes) {
            result.status = ArchiveImportStatus::Cancelled;
            return result;
        }
    }
    CWaitCursor wait(db.Prompt());
    const bool wasModified = db.IsModified();
    try {
        CBatch batch(db.Database());
        result = CArchiveImporter(db, questions).Run(file);
        if (result.status == ArchiveImportStatus::Imported)
            batch.Commit();
    } catch (const CEngineError& error) {
        db.ReportEngineError(error);
        result = {};
    } catch (const std::bad_alloc&) {
        db.Prompt().ShowMessage(kOutOfMemory, MsgIcon::Warning);
        result = {};
    }
    if (result.status != ArchiveImportStatus::Imported)
        db.SetModified(wasModified);
    return result;
}

CArchiveImportResult ImportArchiveFile(CDb& db, const std::string& path, IArchiveQuestions& questions) {
    CDatei file(path);
    if (!file.Read()) {
        db.Prompt().ShowMessage(file.ReadError(), MsgIcon::Error);
        CArchiveImportResult result;
        result.status = ArchiveImportStatus::Invalid;
        return result;
    }
    return ImportArchive(db, file, questions);
}

CArchiveImportResult ImportProject(CDb& db, IArchiveQuestions& questions) {
    std::string path;
    if (!questions.ChooseImportFile(path)) {
        CArchiveImportResult result;
        result.status = ArchiveImportStatus::Cancelled;
        return result;
    }
    return ImportArchiveFile(db, path, questions);
}

} // namespace veltrona
