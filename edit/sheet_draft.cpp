/*
 * Holds the grid of a sheet under edit as rows of cell texts, built from stored measurements by
 * Fill and read back into CMessung rows by ReadRow and MeasuredRows. Fill walks the stationing
 * from the sheet's start in its direction. On the way it interleaves object rows, preset rows
 * carrying the expected station and position, and the stored rows at their stations, then pads
 * with blank rows up to rowCount. A station cell may hold kSameStation, meaning "as above", so
 * operations that move rows first pin the station a row would lose. Typed, filled and pasted texts
 * pass through WriteInput, which keeps a rejected text beside the last accepted one, and
 * RecomputeRow refreshes the computed thickness columns.
 */
#include "edit/sheet_draft.h"

#include "core/objekt_list.h"
#include "core/work_flags.h"
#include "eval/konvert.h"
#include "eval/mess_columns.h"
#include "eval/messpunkt_builder.h"
#include "eval/sheet_input.h"

#include <algorithm>
#include <cmath>

namespace veltrona {

namespace {

// Blank rows that ProposedRowCount adds beyond the expected stations and objects.
constexpr int kSpareRows = 100;
// Lines per printed page, as PageCount counts them.
constexpr int kPageLines = 20;

// The header rows of the grid; the types of the input columns fill row 2.
const char* const kHeaderRow0[kSheetColumns] = {"Nr.",
                                                "Station",
                                                "Lage zur",
                                                "Messwert Eingabe [cm] ('#' für fehlende Messw.)",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "Berechnete Werte [cm]",
                                                "",
                                                "",
                                                "",
                                                "",
                                                "Bemerkungen"};
const char* const kHeaderRow1[kSheetColumns] = {"",  "[km]", "Achse", "1",   "2",  "3",  "4",
                                                "5", "FS",   "TS1",   "TS2", "BS", "DS", ""};

// Stations agree when they agree to the metre (the thousandth), rounded half up.
long long Thousandths(float station) {
    // For example, 1.0004 and 1.0001 both give 1000, while 1.0006 gives 1001.
    return static_cast<long long>(std::floor(static_cast<double>(station) * 1000.0 + 0.5));
}

// A station typed or written by the editor, as a number.
float ParseStation(std::string text) {
    // The "as above" marker gives 0; other texts are normalised before parsing.
    if (text == kSameStation)
        return 0;
    CKonvert::NormalizeStationText(text);
    return static_cast<float>(CKonvert::ParseNumber(text));
}

// True only for a cell that states its own station.
bool NamesStation(const std::string& text) {
    return !text.empty() && text != kSameStation;
}

} // namespace

// --- context ------------------------------------------------------------------------------------

int SSheetContext::Notation() const {
    return CKonvert::Notation(work);
}

bool SSheetContext::Descending() const {
    return IsDescending(work);
}

int SSheetContext::SpacingMetres() const {
    // A spacing of 0 or less falls back to 50 metres.
    return work.Station_Abstand > 0 ? work.Station_Abstand : 50;
}

float SSheetContext::Step() const {
    // Profile numbers step by 1; km by the spacing in km, so 50 m gives 0.05.
    return Notation() == kProfileNumber ? 1.0f : static_cast<float>(SpacingMetres()) / 1000.0f;
}

int SSheetContext::PositionCount() const {
    // A work without scheme positions still gets one row per station.
    return std::max(1, static_cast<int>(positions.size()));
}

LayerMask SSheetContext::Type(int column) const {
    // Index 0 to kMessSpalten-1 over the input columns; any other index has type 0, meaning no
    // type.
    return column >= 0 && column < kMessSpalten
               ? MessType(sheet, kAll<MessSpalte>[static_cast<size_t>(column)])
               : 0;
}

void SSheetContext::SetType(int column, LayerMask mask) {
    if (column >= 0 && column < kMessSpalten)
        MessType(sheet, kAll<MessSpalte>[static_cast<size_t>(column)]) = mask;
}

bool SSheetContext::InSheetRange(float station) const {
    // Inclusive bounds, compared as raw floats rather than to the thousandth.
    return station >= sheet.Station_Anfang && station <= sheet.Station_Ende;
}

// --- draft --------------------------------------------------------------------------------------

CSheetDraft::CSheetDraft(SSheetContext context) : m_context(std::move(context)) {
    // The header is filled at construction, so it is valid before the first Fill.
    RenewHeader();
}

void CSheetDraft::RenewHeader() {
    for (int column = 0; column < kSheetColumns; ++column) {
        m_header[0][static_cast<size_t>(column)] = kHeaderRow0[column];
        m_header[1][static_cast<size_t>(column)] = kHeaderRow1[column];
        m_header[2][static_cast<size_t>(column)].clear();
    }
    // Row 2 shows a type only for the columns whose layer the work has; the rest stay empty.
    for (MessSpalte column : kAll<MessSpalte>)
        if (WorkHasColumnLayer(m_context.work, column))
            m_header[2][static_cast<size_t>(ValueColumn(column))] =
                std::string(MessTypeText(MessType(m_context.sheet, column)));
}

SDraftRow CSheetDraft::BlankRow() const {
    SDraftRow row;
    // A blank row offers the position drop-down.
    row.dropDown = true;
    return row;
}

int CSheetDraft::ProposedRowCount(int storedRows) const {
    const int spacing = m_context.SpacingMetres();
    const double span =
        (static_cast<double>(m_context.sheet.Station_Ende) - m_context.sheet.Station_Anfang) * 1000.0;
    // Counts both end stations: span in metres plus a 0.4 tolerance plus one spacing, truncated,
    // then divided by the spacing. For example, 0.000 to 0.200 km at 50 m gives 250.4, so 250 / 50
    // = 5 stations; with 3 positions and 2 objects that is 15 + 2 + 100 = 117 rows.
    const int stations = std::max(0, CKonvert::TruncToInt(span + 0.4 + spacing)) / spacing;
    const long long rows =
        std::max<long long>(static_cast<long long>(stations) * m_context.PositionCount(), storedRows);
    return static_cast<int>(
        std::min<long long>(rows + static_cast<long long>(m_context.objects.size()) + kSpareRows, 1'000'000));
}

void CSheetDraft::SetStationCell(SDraftRow& row, float station, std::string& remembered) const {
    const std::string text = CKonvert::StationText(station, m_context.Notation());
    // A station equal to the text written in the row above shows as "as above", while
    // hiddenStation keeps the full text for StationTextOf.
    if (text == remembered) {
        row.texts[kColStation] = kSameStation;
    } else {
        row.texts[kColStation] = text;
        remembered = text;
    }
    row.hiddenStation = text;
    row.warning = !m_context.InSheetRange(station);
}

void CSheetDraft::WriteComputed(SDraftRow& row, const CMessung& read) const {
    // Bit i of underLimit marks computed column i, so FS and BS under their limit give 0b1001,
    // which is 9.
    const SRowValues values = RowValues(m_context.sheet, read);
    row.underLimit = 0;
    for (int index = 0; index < 5; ++index) {
        SComputedValue computed = ComputedRowValue(index, values, m_context.work, m_context.asphalt);
        row.texts[static_cast<size_t>(kColFS + index)] = std::move(computed.text);
        row.thickness[static_cast<size_t>(index)] = computed.value;
        if (computed.underLimit)
            row.underLimit = static_cast<std::uint8_t>(row.underLimit | (1u << index));
    }
}

void CSheetDraft::Fill(const std::vector<CMessung>& rows, int rowCount) {
    const SSheetContext& c = m_context;
    const bool descending = c.Descending();
    // The step's sign follows the direction of the stationing.
    const float step = descending ? -c.Step() : c.Step();
    const int positions = c.PositionCount();
    static const std::string kNoPosition;
    auto expected = [&](int index) -> const std::string& {
        // Without scheme positions every expected position is empty.
        return c.positions.empty() ? kNoPosition : c.positions[static_cast<size_t>(index)];
    };
    auto isSchemePosition = [&](const std::string& text) {
        return std::find(c.positions.begin(), c.positions.end(), text) != c.positions.end();
    };
    auto advance = [&](float station) {
        // Each step is rounded to the thousandth through the text form, so float errors do not add
        // up over the walk.
        std::string text = CKonvert::FormatStation(station + step, c.Notation(), 3);
        CKonvert::NormalizeStationText(text);
        return static_cast<float>(CKonvert::ParseNumber(text));
    };
    auto passed = [&](float current, float station) {
        return descending ? current < station : current > station;
    };

    // By station in the direction of the stationing; rows of one station in the order of the
    // scheme, so that each meets its position on the walk.
    auto schemeIndex = [&](const std::string& text) {
        // A position the scheme does not know gets index size(), so it sorts after every known
        // one.
        return std::find(c.positions.begin(), c.positions.end(), text) - c.positions.begin();
    };
    // The rows are sorted by reference: copying every stored row costs as much as the walk.
    std::vector<const CMessung*> stored;
    stored.reserve(rows.size());
    for (const CMessung& row : rows)
        stored.push_back(&row);
    // Stable, so rows with the same station and position keep their stored order.
    std::stable_sort(stored.begin(), stored.end(), [&](const CMessung* a, const CMessung* b) {
        if (Thousandths(a->Station) != Thousandths(b->Station))
            return descending ? a->Station > b->Station : a->Station < b->Station;
        return schemeIndex(a->LZA) < schemeIndex(b->LZA);
    });

    m_rows.clear();
    m_rows.reserve(static_cast<size_t>(std::max(rowCount, 0)) + stored.size());
    // A descending sheet starts the walk at Station_Ende.
    float current = descending ? c.sheet.Station_Ende : c.sheet.Station_Anfang;
    int position = 0;
    bool turned = false;
    // The station text last written; cleared after an object row so that the next row names its
    // station.
    std::string remembered;

    auto full = [&] { return static_cast<int>(m_rows.size()) >= rowCount; };
    int lastObject = -1;
    auto writeObject = [&] {
        // Asks for the next object after the last one written, within the sheet's range at the
        // current station; a negative result means none is written now.
        const int j =
            NextObjektInRange(c.objects, lastObject, c.sheet.Station_Anfang, c.sheet.Station_Ende, current);
        if (j < 0)
            return;
        const CBLObjekt& object = c.objects[static_cast<size_t>(j)];
        SDraftRow row;
        row.kind = SheetRowKind::Object;
        row.texts[kColNumber] = "-";
        row.texts[kColStation] = CKonvert::StationText(object.Station_Anfang, c.Notation());
        row.texts[kColRemark] = object.Name;
        m_rows.push_back(std::move(row));
        lastObject = j;
        remembered.clear();
    };
    auto writePreset = [&] {
        SDraftRow row;
        row.kind = SheetRowKind::Preset;
        SetStationCell(row, current, remembered);
        row.dropDown = true;
        row.texts[kColPosition] = expected(position);
        m_rows.push_back(std::move(row));
    };
    auto writeMeasured = [&](const CMessung& measured) {
        SDraftRow row;
        row.kind = SheetRowKind::Measured;
        row.lfdNr = measured.LfdNr;
        row.texts[kColNumber] = CKonvert::General(measured.LfdNr);
        SetStationCell(row, measured.Station, remembered);
        row.texts[kColPosition] = measured.LZA;
        for (MessSpalte column : kAll<MessSpalte>)
            row.texts[static_cast<size_t>(ValueColumn(column))] =
                CKonvert::MeasuredValueText(MessWert(measured, column));
        row.texts[kColRemark] = measured.Bemerkungen;
        WriteComputed(row, measured);
        m_rows.push_back(std::move(row));
    };
    auto advancePosition = [&] {
        // LZA_Typ picks how positions advance. Case 2 with 3 positions runs 0, 1, 2, 1, 0, 1, 2,
        // ..., moving one station per row, while case 1 cycles 0, 1, 2 with one station per row.
        switch (c.work.LZA_Typ) {
        case 1: // one measured value per station
            position = (position + 1) % positions;
            current = advance(current);
            break;
        case 2: // up and down across the road
            if (turned) {
                position = 0;
                turned = false;
            } else if (position >= positions - 1) {
                position = positions > 1 ? 1 : 0;
                turned = true;
            } else {
                ++position;
            }
            current = advance(current);
            break;
        default: // every station one row per position
            if (++position >= positions) {
                position = 0;
                current = advance(current);
            }
            break;
        }
    };

    size_t next = 0;
    // The walk ends when every stored row is placed or the grid holds rowCount rows.
    while (next < stored.size() && !full()) {
        writeObject();
        if (full())
            break;
        const CMessung& row = *stored[next];
        if (row.LZA.empty()) {
            ++next; // a row without a position cannot be shown or stored
            writePreset();
        } else {
            // When the walk is already beyond a stored row's station, for example an off-spacing
            // station, it steps back to that station so the row is still written.
            if (passed(current, row.Station))
                current = row.Station;
            // A position the scheme does not know never comes round: the row is written where
            // its station is, so that it is not lost.
            if (c.work.LZA_Typ == 0 && expected(position) != row.LZA && isSchemePosition(row.LZA)) {
                writePreset();
            } else if (Thousandths(row.Station) == Thousandths(current)) {
                writeMeasured(row);
                ++next;
            } else {
                writePreset();
            }
        }
        advancePosition();
    }
    // Rows that found no place in the grid are kept at its end: saving stores what is shown.
    for (; next < stored.size(); ++next)
        if (!stored[next]->LZA.empty())
            writeMeasured(*stored[next]);

    // Preset rows continue to the sheet's end inclusive, to the thousandth; after that blank rows
    // fill up to rowCount.
    const float end = descending ? c.sheet.Station_Anfang : c.sheet.Station_Ende;
    auto beforeEnd = [&] {
        return descending ? Thousandths(current) >= Thousandths(end)
                          : Thousandths(current) <= Thousandths(end);
    };
    while (!full() && beforeEnd()) {
        writeObject();
        if (full())
            break;
        writePreset();
        advancePosition();
    }
    while (!full())
        m_rows.push_back(BlankRow());
    RenewHeader();
}

// --- reading --------------------------------------------------------------------------------------

std::string CSheetDraft::StationTextOf(int row) const {
    // Resolves "as above" by walking up past kSameStation cells and object rows to the nearest
    // named station.
    const std::string& own = Row(row).texts[kColStation];
    if (NamesStation(own))
        return own;
    for (int above = row - 1; above >= 0; --above) {
        const std::string& text = Row(above).texts[kColStation];
        // An object row's station is where the object begins, not a station of measured rows.
        if (text == kSameStation || Row(above).kind == SheetRowKind::Object)
            continue;
        if (text.empty())
            break;
        return text;
    }
    // The header rows above the first row have an empty station cell as well.
    return Row(row).hiddenStation;
}

bool CSheetDraft::TakesValues(int row) const {
    if (row < 0 || row >= RowCount() || Row(row).kind == SheetRowKind::Object)
        return false;
    // A value row needs a position and a station that resolves, whether its own or one inherited
    // from above.
    return !Row(row).texts[kColPosition].empty() && !StationTextOf(row).empty();
}

// Writes out the inherited station so that the row keeps it when the row above it moves or goes;
// InsertRow and DeleteRows call this first.
void CSheetDraft::PinStation(int row) {
    if (row < 0 || row >= RowCount() || Row(row).kind == SheetRowKind::Object ||
        Row(row).texts[kColStation] != kSameStation)
        return;
    std::string station = StationTextOf(row);
    if (!station.empty())
        Row(row).texts[kColStation] = std::move(station);
}

SReadRow CSheetDraft::ReadRow(int row) const {
    const SDraftRow& r = Row(row);
    SReadRow read;
    CMessung& m = read.messung;
    bool anyValue = false;
    for (MessSpalte column : kAll<MessSpalte>) {
        bool hasText = false;
        // hasText reports whether the cell held any text, so anyValue is true once any value
        // column has text.
        MessWert(m, column) =
            CKonvert::ParseMeasuredValue(r.texts[static_cast<size_t>(ValueColumn(column))], hasText);
        anyValue = anyValue || hasText;
    }
    m.Bemerkungen = r.texts[kColRemark];
    m.LfdNr = r.lfdNr;
    m.LZA = r.texts[kColPosition];
    const std::string station = StationTextOf(row);
    read.hasStationText = !station.empty();
    m.Station = ParseStation(station);
    // A row counts as measured with a position, some value text and not being an object row.
    read.measured = !m.LZA.empty() && anyValue && r.kind != SheetRowKind::Object;
    return read;
}

std::vector<CMessung> CSheetDraft::MeasuredRows() const {
    std::vector<CMessung> rows;
    for (int row = 0; row < RowCount(); ++row) {
        SReadRow read = ReadRow(row);
        if (read.measured)
            rows.push_back(std::move(read.messung));
    }
    return rows;
}

int CSheetDraft::MeasuredRowCount() const {
    int count = 0;
    for (int row = 0; row < RowCount(); ++row)
        count += ReadRow(row).measured ? 1 : 0;
    return count;
}

void CSheetDraft::RecomputeRow(int row) {
    const SReadRow read = ReadRow(row);
    SDraftRow& r = Row(row);
    if (r.kind == SheetRowKind::Object)
        return;
    // The range warning is refreshed only when the row has a station text to test.
    r.warning = read.hasStationText && !m_context.InSheetRange(read.messung.Station);
    // Rewrites the value texts in the form MeasuredValueText gives the parsed values.
    for (MessSpalte column : kAll<MessSpalte>)
        r.texts[static_cast<size_t>(ValueColumn(column))] =
            CKonvert::MeasuredValueText(MessWert(read.messung, column));
    WriteComputed(r, read.messung);
    // A preset or blank row becomes Measured once it reads as measured; no row is set back here.
    if (read.measured && r.kind != SheetRowKind::Measured)
        r.kind = SheetRowKind::Measured;
}

void CSheetDraft::RecomputeAll() {
    for (int row = 0; row < RowCount(); ++row)
        RecomputeRow(row);
    RenewHeader();
}

bool CSheetDraft::IsEditable(int row, int column) const {
    if (row < 0 || row >= RowCount())
        return false;
    const bool object = Row(row).kind == SheetRowKind::Object;
    switch (column) {
    case kColStation:
    case kColRemark:
        return !object;
    case kColPosition:
        // The position column is editable in object rows too, although ReadRow never counts them
        // as measured.
        return true;
    case kColValue1:
    case kColValue1 + 1:
    case kColValue1 + 2:
    case kColValue1 + 3:
    case kColValue1 + 4:
        return !object && m_context.Type(column - kColValue1) != 0;
    default:
        return false;
    }
}

// --- editing ------------------------------------------------------------------------------------

bool CSheetDraft::SetText(int row, int column, std::string text) {
    if (!IsEditable(row, column))
        return false;
    WriteInput(row, column, std::move(text));
    return true;
}

void CSheetDraft::WriteInput(int row, int column, std::string text) {
    SDraftRow& r = Row(row);
    // A rejected text is stored beside the accepted one, which stays in texts and keeps counting;
    // a valid text clears any rejection of that column.
    if (!InputError(column, text).empty()) {
        r.SetRejected(column, std::move(text));
        return;
    }
    r.SetRejected(column, {});
    r.texts[static_cast<size_t>(column)] = std::move(text);
}

std::string CSheetDraft::InputError(int column, std::string_view text) const {
    if (column == kColStation)
        return text.empty() || text == kSameStation ? std::string()
                                                    : StationInputError(text, m_context.Notation());
    if (column >= kColValue1 && column < kColValue1 + 5)
        return ReadMeasuredInput(text).kind == MeasuredInputKind::NotAValue ? ReadMeasuredInput(text).message
                                                                            : std::string();
    return {};
}

const std::string& CSheetDraft::ShownText(int row, int column) const {
    const SDraftRow& r = Row(row);
    const std::string* rejected = r.Rejected(column);
    // The rejected text is shown in preference, so the user sees what they typed.
    return rejected ? *rejected : r.texts[static_cast<size_t>(column)];
}

const std::string* SDraftRow::Rejected(int column) const {
    for (const auto& [at, text] : rejected)
        if (at == column)
            return &text;
    return nullptr;
}

void SDraftRow::SetRejected(int column, std::string text) {
    const auto it = std::find_if(rejected.begin(), rejected.end(),
                                 [column](const auto& entry) { return entry.first == column; });
    // An empty text clears the entry, an existing entry is replaced, otherwise one is added, so
    // there is at most one entry per column.
    if (text.empty()) {
        if (it != rejected.end())
            rejected.erase(it);
    } else if (it != rejected.end()) {
        it->second = std::move(text);
    } else {
        rejected.emplace_back(column, std::move(text));
    }
}

void CSheetDraft::FillDown(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, RowCount() - 1);
    // At least two rows are needed; a single row has nothing to fill.
    if (firstRow >= lastRow)
        return;
    auto isObject = [&](int row) { return Row(row).kind == SheetRowKind::Object; };
    const int positions = m_context.PositionCount();
    for (int column = std::max(firstColumn, 0); column <= std::min(lastColumn, kSheetColumns - 1); ++column) {
        if (column == kColStation) {
            float station = ParseStation(Row(firstRow).texts[kColStation]);
            // The first row's turn among the positions counts the data rows above it, object
            // rows not: an object row takes no position.
            int dataRows = 0;
            for (int row = 0; row <= firstRow; ++row)
                dataRows += isObject(row) ? 0 : 1;
            // For example, with 3 positions and firstRow the first data row, index is 1: the next
            // two rows write its station, shown as "as above", and the fourth gets the next step.
            int index = dataRows % positions;
            std::string above = Row(firstRow).texts[kColStation];
            for (int row = firstRow + 1; row <= lastRow; ++row) {
                if (isObject(row)) {
                    above.clear(); // the row after an object names its station, as filling does
                    continue;
                }
                const std::string text = CKonvert::StationText(station, m_context.Notation());
                // A station equal to the one just written above is written as "as above".
                SetText(row, column, text == above ? std::string(kSameStation) : text);
                above = text;
                if (++index >= positions) {
                    index = 0;
                    std::string next =
                        CKonvert::FormatStation(station + m_context.Step(), m_context.Notation(), 3);
                    CKonvert::NormalizeStationText(next);
                    station = static_cast<float>(CKonvert::ParseNumber(next));
                }
            }
        } else if (column == kColPosition) {
            // The filled rows at the top of the selection form the cycle that repeats below: li
            // and mi in the first two rows give li, mi, li, mi further down. An empty first row
            // leaves the cycle empty, so nothing is written.
            std::vector<std::string> cycle;
            int row = firstRow;
            for (; row <= lastRow && (isObject(row) || !Row(row).texts[kColPosition].empty()); ++row)
                if (!isObject(row))
                    cycle.push_back(Row(row).texts[kColPosition]);
            for (size_t k = 0; row <= lastRow && !cycle.empty(); ++row)
                if (!isObject(row))
                    SetText(row, column, cycle[k++ % cycle.size()]);
        } else {
            // SetText skips the rows where the column is not editable.
            const std::string text = Row(firstRow).texts[static_cast<size_t>(column)];
            for (int row = firstRow + 1; row <= lastRow; ++row)
                if (!isObject(row))
                    SetText(row, column, text);
        }
    }
    for (int row = firstRow; row <= lastRow; ++row)
        RecomputeRow(row);
}

std::vector<int> CSheetDraft::BlockRows(int firstRow, int firstColumn, int lineCount) const {
    // A block from the station column on brings each row's station and position itself.
    const bool bringsPlace = firstColumn <= kColStation;
    std::vector<int> rows;
    // Object rows are skipped without counting toward lineCount.
    for (int row = std::max(firstRow, 0); row < RowCount() && static_cast<int>(rows.size()) < lineCount;
         ++row) {
        if (Row(row).kind == SheetRowKind::Object)
            continue;
        // Without the station column the block stops at the first row that cannot take values; the
        // caller reports the cut with BlockPasteCutMessage.
        if (!bringsPlace && !TakesValues(row))
            break;
        rows.push_back(row);
    }
    return rows;
}

void CSheetDraft::PasteBlock(const std::vector<std::vector<std::string>>& lines, const std::vector<int>& rows,
                             int firstColumn) {
    // Lines beyond the given rows are dropped, and fields beyond the last column are dropped too.
    for (size_t line = 0; line < lines.size() && line < rows.size(); ++line) {
        const std::vector<std::string>& fields = lines[line];
        for (size_t k = 0; k < fields.size() && firstColumn + static_cast<int>(k) < kSheetColumns; ++k)
            SetText(rows[line], firstColumn + static_cast<int>(k), fields[k]);
        RecomputeRow(rows[line]);
    }
}

bool CSheetDraft::InsertEmptyRows(int firstRow, int count) {
    if (firstRow < 0 || firstRow >= RowCount())
        return false;
    // Inserts at the nearest row at or above firstRow that names its station; returns false when
    // there is none.
    int insertAt = -1;
    for (int row = firstRow; row >= 0; --row) {
        if (NamesStation(Row(row).texts[kColStation])) {
            insertAt = row;
            break;
        }
    }
    if (insertAt < 0)
        return false;
    const float upper = ParseStation(Row(insertAt).texts[kColStation]);
    // Without a named station above, the new stations start just 0.01 below upper.
    float lower = upper - 0.01f;
    for (int row = insertAt - 1; row >= 0; --row) {
        if (NamesStation(Row(row).texts[kColStation])) {
            lower = ParseStation(Row(row).texts[kColStation]);
            break;
        }
    }
    const int positions = m_context.PositionCount();
    // Rounds up to whole position groups: 4 rows with 3 positions give 6.
    const int rows = (std::max(count, 1) + positions - 1) / positions * positions;
    for (int k = 0; k < rows; ++k)
        InsertRow(insertAt, /*copyContent=*/false);

    // For example, with lower 0.100 and upper 0.150, LZA_Typ 0 gives groups at 0.125, 0.150, ...;
    // other types divide the increment by the positions, with at least 0.001.
    float increment = (upper - lower) / 2;
    if (m_context.work.LZA_Typ != 0)
        increment = std::max(increment / static_cast<float>(positions), 0.001f);
    float station = lower + increment;
    for (int first = insertAt; first < insertAt + rows && first < RowCount(); first += positions) {
        const bool beforeEnd = station < m_context.sheet.Station_Ende;
        for (int j = 0; j < positions && first + j < RowCount(); ++j) {
            SDraftRow& row = Row(first + j);
            row.kind = SheetRowKind::Preset;
            row.dropDown = true;
            if (!beforeEnd)
                break; // a group at or beyond the sheet's end stays empty
            row.texts[kColPosition] =
                m_context.positions.empty() ? std::string() : m_context.positions[static_cast<size_t>(j)];
            row.texts[kColStation] = CKonvert::StationText(station, m_context.Notation());
            row.hiddenStation = row.texts[kColStation];
            row.warning = !m_context.InSheetRange(station);
        }
        station += increment;
    }
    // The inserted rows came with empty numbers.
    Renumber();
    return true;
}

// --- row operations -------------------------------------------------------------------------------

void CSheetDraft::InsertRow(int at, bool copyContent) {
    at = std::clamp(at, 0, RowCount());
    // Pins the row at the insert point first, since the new row above it would otherwise become
    // its "as above".
    PinStation(at);
    SDraftRow row = at < RowCount() ? Row(at) : BlankRow();
    if (!copyContent) {
        const SDraftRow below = row;
        row = SDraftRow{};
        // A row copied from an object row becomes a blank row, keeping only the warning and
        // drop-down flags.
        row.kind = below.kind == SheetRowKind::Object ? SheetRowKind::Blank : below.kind;
        row.warning = below.warning;
        row.dropDown = below.dropDown;
    }
    row.texts[kColNumber].clear();
    m_rows.insert(m_rows.begin() + at, std::move(row));
    // The count stays as it was, but a last row that saving would store is kept: dropping
    // it would lose a measured row.
    if (!ReadRow(RowCount() - 1).measured)
        m_rows.pop_back();
}

std::string CSheetDraft::CopyRowsText(const std::vector<int>& rows) const {
    // Leaves out the number column and separates fields with tabs; the header line comes first and
    // PasteRows skips it.
    auto line = [](const std::array<std::string, kSheetColumns>& texts) {
        std::string text;
        for (int column = 1; column < kSheetColumns; ++column) {
            if (column > 1)
                text += '\t';
            text += texts[static_cast<size_t>(column)];
        }
        return text + "\n";
    };
    std::string text = line(m_header[0]);
    for (const int row : rows)
        if (row >= 0 && row < RowCount())
            text += line(Row(row).texts);
    return text;
}

std::vector<std::string> SplitClipboardLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // At an empty line the rest of the text becomes one last line; a final "\n" adds no line.
        if (end == std::string_view::npos || end == start) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

size_t BlockLineCount(std::string_view text) {
    if (text.empty())
        return 0;
    // Both "a\nb" and "a\nb\n" count as 2 lines.
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + (text.back() == '\n' ? 0 : 1);
}

std::string BlockPasteCutMessage(size_t taken, size_t lines) {
    return "Von " + std::to_string(lines) + " Zeilen wurden " + std::to_string(taken) +
           " eingefügt: darunter hat das Aufmaßblatt keine Zeile mit Station und Lage zur Achse mehr.";
}

std::vector<std::vector<std::string>> SplitBlockText(std::string_view text, size_t maxLines) {
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() < maxLines) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Strips the carriage return of CRLF line ends.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(SplitFields(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        // Always at least one field, and "a\t\tb" gives "a", "", "b".
        const size_t end = line.find('\t', start);
        fields.emplace_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

int CSheetDraft::PasteRows(std::string_view text, int at) {
    // Every column but the number column.
    constexpr size_t kFields = kSheetColumns - 1;
    int inserted = 0;
    const std::vector<std::string> lines = SplitClipboardLines(text);
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::vector<std::string> fields = SplitFields(lines[index]);
        // A line with too few fields ends the paste, the header line included; extra fields are
        // ignored.
        if (fields.size() < kFields)
            break;
        if (index == 0)
            continue; // the header line that copying writes
        // Pasted rows follow one another from at, clamped to the end of the grid.
        const int row = std::min(at + inserted, RowCount());
        InsertRow(row, /*copyContent=*/false);
        SDraftRow& target = Row(row);
        if (target.kind == SheetRowKind::Blank)
            target.kind = SheetRowKind::Preset;
        for (size_t field = 0; field < kFields; ++field)
            WriteInput(row, static_cast<int>(field) + 1, fields[field]);
        RecomputeRow(row);
        ++inserted;
    }
    return inserted;
}

void CSheetDraft::DeleteRows(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    // Sorted and deduplicated, so the row after each run of deleted rows can be pinned before
    // erasing and does not inherit a wrong station.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows)
        if (!std::binary_search(rows.begin(), rows.end(), row + 1))
            PinStation(row + 1);
    int removed = 0;
    // Erases from the back so that the remaining indexes stay valid; out-of-range indexes are
    // skipped.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it < 0 || *it >= RowCount())
            continue;
        m_rows.erase(m_rows.begin() + *it);
        ++removed;
    }
    // Blank rows replace the removed ones at the end, so the row count stays the same.
    for (int k = 0; k < removed; ++k)
        m_rows.push_back(BlankRow());
}

void CSheetDraft::DuplicateRow(int source, int count) {
    if (source < 0 || source >= RowCount())
        return;
    // Each insert copies the row at source, which InsertRow has pinned, so every copy shows the
    // full station text.
    for (int k = 0; k < count; ++k)
        InsertRow(source, /*copyContent=*/true);
}

void CSheetDraft::Renumber() {
    // Numbers every row from 1, replacing the "-" of object rows as well.
    for (int row = 0; row < RowCount(); ++row)
        Row(row).texts[kColNumber] = CKonvert::Int(row + 1);
}

int CSheetDraft::PageCount() const {
    const int objects = CountObjekteStartingIn(m_context.objects, m_context.sheet.Station_Anfang,
                                               m_context.sheet.Station_Ende);
    // Counts measured rows plus the objects starting in the sheet's range, kPageLines per page: 0
    // lines give 1 page, 40 give 2 and 41 give 3.
    return 1 + (MeasuredRowCount() + objects - 1) / kPageLines;
}

} // namespace veltrona
