/*
 * Records what a QPainter draws on an A4 device at 600 dpi, without rendering it, and checks the
 * record for texts printed over other texts, rules, later fills or images. RecordPage creates a
 * CRecordingDevice whose paint engine receives every primitive. The engine keeps the current
 * transform, pen and brush from state updates and appends device-pixel boxes to the SRecordedPage
 * the caller owns. Texts and fills share one sequence counter, which lets LayoutCollisions tell a
 * fill drawn after a text from one lying beneath it. Polygons and paths are dropped, and ellipses
 * are recorded but never checked.
 */
#include "tests/reports/layout_check.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <algorithm>
#include <climits>
#include <cmath>

namespace veltrona::test {
namespace {

constexpr int kDpi = 600;
// Portrait size in millimetres; the device constructor swaps the two for landscape.
constexpr double kWidthMm = 200;
constexpr double kHeightMm = 287;
// Ink closer than this (device pixels, 0.04 mm) does not count as touching.
constexpr double kTolerance = 1.0;

class CRecordingEngine : public QPaintEngine {
public:
    // Declaring every feature lets QPainter hand over primitives with their transform and state
    // instead of emulating them.
    explicit CRecordingEngine(SRecordedPage& page) : QPaintEngine(QPaintEngine::AllFeatures), m_page(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the transform, pen and brush are tracked; the font arrives with each text item.
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & DirtyTransform)
            m_transform = changed.transform();
        if (changed.state() & DirtyPen)
            m_pen = changed.pen();
        if (changed.state() & DirtyBrush)
            m_brush = changed.brush();
    }

    using QPaintEngine::drawLines;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            AddRule(lines[i]);
    }
    // A brushed rectangle becomes a fill with its place in the sequence, and a pen adds its four
    // edges as rules, so a framed, filled cell yields both.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            if (m_brush.style() != Qt::NoBrush)
                m_page.fills.push_back({m_transform.mapRect(r), m_order++});
            if (m_pen.style() != Qt::NoPen) {
                AddRule({r.topLeft(), r.topRight()});
                AddRule({r.bottomLeft(), r.bottomRight()});
                AddRule({r.topLeft(), r.bottomLeft()});
                AddRule({r.topRight(), r.bottomRight()});
            }
        }
    }
    // For bitmaps only the mapped target rectangle is kept, which is what the image check needs.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        m_page.images.push_back(m_transform.mapRect(r));
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        m_page.images.push_back(m_transform.mapRect(r));
    }
    // Polygons and paths are ignored and so never count in the collision check.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    using QPaintEngine::drawEllipse;
    void drawPath(const QPainterPath&) override {}
    void drawEllipse(const QRectF& r) override { m_page.ellipses.push_back(m_transform.mapRect(r)); }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // Measured as the device lays it out: it scales a letter spacing by its resolution.
        const QFontMetricsF metrics(item.font(), paintDevice());
        // A blank has no ink, but the tight box of a text that starts with one reaches back
        // to its origin: measure from the first visible character.
        const QString text = item.text();
        qsizetype first = 0;
        while (first < text.size() && text[first].isSpace())
            ++first;
        // Trimming also drops trailing blanks. A text that is all blanks records nothing and does
        // not advance the sequence counter.
        const QString visible = text.mid(first).trimmed();
        if (visible.isEmpty())
            return;
        // The advance of the leading blanks shifts the tight box to the first visible glyph. The
        // full original string is stored, so Find matches what the report passed in.
        const double offset = metrics.horizontalAdvance(text.left(first));
        const QRectF ink = metrics.tightBoundingRect(visible).translated(p + QPointF(offset, 0));
        m_page.texts.push_back({item.text().toStdString(), m_transform.mapRect(ink), m_order++});
    }

private:
    // Turns a line into its mapped bounding box widened by the pen width on every side. The width
    // is scaled by the square root of the transform's determinant, its linear scale: a scale of 2
    // per axis gives 4 and doubles the width. It is never less than one pixel.
    void AddRule(const QLineF& line) {
        const QLineF mapped = m_transform.map(line);
        // A cosmetic pen is one pixel wide whatever the transform.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const double width = m_pen.isCosmetic() ? 1.0 : std::max(1.0, m_pen.widthF() * scale);
        QRectF box = QRectF(mapped.p1(), mapped.p2()).normalized();
        box.adjust(-width / 2, -width / 2, width / 2, width / 2);
        m_page.rules.push_back(box);
    }

    SRecordedPage& m_page;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    // Counts only texts and fills, giving their relative drawing order.
    int m_order = 0;
};

class CRecordingDevice : public QPaintDevice {
public:
    CRecordingDevice(SRecordedPage& page, bool landscape)
        : m_engine(page), m_widthMm(landscape ? kHeightMm : kWidthMm),
          m_heightMm(landscape ? kWidthMm : kHeightMm) {}
    ~CRecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // Pixel size follows from millimetres at 600 dpi: 200 / 25.4 * 600 = 4724 wide and 287 mm
    // gives 6779 high, truncated.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return static_cast<int>(m_widthMm / 25.4 * kDpi);
        case PdmHeight:
            return static_cast<int>(m_heightMm / 25.4 * kDpi);
        case PdmWidthMM:
            return static_cast<int>(m_widthMm);
        case PdmHeightMM:
            return static_cast<int>(m_heightMm);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed reports 0.
        return 0;
    }

private:
    mutable CRecordingEngine m_engine;
    double m_widthMm;
    double m_heightMm;
};

bool Overlap(const QRectF& a, const QRectF& b) {
    return a.left() + kTolerance < b.right() && b.left() + kTolerance < a.right() &&
           a.top() + kTolerance < b.bottom() && b.top() + kTolerance < a.bottom();
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

// Returns the first text equal to the whole string, or null. The pointer stays valid only while
// the page and its texts vector are unchanged.
const SRecordedText* SRecordedPage::Find(const std::string& text) const {
    auto it =
        std::find_if(texts.begin(), texts.end(), [&](const SRecordedText& t) { return t.text == text; });
    return it == texts.end() ? nullptr : &*it;
}

// The device and engine write straight into the local page. The painter is ended before the page
// is returned, so every primitive has been recorded.
SRecordedPage RecordPage(const std::function<void(QPainter&)>& draw, bool landscape) {
    SRecordedPage page;
    CRecordingDevice device(page, landscape);
    QPainter painter(&device);
    draw(painter);
    painter.end();
    return page;
}

// 254 units of 0.1 mm make one inch, which is 600 pixels, so with factor 1 a length of 127 gives
// 300 pixels; factor 10 divides that by ten for 0.01 mm units.
double DevicePixels(int logical, int mapFactor) {
    return logical * kDpi / (254.0 * mapFactor);
}

// Texts without ink are left out of every check. Each pair of texts is compared once, named in
// drawing order. A text gets at most one finding each for rules, later fills and images, through
// the breaks, and only fills drawn after it count.
std::vector<std::string> LayoutCollisions(const SRecordedPage& page) {
    std::vector<const SRecordedText*> texts;
    for (const auto& text : page.texts)
        if (!text.ink.isEmpty())
            texts.push_back(&text);
    std::vector<std::string> findings;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const SRecordedText& a = *texts[i];
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(a.ink, texts[j]->ink))
                findings.push_back(Quoted(a.text) + " overlaps " + Quoted(texts[j]->text));
        for (const QRectF& rule : page.rules)
            if (Overlap(a.ink, rule)) {
                findings.push_back(Quoted(a.text) + " is crossed by a rule");
                break;
            }
        for (const SRecordedFill& fill : page.fills)
            if (fill.order > a.order && Overlap(a.ink, fill.box)) {
                findings.push_back(Quoted(a.text) + " is painted over");
                break;
            }
        for (const QRectF& image : page.images)
            if (Overlap(a.ink, image)) {
                findings.push_back(Quoted(a.text) + " lies on an image");
                break;
            }
    }
    return findings;
}

} // namespace veltrona::test
