#include "ui/evaluation/auswertung_canvas.h"

#include "eval/auswertung.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace veltrona {
namespace {

constexpr MapMode kScreenMode = MapMode::LowMetric;
constexpr double kUnitsPerInch = 254.0; // 0.1 mm
// The page never shrinks below its natural size on the screen, and grows with the window up
// to this factor so that the text stays readable on wide screens.
constexpr double kMaxZoom = 2.5;

} // namespace

CAuswertungCanvas::CAuswertungCanvas(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("evaluationCanvas");
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    verticalScrollBar()->setSingleStep(16);
    setFocusPolicy(Qt::StrongFocus);
}

void CAuswertungCanvas::SetContent(const CAuswertung* evaluation, const SAuswertungTexts* texts,
                                   const SBriefkopf* briefkopf, const SAuswertungOptions* options) {
    m_evaluation = evaluation;
    m_texts = texts;
    m_briefkopf = briefkopf;
    m_options = options;
    Relayout();
    // Another work's evaluation starts at its top, not where the last one was left.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void CAuswertungCanvas::Relayout() {
    ++m_layouts;
    m_page = m_evaluation ? EvaluationScreenRect(*m_evaluation, kScreenMode) : SLogicalRect{};
    UpdateScrollBars();
    viewport()->update();
}

void CAuswertungCanvas::Redraw() {
    viewport()->update();
}

double CAuswertungCanvas::Scale() const {
    const double natural = viewport()->logicalDpiX() / kUnitsPerInch;
    if (m_page.right <= 0)
        return natural;
    const double fit = static_cast<double>(viewport()->width()) / m_page.right;
    return std::clamp(fit, natural, natural * kMaxZoom);
}

QSize CAuswertungCanvas::PageSize() const {
    if (!m_evaluation)
        return {};
    // The device's own resolution maps units to pixels; the zoom scales both directions alike.
    const double zoom = Scale() / (viewport()->logicalDpiX() / kUnitsPerInch);
    const double perUnitY = viewport()->logicalDpiY() / kUnitsPerInch * zoom;
    return {static_cast<int>(std::ceil(m_page.right * Scale())),
            static_cast<int>(std::ceil(-m_page.bottom * perUnitY))};
}

void CAuswertungCanvas::ScrollToHeadings() {
    // Rows of the screen page are 4.3 mm high below a top margin of 8 mm; the headings
    // start at row 16.
    constexpr double kHeadingsY = 80 + 16 * 43;
    const double zoom = Scale() / (viewport()->logicalDpiX() / kUnitsPerInch);
    verticalScrollBar()->setValue(
        static_cast<int>(kHeadingsY * viewport()->logicalDpiY() / kUnitsPerInch * zoom));
}

void CAuswertungCanvas::UpdateScrollBars() {
    const QSize page = PageSize();
    const QSize window = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - window.width()));
    horizontalScrollBar()->setPageStep(window.width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - window.height()));
    verticalScrollBar()->setPageStep(window.height());
}

void CAuswertungCanvas::PaintVisible(QPainter& painter, const QRect& window) const {
    if (!m_evaluation || !m_texts || !m_briefkopf || !m_options)
        return;
    const double zoom = Scale() / (painter.device()->logicalDpiX() / kUnitsPerInch);
    const double perUnitY = painter.device()->logicalDpiY() / kUnitsPerInch * zoom;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-window.left(), -window.top());
    painter.scale(zoom, zoom);
    // The window in the page's units, downward from its top edge.
    const int fromY = static_cast<int>(std::floor(window.top() / perUnitY));
    const int toY = static_cast<int>(std::ceil(window.bottom() / perUnitY));
    DrawEvaluationScreenPart(painter, kScreenMode, *m_evaluation, *m_texts, *m_briefkopf, *m_options, fromY,
                             toY);
    painter.restore();
}

void CAuswertungCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    // Always the whole window, so that a partly exposed area never shows a different first
    // line than a full repaint would.
    const QRect window(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                       viewport()->height());
    PaintVisible(painter, window);
}

void CAuswertungCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CAuswertungCanvas::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
}

} // namespace veltrona
