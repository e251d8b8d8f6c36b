/*
 * Turns a prepared levelling list into one new measurement sheet of a construction work.
 * ImportLevelling reads the work and passes it to ImportPrepared. ImportPrepared sets the sheet's
 * measurement types and narrows its range to where the files and the work meet. It refuses, with a
 * warning, a reversed range, a range that overlaps an existing sheet, or a list that yields no
 * rows; otherwise it stores the sheet and its rows in one batch. CLevellingRows walks the sorted
 * elements: LayerOfLevelPair maps adjacent levels to thickness columns, Take records heights and
 * the position slot, and Finish turns thicknesses into depths and keeps only rows that belong on
 * the sheet.
 */
#include "exchange/d66_import.h"

#include "core/upgrade/delivered_schemes.h"
#include "edit/edit_batch.h"
#include "eval/konvert.h"
#include "exchange/archive_text.h"
#include "exchange/new_sheet.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

namespace veltrona {

namespace {

// Marks both "no layer column" from LayerOfLevelPair and "no position slot" in m_index.
constexpr int kNone = -1;

// Level code 3 is the top of the binder course; 0 when the work has none.
bool HasBinderLevel(const LevelCodes& codes) {
    return codes[3] != 0;
}

// Text "%.3f" of a station in km, as the overlap message writes it.
std::string Km3(float km) {
    return CKonvert::Fixed(km, 3);
}

// Holds references to the list, the codes, the sheet and the positions, so all of them must
// outlive Build. m_template is the starting state of every row.
class CLevellingRows {
public:
    CLevellingRows(const d66Liste& list, const CAufmassblatt& sheet, const std::string& lzaText,
                   const LZAList& positions)
        : m_list(list), m_codes(list.Codes()), m_sheet(sheet), m_positions(positions) {
        m_template.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        // In the Schicht fields, -1 means not measured yet and 0 means the layer is absent.
        m_template.Schicht1 = -1; // no value yet
        // A sheet without a binder column leaves it unmeasured rather than missing.
        m_template.Schicht2 = HasBinderLevel(m_codes) || sheet.MessType2 != 0 ? -1.0f : 0.0f;
        m_template.Schicht3 = m_codes[2] != 0 ? -1.0f : 0.0f;
        m_template.Schicht4 = m_codes[1] != 0 ? -1.0f : 0.0f;
        // LayerOfLevelPair never returns column 4, so Schicht5 always stays 0.
        m_template.Schicht5 = 0;
        m_template.LageZurAchse = kD66NoValue;
        m_template.LZA = lzaText;
    }

    // The rows to store, in the order of the sorted elements.
    std::vector<CMessung> Build();

private:
    void Take(const d66Element& element);
    void Finish();

    const d66Liste& m_list;
    const LevelCodes& m_codes;
    const CAufmassblatt& m_sheet;
    const LZAList& m_positions;
    CMessung m_template;
    CMessung m_row;
    int m_index = kNone;
    bool m_hasData = false;
    std::vector<CMessung> m_rows;
};

std::vector<CMessung> CLevellingRows::Build() {
    const auto& elements = m_list.Elements();
    m_rows.clear();
    // All state is reset, so Build can run again on the same object.
    m_row = m_template;
    m_index = kNone;
    m_hasData = false;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const d66Element& element = elements[i];
        const d66Element* previous = i > 0 ? &elements[i - 1] : nullptr;
        // An element continues the row of its predecessor when both share the station and either
        // the position or the point. Any other element starts a new row.
        if (previous && element.Station == previous->Station &&
            (element.Lage == previous->Lage || element.Punkt == previous->Punkt)) {
            const int column = LayerOfLevelPair(previous->Code, element.Code, m_codes);
            if (column != kNone) {
                // Heights in mm, thicknesses in cm.
                const float thickness =
                    static_cast<float>((static_cast<double>(previous->Hoehe) - element.Hoehe) * 0.1);
                float* values[5] = {&m_row.Schicht1, &m_row.Schicht2, &m_row.Schicht3, &m_row.Schicht4,
                                    &m_row.Schicht5};
                *values[column] = thickness;
                m_hasData = true;
            }
        } else {
            // A row is kept only when at least one thickness was found. A point with one level
            // alone, or with no pair that bounds a layer, never becomes a row.
            if (m_hasData)
                Finish();
            m_row = m_template;
            m_index = kNone;
            m_hasData = false;
        }
        // The first element of a row counts as well: it holds the topmost level of its point,
        // whose height (the target height, say) would otherwise never be stored.
        Take(element);
    }
    // The row still open after the last element is finished here.
    if (m_hasData)
        Finish();
    return std::move(m_rows);
}

void CLevellingRows::Take(const d66Element& element) {
    // For example, 1250000 mm becomes 1.25 km. Each element of a row overwrites the station, the
    // position and the slot, so the last element wins.
    m_row.Station = static_cast<float>(element.Station / 1e6); // mm to km
    const double metres = element.Hoehe / 1000.0;
    // The codes are compared one by one, so a code shared by two levels fills both heights.
    if (element.Code == m_codes[6])
        m_row.Hoehe3 = metres;
    if (element.Code == m_codes[5])
        m_row.HoeheDeckbuch = metres;
    if (element.Code == m_codes[4])
        m_row.HoeheDecke = metres;
    if (element.Code == m_codes[0])
        m_row.Hoehe4 = metres;
    if (element.Code == m_codes[7])
        m_row.Hoehe5 = metres;
    m_row.LageZurAchse = element.Lage;
    m_index = m_list.SlotOf(element);
    if (m_index == kNone)
        return;
    // The general path below handles slot 0. With three positions in the files, slot 1 is the
    // middle one and is dropped, while slot 2 becomes 1. With two positions, slot 1 stays 1. LZA
    // is "re" even on a dropped row, but Finish discards that row.
    if (m_positions.size() == 2 && m_index >= 1) {
        // "li ; re" takes the outer positions of the files: the right one is slot 1 of two
        // positions or slot 2 of three; a middle position has no place in it.
        m_row.LZA = "re";
        if (m_index == 1 && m_list.PositionCount() != 2)
            m_index = kNone;
        else if (m_index == 2)
            m_index = 1;
        else if (m_index > 2)
            m_index = kNone;
        return;
    }
    // For example, a scheme with three names and a slot of 3 drops the row.
    if (static_cast<std::size_t>(m_index) >= m_positions.size()) {
        m_index = kNone; // more positions in the files than the scheme names
        return;
    }
    m_row.LZA = m_positions[static_cast<std::size_t>(m_index)];
}

void CLevellingRows::Finish() {
    // Values become depths from the surface, as measured values are.
    if (HasBinderLevel(m_codes)) {
        if (m_row.Schicht1 != -1 && m_row.Schicht2 != -1)
            m_row.Schicht2 += m_row.Schicht1;
        if (m_codes[2] != 0 && m_row.Schicht2 != -1 && m_row.Schicht3 != -1)
            m_row.Schicht3 += m_row.Schicht2;
        if (m_codes[1] != 0 && m_row.Schicht3 != -1 && m_row.Schicht4 != -1)
            m_row.Schicht4 += m_row.Schicht3;
    } else {
        // Each base course adds the depth of the layer present above it.
        if (m_codes[2] != 0 && m_row.Schicht1 != -1 && m_row.Schicht3 != -1)
            m_row.Schicht3 += m_row.Schicht1;
        // Schicht3 is already cumulative at this point, so Schicht4 adds the full depth down to
        // the second base course when that course exists.
        const float above = m_codes[2] != 0 ? m_row.Schicht3 : m_row.Schicht1;
        if (m_codes[1] != 0 && above != -1 && m_row.Schicht4 != -1)
            m_row.Schicht4 += above;
    }
    // The check runs after the depth conversion. Both range bounds count as inside.
    if (m_index == kNone || m_row.Station < m_sheet.Station_Anfang || m_row.Station > m_sheet.Station_Ende)
        return;
    m_rows.push_back(m_row);
}

} // namespace

// Level 4 is the top of the surface course, 3 the top of the binder course, then 2 and 1 for the
// base courses and 0 for the lowest level. A pair that ends at a lower layer gives that layer's
// column: 0 for surface, 1 for binder, 2 and 3 for the base courses.
int LayerOfLevelPair(int upperCode, int lowerCode, const LevelCodes& codes) {
    const auto is = [&](int upper, int lower) {
        return upperCode == codes[upper] && lowerCode == codes[lower];
    };
    if (!HasBinderLevel(codes)) {
        // Without a binder course the surface course reaches down to the next level present;
        // the base courses below keep their pairs.
        const int below = codes[2] != 0 ? 2 : codes[1] != 0 ? 1 : 0;
        if (codes[4] != 0 && is(4, below))
            return 0;
        if (codes[2] != 0 && codes[1] != 0 && is(2, 1))
            return 2;
        if (codes[2] != 0 && codes[1] == 0 && is(2, 0))
            return 2;
        if (codes[1] != 0 && is(1, 0))
            return 3;
        return kNone;
    }
    if (is(4, 3))
        return 0;
    if (codes[1] != 0) {
        if (is(3, 2))
            return 1;
        if (is(2, 1))
            return 2;
        if (is(1, 0))
            return 3;
    } else if (codes[2] != 0) {
        if (is(3, 2))
            return 1;
        if (is(2, 0))
            return 2;
    } else if (is(3, 0)) {
        return 1;
    }
    return kNone;
}

bool IsLevellingSchema(const std::string& lzaText) {
    return IsLevellingSchemeText(lzaText);
}

bool LevellingImportEnabled(CDb& db, int workId) {
    // A negative work id returns false without touching the database.
    if (workId < 0)
        return false;
    CBauleistung work;
    return db.Get(workId, work) && IsLevellingSchema(db.GetLZAText(work.LZA_ID));
}

std::array<bool, kD66Levels> LevelCodesEditable(const CBauleistung& work) {
    std::array<bool, kD66Levels> editable;
    // Slots 0 and 5 onwards stay editable whatever the work has.
    editable.fill(true);
    editable[1] = work.Tragschicht_ID != 0;
    editable[2] = work.Tragschicht2_ID != 0;
    editable[3] = work.Binderschicht_ID != 0;
    editable[4] = work.Deckschicht_ID != 0;
    return editable;
}

LevelCodes LevelCodesForWork(const CBauleistung& work, LevelCodes codes) {
    const auto editable = LevelCodesEditable(work);
    // codes is a copy, so the caller's array stays unchanged.
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (!editable[i])
            codes[i] = 0;
    return codes;
}

std::string LevellingStationText(double km, const CBauleistung& work) {
    return CKonvert::StationText(static_cast<float>(km), CKonvert::Notation(work));
}

std::int32_t FileModificationTime(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    // An unreadable time gives 0. A time outside the 32-bit range is clamped.
    if (error)
        return 0;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(time).time_since_epoch());
    return ClampTo<std::int32_t>(seconds.count());
}

namespace {

// Only the status is set; sheetId stays -1 and rows stays 0.
CLevellingImportResult Refused(CDb& db, const std::string& text, LevellingImportStatus status) {
    db.Prompt().ShowMessage(text, MsgIcon::Warning);
    CLevellingImportResult result;
    result.status = status;
    return result;
}

CLevellingImportResult ImportPrepared(CDb& db, const CBauleistung& work, const d66Liste& list,
                                      std::int32_t aufgestelltAm) {
    const int workId = work.Bauleistung_ID;
    CLevellingImportResult result;
    // An empty list gives Nothing, with no message and no sheet.
    if (list.IsEmpty()) {
        result.status = LevellingImportStatus::Nothing;
        return result;
    }
    const LevelCodes& codes = list.Codes();
    CAufmassblatt sheet = NewSheetOfWork(db, work);
    sheet.MessType1 = 1;
    sheet.MessType2 = 3;
    // Each base-course type is set only when the files carry that level's code, and is 0
    // otherwise.
    sheet.MessType3 = codes[2] != 0 ? 11 : 0;
    sheet.MessType4 = codes[1] != 0 ? 15 : 0;
    sheet.MessType5 = 0;
    RemoveMissingLayers(work, sheet);
    // Counted in 64 bits and clamped to 16: three sheets give number 4.
    sheet.LfdNr = ClampTo<std::int16_t>(std::int64_t{db.CountSheets(workId)} + 1);
    sheet.angelegt_am = CurrentTime();
    sheet.aufgestellt_am = aufgestelltAm;
    // Millimetres to km. With files covering 0.9 to 2.1 km and a work covering 1.0 to 2.0 km, the
    // sheet gets 1.0 to 2.0.
    const float fileStart = static_cast<float>(list.MinStation() / 1e6);
    const float fileEnd = static_cast<float>(list.MaxStation() / 1e6);
    sheet.Station_Anfang = std::max(fileStart, work.Station_Anfang);
    sheet.Station_Ende = std::min(fileEnd, work.Station_Ende);
    // Narrowed to a work the files do not reach, the range would be turned round; stored, it
    // would hold no row and still block the stations of later imports.
    if (sheet.Station_Anfang > sheet.Station_Ende)
        return Refused(db,
                       "Die Stationen der Nivellement-Dateien (" + LevellingStationText(fileStart, work) +
                           " - " + LevellingStationText(fileEnd, work) +
                           ") liegen außerhalb des Stationsbereichs der Bauleistung (" +
                           LevellingStationText(work.Station_Anfang, work) + " - " +
                           LevellingStationText(work.Station_Ende, work) +
                           ").\nEs wurde kein Aufmaßblatt angelegt.",
                       LevellingImportStatus::OutOfRange);

    for (const CAufmassblatt& other :
         db.Select<CAufmassblatt>("Bauleistung_ID", Value{std::int64_t{workId}})) {
        // Ranges are half-open. A sheet covering 1.0 to 2.0 does not block a new range starting at
        // 2.0, but it blocks 0.5 to 1.5 through endInside and 0.5 to 2.5 through encloses.
        const bool startInside =
            other.Station_Anfang <= sheet.Station_Anfang && sheet.Station_Anfang < other.Station_Ende;
        const bool endInside =
            other.Station_Anfang <= sheet.Station_Ende && sheet.Station_Ende < other.Station_Ende;
        // A new range that encloses a sheet overlaps it just as well.
        const bool encloses =
            sheet.Station_Anfang <= other.Station_Anfang && other.Station_Anfang < sheet.Station_Ende;
        if (startInside || endInside || encloses)
            return Refused(db,
                           "Der Stationsbereich km " + Km3(sheet.Station_Anfang) + " - " +
                               Km3(sheet.Station_Ende) + " ist von:\nAufmaßblatt " +
                               CKonvert::Int(other.LfdNr) + " Stationen km " + Km3(other.Station_Anfang) +
                               " - " + Km3(other.Station_Ende) + " belegt",
                           LevellingImportStatus::Overlap);
    }

    const std::string lzaText = db.GetLZAText(work.LZA_ID);
    // The sheet has no id yet, so the rows take their Aufmassblatt_ID only inside the batch.
    std::vector<CMessung> rows = CLevellingRows(list, sheet, lzaText, db.GetLZAList(work.LZA_ID)).Build();
    if (rows.empty())
        return Refused(db,
                       "Die Nivellement-Dateien ergeben keine Zeile im Stationsbereich " +
                           LevellingStationText(sheet.Station_Anfang, work) + " - " +
                           LevellingStationText(sheet.Station_Ende, work) + " mit einer Lage des Schemas \"" +
                           lzaText + "\".\nEs wurde kein Aufmaßblatt angelegt.",
                       LevellingImportStatus::NoRows);

    const EditResult stored = InOneBatch(db, "Nivellement-Import", [&] {
        // The sheet must be added first, because the rows need the id that Add gives it.
        if (!db.Add(sheet))
            return false;
        const int count = static_cast<int>(rows.size());
        // The rows are numbered first, first + 1 and so on, in the order Build produced them.
        const float first = db.AppendNumber(workId, sheet.Aufmassblatt_ID, count);
        for (int n = 0; n < count; ++n) {
            CMessung& row = rows[static_cast<std::size_t>(n)];
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = first + static_cast<float>(n);
            bool written = false;
            if (!db.StoreMessung(row, workId, CMesspunktSatz{}, written))
                return false;
        }
        result.rows = count;
        return true;
    });
    if (!ShowFailure(db.Prompt(), stored)) {
        // rows was set inside the batch, so it goes back to 0 here, and the status stays Failed.
        result.rows = 0;
        return result;
    }
    result.status = LevellingImportStatus::Imported;
    result.sheetId = sheet.Aufmassblatt_ID;
    result.number = sheet.LfdNr;
    result.stationAnfang = sheet.Station_Anfang;
    result.stationEnde = sheet.Station_Ende;
    return result;
}

} // namespace

CLevellingImportResult ImportLevelling(CDb& db, int workId, const d66Liste& list,
                                       std::int32_t aufgestelltAm) {
    CBauleistung work;
    // An unreadable work gives the default result with status Failed, and its skipped lines are
    // neither taken nor shown.
    if (!db.Get(workId, work))
        return {};
    CLevellingImportResult result = ImportPrepared(db, work, list, aufgestelltAm);
    result.skippedLines = list.SkippedLines();
    // The warning follows any other outcome, refusals included, after their own message.
    if (result.status != LevellingImportStatus::Failed && result.skippedLines.Count() > 0)
        db.Prompt().ShowMessage(result.skippedLines.Text(), MsgIcon::Warning);
    return result;
}

} // namespace veltrona
