#include "exchange/archive_import.h"

#include "edit/edit_batch.h"
#include "exchange/archive_records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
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
template <class OnLine>
bool ReadSection(const CArchiveFile& file, const CArchiveSection& section, OnLine onLine) {
    const std::size_t count = file.LineCount();
    for (std::size_t n = file.Find(section.begin) + 1; n + 1 < count; ++n) {
        const std::string_view line = file.Line(n);
        if (StartsWith(line, section.end))
            return true;
        if (!onLine(CArchiveLine(std::string(line))))
            return false;
    }
    return true;
}

// The line after the first line that begins with start; empty when there is none.
std::string_view LineAfter(const CArchiveFile& file, std::string_view start) {
    const std::size_t n = file.Find(start) + 1;
    return n < file.LineCount() ? file.Line(n) : std::string_view{};
}

// A record's key below its work or sheet (the position in the file's list and the running
// number) as one number, so that millions of them fit in a plain hash set.
std::uint64_t RecordKey(std::size_t position, float lfdNr) {
    const float number = lfdNr == 0 ? 0.0f : lfdNr; // -0 is the same running number as 0
    std::uint32_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return (static_cast<std::uint64_t>(position) << 32) | bits;
}

// The keys of the records taken so far, in one flat table: an archive has millions of them,
// and a node per key would cost more memory than the archive's own text.
class CKeySet {
public:
    // False when the key is there already.
    bool Insert(std::uint64_t key) {
        if (key == kEmpty) {
            const bool added = !m_holdsEmptyKey;
            m_holdsEmptyKey = true;
            return added;
        }
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            Grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            if (m_slots[i] == key)
                return false;
            if (m_slots[i] == kEmpty) {
                m_slots[i] = key;
                ++m_count;
                return true;
            }
        }
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }
    void Grow() {
        std::vector<std::uint64_t> old(std::max<std::size_t>(64, m_slots.size() * 2), kEmpty);
        old.swap(m_slots);
        m_count = 0;
        for (const std::uint64_t key : old)
            if (key != kEmpty)
                Insert(key);
    }
    std::vector<std::uint64_t> m_slots;
    std::size_t m_count = 0;
    bool m_holdsEmptyKey = false;
};

// Points with a whole running number stand for a position across the road; the others
// (between two stations) are left out of the position check.
bool HasWholeNumber(const CMesspunktSatz& point) {
    return !(point.LfdNr > std::trunc(point.LfdNr));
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
    CArchiveImportResult Run(const CArchiveFile& file);

private:
    template <class R> bool ListId(R record, std::int16_t& id) {
        const int found = m_db.FindOrAddListRow(record);
        id = static_cast<std::int16_t>(found);
        return found >= 0;
    }
    bool ReadWork(const CArchiveLine& line);
    bool ReadSheet(const CArchiveLine& line);
    const std::size_t* WorkPosition(std::int64_t oldId);
    bool ReadPoint(const CArchiveLine& line, CKeySet& keys);
    bool CheckAxisPositions(std::size_t position);
    bool Store(const CArchiveFile& file);
    bool StorePoints(const CArchiveFile& file);
    bool StoreRows(const CArchiveFile& file);

    CDb& m_db;
    IArchiveQuestions& m_questions;
    CArchiveImportResult m_result;
    CBaumassnahme m_project;
    std::vector<CArchiveBauleistung> m_works;
    std::unordered_map<std::int64_t, std::size_t> m_workPositions;
    std::vector<Linked<CBLObjekt>> m_objects;
    std::vector<Linked<CAbrBereich>> m_areas;
    // Points and measured rows are the bulk of an archive: they are not kept after reading,
    // only whether each record is taken; storing reads them once more from the file.
    std::vector<bool> m_pointTaken;
    std::unordered_map<std::size_t, std::vector<std::string>> m_usedPositions; // per work, in order
    std::vector<Linked<CAufmassblatt>> m_sheets;
    std::unordered_map<std::int64_t, std::size_t> m_sheetPositions;
    std::vector<bool> m_rowTaken;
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

// A point's position across the road; an empty one is stored as "X" with a remark.
void MarkMissingPosition(CMesspunktSatz& point) {
    if (HasWholeNumber(point) && point.LZA.empty()) {
        point.LZA = "X";
        point.Bemerkungen += "LZA leer";
    }
}

bool CArchiveImporter::ReadPoint(const CArchiveLine& line, CKeySet& keys) {
    CArchiveMesspunkt record = ReadMesspunktLine(line);
    const std::size_t* position = WorkPosition(record.oldWorkId);
    const bool taken = position && keys.Insert(RecordKey(*position, record.point.LfdNr));
    if (position && !taken)
        ++m_result.skipped;
    m_pointTaken.push_back(taken);
    if (!taken || !HasWholeNumber(record.point))
        return true;
    MarkMissingPosition(record.point);
    std::vector<std::string>& used = m_usedPositions[*position];
    if (std::find(used.begin(), used.end(), record.point.LZA) == used.end())
        used.push_back(std::move(record.point.LZA));
    return true;
}

// Every point of the work gets a position across the road; when the positions used are not
// those of the work's scheme, the user may switch the work to a scheme of the positions used.
bool CArchiveImporter::CheckAxisPositions(std::size_t position) {
    const std::vector<std::string>& collected = m_usedPositions[position];
    std::string collectedText;
    for (const std::string& used : collected)
        collectedText += (&used == &collected.front() ? "" : " ; ") + used;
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

bool CArchiveImporter::Store(const CArchiveFile& file) {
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
    if (!StorePoints(file))
        return false;
    CFreeIds sheetIds(m_db, "Aufmassblatt", "Aufmassblatt_ID");
    for (auto& [position, sheet] : m_sheets) {
        sheet.Bauleistung_ID = newWorkId(position);
        sheet.Aufmassblatt_ID = static_cast<std::int32_t>(sheetIds.Next());
        if (!m_db.Add(sheet))
            return false;
    }
    return StoreRows(file);
}

bool CArchiveImporter::StorePoints(const CArchiveFile& file) {
    std::size_t n = 0;
    return ReadSection(file, kSectionMesspunkte, [&](const CArchiveLine& line) {
        if (!m_pointTaken[n++])
            return true;
        CArchiveMesspunkt record = ReadMesspunktLine(line);
        MarkMissingPosition(record.point);
        record.point.Bauleistung_ID = m_works[m_workPositions.at(record.oldWorkId)].work.Bauleistung_ID;
        return m_db.Add(record.point);
    });
}

// The measured rows alone: storing them together with their points would overwrite the
// imported points' stations and positions.
bool CArchiveImporter::StoreRows(const CArchiveFile& file) {
    std::size_t n = 0;
    return ReadSection(file, kSectionMessungen, [&](const CArchiveLine& line) {
        if (!m_rowTaken[n++])
            return true;
        CArchiveMessung record = ReadMessungLine(line);
        record.row.Aufmassblatt_ID = m_sheets[m_sheetPositions.at(record.oldSheetId)].record.Aufmassblatt_ID;
        return m_db.Add(record.row);
    });
}

CArchiveImportResult CArchiveImporter::Run(const CArchiveFile& file) {
    m_result.status = ArchiveImportStatus::Failed;
    const CArchiveProjekt project =
        ReadProjektLine(CArchiveLine(std::string(LineAfter(file, kSectionProjekt.begin))));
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
    // already taken would make the whole store fail. Each section's keys are given back after
    // the section: they are the largest part of the memory an import needs.
    auto keep = [&](CKeySet& keys, std::uint64_t key) {
        if (keys.Insert(key))
            return true;
        ++m_result.skipped;
        return false;
    };
    // One statement per section, so that each section's keys go when the section is read.
    bool read =
        ReadSection(file, kSectionBauleistungen, [&](const CArchiveLine& line) { return ReadWork(line); });
    read =
        read && ReadSection(file, kSectionObjekte, [&, keys = CKeySet()](const CArchiveLine& line) mutable {
            CArchiveObjekt record = ReadObjektLine(line);
            const std::size_t* position = WorkPosition(record.oldWorkId);
            if (position && keep(keys, RecordKey(*position, record.object.LfdNr)))
                m_objects.push_back({*position, std::move(record.object)});
            return true;
        });
    read = read && ReadSection(file, kSectionAbrBereiche, [&](const CArchiveLine& line) {
               CArchiveAbrBereich record = ReadAbrBereichLine(line);
               const std::size_t* position = WorkPosition(record.oldWorkId);
               if (!position)
                   return true;
               if (!ListId(record.client, record.area.Auftraggeber_ID) ||
                   !ListId(record.contractor, record.area.Auftragnehmer_ID))
                   return false;
               m_areas.push_back({*position, std::move(record.area)});
               return true;
           });
    read = read &&
           ReadSection(file, kSectionMesspunkte, [&, keys = CKeySet()](const CArchiveLine& line) mutable {
               return ReadPoint(line, keys);
           });
    read = read && ReadSection(file, kSectionAufmassblaetter,
                               [&](const CArchiveLine& line) { return ReadSheet(line); });
    read =
        read && ReadSection(file, kSectionMessungen, [&, keys = CKeySet()](const CArchiveLine& line) mutable {
            CArchiveMessung record = ReadMessungLine(line);
            const auto it = m_sheetPositions.find(record.oldSheetId);
            if (it == m_sheetPositions.end())
                ++m_result.skipped;
            m_rowTaken.push_back(it != m_sheetPositions.end() &&
                                 keep(keys, RecordKey(it->second, record.row.LfdNr)));
            return true;
        });
    if (!read || !Store(file))
        return m_result;
    m_result.status = ArchiveImportStatus::Imported;
    m_result.projectId = m_project.Baumassnahme_ID;
    m_result.projectName = m_project.Name;
    return m_result;
}

} // namespace

bool ValidateArchive(const CArchiveFile& file) {
    if (file.Find(kSectionProjekt.begin) == file.LineCount())
        return false;
    return CArchiveLine(std::string(LineAfter(file, kSectionProjekt.begin))).FieldCount() == kProjektFields;
}

bool ValidateArchive(const std::string& path) {
    CArchiveFile file(path);
    return file.Read() && ValidateArchive(file);
}

std::string ArchiveFileInfo(const std::string& path) {
    CArchiveFile file(path);
    if (!file.Read() || !ValidateArchive(file))
        return "F A L S C H E    D A T E I  ! ! !\r\n\r\nDer ausgewählte Dateiname gehört zu\r\nkeiner "
               "Veltrona-Datei!";
    const CArchiveLine line(std::string(LineAfter(file, kSectionProjekt.begin)));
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

namespace {

constexpr const CArchiveSection* kSections[] = {
    &kSectionProjekt,    &kSectionBauleistungen,   &kSectionObjekte,  &kSectionAbrBereiche,
    &kSectionMesspunkte, &kSectionAufmassblaetter, &kSectionMessungen};

// "MESSUNGEN" of "[**BEGIN MESSUNGEN**]".
std::string SectionName(const CArchiveSection& section) {
    const std::string_view begin(section.begin);
    return std::string(begin.substr(9, begin.size() - 12));
}

// A line of the file as a message quotes it: shortened, so that a cut-off line of binary
// rubbish cannot fill the screen.
std::string Quoted(std::string_view line) {
    constexpr std::size_t kMax = 60;
    if (line.size() <= kMax)
        return "'" + std::string(line) + "'";
    std::size_t cut = kMax; // never inside a character
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return "'" + std::string(line.substr(0, cut)) + "…'";
}

// The section whose end line the line is, or none.
const CArchiveSection* EndedSection(std::string_view line) {
    for (const CArchiveSection* section : kSections)
        if (StartsWith(line, section->end))
            return section;
    return nullptr;
}

} // namespace

std::string IncompleteArchiveText(const CArchiveFile& file) {
    const std::size_t count = file.LineCount();
    const std::string incomplete = "Die Datei " + file.FileName() + " ist unvollständig: ";
    std::vector<std::string> missing;
    for (const CArchiveSection* section : kSections) {
        std::size_t n = file.Find(section->begin);
        if (n == count) {
            missing.push_back("\"" + SectionName(*section) + "\"");
            continue;
        }
        // Counted as ReadSection takes them: the file's last line is cut off and not read.
        int records = 0;
        bool closed = false;
        for (++n; n < count && !closed; ++n) {
            closed = StartsWith(file.Line(n), section->end);
            records += !closed && n + 1 < count ? 1 : 0;
        }
        if (closed)
            continue;
        return incomplete + "Sie endet im Abschnitt \"" + SectionName(*section) +
               "\" ohne dessen Schlusszeile " + section->end + ".\nGelesen wurden " +
               std::to_string(records) + (records == 1 ? " Datensatz" : " Datensätze") +
               " dieses Abschnitts; was danach folgen sollte, fehlt.";
    }
    // The export writes every section, even an empty one: a file cut between two sections
    // lacks the later ones.
    const std::string lastLine = count > 0 ? Quoted(file.Line(count - 1)) : std::string("''");
    if (!missing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < missing.size(); ++i)
            list += (i == 0 ? "" : i + 1 == missing.size() ? " und " : ", ") + missing[i];
        return incomplete + (missing.size() == 1 ? "Es fehlt der Abschnitt " : "Es fehlen die Abschnitte ") +
               list + ".\nSie endet mit der Zeile " + lastLine + "; was danach folgen sollte, fehlt.";
    }
    // Every section is closed, but the file goes on: whatever follows its last end line is
    // the beginning of something that was cut off.
    if (!EndedSection(file.Line(count - 1))) {
        std::size_t lastEnd = count - 1;
        while (lastEnd > 0 && !EndedSection(file.Line(lastEnd)))
            --lastEnd;
        const CArchiveSection* ended = EndedSection(file.Line(lastEnd));
        const std::size_t after = count - 1 - lastEnd;
        return incomplete + "Ihre letzte Zeile ist nicht die Schlusszeile eines Abschnitts, sondern " +
               lastLine + ".\nNach der Schlusszeile " + (ended ? ended->end : "") +
               (after == 1 ? " folgt noch 1 Zeile, die nicht gelesen wird."
                           : " folgen noch " + std::to_string(after) + " Zeilen, die nicht gelesen werden.");
    }
    return {};
}

CArchiveImportResult ImportArchive(CDb& db, const CArchiveFile& file, IArchiveQuestions& questions) {
    CArchiveImportResult result;
    if (!ValidateArchive(file)) {
        db.Prompt().ShowMessage(kNotAnArchive, MsgIcon::None);
        result.status = ArchiveImportStatus::Invalid;
        return result;
    }
    // A file saved again as UTF-8 was read as such: its umlauts would otherwise come out as
    // two letters each, without a word.
    const std::string utf8Note = Utf8ReadNote(file.FileName(), file.Encoding());
    if (!utf8Note.empty())
        db.Prompt().ShowMessage(utf8Note, MsgIcon::Information);
    result.readAsUtf8 = !utf8Note.empty();
    // A cut-off file reads without an error; it is imported only when the user says so,
    // before anything (even a replaced project) is touched.
    if (const std::string incomplete = IncompleteArchiveText(file); !incomplete.empty()) {
        if (questions.AskImportIncomplete(db.Prompt(), incomplete) != MsgAnswer::Yes) {
            result.status = ArchiveImportStatus::Cancelled;
            return result;
        }
    }
    CWaitCursor wait(db.Prompt());
    const EditResult stored = InOneBatch(db, "Archiv-Import", [&] {
        try {
            result = CArchiveImporter(db, questions).Run(file);
        } catch (const std::bad_alloc&) {
            return EditResult::Failure(EditResult::Code::Refused, kOutOfMemory);
        }
        // Cancelled or refused on the way: the importer said why.
        return result.status == ArchiveImportStatus::Imported
                   ? EditResult::Success()
                   : EditResult::Failure(EditResult::Code::Refused, {});
    });
    // A failure the importer did not report itself (the database, memory) imported nothing.
    if (!ShowFailure(db.Prompt(), stored) && !stored.message.empty())
        result = {};
    result.readAsUtf8 = !utf8Note.empty();
    return result;
}

CArchiveImportResult ImportArchiveFile(CDb& db, const std::string& path, IArchiveQuestions& questions) {
    CArchiveFile file(path);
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
