/*
 * Draws the toolbar pictures in code. DrawingOf maps a command id to a function that paints on a
 * 20-unit square. Render paints that function onto a transparent square pixmap of the asked size.
 * ToolbarIcon adds a 20- and a 40-pixel rendering, and QIcon picks the size closest to what it is
 * asked for. An id without a drawing yields a null icon, so the caller can tell that no picture
 * exists.
 */
#include "ui/toolbar_icons.h"

#include "resources/resource_ids.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace veltrona {

namespace {

using Draw = std::function<void(QPainter&)>;

// Every picture is drawn on a 20 x 20 grid; the painter is scaled for larger sizes.
QPixmap Render(const Draw& draw, int size) {
    QPixmap pixmap(size, size);
    // The pixmap's content is undefined until filled, so the parts the drawing leaves empty must
    // be made transparent here.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Example: size 40 gives a factor of 2, so the point (10, 5) lands on pixel (20, 10).
    painter.scale(size / 20.0, size / 20.0);
    draw(painter);
    return pixmap;
}

// Shared colours: dark ink for outlines, blue as the accent and a grey for asphalt.
const QColor kInk(40, 40, 48);
const QColor kBlue(40, 90, 170);
const QColor kAsphalt(70, 70, 78);

void Page(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    QPainterPath page;
    // The half coordinates put 1-unit pen lines on pixel centres at size 20, so outlines cover
    // whole pixels. The corner cut from (12.5, 1.5) to (15.5, 4.5) forms the folded corner.
    page.moveTo(4.5, 1.5);
    page.lineTo(12.5, 1.5);
    page.lineTo(15.5, 4.5);
    page.lineTo(15.5, 18.5);
    page.lineTo(4.5, 18.5);
    page.closeSubpath();
    p.drawPath(page);
}

void Save(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    // The disk's blue body, with a white label at the top and a grey shutter at the bottom.
    p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 9, 6));
    p.setBrush(QColor(220, 220, 225));
    p.drawRect(QRectF(5.5, 11.5, 9, 6));
    // fillRect ignores pen and brush and gives the dark slot in the label.
    p.fillRect(QRectF(11, 3.5, 2, 4), kInk);
}

void Preview(QPainter& p) {
    Page(p);
    p.setPen(QPen(QColor(150, 150, 160), 1));
    // The text lines fall at y 6.5, 9, 11.5 and 14; a line at 16.5 would fail the loop test.
    for (double y = 6.5; y < 16; y += 2.5)
        p.drawLine(QPointF(6.5, y), QPointF(13, y));
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(200, 225, 255, 200));
    // A half-transparent lens over the lines, with a thick, round-capped handle leading down
    // right.
    p.drawEllipse(QPointF(11, 11), 4, 4);
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(18, 18));
}

void Clipboard(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(3.5, 3.5, 13, 15), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 6.5, 9, 10));
    p.setBrush(QColor(160, 160, 170));
    p.drawRoundedRect(QRectF(7, 1.5, 6, 3.5), 1, 1);
    p.setPen(QPen(kBlue, 1));
    // Three lines at y 9, 11.5 and 14 on the clipped sheet.
    for (double y = 9; y < 16; y += 2.5)
        p.drawLine(QPointF(7, y), QPointF(13, y));
}

// A person with two letters on the chest: "AG" for clients, "AN" for contractors.
void Person(QPainter& p, const QColor& coat, const char* letters) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(10, 5), 3.5, 3.5);
    p.setBrush(coat);
    QPainterPath body;
    body.moveTo(2.5, 19);
    // The curve rises from both foot points and the closing line runs along y 19, giving the
    // shoulders.
    body.cubicTo(2.5, 11, 17.5, 11, 17.5, 19);
    body.closeSubpath();
    p.drawPath(body);
    QFont font("Liberation Sans");
    // Pixel size 6 is in grid units, so the letters grow with the painter's scale like the lines.
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 12.5, 16, 7), Qt::AlignCenter, QString::fromLatin1(letters));
}

// Layers of a road in section with a measuring bar: the evaluation.
void Evaluation(QPainter& p) {
    p.setPen(Qt::NoPen);
    // Three layers from the top down, with the red bars marking two measured depths.
    p.fillRect(QRectF(1, 6, 18, 3), QColor(30, 30, 34));
    p.fillRect(QRectF(1, 9, 18, 4), kAsphalt);
    p.fillRect(QRectF(1, 13, 18, 5), QColor(150, 130, 100));
    p.setPen(QPen(QColor(230, 60, 40), 1.6));
    p.drawLine(QPointF(6, 2), QPointF(6, 18));
    p.drawLine(QPointF(14, 2), QPointF(14, 13));
    p.drawLine(QPointF(4.5, 2.5), QPointF(7.5, 2.5));
    p.drawLine(QPointF(12.5, 2.5), QPointF(15.5, 2.5));
}

// A price tag with a minus: the deduction for under-thickness.
void Deduction(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 210, 80));
    QPainterPath tag;
    tag.moveTo(1.5, 10);
    tag.lineTo(7, 3.5);
    tag.lineTo(18.5, 3.5);
    tag.lineTo(18.5, 16.5);
    tag.lineTo(7, 16.5);
    tag.closeSubpath();
    p.drawPath(tag);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(6, 10), 1.3, 1.3);
    // The minus in red on the yellow tag, beside the white hole.
    p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(16, 10));
}

// A balance: over-thickness of one layer weighs up under-thickness of another.
void Compensation(QPainter& p) {
    p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 3), QPointF(10, 17));
    p.drawLine(QPointF(6, 17.5), QPointF(14, 17.5));
    p.drawLine(QPointF(3, 5), QPointF(17, 5));
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(120, 190, 120));
    // Chord angles count in sixteenths of a degree: start at 180 degrees and span 180 degrees,
    // giving the lower half of the ellipse as a pan.
    p.drawChord(QRectF(0.5, 6, 7, 6), 180 * 16, 180 * 16);
    p.setBrush(QColor(230, 120, 110));
    p.drawChord(QRectF(12.5, 6, 7, 6), 180 * 16, 180 * 16);
    p.setPen(QPen(kInk, 0.8));
    // Strings run from each end of the beam to the rims of its pan.
    p.drawLine(QPointF(3, 5), QPointF(1, 9));
    p.drawLine(QPointF(3, 5), QPointF(7, 9));
    p.drawLine(QPointF(17, 5), QPointF(13, 9));
    p.drawLine(QPointF(17, 5), QPointF(19, 9));
}

void About(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
    QFont font("Liberation Serif");
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The question mark is centred on the whole square.
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
}

// A thickness line over a dashed limit, one point under it in red.
void ThicknessChart(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 17, 15));
    p.setPen(QPen(QColor(200, 30, 30), 1, Qt::DashLine));
    // The dashed limit at y 12.5. The line's point (12, 14) lies below it and is marked with the
    // red dot drawn last.
    p.drawLine(QPointF(2, 12.5), QPointF(18, 12.5));
    QPainterPath line;
    line.moveTo(3, 8);
    line.lineTo(6, 6);
    line.lineTo(9, 9);
    line.lineTo(12, 14);
    line.lineTo(15, 7);
    line.lineTo(17.5, 8);
    p.setPen(QPen(kBlue, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(QPointF(12, 14), 1.7, 1.7);
}

Draw DrawingOf(int commandId) {
    switch (commandId) {
    case res::ID_SPEICHERN:
        return Save;
    case res::ID_FILE_PRINT_PREVIEW:
        return Preview;
    case res::ID_ZWISCHENABLAGE:
        return Clipboard;
    case res::ID_AUFTRAGGEBER:
        return [](QPainter& p) { Person(p, kBlue, "AG"); };
    case res::ID_AUFTRAGNEHMER:
        return [](QPainter& p) { Person(p, QColor(60, 130, 70), "AN"); };
    case res::ID_AUSWERTUNG:
        return Evaluation;
    case res::ID_ABZUG:
        return Deduction;
    case res::ID_AUSGLEICH:
        return Compensation;
    case res::ID_DICKENVERLAUF:
        return ThicknessChart;
    case res::ID_APP_ABOUT:
        return About;
    default:
        // An empty std::function, which ToolbarIcon tests to return a null icon.
        return {};
    }
}

} // namespace

QIcon ToolbarIcon(int commandId) {
    const Draw draw = DrawingOf(commandId);
    if (!draw)
        return {};
    QIcon icon;
    // Two renderings of the same drawing, the larger for screens of double density.
    icon.addPixmap(Render(draw, 20));
    icon.addPixmap(Render(draw, 40));
    return icon;
}

} // namespace veltrona
