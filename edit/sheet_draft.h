// CSheetDraft: the rows of the measurement-sheet editor in memory, without widgets: filling
// them from the stored rows, reading a row back, recomputing, fill down, inserting empty
// rows and the row operations on texts. The editor's grid shows a draft; saving reads it.
#pragma once

#include "core/records.h"
#include "eval/layer_orders.h"
#include "eval/layers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrona {

inline constexpr int kSheetColumns = 14;
inline constexpr int kSheetHeaderRows = 3;

// Columns of a sheet row.
enum SheetColumn : int {
    kColNumber = 0,   // running number, "-" on an object row, or the row's position after a row operation
    kColStation = 1,  // station text, or "\"\"" for the station of the row above
    kColPosition = 2, // "Lage zur Achse"
    kColValue1 = 3,   // measured values of input columns 1 to 5: 3..7
    kColFS = 8,       // computed thicknesses FS, TS1, TS2, BS, DS: 8..12
    kColRemark = 13,
};
inline constexpr std::string_view kSameStation = "\"\"";
// The grid column of an input column.
constexpr int ValueColumn(MessSpalte column) {
    return kColValue1 + static_cast<int>(Index(column));
}

enum class SheetRowKind {
    Blank,    // everything empty (after the end of the sheet's range)
    Preset,   // station and position pre-filled; becomes a measured row when a value is entered
    Measured, // a stored or entered measured row
    Object,   // where an object of the construction work begins; read-only
};

struct SDraftRow {
    SheetRowKind kind = SheetRowKind::Blank;
    std::array<std::string, kSheetColumns> texts;
    // The full station text the editor generated for the row; stands in for the row's station
    // when the visible text names none.
    std::string hiddenStation;
    bool warning = false;  // the station lies outside the sheet's range
    bool dropDown = false; // the position cell offers the scheme's positions
    // The running number of the stored row the row was filled from (0: entered here), so
    // that saving keeps what the grid does not show.
    float lfdNr = 0;
    // The computed thicknesses (cm) of columns FS, TS1, TS2, BS, DS, and which of them lie
    // under the single-value limit (bit k for column kColFS + k); kept with the texts so that
    // the sheet's figures need no parsing.
    std::array<float, 5> thickness{};
    std::uint8_t underLimit = 0;
    // Typed texts that a station or value cell could not take, by column: the cell shows them
    // (marked) until they are corrected or emptied, while it keeps counting what it had.
    std::vector<std::pair<int, std::string>> rejected;

    // The rejected text of a column; nullptr when there is none.
    const std::string* Rejected(int column) const;
    void SetRejected(int column, std::string text); // an empty text clears it

    bool operator==(const SDraftRow&) const = default;
};

// What the rows are computed from: the construction work, the sheet (station range, column
// types), the work's objects in list order and the positions of its scheme.
struct SSheetContext {
    CBauleistung work;
    CAufmassblatt sheet;
    std::vector<CBLObjekt> objects;
    std::vector<std::string> positions;
    CZTVA asphalt; // the limit factor of the computed values

    int Notation() const;
    bool Descending() const;
    // One station step: 1 for profile numbers, else the spacing in km (50 m when none is set).
    float Step() const;
    int SpacingMetres() const;
    // The number of positions, at least 1 so that a work without a scheme still steps.
    int PositionCount() const;
    LayerMask Type(int column) const; // column 0..4
    void SetType(int column, LayerMask mask);
    bool InSheetRange(float station) const;
};

// A row read back: the measured row and whether it counts as one.
struct SReadRow {
    CMessung messung; // Station, LZA, Schicht1..5, Bemerkungen
    bool hasStationText = false;
    bool measured = false; // a position and at least one value cell not empty
};

class CSheetDraft {
public:
    CSheetDraft() = default;
    explicit CSheetDraft(SSheetContext context);

    const SSheetContext& Context() const { return m_context; }
    void SetContext(SSheetContext context) { m_context = std::move(context); }

    // --- rows ------------------------------------------------------------------------------
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const SDraftRow& Row(int row) const { return m_rows[static_cast<size_t>(row)]; }
    SDraftRow& Row(int row) { return m_rows[static_cast<size_t>(row)]; }
    const std::vector<SDraftRow>& Rows() const { return m_rows; }
    void SetRows(std::vector<SDraftRow> rows) { m_rows = std::move(rows); }
    // The three header rows; row 2 shows the column types.
    const std::array<std::string, kSheetColumns>& Header(int row) const {
        return m_header[static_cast<size_t>(row)];
    }
    void RenewHeader();

    // The grid's row count for a sheet: the stations of its range times the positions (at
    // least the stored rows), plus the objects, plus 100 rows to spare.
    int ProposedRowCount(int storedRows) const;
    // Fills rowCount rows from the stored rows of the sheet (Station and LZA filled). Stored
    // rows that find no place among them are appended, so that none is lost.
    void Fill(const std::vector<CMessung>& stored, int rowCount);

    // --- reading and recomputing --------------------------------------------------------------
    // The station of a row: its visible text, else the nearest station text above it, object
    // rows passed over; a row with an empty station cell above ends the search, and the row's
    // hidden text is used.
    std::string StationTextOf(int row) const;
    // Whether a row stores the values it is given: not an object row, and with a position and
    // a station.
    bool TakesValues(int row) const;
    SReadRow ReadRow(int row) const;
    // The rows that are stored on save, in grid order.
    std::vector<CMessung> MeasuredRows() const;
    int MeasuredRowCount() const;
    // Rewrites the values as read (3,27 gives 3.2, -2 empty), the computed thicknesses and the
    // warning mark of the station.
    void RecomputeRow(int row);
    void RecomputeAll();

    // Editable state of a cell, as the grid offers it.
    bool IsEditable(int row, int column) const;

    // --- editing ------------------------------------------------------------------------------
    // Sets a cell's text as typed or pasted; false when the cell cannot be edited. A text that
    // names no station (station cell) or no measured value (value cell) is kept as the cell's
    // rejected text instead, and the cell keeps what it had.
    bool SetText(int row, int column, std::string text);
    // The text a cell shows: its rejected text when it has one.
    const std::string& ShownText(int row, int column) const;
    // Why a typed text cannot be taken by a cell of the column; empty when it can.
    std::string InputError(int column, std::string_view text) const;
    // Fill down over the block firstRow..lastRow × firstColumn..lastColumn, then recompute.
    // Object rows in the block are passed over: they take no text and no turn of the stations
    // or positions.
    void FillDown(int firstRow, int lastRow, int firstColumn, int lastColumn);
    // The rows that the lines of a block pasted at firstRow go to, one per line in order:
    // object rows are passed over, and the block ends before a row that would not store its
    // line (past the grid's end, or without a position or station that the block does not
    // bring itself when it starts in the station column). Fewer rows than lines: the rest
    // does not fit.
    std::vector<int> BlockRows(int firstRow, int firstColumn, int lineCount) const;
    // Writes each line's fields into its row from firstColumn on (cells that cannot be edited
    // keep their text) and recomputes the rows.
    void PasteBlock(const std::vector<std::vector<std::string>>& lines, const std::vector<int>& rows,
                    int firstColumn);
    // Inserts empty rows with interpolated stations above the nearest row with a station at
    // or above firstRow; count is the number of selected rows. false when no row above holds
    // a station.
    bool InsertEmptyRows(int firstRow, int count);

    // --- row operations -------------------------------------------------------------------------
    // Inserts a row before row at; it takes the kind, warning and drop-down state of the row
    // below it, and its texts when copyContent is set. The last row goes so that the count
    // stays, unless it is a measured row: then the grid grows instead of losing it. The row
    // below keeps its station: a same-station mark there is written out first.
    void InsertRow(int at, bool copyContent);
    // Header row 0 and each row, cells from column 1 joined with "\t", each line ending "\n".
    std::string CopyRowsText(const std::vector<int>& rows) const;
    // Inserts the lines of text after its header line at row at; stops at the first line with
    // fewer fields than the grid's non-fixed columns. Returns the number of rows inserted.
    int PasteRows(std::string_view text, int at);
    // Deletes the rows (any order) and appends as many blank rows; a row after a deleted one
    // keeps its station, as on insert.
    void DeleteRows(std::vector<int> rows);
    // Copies row source count times directly above itself.
    void DuplicateRow(int source, int count);
    // Column 0 becomes the position of every row (1 for the first).
    void Renumber();

    // The pages of the sheet's printout: 20 lines a page of measured rows and objects that
    // start within the sheet's range.
    int PageCount() const;

private:
    SDraftRow BlankRow() const;
    // Replaces a same-station mark by the station it stands for, before the rows above change.
    void PinStation(int row);
    // SetText without the editable check.
    void WriteInput(int row, int column, std::string text);
    void SetStationCell(SDraftRow& row, float station, std::string& remembered) const;
    void WriteComputed(SDraftRow& row, const CMessung& read) const;

    SSheetContext m_context;
    std::vector<SDraftRow> m_rows;
    std::array<std::array<std::string, kSheetColumns>, kSheetHeaderRows> m_header{};
};

// The lines of clipboard text split as the paste reads them: at "\n", the last piece without
// "\n" counted too; an empty line ends the splitting and the rest from it on is one line.
std::vector<std::string> SplitClipboardLines(std::string_view text);
// The fields of one line, split at "\t".
std::vector<std::string> SplitFields(std::string_view line);
// A block of cells as another program puts it on the clipboard: lines at "\n" (a last empty
// line dropped, a "\r" at a line's end too), fields at "\t"; at most maxLines lines.
std::vector<std::vector<std::string>> SplitBlockText(std::string_view text, size_t maxLines = SIZE_MAX);
// The number of lines SplitBlockText finds when not limited.
size_t BlockLineCount(std::string_view text);
// What the user is told when a pasted block did not fit: how many of its lines were taken.
std::string BlockPasteCutMessage(size_t taken, size_t lines);

} // namespace veltrona
