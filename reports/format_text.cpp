/*
 * Draws and measures report texts on a QPainter whose logical y grows upward, and puts the user's
 * decimal separator into number texts. Each drawing call builds a QFont from the current settings
 * with Font and measures it on the painter's device with Metrics. TextFitted chains FittingSize
 * and Shorten so a text stays inside its box. One process-wide separator string serves all
 * instances and the static number functions.
 */
#include "reports/format_text.h"

#include "eval/konvert.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace veltrona {
namespace {

// A function-local static, so the default QLocale is read on the first call only;
// SetDecimalSeparator replaces the text for every later call.
std::string& SeparatorStore() {
    static std::string separator = QLocale().decimalPoint().toStdString();
    return separator;
}

std::string ReplaceSeparators(const std::string& text, bool wholeText) {
    const std::string& separator = SeparatorStore();
    std::string out;
    out.reserve(text.size() + 4);
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        // The comparison is unsigned, so UTF-8 bytes of non-ASCII letters stop the loop too, while
        // digits, spaces and signs lie below 'A' and go on; with ',' as separator "12.5 m" becomes
        // "12,5 m".
        if (!wholeText && (ch == '\t' || static_cast<unsigned char>(ch) >= 'A'))
            break;
        if (ch == '.' || ch == ',')
            out += separator;
        else
            out += ch;
    }
    // Appends the untouched rest from where the loop stopped; after a full pass i equals the size
    // and nothing is added.
    out.append(text, i, std::string::npos);
    return out;
}

} // namespace

CFormatText::CFormatText(QPainter& painter, MapMode mode, CTextLog* log)
    : m_painter(painter), m_mode(mode), m_log(log) {}

QFont CFormatText::Font() const {
    QFont font(m_face);
    font.setPixelSize(FontHeight(m_mode, m_size));
    font.setWeight(static_cast<QFont::Weight>(m_weight));
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikeOut);
    if (m_spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_spacing / SpacingScale());
    // Widths measured for alignment must match the widths the paint device lays out.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A device scales absolute letter spacing by its resolution (a printer's 1200 dpi give more
// than ten times the spacing of a screen); measured once, the spacing set is divided by it.
double CFormatText::SpacingScale() const {
    // Measured once, with the face and device of the first call, and then cached; a later SetFace
    // does not measure again.
    if (m_spacingScale == 0) {
        QFont probe(m_face);
        probe.setPixelSize(100);
        probe.setHintingPreference(QFont::PreferNoHinting);
        probe.setKerning(false);
        const QPaintDevice* device = m_painter.device();
        const auto advance = [&](const QFont& font) {
            const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
            return metrics.horizontalAdvance(QStringLiteral("xx"));
        };
        const double plain = advance(probe);
        probe.setLetterSpacing(QFont::AbsoluteSpacing, 100);
        // Each of the two characters gets the spacing once, hence the division by 2 times 100: an
        // advance 2400 units wider gives a scale of 12.
        const double scale = (advance(probe) - plain) / 200;
        // A difference that is zero or less falls back to 1, so Font never divides by zero.
        m_spacingScale = scale > 0 ? scale : 1;
    }
    return m_spacingScale;
}

QFontMetricsF CFormatText::Metrics() const {
    const QPaintDevice* device = m_painter.device();
    return device ? QFontMetricsF(Font(), device) : QFontMetricsF(Font());
}

double CFormatText::Width(const std::string& text) const {
    return Metrics().horizontalAdvance(QString::fromStdString(text));
}

double CFormatText::Height() const {
    return Metrics().height();
}

std::string CFormatText::Shorten(const std::string& text, double maxWidth) const {
    const QFontMetricsF metrics = Metrics();
    QString shortened = QString::fromStdString(text);
    while (!shortened.isEmpty() && metrics.horizontalAdvance(shortened) > maxWidth) {
        shortened.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!shortened.isEmpty() && shortened.back().isHighSurrogate())
            shortened.chop(1);
    }
    return shortened.toStdString();
}

int CFormatText::FittingSize(const std::string& text, double maxWidth, int minSize) const {
    CFormatText probe(*this);
    // Size 10 with minSize 6 tries 10, 9, 8 and 7; the probe copy leaves this object's size
    // untouched.
    for (int size = m_size; size > minSize; --size) {
        probe.m_size = size;
        if (probe.Width(text) <= maxWidth)
            return size;
    }
    // Reached when no tried size fits or the size already is at or below minSize: size 10 gives 6,
    // while size 5 with minSize 6 stays 5.
    return std::min(minSize, m_size);
}

void CFormatText::TextFitted(int x, int y, const std::string& text, double maxWidth, int minSize) {
    const int size = m_size;
    m_size = FittingSize(text, maxWidth, minSize);
    // Shorten measures at the reduced size set just above, so it only cuts what still does not fit
    // at that size.
    Text(x, y, Shorten(text, maxWidth));
    m_size = size;
}

void CFormatText::Text(int x, int y, const std::string& text) {
    // Logged before the empty check and with the requested reference point, not the aligned left
    // end.
    if (m_log)
        m_log->push_back({text, x, y, m_size, m_weight, m_align});
    if (text.empty())
        return;
    const QFont font = Font();
    const QFontMetricsF metrics = Metrics();
    const QString qtext = QString::fromStdString(text);
    double left = x;
    if (m_align == kAlignCenter)
        left -= metrics.horizontalAdvance(qtext) / 2.0;
    else if (m_align == kAlignRight)
        left -= metrics.horizontalAdvance(qtext);
    const QFont previous = m_painter.font();
    m_painter.setFont(font);
    // Logical y grows upward, the painter's downward: the top of the text lies at -y.
    m_painter.drawText(QPointF(left, -y + metrics.ascent()), qtext);
    m_painter.setFont(previous);
}

void CFormatText::Number(int x, int y, double value, int decimals) {
    Text(x, y, NumberText(value, decimals));
}

void CFormatText::TextWithSuffix(int x, int y, const std::string& text, const std::string& suffix) {
    const double width = Width(text);
    // Width and height are taken at the text's size before SetSize(8) changes it. A third of the
    // height raises the suffix because logical y grows upward: 12 points at 0.1 mm give 36 units,
    // so the suffix sits 12 units higher.
    const double height = FontHeight(m_mode, m_size);
    Text(x, y, text);
    SetSize(8);
    SetAlign(kAlignLeft);
    // The callers centre the text, so half its width is its right end.
    Text(static_cast<int>(x + width / 2.0), static_cast<int>(y + height / 3.0), suffix);
    SetSize(12);
    SetAlign(kAlignCenter);
}

void CFormatText::SetDecimalSeparator(const std::string& separator) {
    SeparatorStore() = separator;
}

const std::string& CFormatText::DecimalSeparator() {
    return SeparatorStore();
}

std::string CFormatText::NumberText(double value, int decimals) {
    // The "C" locale's "%.*f" whatever locale the GUI application has set for the process.
    return Localize(CKonvert::Fixed(value, decimals));
}

std::string CFormatText::Localize(const std::string& text) {
    return ReplaceSeparators(text, false);
}

std::string CFormatText::LocalizeAll(const std::string& text) {
    return ReplaceSeparators(text, true);
}

} // namespace veltrona
