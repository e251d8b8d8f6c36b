#include "reports/dickenverlauf_report.h"

#include "eval/konvert.h"
#include "reports/format_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace veltrona {

namespace {

const QColor kLineColor(40, 40, 40);
const QColor kTargetColor(0, 120, 60);
const QColor kLimitColor(200, 30, 30);
const QColor kMeanColor(30, 80, 200);
// Neighbouring object ranges in two tones, so that each range shows where it ends.
const QColor kObjectColors[2] = {QColor(222, 222, 222), QColor(238, 238, 238)};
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

// Numbers and stations as every printout of the program writes them.
QString Number(double value, int decimals) {
    return QString::fromStdString(CFormatText::NumberText(value, decimals));
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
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

// An object drawn as a range has a length; one that starts where it ends is a single station.
bool IsRange(const SVerlaufObjekt& object) {
    return object.toKm > object.fromKm;
}

// Where an object's name is written above the panels: in one of two rows over its range, or,
// when neither row has room for the name, its number there (or in a third row) and the name
// in the key below.
struct SObjectLabel {
    QString text;
    QRectF rect; // empty when not even the number has room
    bool keyed = false;
};

// Entries that flow from left to right and go on in the next line when one is full.
class CFlow {
public:
    CFlow(double left, double right, double top, double line)
        : m_left(left), m_right(right), m_x(left), m_y(top), m_line(line) {}
    // The left end of an entry of that width.
    double Place(double width) {
        if (m_x > m_left && m_x + width > m_right) {
            m_x = m_left;
            m_y += m_line;
        }
        const double at = m_x;
        m_x += width;
        return at;
    }
    double Y() const { return m_y; }
    double Width() const { return m_right - m_left; }
    double Bottom() const { return m_x > m_left ? m_y + m_line : m_y; }

private:
    double m_left, m_right, m_x, m_y, m_line;
};

class CChartPainter {
public:
    CChartPainter(QPainter& painter, const SDickenverlauf& chart)
        : m_p(painter), m_chart(chart), m_mm(painter.device()->logicalDpiY() / 25.4) {}

    void Draw(const QRectF& area, bool withTitle) {
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        m_p.fillRect(area, Qt::white);
        double y = area.top();
        if (withTitle)
            y = DrawTitle(area, y);
        y = DrawLegend(area, y);
        SetAxis(area);
        SetFont(8, false);
        std::vector<SObjectLabel> labels = PlaceObjectLabels(y);
        const double keyTop = area.bottom() - KeyHeight(area, labels);
        y = DrawObjectLabels(labels, y);
        const QRectF panels(area.left(), y, area.width(), keyTop - y);
        if (!m_chart.HasPoints()) {
            DrawFrame(QRectF(m_plotLeft, panels.top() + 2 * m_mm, m_plotRight - m_plotLeft,
                             panels.height() - 12 * m_mm));
            SetFont(10, false);
            m_p.setPen(kLineColor);
            m_p.drawText(panels, Qt::AlignCenter, Q(kDickenverlaufEmptyNote));
        } else {
            const double height = panels.height() / static_cast<double>(m_chart.layers.size());
            for (size_t i = 0; i < m_chart.layers.size(); ++i)
                DrawPanel(QRectF(panels.left(), panels.top() + height * static_cast<double>(i),
                                 panels.width(), height),
                          m_chart.layers[i]);
        }
        DrawKey(area, labels, keyTop);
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
    double Width(const QString& text) const {
        return QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(text);
    }
    QString StationText(double km) const {
        if (std::abs(km) < 1e-9)
            km = 0; // no "-0 + 000" where the steps meet zero from below
        return Q(CFormatText::Localize(CKonvert::StationText(static_cast<float>(km), m_chart.notation)));
    }

    double DrawTitle(const QRectF& area, double y) {
        SetFont(13, true);
        m_p.setPen(kLineColor);
        const double title = LineHeight();
        m_p.drawText(QRectF(area.left(), y, area.width(), title), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Dickenverlauf: ") + Q(m_chart.title));
        y += title;
        SetFont(9, false);
        const double line = LineHeight();
        if (!m_chart.range.empty()) {
            m_p.drawText(QRectF(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8("Bereich: ") + Q(CFormatText::Localize(m_chart.range)));
            y += line;
        }
        return y + 1 * m_mm;
    }

    double DrawLegend(const QRectF& area, double y) {
        SetFont(8, false);
        const double line = LineHeight();
        const double sample = 8 * m_mm;
        CFlow flow(area.left(), area.right(), y, line);
        const auto text = [&](double x, const QString& label) {
            m_p.setPen(kLineColor);
            m_p.drawText(QRectF(x, flow.Y(), Width(label) + 1, line), Qt::AlignLeft | Qt::AlignVCenter,
                         label);
        };
        const auto lineSample = [&](const QPen& pen, const QString& label) {
            const double x = flow.Place(sample + 1.5 * m_mm + Width(label) + 4 * m_mm);
            m_p.setPen(pen);
            const double mid = flow.Y() + line / 2;
            m_p.drawLine(QPointF(x, mid), QPointF(x + sample, mid));
            text(x + sample + 1.5 * m_mm, label);
        };
        const auto markSample = [&](ProblemKind kind, const QString& label) {
            const double x = flow.Place(3 * m_mm + Width(label) + 4 * m_mm);
            DrawMark(QPointF(x + 1.2 * m_mm, flow.Y() + line / 2), kind);
            text(x + 3 * m_mm, label);
        };
        lineSample(Pen(kLineColor, 0.25), QString::fromUtf8("Einzelwerte"));
        lineSample(Pen(kTargetColor, 0.35, Qt::DashLine), QString::fromUtf8("Solldicke"));
        lineSample(Pen(kLimitColor, 0.35, Qt::DashDotLine), QString::fromUtf8("Grenzwert Einzelwert"));
        lineSample(Pen(kMeanColor, 0.35), QString::fromUtf8("Mittelwert"));
        markSample(ProblemKind::UnderLimit, QString::fromUtf8("unter Grenzwert"));
        markSample(ProblemKind::Missing, QString::fromUtf8("fehlt"));
        markSample(ProblemKind::Zero, QString::fromUtf8("0 oder negativ"));
        if (std::any_of(m_chart.objects.begin(), m_chart.objects.end(), IsRange)) {
            const QString label = QString::fromUtf8("Objekt");
            const double x = flow.Place(sample + 1.5 * m_mm + Width(label));
            for (int tone = 0; tone < 2; ++tone)
                m_p.fillRect(QRectF(x + tone * sample / 2, flow.Y() + line * 0.2, sample / 2, line * 0.6),
                             kObjectColors[tone]);
            text(x + sample + 1.5 * m_mm, label);
        }
        return flow.Bottom() + 1 * m_mm;
    }

    void DrawMark(const QPointF& at, ProblemKind kind) {
        const double radius = MarkRadius();
        m_p.setPen(Pen(kind == ProblemKind::None ? kLineColor : MarkColorOf(kind).darker(130), 0.15));
        m_p.setBrush(MarkColorOf(kind));
        m_p.drawEllipse(at, radius, radius);
        m_p.setBrush(Qt::NoBrush);
    }
    double MarkRadius() const { return 0.9 * m_mm; }

    void DrawFrame(const QRectF& plot) {
        m_p.setPen(Pen(kLineColor, 0.25));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(plot);
    }

    // The x axis, the same in every panel: the stations run over the plot's width, kept a mark's
    // size inside it, so that a mark at either end stays whole within the frame.
    void SetAxis(const QRectF& area) {
        m_plotLeft = area.left() + 16 * m_mm;
        m_plotRight = area.right() - 16 * m_mm;
        m_from = m_chart.fromKm;
        m_to = m_chart.toKm;
        if (m_from == m_to) {
            m_from -= 0.05;
            m_to += 0.05;
        }
    }
    double X(double km) const {
        const double inset = 2 * MarkRadius();
        return m_plotLeft + inset + (km - m_from) / (m_to - m_from) * (m_plotRight - m_plotLeft - 2 * inset);
    }

    // Each object's name over the middle of its range in the first of two rows that has room;
    // a name that fits neither row is replaced by its number, which the key below explains.
    std::vector<SObjectLabel> PlaceObjectLabels(double top) {
        const double line = LineHeight();
        const double gap = 2 * m_mm;
        double rowEnd[3] = {-1e300, -1e300, -1e300};
        std::vector<SObjectLabel> labels(m_chart.objects.size());
        // Names take the first two rows; a number may take a third.
        const auto tryRows = [&](SObjectLabel& label, double centre, int rows) {
            const double width = Width(label.text);
            if (width > m_plotRight - m_plotLeft)
                return false;
            const double left =
                std::clamp(centre - width / 2, m_plotLeft, std::max(m_plotLeft, m_plotRight - width));
            for (int row = 0; row < rows; ++row)
                if (left >= rowEnd[row] + gap) {
                    label.rect = QRectF(left, top + row * line, width, line);
                    rowEnd[row] = left + width;
                    return true;
                }
            return false;
        };
        for (size_t i = 0; i < m_chart.objects.size(); ++i) {
            const SVerlaufObjekt& object = m_chart.objects[i];
            const double centre = (X(object.fromKm) + X(object.toKm)) / 2;
            SObjectLabel& label = labels[i];
            label.text = Q(object.name);
            if (tryRows(label, centre, 2))
                continue;
            label.keyed = true;
            label.text = QString::number(i + 1);
            tryRows(label, centre, 3);
        }
        return labels;
    }

    // The label rows with a tick at each range's ends; gives the y below them.
    double DrawObjectLabels(const std::vector<SObjectLabel>& labels, double top) {
        if (labels.empty())
            return top;
        const double line = LineHeight();
        double bottom = top;
        for (const SObjectLabel& label : labels)
            if (!label.rect.isEmpty())
                bottom = std::max(bottom, label.rect.bottom());
        m_p.setPen(kLineColor);
        for (const SObjectLabel& label : labels)
            if (!label.rect.isEmpty())
                m_p.drawText(label.rect, Qt::AlignLeft | Qt::AlignVCenter, label.text);
        // Each range as a bracket under the names, a single station as a tick.
        const double y = bottom + 0.8 * m_mm;
        m_p.setPen(Pen(kLineColor, 0.2));
        for (const SVerlaufObjekt& object : m_chart.objects) {
            const double a = X(object.fromKm);
            const double b = X(object.toKm);
            if (IsRange(object))
                m_p.drawLine(QPointF(a + 0.3 * m_mm, y), QPointF(b - 0.3 * m_mm, y));
            for (const double x : {a, b})
                m_p.drawLine(QPointF(x, y - 0.6 * m_mm), QPointF(x, y + 0.6 * m_mm));
        }
        return std::max(bottom, top + line) + 1.5 * m_mm;
    }

    // The key of the objects whose names stood in no row: "2 Brücke über die Bahn".
    std::vector<std::pair<QString, QString>> KeyEntries(const std::vector<SObjectLabel>& labels) const {
        std::vector<std::pair<QString, QString>> entries;
        for (size_t i = 0; i < labels.size(); ++i)
            if (labels[i].keyed)
                entries.emplace_back(QString::number(i + 1), Q(m_chart.objects[i].name));
        return entries;
    }
    double KeyHeight(const QRectF& area, const std::vector<SObjectLabel>& labels) {
        const auto entries = KeyEntries(labels);
        if (entries.empty())
            return 0;
        CFlow flow(area.left(), area.right(), 0, LineHeight());
        FlowKey(flow, entries, nullptr);
        return flow.Bottom() + 1 * m_mm;
    }
    void DrawKey(const QRectF& area, const std::vector<SObjectLabel>& labels, double top) {
        const auto entries = KeyEntries(labels);
        if (entries.empty())
            return;
        SetFont(8, false);
        CFlow flow(area.left(), area.right(), top + 1 * m_mm, LineHeight());
        FlowKey(flow, entries, &m_p);
    }
    void FlowKey(CFlow& flow, const std::vector<std::pair<QString, QString>>& entries, QPainter* painter) {
        const double line = LineHeight();
        const QString title = QString::fromUtf8("Objekte:");
        const double titleX = flow.Place(Width(title) + 2 * m_mm);
        if (painter) {
            painter->setPen(kLineColor);
            painter->drawText(QRectF(titleX, flow.Y(), Width(title) + 1, line),
                              Qt::AlignLeft | Qt::AlignVCenter, title);
        }
        for (const auto& [number, name] : entries) {
            const QString entry = number + QString::fromUtf8(" ") + name;
            const double width = std::min(Width(entry), flow.Width());
            const double x = flow.Place(width + 4 * m_mm);
            if (painter)
                painter->drawText(
                    QRectF(x, flow.Y(), width + 1, line), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetricsF(m_p.font(), m_p.device()).elidedText(entry, Qt::ElideRight, width));
        }
    }

    void DrawPanel(const QRectF& panel, const SVerlaufSchicht& layer) {
        SetFont(8, false);
        const double line = LineHeight();
        const QRectF plot(m_plotLeft, panel.top() + line + 1 * m_mm, m_plotRight - m_plotLeft,
                          panel.height() - (2 * line + 3 * m_mm));
        // The y axis from 0 to a little above the highest of values and lines; a mark's size
        // inside the frame at either end.
        double top = 0;
        for (const SVerlaufPunkt& point : layer.points)
            top = std::max(top, static_cast<double>(point.cm));
        for (const auto& value : {layer.target, layer.limit, layer.mean})
            if (value)
                top = std::max(top, *value);
        const double yStep = NiceStep(top * 1.1, 4);
        top = std::max(yStep, std::ceil(top * 1.1 / yStep) * yStep);
        const double inset = 2 * MarkRadius();
        const auto Y = [&](double cm) {
            return plot.bottom() - inset - cm / top * (plot.height() - 2 * inset);
        };

        // Only the objects' ranges are shaded; a single station is a thin line.
        int tone = 0;
        // A range at an end of the stationing reaches the frame over the marks' margin.
        const auto edge = [&](double x) {
            return std::abs(x - X(m_from)) < 0.5 ? plot.left()
                   : std::abs(x - X(m_to)) < 0.5 ? plot.right()
                                                 : x;
        };
        for (const SVerlaufObjekt& object : m_chart.objects) {
            const double a = edge(X(object.fromKm));
            const double b = edge(X(object.toKm));
            if (IsRange(object)) {
                m_p.fillRect(QRectF(std::min(a, b), plot.top(), std::abs(b - a), plot.height()),
                             kObjectColors[tone]);
                tone = 1 - tone;
            } else {
                m_p.setPen(Pen(kLineColor, 0.15, Qt::DotLine));
                m_p.drawLine(QPointF(a, plot.top()), QPointF(a, plot.bottom()));
            }
        }
        // Grid and axis labels.
        for (double cm = 0; cm <= top + yStep / 2; cm += yStep) {
            m_p.setPen(Pen(kGridColor, 0.15));
            m_p.drawLine(QPointF(plot.left(), Y(cm)), QPointF(plot.right(), Y(cm)));
            m_p.setPen(kLineColor);
            m_p.drawText(
                QRectF(panel.left(), Y(cm) - line / 2, plot.left() - panel.left() - 1.5 * m_mm, line),
                Qt::AlignRight | Qt::AlignVCenter, Number(cm, yStep < 1 ? 1 : 0));
        }
        const double low = std::min(m_from, m_to);
        const double high = std::max(m_from, m_to);
        const double xStep = NiceStep(high - low, std::max(2, static_cast<int>(plot.width() / (25 * m_mm))));
        for (double km = std::ceil(low / xStep - 1e-9) * xStep; km <= high + 1e-9; km += xStep) {
            m_p.setPen(Pen(kGridColor, 0.15));
            m_p.drawLine(QPointF(X(km), plot.top()), QPointF(X(km), plot.bottom()));
            m_p.setPen(kLineColor);
            m_p.drawText(QRectF(X(km) - 12 * m_mm, plot.bottom() + 0.5 * m_mm, 24 * m_mm, line),
                         Qt::AlignHCenter | Qt::AlignTop, StationText(km));
        }
        SetFont(9, true);
        m_p.drawText(QRectF(plot.left(), panel.top(), plot.width(), line + 1 * m_mm),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     Q(layer.name) + QString::fromUtf8(" [cm] über der Station [km]"));
        SetFont(8, false);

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

        DrawPoints(plot, layer, Y);
        DrawFrame(plot);
        DrawLevelLabels(levels, plot, line);
    }

    // The points: a polyline through the measured values, thinned to the pixel columns, and
    // the marks, all kept inside the frame.
    template <class YOf> void DrawPoints(const QRectF& plot, const SVerlaufSchicht& layer, const YOf& Y) {
        // A printer's pixel is finer than the eye: six columns a millimetre are enough there.
        const int columns = std::max(1, static_cast<int>(std::min(plot.width(), plot.width() / m_mm * 6)));
        const std::vector<SVerlaufPunkt> points = ReduceToColumns(layer.points, m_from, m_to, columns);
        m_p.save();
        m_p.setClipRect(plot);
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
    }

    // Target, limit and mean named right of the frame, where no mark reaches, after everything
    // else; names of lines that lie close together move apart and stay beside the frame.
    template <class Level> void DrawLevelLabels(std::vector<Level> levels, const QRectF& plot, double line) {
        std::sort(levels.begin(), levels.end(), [](const Level& a, const Level& b) { return a.y < b.y; });
        std::vector<double> y(levels.size());
        double next = plot.top() - line / 2;
        for (size_t i = 0; i < levels.size(); ++i) {
            y[i] = std::max(levels[i].y - line / 2, next);
            next = y[i] + line;
        }
        double last = plot.bottom() + line / 2;
        for (size_t i = levels.size(); i-- > 0;) {
            y[i] = std::min(y[i], last - line);
            last = y[i];
        }
        for (size_t i = 0; i < levels.size(); ++i) {
            const QRectF box(plot.right() + 1.5 * m_mm, y[i], 14 * m_mm, line);
            m_p.setPen(levels[i].pen.color());
            m_p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, levels[i].label);
        }
    }

    QPainter& m_p;
    const SDickenverlauf& m_chart;
    double m_mm; // device units per millimetre
    double m_plotLeft = 0;
    double m_plotRight = 0;
    double m_from = 0;
    double m_to = 1;
};

} // namespace

void DrawDickenverlauf(QPainter& painter, const QRectF& area, const SDickenverlauf& chart) {
    CChartPainter(painter, chart).Draw(area, true);
}

void DrawDickenverlaufPage(const SReportPage& at, const SDickenverlauf& chart, const SKopfDaten& kopf,
                           const SBriefkopf& briefkopf) {
    const SLogicalRect page = CDruck::DeviceRect(*at.painter.device(), at.mode);
    const int c = MapFactor(at.mode);
    // Rows as high as on a portrait A4 page, whatever the paper and its orientation.
    const int rows =
        std::max(30, static_cast<int>(std::lround((page.top - page.bottom - 160.0 * c) / (43.0 * c))));
    QRectF area;
    {
        CDruck druck(at.painter, at.mode, page, rows, false, at.log);
        druck.SetKopf(kopf);
        druck.SetBriefkopf(briefkopf);
        druck.SetLabelSize(9);
        druck.DrawPageHeader();
        druck.DrawPageNumber(std::max(at.page, 1), std::max(at.pageCount, 1));
        CFormatText& text = druck.Text();
        text.SetAlign(kAlignCenter);
        text.SetSize(14);
        text.SetWeight(700);
        text.Text(druck.PageCenter(), druck.Row(10), "Dickenverlauf");
        text.SetSize(10);
        text.SetWeight(400);
        if (!chart.range.empty())
            text.Text(druck.PageCenter(), druck.Row(11),
                      "Bereich [km]: " + CFormatText::Localize(chart.range));
        // The painter's device units per logical unit, as CDruck maps them.
        const double sx = at.painter.device()->logicalDpiX() / (c * 254.0);
        const double sy = at.painter.device()->logicalDpiY() / (c * 254.0);
        const int h = druck.RowHeight();
        area = QRectF(QPointF((druck.Left() + h / 2) * sx, -druck.Row(13) * sy),
                      QPointF((druck.Right() - h / 2) * sx, -(druck.Bottom() + h / 2) * sy));
    }
    CChartPainter(at.painter, chart).Draw(area, false);
}

} // namespace veltrona
