// CDruck: the drawing class of every report. Lays out a page in logical units of 0.1 mm or
// 0.01 mm with y growing upward (rows run downward with decreasing y), and draws what all
// reports share: page header, page number, program line, colour marks, lines, signatures.
#pragma once

#include "reports/format_text.h"
#include "reports/tabulator_array.h"

#include <QColor>
#include <string>

class QPainter;
class QPaintDevice;

namespace veltrona {

// A rectangle in logical units; top > bottom because y grows upward.
struct SLogicalRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The installation's letterhead (see letterhead.h); empty lines draw nothing.
struct SBriefkopf {
    std::string line1;
    std::string line2;
    QString face = QStringLiteral("Arial");
    int size = 12;
    std::string logo;          // one logo across the left band; empty: "Logo.bmp" and "Logor.bmp"
    std::string programFolder; // where the logo files lie
};

// The texts of the common page header.
struct SKopfDaten {
    std::string qsNr;
    std::string qsNr2; // second line of the QS area; empty unless a caller sets it
    std::string project;
    std::string work;
    std::string ag1, ag2, ag3;
    std::string kostenstelle;
};

// Texts made smaller to fit their box never go below this size (points).
inline constexpr int kSmallestSize = 6;

enum class MarkColor { Red, Green, Yellow, Blue };
enum class PenKind { Thin, Thick, Dotted, Hair };

class CDruck {
public:
    // Paints on painter's device; the painter's transform is extended by the mapping and put
    // back when the object ends. Without geometry the caller runs PageSetup itself.
    CDruck(QPainter& painter, MapMode mode, CTextLog* log = nullptr);
    CDruck(QPainter& painter, MapMode mode, const SLogicalRect& drawable, int bodyRows, bool fullGrid,
           CTextLog* log = nullptr);
    CDruck(const CDruck&) = delete;
    CDruck& operator=(const CDruck&) = delete;
    ~CDruck();

    // The whole paint area of a device in logical units (origin at its top left).
    static SLogicalRect DeviceRect(const QPaintDevice& device, MapMode mode);

    void PageSetup(const SLogicalRect& drawable, int bodyRows, bool fullGrid);
    void SetupHeaderGrid();
    void SetupEvaluationGrid();
    void SetupSheetGrid();

    // --- geometry ---------------------------------------------------------------------
    int C() const { return m_c; }
    MapMode Mode() const { return m_mode; }
    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Top() const { return m_top; }
    int Bottom() const { return m_bottom; }
    void SetTop(int y) { m_top = y; }
    int PageCenter() const { return m_center; }
    int LogoLimit() const { return m_logoLimit; }
    int ThickPen() const { return m_thickPen; }
    int ThinPen() const { return m_thinPen; }
    int BodyRows() const { return m_bodyRows; }
    int GridRows() const { return m_gridRows; }
    int RowHeight() const { return m_rowHeight; }
    int ColWidth() const { return m_colWidth; }
    // y of grid row i (any i, also past the grid).
    int Row(int i) const;
    const CTabulatorArray& Cols() const { return m_cols; }
    const CTabulatorArray& HeaderCols() const { return m_headerCols; }

    // --- settings ---------------------------------------------------------------------
    CFormatText& Text() { return m_text; }
    QPainter& Painter() { return m_painter; }
    void SetLabelSize(int points) { m_labelSize = points; }
    int LabelSize() const { return m_labelSize; }
    void SetKopf(const SKopfDaten& kopf) { m_kopf = kopf; }
    const SKopfDaten& Kopf() const { return m_kopf; }
    void SetBriefkopf(const SBriefkopf& briefkopf) { m_briefkopf = briefkopf; }
    // Option 1: no "Geprüft AG:" signature; option 2: no "Aufgestellt AN:" signature.
    void SetSignatureOptions(bool ohneGeprueftAG, bool ohneAufgestelltAN) {
        m_ohneGeprueftAG = ohneGeprueftAG;
        m_ohneAufgestelltAN = ohneAufgestelltAN;
    }
    bool OhneGeprueftAG() const { return m_ohneGeprueftAG; }
    bool OhneAufgestelltAN() const { return m_ohneAufgestelltAN; }
    // The shade (0 to 255) that colour marks are made from.
    void SetShade(int shade) { m_shade = shade; }

    // --- drawing ----------------------------------------------------------------------
    void DrawPageHeader();
    void DrawPageNumber(int page, int pageCount);
    // align: 0 left, 2 right, otherwise centre; angle in tenths of a degree, clockwise.
    void DrawProgramLine(int x, int y, int align, int angle);
    // The program line left aligned at x, just below the page border.
    void DrawProgramLineBelow(int x);
    static std::string ProgramLineText();
    void MarkCell(int x1, int y1, int x2, int y2, MarkColor color);
    static QColor MarkColorOf(MarkColor color, int shade);
    // Draws the bitmap file (relative to the program folder unless absolute) fitted into the
    // rectangle; a missing or unreadable file draws nothing. Gives whether it drew.
    bool DrawBitmapFitted(const SLogicalRect& area, const std::string& file, bool centre);
    // The signature block under row R with the report's place and date text: the labels' top
    // labelDrop units below the row line, the signature lines a little more than two rows
    // further down.
    void DrawSignatureBlock(int row, const std::string& placeDate, int labelDrop = 0);

    void SetPen(PenKind kind);
    void HLine(int y);
    void HLine(int y, int x1, int x2);
    void VLine(int x);
    void VLine(int x, int y1, int y2);
    void Frame(int x1, int y1, int x2, int y2);
    void FillRect(int x1, int y1, int x2, int y2, const QColor& color);

private:
    void SetupRows(bool headerStep);
    void BuildHeaderGrid(CTabulatorArray& grid, int& width) const;

    QPainter& m_painter;
    MapMode m_mode;
    int m_c;
    CFormatText m_text;

    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_center = 0, m_logoLimit = 0;
    int m_thickPen = 7, m_thinPen = 3;
    int m_bodyRows = 0, m_gridRows = 0, m_rowHeight = 1, m_colWidth = 1;
    bool m_rowStep = false; // rows from 5 on lie 2 units lower (header and evaluation grids)
    CTabulatorArray m_cols;
    CTabulatorArray m_headerCols;
    int m_headerWidth = 1;

    int m_labelSize = 9;
    int m_shade = 200;
    bool m_ohneGeprueftAG = false;
    bool m_ohneAufgestelltAN = false;
    SKopfDaten m_kopf;
    SBriefkopf m_briefkopf;
};

} // namespace veltrona
