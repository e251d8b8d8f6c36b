/*
 * Turns the selected readings of a device file into new measurement sheets of one construction
 * work, one sheet per place, all inside one database batch. ImportDeviceFile checks the file, or
 * reads it and selects a place, and passes the readings to ImportMITReadings. That function
 * selects every reading when none is selected, groups the selected readings by place and hands
 * each group to CMITImporter::ImportPlace. ImportPlace builds the sheet, collects rows keyed by
 * station and position, merges and sorts them, and stores them with consecutive numbers. The
 * importer shares the work record and the result with the batch, which writes the widened work
 * only after all places are done.
 */
#include "exchange/mit_import.h"

#include "core/work_flags.h"
#include "edit/edit_batch.h"
#include "eval/konvert.h"
#include "exchange/archive_text.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

namespace veltrona {

namespace {

const char* const kNoPlace = "Keinen Ort ausgewählt !!!\nzunächst nur über Vorschau und Auswahl!";
// The "%d" is replaced through FillInt with CMITImportResult::skipped.
const char* const kSkipped = "%d Messwerte mit unlesbarer Station oder Tiefe wurden nicht importiert.";

// The places that gave no row; when no place gave one, nothing was imported.
std::string NoRowsText(const CMITImportResult& result) {
    // Builds a quoted list in file order: the places A and B give "'A', 'B'".
    std::string places;
    for (const std::string& place : result.placesWithoutRows)
        places += (places.empty() ? "'" : ", '") + place + "'";
    // Both lists are empty only when every selected reading was unreadable, so that no place got
    // as far as the row stage.
    if (result.sheets.empty() && result.placesWithoutRows.empty())
        return "Die Datei enthält keinen verwendbaren Messwert; es wurde kein Aufmaßblatt angelegt.";
    const bool one = result.placesWithoutRows.size() == 1;
    std::string text = std::string(one ? "Am Ort " : "An den Orten ") + places +
                       " gibt es keinen Messwert mit Lage zur Achse; ";
    text += one ? "für ihn wurde kein Aufmaßblatt angelegt." : "für sie wurden keine Aufmaßblätter angelegt.";
    // The closing sentence is added only when no place produced a sheet at all.
    if (result.sheets.empty())
        text += "\nEs wurde nichts importiert.";
    return text;
}

constexpr int kNoIndex = std::numeric_limits<int>::max(); // sorts after every named position

// Replaces only the first "%d". A pattern without one is returned unchanged.
std::string FillInt(std::string_view pattern, int value) {
    std::string out(pattern);
    const std::size_t at = out.find("%d");
    if (at != std::string::npos)
        out.replace(at, 2, CKonvert::Int(value));
    return out;
}

// One measured row in the making.
struct SRow {
    float station = 0; // km
    // The position text from the file; ConvertPosition may later turn it into the scheme's name.
    std::string lage;
    float values[5] = {0, 0, 0, 0, 0}; // cm
    std::string note;
    int index = kNoIndex; // of the position among the allowed positions
};

void AppendNote(std::string& note, float old) {
    if (!note.empty())
        note += ' ';
    note += "?? " + CKonvert::Fixed(old, 1);
}

// A later value for a column: the earlier one (if any and different) is kept in the note.
void SetValue(SRow& row, int column, float value) {
    float& current = row.values[column];
    // Zero counts as "empty", so an earlier 0 is overwritten without a note. Example: 4 followed
    // by 4.5 leaves 4.5 in the column and 4 in the note.
    if (current != 0 && current != value)
        AppendNote(row.note, current);
    current = value;
}

int ColumnOf(const CAufmassblatt& sheet, std::uint8_t code) {
    // Code 0 is "no layer": it must not land in a column that is merely unused.
    if (code == 0)
        return -1;
    // The first column whose code matches wins. A code that MITSheetColumns gave no column returns
    // -1, so the reading's depth is dropped, although its row still exists.
    const std::uint8_t types[5] = {sheet.MessType1, sheet.MessType2, sheet.MessType3, sheet.MessType4,
                                   sheet.MessType5};
    for (int i = 0; i < 5; ++i)
        if (types[i] == code)
            return i;
    return -1;
}

// L, M and R become li, mi and re where the construction work's scheme has those names.
void ConvertPosition(std::string& lage, const LZAList& allowed) {
    // Only the exact texts "L", "M" and "R" are converted, and only when the target is an allowed
    // position. Otherwise the text stays as it is, for example "L" when the list has no "li".
    static const std::pair<const char*, const char*> kShort[] = {{"L", "li"}, {"M", "mi"}, {"R", "re"}};
    for (const auto& [from, to] : kShort)
        if (lage == from && std::find(allowed.begin(), allowed.end(), to) != allowed.end()) {
            lage = to;
            return;
        }
}

// Rows of one station and position index become one: the first row is kept; a value it
// lacks comes from the later row, and a later value that differs is kept in the note, so
// that merging loses no reading.
std::vector<SRow> MergeRows(std::vector<SRow> rows) {
    std::vector<SRow> merged;
    merged.reserve(rows.size());
    // Maps station and position index to the row's slot in merged. Rows collected separately as
    // "L" and "li" at the same station get the same index here and become one row.
    std::map<std::pair<float, int>, std::size_t> byKey;
    for (SRow& row : rows) {
        if (row.index == kNoIndex) { // two unknown positions are not the same position
            merged.push_back(std::move(row));
            continue;
        }
        const auto [it, added] = byKey.emplace(std::make_pair(row.station, row.index), merged.size());
        if (added) {
            merged.push_back(std::move(row));
            continue;
        }
        SRow& kept = merged[it->second];
        // Zero means "no value", as in SetValue.
        for (int c = 0; c < 5; ++c) {
            if (row.values[c] == 0)
                continue;
            if (kept.values[c] == 0)
                kept.values[c] = row.values[c];
            else if (kept.values[c] != row.values[c])
                AppendNote(kept.note, row.values[c]);
        }
        // The later row's note is appended after a blank, so the notes of both rows survive.
        if (!row.note.empty())
            kept.note += kept.note.empty() ? row.note : " " + row.note;
    }
    return merged;
}

struct SPlaceGroup {
    std::string place;
    std::vector<std::size_t> readings; // indices, in file order
};

// The selected readings by place, in the order of each place's first selected reading: the
// same rounds as taking the place of the first reading still selected, without a search of
// the whole file per place.
std::vector<SPlaceGroup> GroupByPlace(const CArrayMITPkt& readings) {
    std::vector<SPlaceGroup> groups;
    // Maps each place to its group's index. Places A, B, A at readings 0, 1, 2 give the groups A
    // {0, 2} and B {1}.
    std::unordered_map<std::string, std::size_t> byPlace;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        if (!readings[i].Selected)
            continue;
        const auto [it, added] = byPlace.emplace(readings[i].Ort, groups.size());
        if (added)
            groups.push_back({readings[i].Ort, {}});
        groups[it->second].readings.push_back(i);
    }
    return groups;
}

// Imports one place group at a time. The references stay valid for the whole batch; m_allowed is
// the work's list of positions, loaded once at construction.
class CMITImporter {
public:
    CMITImporter(CDb& db, CBauleistung& work, CArrayMITPkt& readings, CMITImportResult& result)
        : m_db(db), m_work(work), m_readings(readings), m_result(result),
          m_allowed(db.GetLZAList(work.LZA_ID)) {}

    bool ImportPlace(const SPlaceGroup& group);

private:
    CDb& m_db;
    CBauleistung& m_work;
    CArrayMITPkt& m_readings;
    CMITImportResult& m_result;
    const LZAList m_allowed;
};

// Returns false only when a database call fails. A place that yields nothing still returns true,
// so the other places go on.
bool CMITImporter::ImportPlace(const SPlaceGroup& group) {
    std::vector<std::size_t> usable;
    usable.reserve(group.readings.size());
    for (std::size_t i : group.readings) {
        if (m_readings[i].Gueltig) {
            usable.push_back(i);
        } else {
            // An unreadable reading is unselected and counted, and it plays no part in the sheet's
            // columns, note or span.
            m_readings[i].Selected = false;
            ++m_result.skipped;
        }
    }
    // A group with only unreadable readings makes no sheet and is not listed in placesWithoutRows.
    if (usable.empty())
        return true;

    // Spalte is a uint8_t, so 256 bits cover every code. codes keeps the order in which the codes
    // first occur.
    std::bitset<256> present;
    std::vector<std::uint8_t> codes;
    // A remark is added only when it differs from the previous reading's remark. Remarks a, a, b,
    // a therefore add " a b a", and an empty first remark adds nothing.
    std::string note = "MIT Import " + group.place;
    std::string previousNote;
    // The span covers every usable reading, including readings without a position that make no
    // row.
    float smallest = m_readings[usable.front()].StationKm;
    float largest = smallest;
    for (std::size_t i : usable) {
        const CMITPunkt& reading = m_readings[i];
        if (!present.test(reading.Spalte)) {
            present.set(reading.Spalte);
            codes.push_back(reading.Spalte);
        }
        if (reading.Bemerkung != previousNote) {
            note += ' ';
            note += reading.Bemerkung;
        }
        previousNote = reading.Bemerkung;
        smallest = std::min(smallest, reading.StationKm);
        largest = std::max(largest, reading.StationKm);
    }
    const std::int32_t today = CurrentTime();
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = m_work.Bauleistung_ID;
    // The count is taken in 64 bits before adding 1, and the sum is clamped into the int16 range
    // of LfdNr.
    sheet.LfdNr = ClampTo<std::int16_t>(std::int64_t{m_db.CountSheets(m_work.Bauleistung_ID)} + 1);
    sheet.Ort = group.place;
    sheet.Station_Anfang = smallest;
    sheet.Station_Ende = largest;
    sheet.Bemerkungen = note;
    // The file says nothing about the gauge's calibration: LastKalDate stays 0 (none).
    sheet.aufgestellt_am = sheet.angelegt_am = sheet.geaendert_am = today;
    // The columns must be set before the row loop, because ColumnOf reads them from the sheet.
    const auto columns = MITSheetColumns(codes, m_work.Binderschicht_ID != 0);
    sheet.MessType1 = columns[0];
    sheet.MessType2 = columns[1];
    sheet.MessType3 = columns[2];
    sheet.MessType4 = columns[3];
    sheet.MessType5 = columns[4];

    std::vector<SRow> rows;
    // Keys are the exact float station and the raw position text. Conversion and merging by index
    // come later.
    std::map<std::pair<float, std::string>, std::size_t> rowOf; // station and position
    for (std::size_t i : usable) {
        CMITPunkt& reading = m_readings[i];
        // Every usable reading is unselected here, whether or not it yields a row.
        reading.Selected = false;
        if (reading.Lage.empty())
            continue;
        const auto [it, added] = rowOf.emplace(std::make_pair(reading.StationKm, reading.Lage), rows.size());
        if (added) {
            SRow row;
            row.station = reading.StationKm;
            row.lage = reading.Lage;
            rows.push_back(std::move(row));
        }
        const int column = ColumnOf(sheet, reading.Spalte);
        if (column >= 0)
            SetValue(rows[it->second], column, reading.Tiefe);
    }
    // A sheet without a row would stand for readings that were never taken; nor do its
    // stations widen the construction work.
    if (rows.empty()) {
        m_result.placesWithoutRows.push_back(group.place);
        return true;
    }

    // The work's stationing only grows. It is written by db.Change in the batch after all places
    // are done.
    if (smallest < m_work.Station_Anfang) {
        m_work.Station_Anfang = smallest;
        m_result.stationingChanged = true;
    }
    if (largest > m_work.Station_Ende) {
        m_work.Station_Ende = largest;
        m_result.stationingChanged = true;
    }
    // The sheet is added before its rows, because each row refers to sheet.Aufmassblatt_ID.
    if (!m_db.Add(sheet))
        return false;

    for (SRow& row : rows) {
        ConvertPosition(row.lage, m_allowed);
        const auto at = std::find(m_allowed.begin(), m_allowed.end(), row.lage);
        // The index is the position's place in the allowed list. Unknown positions get kNoIndex
        // and sort last within their station.
        row.index = at == m_allowed.end() ? kNoIndex : static_cast<int>(at - m_allowed.begin());
    }
    rows = MergeRows(std::move(rows));
    const bool descending = IsDescending(m_work);
    // Stations run downwards for a descending work and upwards otherwise; within a station the
    // order follows the allowed list. The sort is stable, so rows with unknown positions keep
    // their file order.
    std::stable_sort(rows.begin(), rows.end(), [descending](const SRow& a, const SRow& b) {
        if (a.station != b.station)
            return descending ? a.station > b.station : a.station < b.station;
        return a.index < b.index;
    });

    const int count = static_cast<int>(rows.size());
    // Rows are numbered on from the returned number: with 7 and three rows they get 7, 8 and 9.
    const float first = m_db.AppendNumber(m_work.Bauleistung_ID, sheet.Aufmassblatt_ID, count);
    for (int n = 0; n < count; ++n) {
        const SRow& row = rows[static_cast<std::size_t>(n)];
        CMessung stored;
        stored.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        stored.LfdNr = first + static_cast<float>(n);
        stored.Bemerkungen = row.note;
        stored.Schicht1 = row.values[0];
        stored.Schicht2 = row.values[1];
        stored.Schicht3 = row.values[2];
        stored.Schicht4 = row.values[3];
        stored.Schicht5 = row.values[4];
        stored.Station = row.station;
        stored.LZA = row.lage;
        bool written = false;
        if (!m_db.StoreMessung(stored, m_work.Bauleistung_ID, CMesspunktSatz{}, written))
            return false;
    }
    // Only a sheet whose rows were all stored is recorded, with its row count.
    m_result.sheets.push_back({sheet.Aufmassblatt_ID, sheet.LfdNr, group.place, count});
    return true;
}

} // namespace

// Example: the codes 9, 1, 3 give {1, 3, 9, 0, 0} with binder course and {1, 0, 3, 9, 0} without.
// When all six codes occur, 11 is never placed, and without binder course 9 is also lost in the
// shift.
std::array<std::uint8_t, 5> MITSheetColumns(const std::vector<std::uint8_t>& codes, bool hasBinder) {
    static const std::uint8_t kOrder[] = {1, 2, 8, 3, 9, 11};
    std::array<std::uint8_t, 5> columns{};
    std::size_t used = 0;
    for (std::uint8_t code : kOrder)
        if (used < columns.size() && std::find(codes.begin(), codes.end(), code) != codes.end())
            columns[used++] = code;
    if (!hasBinder) {
        columns = {columns[0], 0, columns[1], columns[2], columns[3]};
    }
    return columns;
}

CMITImportResult ImportMITReadings(CDb& db, int workId, CArrayMITPkt& readings) {
    CMITImportResult result;
    IPrompt& prompt = db.Prompt();
    // The wait cursor is held until the function returns, messages included.
    CWaitCursor wait(prompt);
    // With no selection every reading is taken. For an empty list this does nothing, and the check
    // below reports it.
    if (std::none_of(readings.begin(), readings.end(), [](const CMITPunkt& r) { return r.Selected; }))
        for (CMITPunkt& reading : readings)
            reading.Selected = true;
    if (readings.empty()) {
        prompt.ShowMessage(kNoPlace, MsgIcon::Warning);
        result.status = MITImportStatus::NoReadings;
        return result;
    }
    CBauleistung work;
    // When the work cannot be read, the status stays Failed and no message is shown here.
    if (!db.Get(workId, work))
        return result;

    // An import that makes no sheet writes nothing either.
    const EditResult kNoSheet = EditResult::Failure(EditResult::Code::NotFound, {});
    const EditResult stored = InOneBatch(db, "Import der Messgerätedatei", [&] {
        CMITImporter importer(db, work, readings, result);
        // The first failing place ends the batch, and the remaining places are not imported.
        for (const SPlaceGroup& group : GroupByPlace(readings))
            if (!importer.ImportPlace(group))
                return EditResult::RecordFailure();
        if (result.stationingChanged && !db.Change(work))
            return EditResult::RecordFailure();
        return result.sheets.empty() ? kNoSheet : EditResult::Success();
    });
    // Nothing was written, so the sheets and the stationing change are cleared. The status stays
    // Failed except in the no-sheet case.
    if (!stored.Ok()) {
        ShowFailure(db.Prompt(), stored);
        result.sheets.clear();
        result.stationingChanged = false;
        if (stored.code == kNoSheet.code && stored.message.empty()) {
            if (result.skipped > 0)
                prompt.ShowMessage(FillInt(kSkipped, result.skipped), MsgIcon::Warning);
            prompt.ShowMessage(NoRowsText(result), MsgIcon::Warning);
            result.status = MITImportStatus::NoReadings;
        }
        return result;
    }
    result.status = MITImportStatus::Imported;
    result.stationAnfang = work.Station_Anfang;
    result.stationEnde = work.Station_Ende;
    // stationingChanged is set only by ImportPlace, and is true here only after a successful
    // batch.
    if (result.stationingChanged) {
        const int notation = CKonvert::Notation(work);
        prompt.ShowMessage("Die Stationierung der Bauleistung wurde auf " +
                               CKonvert::StationText(work.Station_Anfang, notation) + " - " +
                               CKonvert::StationText(work.Station_Ende, notation) + " angepasst\n",
                           MsgIcon::Information);
    }
    if (result.skipped > 0)
        prompt.ShowMessage(FillInt(kSkipped, result.skipped), MsgIcon::Warning);
    if (!result.placesWithoutRows.empty())
        prompt.ShowMessage(NoRowsText(result), MsgIcon::Warning);
    return result;
}

// Encoding and skipped-line notes are shown around the import. Skipped lines are reported for
// every status except Failed, including NoReadings.
CMITImportResult ImportDeviceFile(CDb& db, int workId, CMITVorschau& dialog) {
    if (!dialog.IsValid()) {
        db.Prompt().ShowMessage(dialog.Problem().empty() ? kMITWrongFormat : dialog.Problem(),
                                MsgIcon::Error);
        CMITImportResult result;
        result.status = MITImportStatus::Invalid;
        return result;
    }
    if (!dialog.EncodingNote().empty())
        db.Prompt().ShowMessage(dialog.EncodingNote(), MsgIcon::Information);
    CMITImportResult result = ImportMITReadings(db, workId, dialog.Readings());
    result.skippedLines = dialog.SkippedLines();
    if (result.skippedLines.Count() > 0 && result.status != MITImportStatus::Failed)
        db.Prompt().ShowMessage(result.skippedLines.Text(), MsgIcon::Warning);
    return result;
}

CMITImportResult ImportDeviceFile(CDb& db, int workId, const std::string& path, const std::string& place) {
    CDatei file(path);
    if (!file.Read()) {
        db.Prompt().ShowMessage(file.ReadError(), MsgIcon::Error);
        CMITImportResult result;
        result.status = MITImportStatus::Invalid;
        return result;
    }
    CMITVorschau dialog;
    dialog.Load(file);
    // When place is empty, nothing is selected after Load, and ImportMITReadings then takes every
    // reading.
    if (dialog.IsValid() && !place.empty()) {
        const auto& places = dialog.Places();
        const auto at = std::find(places.begin(), places.end(), place);
        if (at == places.end()) {
            db.Prompt().ShowMessage(kNoPlace, MsgIcon::Warning);
            CMITImportResult result;
            result.status = MITImportStatus::NoReadings;
            return result;
        }
        // Adds 1 because SelectPlace uses index 0 for all places.
        dialog.SelectPlace(static_cast<std::size_t>(at - places.begin()) + 1);
    }
    return ImportDeviceFile(db, workId, dialog);
}

} // namespace veltrona
