// CFormatText: text output of the reports on a painter whose logical units are 0.1 mm or
// 0.01 mm with y growing upward, and the number texts with the user's decimal separator.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <string>
#include <vector>

class QPainter;

namespace veltrona {

// The two metric mappings of the reports: one logical unit is 0.1 mm (c = 1) or 0.01 mm
// (c = 10); every length constant of a report is multiplied by c.
enum class MapMode { LowMetric, HighMetric };

constexpr int MapFactor(MapMode mode) {
    return mode == MapMode::HighMetric ? 10 : 1;
}

// Text alignment flags with the values the report code uses (left-top is 0).
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 2;
inline constexpr int kAlignCenter = 6;

// One text as it was drawn, in logical units (tests and callers that need to see the page).
struct SDrawnText {
    std::string text;
    int x = 0;
    int y = 0;
    int size = 0;
    int weight = 0;
    int align = 0;
};
using CTextLog = std::vector<SDrawnText>;

class CFormatText {
public:
    CFormatText(QPainter& painter, MapMode mode, CTextLog* log = nullptr);

    void SetSize(int points) { m_size = points; }
    void SetWeight(int weight) { m_weight = weight; }
    void SetAlign(int align) { m_align = align; }
    void SetFace(const QString& face) { m_face = face; }
    void SetSpacing(int extra) { m_spacing = extra; }
    void SetItalic(bool on) { m_italic = on; }
    void SetUnderline(bool on) { m_underline = on; }
    void SetStrikeOut(bool on) { m_strikeOut = on; }
    int Size() const { return m_size; }
    int Align() const { return m_align; }
    CTextLog* Log() const { return m_log; }

    // Writes text (UTF-8) with its reference point at (x, y) in logical units: the top of the
    // text at y, x its left end, centre or right end by the alignment.
    void Text(int x, int y, const std::string& text);
    // "%.*f" of value with the user's decimal separator.
    void Number(int x, int y, double value, int decimals);
    // text, then suffix in 8 points, left aligned and a little raised, starting at x plus
    // half the text's width; leaves size 12 and centre alignment set.
    void TextWithSuffix(int x, int y, const std::string& text, const std::string& suffix);
    // Width of text in logical units in the current font.
    double Width(const std::string& text) const;
    // Line height (ascent and descent) of the current font in logical units.
    double Height() const;
    // text shortened from the end, by whole characters and without an ellipsis, until it
    // fits into maxWidth.
    std::string Shorten(const std::string& text, double maxWidth) const;
    // The largest size from the current one down to minSize at which text fits into
    // maxWidth (minSize when none does).
    int FittingSize(const std::string& text, double maxWidth, int minSize) const;
    // Writes text as Text does, made smaller down to minSize and then shortened until it fits
    // into maxWidth, so that it stays inside its box; the size is put back afterwards.
    void TextFitted(int x, int y, const std::string& text, double maxWidth, int minSize);
    // The font of the current settings; its pixel size is in logical units (GDI's character
    // height: 3 units a point at 0.1 mm, 36 units a point at 0.01 mm), and so is its letter
    // spacing on the painter's device.
    QFont Font() const;
    // Metrics of that font as the painter's device lays it out.
    QFontMetricsF Metrics() const;
    static int FontHeight(MapMode mode, int points) {
        return (mode == MapMode::HighMetric ? 36 : 3) * points;
    }

    // --- number texts -------------------------------------------------------------------
    // The decimal separator of the reports; read once from the default QLocale unless set.
    static void SetDecimalSeparator(const std::string& separator);
    static const std::string& DecimalSeparator();
    // "%.*f" as the "C" locale writes it, then the separator of the user.
    static std::string NumberText(double value, int decimals);
    // Every "." and "," becomes the user's separator until a tab or the first character from
    // "A" upward, so a unit or a following text keeps its punctuation.
    static std::string Localize(const std::string& text);
    // Every "." and "," of the whole text becomes the user's separator.
    static std::string LocalizeAll(const std::string& text);

private:
    double SpacingScale() const;

    QPainter& m_painter;
    MapMode m_mode;
    CTextLog* m_log;
    QString m_face = QStringLiteral("Arial");
    int m_size = 10;
    int m_weight = 400;
    int m_spacing = 0;
    int m_align = kAlignLeft;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    mutable double m_spacingScale = 0; // drawn spacing per unit of spacing set, once measured
};

} // namespace veltrona
