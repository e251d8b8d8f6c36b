/*
 * Wraps a QPainter so that printouts can be drawn in logical units, 254 or 2540 to the inch, with
 * y counting upward: every drawing call negates y before handing it to the painter. A CDruck saves
 * the painter's state on construction and restores it on destruction, so its scaling holds only
 * for the object's lifetime. PageSetup derives the margins, row height and a header grid from a
 * drawable rectangle. One of the Setup*Grid methods then chooses the body columns, and the header,
 * page number, program line and signature block are placed on those rows and columns.
 */
#include "reports/druck.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltrona {
namespace {

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

double UnitsPerInch(MapMode mode) {
    return mode == MapMode::HighMetric ? 2540.0 : 254.0;
}

} // namespace

// The painter is scaled once here, so every later coordinate is in logical units and the page's
// physical size stays the same on any device resolution.
CDruck::CDruck(QPainter& painter, MapMode mode, CTextLog* log)
    : m_painter(painter), m_mode(mode), m_c(MapFactor(mode)), m_text(painter, mode, log) {
    m_painter.save();
    const QPaintDevice* device = m_painter.device();
    if (device)
        m_painter.scale(device->logicalDpiX() / UnitsPerInch(mode),
                        device->logicalDpiY() / UnitsPerInch(mode));
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_thickPen = 7 * m_c;
    m_thinPen = 3 * m_c;
}

CDruck::CDruck(QPainter& painter, MapMode mode, const SLogicalRect& drawable, int bodyRows, bool fullGrid,
               CTextLog* log)
    : CDruck(painter, mode, log) {
    PageSetup(drawable, bodyRows, fullGrid);
}

CDruck::~CDruck() {
    m_painter.restore();
}

// Only right and bottom are set: the page spans from the origin to the device's width and, as a
// negative value, down to its height.
SLogicalRect CDruck::DeviceRect(const QPaintDevice& device, MapMode mode) {
    const double perInch = UnitsPerInch(mode);
    SLogicalRect rect;
    rect.right = static_cast<int>(device.width() * perInch / device.logicalDpiX());
    rect.bottom = -static_cast<int>(device.height() * perInch / device.logicalDpiY());
    return rect;
}

// The margins are fixed amounts of logical units inside the drawable rectangle, scaled by m_c, and
// the body keeps at least one row.
void CDruck::PageSetup(const SLogicalRect& drawable, int bodyRows, bool fullGrid) {
    m_left = drawable.left + 50 * m_c;
    m_right = drawable.right - 10 * m_c;
    m_top = drawable.top - 80 * m_c;
    const int firstBottom = drawable.bottom + 80 * m_c;
    m_logoLimit = m_left + 1134 * m_c;
    m_center = m_left + Round((m_right - m_left) / 2.0);
    m_thickPen = 7 * m_c;
    m_thinPen = 3 * m_c;
    m_bodyRows = std::max(bodyRows, 1);
    // With fullGrid the row height is that of a 63-row grid even when fewer body rows are used.
    // For example, with 2650 units between top and bottom, a full grid gives round(2650 / 63) = 42
    // units per row, and 30 body rows then end 1260 units below m_top.
    m_gridRows = std::max(fullGrid ? 63 : m_bodyRows, m_bodyRows);
    m_rowHeight = std::max(1, Round(static_cast<double>(m_top - firstBottom) / m_gridRows));
    m_bottom = m_top - m_bodyRows * m_rowHeight;
    BuildHeaderGrid(m_headerCols, m_headerWidth);
    SetupHeaderGrid();
}

// Divides the width into 11 equal columns, which take 12 stops, each with a tenth of a column as
// text inset.
void CDruck::BuildHeaderGrid(CTabulatorArray& grid, int& width) const {
    width = std::max(1, Round((m_right - m_left) / 11.0));
    grid.Clear();
    for (int i = 0; i <= 11; ++i)
        grid.Add(m_left + i * width);
    grid.SetInsets(width / 10, width / 10);
}

void CDruck::SetupRows(bool headerStep) {
    m_rowStep = headerStep;
}

int CDruck::Row(int i) const {
    // One step of 2 units below the header's first band, not growing with the row number.
    return m_top - i * m_rowHeight - (m_rowStep && i >= 5 ? 2 * m_c : 0);
}

void CDruck::SetupHeaderGrid() {
    BuildHeaderGrid(m_cols, m_colWidth);
    SetupRows(true);
}

// Rounding may leave m_right a little left of the margin, so that the 10 columns end exactly on
// it. Stops 3 to 9 move left by (i - 2) * w / 8. For w = 160, stop 3 moves by 20 and stop 9 by
// 140, so columns 3 to 9 are 140 wide and the last one is 300.
void CDruck::SetupEvaluationGrid() {
    const int w = std::max(1, Round((m_right - m_left) / 10.0));
    m_colWidth = w;
    m_right = m_left + 10 * w;
    m_cols.Clear();
    for (int i = 0; i <= 10; ++i)
        m_cols.Add(m_left + i * w - (i >= 3 && i <= 9 ? (i - 2) * w / 8 : 0));
    m_cols.SetInsets(w / 10, w / 10);
    SetupRows(true);
}

void CDruck::SetupSheetGrid() {
    const int w = std::max(1, Round((m_right - m_left) / 30.0));
    m_colWidth = w;
    m_right = m_left + 30 * w;
    // Column widths in tenths of w, rounded down; the last two columns share the rest.
    static constexpr int kTenths[] = {10, 25, 20, 17, 17, 17, 17, 17, 17, 15, 15, 15, 15};
    m_cols.Clear();
    int x = m_left;
    m_cols.Add(x);
    for (int tenths : kTenths) {
        x += tenths * w / 10;
        m_cols.Add(x);
    }
    const int rest = m_right - x;
    m_cols.Add(x + rest / 2);
    m_cols.Add(m_right);
    m_cols.SetInsets(w / 10, w / 10);
    // Sheet rows have no step below the header band.
    SetupRows(false);
}

// --- lines -------------------------------------------------------------------------------

void CDruck::SetPen(PenKind kind) {
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::FlatCap);
    switch (kind) {
    case PenKind::Thin:
        pen.setWidth(m_thinPen);
        break;
    // Square caps extend thick lines by half their width, so the four sides of a frame meet in
    // closed corners.
    case PenKind::Thick:
        pen.setWidth(m_thickPen);
        pen.setCapStyle(Qt::SquareCap);
        break;
    case PenKind::Dotted:
        pen.setWidth(2 * m_c);
        pen.setStyle(Qt::DotLine);
        break;
    // A cosmetic pen of width 0 is always one device pixel wide, whatever the scaling.
    case PenKind::Hair:
        pen.setWidth(0);
        pen.setCosmetic(true);
        break;
    }
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void CDruck::HLine(int y) {
    HLine(y, m_left, m_right);
}

void CDruck::HLine(int y, int x1, int x2) {
    m_painter.drawLine(QPointF(x1, -y), QPointF(x2, -y));
}

void CDruck::VLine(int x) {
    VLine(x, m_top, m_bottom);
}

void CDruck::VLine(int x, int y1, int y2) {
    m_painter.drawLine(QPointF(x, -y1), QPointF(x, -y2));
}

void CDruck::Frame(int x1, int y1, int x2, int y2) {
    HLine(y1, x1, x2);
    HLine(y2, x1, x2);
    VLine(x1, y1, y2);
    VLine(x2, y1, y2);
}

// The corners may come in either order; the rectangle is normalised before y is flipped.
void CDruck::FillRect(int x1, int y1, int x2, int y2, const QColor& color) {
    const double left = std::min(x1, x2);
    const double top = -std::max(y1, y2);
    m_painter.fillRect(QRectF(left, top, std::abs(x2 - x1), std::abs(y2 - y1)), color);
}

// A higher shade gives a paler tint, and shade is clamped to 0..255. With shade 200, Red becomes
// (255, 200, 200), while 0 gives pure red.
QColor CDruck::MarkColorOf(MarkColor color, int shade) {
    const int s = std::clamp(shade, 0, 255);
    switch (color) {
    case MarkColor::Red:
        return QColor(255, s, s);
    case MarkColor::Green:
        return QColor(s, 255, s);
    case MarkColor::Yellow:
        return QColor(255, 255, s);
    case MarkColor::Blue:
        return QColor(s, s, 255);
    }
    return QColor(255, 255, 255);
}

void CDruck::MarkCell(int x1, int y1, int x2, int y2, MarkColor color) {
    // The fill is inset by a thirtieth of a column on the left, an eighth of a row at the top and
    // a seventieth of a column on the right, so the cell's left, top and right edges are not
    // painted over.
    FillRect(x1 + m_colWidth / 30, y1 - m_rowHeight / 8, x2 - m_colWidth / 70, y2,
             MarkColorOf(color, m_shade));
}

// --- bitmaps -----------------------------------------------------------------------------

bool CDruck::DrawBitmapFitted(const SLogicalRect& area, const std::string& file, bool centre) {
    if (file.empty())
        return false;
    // Paths not starting with '/' are taken relative to the program folder when one is set.
    std::string path = file;
    if (path.front() != '/' && !m_briefkopf.programFolder.empty())
        path = m_briefkopf.programFolder + "/" + file;
    const QImage image(QString::fromStdString(path));
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    // The image keeps its aspect ratio inside the area minus a third of a row. It is always
    // centred vertically, and horizontally it is either centred or placed half a margin from the
    // left edge. It returns false when nothing was drawn.
    const double margin = m_rowHeight / 3.0;
    const double width = std::abs(area.right - area.left) - margin;
    const double height = std::abs(area.top - area.bottom) - margin;
    if (width <= 0 || height <= 0)
        return false;
    const double scale = std::min(width / image.width(), height / image.height());
    const double w = image.width() * scale;
    const double h = image.height() * scale;
    const double left = centre
                            ? std::min(area.left, area.right) + (std::abs(area.right - area.left) - w) / 2.0
                            : std::min(area.left, area.right) + margin / 2.0;
    const double top = -std::max(area.top, area.bottom) + (std::abs(area.top - area.bottom) - h) / 2.0;
    m_painter.drawImage(QRectF(left, top, w, h), image);
    return true;
}

// --- page header, number, program line ----------------------------------------------------

void CDruck::DrawPageHeader() {
    // This replaces any body grid in m_cols with the header grid, so a body grid must be set up
    // after the header is drawn. It also uses the current m_right, which an earlier evaluation or
    // sheet grid may already have moved in.
    SetupHeaderGrid();
    const CTabulatorArray& b = m_cols;
    m_painter.setBackgroundMode(Qt::TransparentMode);
    CFormatText& text = m_text;
    text.SetAlign(kAlignCenter);

    // Letterhead of the installation, kept between the two logos.
    const int letterX = (b[2] + b[7]) / 2;
    const int letterWidth = b[7] - b[2] - m_colWidth / 5;
    text.SetFace(m_briefkopf.face);
    text.SetSize(m_briefkopf.size);
    text.SetWeight(700);
    if (!m_briefkopf.line1.empty())
        text.TextFitted(letterX, Row(1), m_briefkopf.line1, letterWidth, kSmallestSize);
    text.SetFace(QStringLiteral("Arial"));
    text.SetWeight(400);
    if (!m_briefkopf.line2.empty())
        text.TextFitted(letterX, Row(3), m_briefkopf.line2, letterWidth, kSmallestSize);

    // The QS area (and the page number below it) owns the columns around b8; the right logo
    // keeps to the rest of the band so that nothing prints over it.
    const bool twoLogos = m_briefkopf.logo.empty();
    // Without a configured logo, the two standard images take the outer column bands. A configured
    // logo is drawn left-aligned up to m_logoLimit instead.
    if (twoLogos) {
        DrawBitmapFitted({m_left, Row(0), b[2], Row(5)}, "Logo.bmp", true);
        DrawBitmapFitted({b[9], Row(0), m_right, Row(5)}, "Logor.bmp", true);
    } else {
        DrawBitmapFitted({m_left, Row(0), m_logoLimit, Row(5)}, m_briefkopf.logo, false);
    }

    const int qsWidth = b[9] - b[7] - m_colWidth / 5;
    text.SetSize(m_labelSize);
    text.SetWeight(700);
    text.TextFitted(b[8], Row(1), m_kopf.qsNr, qsWidth, kSmallestSize);
    text.TextFitted(b[8], Row(2), m_kopf.qsNr2, qsWidth, kSmallestSize);

    text.Text(b.Center(1), Row(6), "Auftraggeber:");
    text.Text(m_center, Row(6), "Baumaßnahme:");
    text.Text(b.Center(8), Row(6), "Kostenstelle:");

    text.SetWeight(400);
    text.Text(m_center, Row(7), m_kopf.project);
    text.Text(m_center, Row(8), m_kopf.work);
    text.Text(b.Center(1), Row(7), m_kopf.ag1);
    text.Text(b.Center(1), Row(8), m_kopf.ag2);
    text.Text(b.Center(1), Row(9), m_kopf.ag3);
    text.Text(b.Center(8), Row(7), m_kopf.kostenstelle);

    SetPen(PenKind::Thick);
    Frame(m_left, m_top, m_right, m_bottom);
    SetPen(PenKind::Thin);
    HLine(Row(5));
    if (twoLogos)
        VLine(b[2], m_top, Row(5));
    VLine(b[7], m_top, Row(5));

    DrawProgramLineBelow(b[1]);
}

// The thick pen is centred on m_bottom, so m_bottom minus half its width is the outer edge of the
// border.
void CDruck::DrawProgramLineBelow(int x) {
    // Its top at the lower edge of the border: inside the frame it would hang into the last
    // row, where values and colour marks print.
    DrawProgramLine(x, m_bottom - m_thickPen / 2, kAlignLeft, 0);
}

void CDruck::DrawPageNumber(int page, int pageCount) {
    m_text.SetSize(8);
    m_text.SetWeight(400);
    m_text.SetAlign(kAlignCenter);
    // m_headerCols is kept apart from m_cols, so the number stays in its header column even after
    // a body grid has replaced m_cols.
    m_text.Text(m_headerCols[8], Row(3),
                "Blatt-Nr.: " + std::to_string(page) + " von " + std::to_string(pageCount));
}

std::string CDruck::ProgramLineText() {
    return "   Veltrona 2.6.22 2026 Veltrona-Entwicklung ";
}

void CDruck::DrawProgramLine(int x, int y, int align, int angle) {
    const std::string line = ProgramLineText();
    // The line is recorded in the text log before it is painted, with its position, size 6, weight
    // 700 and alignment.
    if (CTextLog* log = m_text.Log())
        log->push_back({line, x, y, 6, 700, align});
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(CFormatText::FontHeight(m_mode, 6));
    font.setWeight(QFont::Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(line);
    const double width = metrics.horizontalAdvance(text);
    double left = 0;
    if (align == kAlignRight)
        left = -width;
    else if (align != kAlignLeft)
        left = -width / 2.0;
    m_painter.save();
    m_painter.translate(x, -y);
    // Escapement 3600 - angle turns the text counter-clockwise on paper, that is clockwise by
    // the angle in the painter's downward coordinates.
    m_painter.rotate(angle / 10.0);
    // The white box behind the text blanks out any line it crosses.
    m_painter.fillRect(QRectF(left, 0, width, metrics.height()), Qt::white);
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(left, metrics.ascent()), text);
    m_painter.restore();
}

// --- signature block ---------------------------------------------------------------------

void CDruck::DrawSignatureBlock(int row, const std::string& placeDate, int labelDrop) {
    const CTabulatorArray& b = m_cols;
    const int h = m_rowHeight;
    m_text.SetSize(m_labelSize);
    m_text.SetWeight(700);
    m_text.SetAlign(kAlignLeft);
    const int y = Row(row) - labelDrop;
    // The two options hide both the label and the signing line of their side. The place and date
    // column is always shown.
    if (!m_ohneAufgestelltAN)
        m_text.Text(m_left + h / 2, y, "Aufgestellt AN:");
    m_text.Text(b.LeftText(4), y, "Ort/Datum:");
    if (!m_ohneGeprueftAG)
        m_text.Text(b.LeftText(7), y, "Geprüft AG:");

    // Room to sign between the labels and the dotted lines; the place and date sit just above
    // the middle line.
    m_text.SetWeight(400);
    m_text.SetAlign(kAlignCenter);
    // The place and date sit 1.6 rows below the labels, which is 67 units for a row height of 42.
    // The dotted lines lie one font height plus a sixth of a row lower still.
    const int textY = y - h * 8 / 5;
    m_text.Text(b.Center(4), textY, placeDate);
    const int lineY = textY - CFormatText::FontHeight(m_mode, m_labelSize) - h / 6;

    SetPen(PenKind::Dotted);
    if (!m_ohneAufgestelltAN)
        HLine(lineY, m_left + h / 2, b[2]);
    const int from = (b[3] + b[4]) / 2;
    const int to = (b[6] + b[7]) / 2;
    const int textWidth = static_cast<int>(std::ceil(m_text.Width(placeDate)));
    // The middle line runs from the centre of column 3 to the centre of column 6, and it is
    // lengthened to the text's width when the place and date are wider than that span.
    HLine(lineY, from, textWidth > to - from ? from + textWidth : to);
    if (!m_ohneGeprueftAG)
        HLine(lineY, b[7], m_right - h / 2);
}

} // namespace veltrona
