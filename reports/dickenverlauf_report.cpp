#include "reports/dickenverlauf_report.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace veltrona {

namespace {

const QColor kLineColor(40, 40, 40);
const QColor kTargetColor(0, 120, 60);
const QColor kLimitColor(200, 30, 30);
const QColor kMeanColor(30, 80, 200);
const QColor kObjectColor(225, 225, 225);
const QColor kGridColor(215, 215, 215);

// Marks in the tones of the evaluation's colour marking, strong enough for a small symbol.
QColor MarkColorOf(ProblemKind kind) {
    switch (kind) {
    case ProblemKind::UnderLimit:
        return QColor(220, 30, 30);
    case ProblemKind::Missing:
        return QColor(235, 185, 0);
    case ProblemKind::Zero:
        return QColor(40, 90, 230);
    case ProblemKind::None:
        break;
    }
    return kLineColor;
}

QString Number(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace('.', ',');
}

// 1, 2 or 5 times a power of ten, so that about count steps fill span.
double NiceStep(double span, int count) {
    if (span <= 0 || count <= 0)
        return 1;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power)
            return factor * power;
    return 10 * power;
}

class CChartPainter {
public:
    CChartPainter(QPainter& painter, const SDickenverlauf& chart)
        : m_p(painter), m_chart(chart), m_mm(painter.device()->logicalDpiY() / 25.4) {}

    void Draw(const QRectF& area) {
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        m_p.fillRect(area, Qt::white);
        double y = area.top();
        y = DrawTitle(area, y);
        y = DrawLegend(area, y);
        const QRectF panels(area.left(), y, area.width(), area.bottom() - y);
        if (!m_chart.HasPoints()) {
            DrawFrame(panels.adjusted(16 * m_mm, 2 * m_mm, -4 * m_mm, -10 * m_mm));
            SetFont(10, false);
            m_p.setPen(kLineColor);
            m_p.drawText(panels, Qt::AlignCenter, QString::fromUtf8(kDickenverlaufEmptyNote));
        } else {
            const double height = panels.height() / static_cast<double>(m_chart.layers.size());
            for (size_t i = 0; i < m_chart.layers.size(); ++i)
                DrawPanel(QRectF(panels.left(), panels.top() + height * static_cast<double>(i),
                                 panels.width(), height),
                          m_chart.layers[i]);
        }
        m_p.restore();
    }

private:
    void SetFont(double points, bool bold) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(points);
        font.setBold(bold);
        m_p.setFont(font);
    }
    QPen Pen(const QColor& color, double widthMm, Qt::PenStyle style = Qt::SolidLine) const {
        QPen pen(color, std::max(1.0, widthMm * m_mm), style);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }
    double LineHeight() const { return QFontMetricsF(m_p.font(), m_p.device()).height(); }

    double DrawTitle(const QRectF& area, double y) {
        SetFont(13, true);
        m_p.setPen(kLineColor);
        const double title = LineHeight();
        m_p.drawText(QRectF(area.left(), y, area.width(), title), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Dickenverlauf: ") + QString::fromStdString(m_chart.title));
        y += title;
        SetFont(9, false);
        const double line = LineHeight();
        if (!m_chart.range.empty()) {
            m_p.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8("Bereich: ") + QString::fromStdString(m_chart.range));
            y += line;
        }
        return y + 1 * m_mm;
    }

    double DrawLegend(const QRectF& area, double y) {
        SetFont(8, false);
        const double line = LineHeight();
        double x = area.left();
        double mid = y + line / 2;
        const double sample = 8 * m_mm;
        const auto width = [&](const QString& label) {
            return QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(label);
        };
        // An entry that does not fit on the line starts the next one (a narrow page).
        const auto room = [&](double needed) {
            if (x > area.left() && x + needed > area.right()) {
                x = area.left();
                y += line;
                mid = y + line / 2;
            }
        };
        const auto text = [&](const QString& label) {
            m_p.setPen(kLineColor);
            m_p.drawText(QRectF(x, y, width(label) + 1, line), Qt::AlignLeft | Qt::AlignVCenter, label);
            x += width(label) + 4 * m_mm;
        };
        const auto lineSample = [&](const QPen& pen, const QString& label) {
            room(sample + 1.5 * m_mm + width(label));
            m_p.setPen(pen);
            m_p.drawLine(QPointF(x, mid), QPointF(x + sample, mid));
            x += sample + 1.5 * m_mm;
            text(label);
        };
        const auto markSample = [&](ProblemKind kind, const QString& label) {
            room(3 * m_mm + width(label));
            DrawMark(QPointF(x + 1.2 * m_mm, mid), kind);
            x += 3 * m_mm;
            text(label);
        };
        lineSample(Pen(kLineColor, 0.25), QString::fromUtf8("Einzelwerte"));
        lineSample(Pen(kTargetColor, 0.35, Qt::DashLine), QString::fromUtf8("Solldicke"));
        lineSample(Pen(kLimitColor, 0.35, Qt::DashDotLine), QString::fromUtf8("Grenzwert Einzelwert"));
        lineSample(Pen(kMeanColor, 0.35), QString::fromUtf8("Mittelwert"));
        markSample(ProblemKind::UnderLimit, QString::fromUtf8("unter Grenzwert"));
        markSample(ProblemKind::Missing, QString::fromUtf8("fehlt"));
        markSample(ProblemKind::Zero, QString::fromUtf8("0 oder negativ"));
        room(sample + 1.5 * m_mm + width(QString::fromUtf8("Objekt")));
        m_p.fillRect(QRectF(x, y + line * 0.2, sample, line * 0.6), kObjectColor);
        x += sample + 1.5 * m_mm;
        text(QString::fromUtf8("Objekt"));
        return y + line + 1 * m_mm;
    }

    void DrawMark(const QPointF& at, ProblemKind kind) {
        const double radius = 0.9 * m_mm;
        m_p.setPen(Pen(kind == ProblemKind::None ? kLineColor : MarkColorOf(kind).darker(130), 0.15));
        m_p.setBrush(MarkColorOf(kind));
        m_p.drawEllipse(at, radius, radius);
        m_p.setBrush(Qt::NoBrush);
    }

    void DrawFrame(const QRectF& plot) {
        m_p.setPen(Pen(kLineColor, 0.25));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(plot);
    }

    void DrawPanel(const QRectF& panel, const SVerlaufSchicht& layer) {
        SetFont(8, false);
        const double line = LineHeight();
        const QRectF plot = panel.adjusted(16 * m_mm, line + 1 * m_mm, -14 * m_mm, -(line + 2 * m_mm));
        // The y axis from 0 to a little above the highest of values and lines.
        double top = 0;
        for (const SVerlaufPunkt& point : layer.points)
            top = std::max(top, static_cast<double>(point.cm));
        for (const auto& value : {layer.target, layer.limit, layer.mean})
            if (value)
                top = std::max(top, *value);
        const double yStep = NiceStep(top * 1.1, 4);
        top = std::max(yStep, std::ceil(top * 1.1 / yStep) * yStep);
        double from = m_chart.fromKm;
        double to = m_chart.toKm;
        if (from == to) {
            from -= 0.05;
            to += 0.05;
        }
        const auto X = [&](double km) { return plot.left() + (km - from) / (to - from) * plot.width(); };
        const auto Y = [&](double cm) { return plot.bottom() - cm / top * plot.height(); };

        for (const SVerlaufObjekt& object : m_chart.objects) {
            const double a = X(object.fromKm);
            const double b = X(object.toKm);
            const QRectF shade(std::min(a, b), plot.top(), std::max(std::abs(b - a), 0.4 * m_mm),
                               plot.height());
            m_p.fillRect(shade, kObjectColor);
            m_p.setPen(kLineColor);
            m_p.drawText(shade.adjusted(0.5 * m_mm, 0.5 * m_mm, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(object.name));
        }
        // Grid and axis labels.
        m_p.setPen(kLineColor);
        for (double cm = 0; cm <= top + yStep / 2; cm += yStep) {
            m_p.setPen(Pen(kGridColor, 0.15));
            m_p.drawLine(QPointF(plot.left(), Y(cm)), QPointF(plot.right(), Y(cm)));
            m_p.setPen(kLineColor);
            m_p.drawText(
                QRectF(panel.left(), Y(cm) - line / 2, plot.left() - panel.left() - 1.5 * m_mm, line),
                Qt::AlignRight | Qt::AlignVCenter, Number(cm, yStep < 1 ? 1 : 0));
        }
        const double xStep = NiceStep(std::abs(to - from), 8);
        const double low = std::min(from, to);
        const double high = std::max(from, to);
        for (double km = std::ceil(low / xStep - 1e-9) * xStep; km <= high + 1e-9; km += xStep) {
            m_p.setPen(Pen(kGridColor, 0.15));
            m_p.drawLine(QPointF(X(km), plot.top()), QPointF(X(km), plot.bottom()));
            m_p.setPen(kLineColor);
            m_p.drawText(QRectF(X(km) - 10 * m_mm, plot.bottom() + 0.5 * m_mm, 20 * m_mm, line),
                         Qt::AlignHCenter | Qt::AlignTop, Number(km, 3));
        }
        SetFont(9, true);
        m_p.drawText(QRectF(plot.left(), panel.top(), plot.width(), line + 1 * m_mm),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(layer.name) + QString::fromUtf8(" [cm] über der Station [km]"));
        SetFont(8, false);

        // Target, limit and mean, named at the right end; names of lines that lie close
        // together move apart so that each stays readable.
        struct SLevel {
            double y;
            QPen pen;
            QString label;
        };
        std::vector<SLevel> levels;
        const auto level = [&](const std::optional<double>& value, const QPen& pen, const char* label,
                               int decimals) {
            if (value)
                levels.push_back({Y(*value), pen, QString::fromUtf8(label) + Number(*value, decimals)});
        };
        level(layer.target, Pen(kTargetColor, 0.35, Qt::DashLine), "SD ", 1);
        level(layer.limit, Pen(kLimitColor, 0.35, Qt::DashDotLine), "Gr ", 2);
        level(layer.mean, Pen(kMeanColor, 0.35), "\xc3\x98 ", 2);
        for (const SLevel& entry : levels) {
            m_p.setPen(entry.pen);
            m_p.drawLine(QPointF(plot.left(), entry.y), QPointF(plot.right(), entry.y));
        }
        std::sort(levels.begin(), levels.end(), [](const SLevel& a, const SLevel& b) { return a.y < b.y; });
        double next = panel.top();
        for (const SLevel& entry : levels) {
            const double y = std::max(entry.y, next + line / 2);
            m_p.setPen(entry.pen.color());
            m_p.drawText(QRectF(plot.right() + 1 * m_mm, y - line / 2, 13 * m_mm, line),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.label);
            next = y + line / 2;
        }

        // The points: a polyline through the measured values, thinned to the pixel columns.
        // A printer's pixel is finer than the eye: six columns a millimetre are enough there.
        const int columns = std::max(1, static_cast<int>(std::min(plot.width(), plot.width() / m_mm * 6)));
        const std::vector<SVerlaufPunkt> points = ReduceToColumns(layer.points, from, to, columns);
        m_p.save();
        m_p.setClipRect(plot.adjusted(-2 * m_mm, -2 * m_mm, 2 * m_mm, 2 * m_mm));
        m_p.setPen(Pen(kLineColor, 0.25));
        QPolygonF run;
        const auto drawRun = [&] {
            if (run.size() > 1)
                m_p.drawPolyline(run);
            run.clear();
        };
        for (const SVerlaufPunkt& point : points) {
            if (point.onLine)
                run << QPointF(X(point.km), Y(point.cm));
            else
                drawRun();
        }
        drawRun();
        const bool fewPoints = points.size() * 3 < static_cast<size_t>(columns);
        // Every marked point is drawn, but a mark that would land on one already drawn (the
        // same kind within a fraction of its size) adds nothing to see and is skipped.
        std::set<std::tuple<long, long, int>> drawn;
        const double cell = 0.5 * m_mm;
        for (const SVerlaufPunkt& point : points) {
            if (point.mark == ProblemKind::None && !fewPoints)
                continue;
            const QPointF at(X(point.km), Y(point.cm));
            if (drawn
                    .emplace(std::lround(at.x() / cell), std::lround(at.y() / cell),
                             static_cast<int>(point.mark))
                    .second)
                DrawMark(at, point.mark);
        }
        m_p.restore();
        DrawFrame(plot);
    }

    QPainter& m_p;
    const SDickenverlauf& m_chart;
    double m_mm; // device units per millimetre
};

} // namespace

void DrawDickenverlauf(QPainter& painter, const QRectF& area, const SDickenverlauf& chart) {
    CChartPainter(painter, chart).Draw(area);
}

} // namespace veltrona
