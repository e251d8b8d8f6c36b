#include "reports/text_box.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace veltrona {
namespace {

bool IsBreakAfter(QChar ch) {
    return ch == ' ' || ch == '+' || ch == '-' || ch == '/';
}

// A text cut into the pieces a line may end after, with their widths: a piece that ends a
// line leaves its trailing blanks out. Kerning is off in report fonts, so widths add up.
struct SPieces {
    std::vector<QString> text;
    std::vector<double> full; // with its trailing blanks
    std::vector<double> end;  // as the last piece of a line

    SPieces(const QString& whole, const QFontMetricsF& metrics, double maxWidth, bool breakWords) {
        QString piece;
        const auto add = [&] {
            if (piece.isEmpty())
                return;
            if (breakWords && metrics.horizontalAdvance(Trimmed(piece)) > maxWidth) {
                // A word wider than a line breaks between its characters.
                for (qsizetype i = 0; i < piece.size(); ++i) {
                    qsizetype n = piece[i].isHighSurrogate() && i + 1 < piece.size() ? 2 : 1;
                    Push(piece.mid(i, n), metrics);
                    i += n - 1;
                }
            } else {
                Push(piece, metrics);
            }
            piece.clear();
        };
        for (qsizetype i = 0; i < whole.size(); ++i) {
            piece += whole[i];
            const bool blankFollows = i + 1 < whole.size() && whole[i + 1] == ' ';
            if (IsBreakAfter(whole[i]) && !blankFollows)
                add();
        }
        add();
    }

    static QString Trimmed(QString piece) {
        while (piece.endsWith(' '))
            piece.chop(1);
        return piece;
    }

    void Push(const QString& piece, const QFontMetricsF& metrics) {
        text.push_back(piece);
        full.push_back(metrics.horizontalAdvance(piece));
        end.push_back(metrics.horizontalAdvance(Trimmed(piece)));
    }

    std::size_t Count() const { return text.size(); }
};

QString Flattened(const std::string& text) {
    QString flat = QString::fromStdString(text);
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& ch : flat)
        if (ch == '\n' || ch == '\r' || ch == '\t')
            ch = ' ';
    return flat.trimmed();
}

std::string LineOf(const SPieces& pieces, std::size_t from, std::size_t to) {
    QString line;
    for (std::size_t i = from; i < to; ++i)
        line += pieces.text[i];
    return line.trimmed().toStdString();
}

// The least widest line over at most lineCount lines (balanced breaking), as break positions.
std::vector<std::size_t> EvenBreaks(const SPieces& pieces, int lineCount) {
    const std::size_t n = pieces.Count();
    std::vector<double> prefix(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        prefix[i + 1] = prefix[i] + pieces.full[i];
    const auto width = [&](std::size_t from, std::size_t to) {
        return prefix[to - 1] - prefix[from] + pieces.end[to - 1];
    };
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // widest[k][j]: the least widest line when the first j pieces take k lines.
    std::vector<std::vector<double>> widest(static_cast<std::size_t>(lineCount) + 1,
                                            std::vector<double>(n + 1, kNone));
    std::vector<std::vector<std::size_t>> from(widest.size(), std::vector<std::size_t>(n + 1, 0));
    widest[0][0] = 0;
    for (std::size_t k = 1; k < widest.size(); ++k)
        for (std::size_t j = 1; j <= n; ++j)
            for (std::size_t i = k - 1; i < j; ++i) {
                const double w = std::max(widest[k - 1][i], width(i, j));
                if (w < widest[k][j]) {
                    widest[k][j] = w;
                    from[k][j] = i;
                }
            }
    std::size_t lines = 1;
    for (std::size_t k = 1; k < widest.size(); ++k)
        if (widest[k][n] < widest[lines][n])
            lines = k;
    std::vector<std::size_t> breaks{n};
    for (std::size_t k = lines, j = n; k > 1; --k) {
        j = from[k][j];
        breaks.insert(breaks.begin(), j);
    }
    return breaks;
}

} // namespace

std::vector<std::string> BreakLines(const CFormatText& font, const std::string& text, double maxWidth,
                                    int lineCount, bool breakWords) {
    const QString flat = Flattened(text);
    if (flat.isEmpty() || lineCount < 1)
        return {};
    const QFontMetricsF metrics = font.Metrics();
    const SPieces pieces(flat, metrics, maxWidth, breakWords);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end : EvenBreaks(pieces, lineCount)) {
        lines.push_back(LineOf(pieces, start, end));
        start = end;
    }
    for (const std::string& line : lines)
        if (font.Width(line) > maxWidth)
            return {};
    return lines;
}

namespace {

// At least one line, and as many as fit the height at the least size.
int LinesThatFit(CFormatText& out, double height, int size) {
    out.SetSize(size);
    return std::max(1, static_cast<int>(std::floor(height / out.Height())));
}

// The last resort: as many lines as fit, filled one after the other, the last one cut.
std::vector<std::string> CutLines(const CFormatText& out, const std::string& text, double maxWidth,
                                  int lineCount) {
    const QString flat = Flattened(text);
    const QFontMetricsF metrics = out.Metrics();
    const SPieces pieces(flat, metrics, maxWidth, true);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < pieces.Count() && static_cast<int>(lines.size()) + 1 < lineCount) {
        std::size_t end = start + 1;
        double width = pieces.full[start];
        while (end < pieces.Count() && width + pieces.end[end] <= maxWidth) {
            width += pieces.full[end];
            ++end;
        }
        lines.push_back(LineOf(pieces, start, end));
        start = end;
    }
    if (start < pieces.Count())
        lines.push_back(out.Shorten(LineOf(pieces, start, pieces.Count()), maxWidth));
    return lines;
}

} // namespace

std::vector<std::string> TextInBox(CFormatText& out, const SLogicalRect& box, const std::string& text,
                                   const STextFit& fit) {
    const int previous = out.Size();
    const double width = std::abs(box.right - box.left);
    const double height = std::abs(box.top - box.bottom);
    const int minSize = std::min(fit.minSize, fit.size);
    const std::string flat = Flattened(text).toStdString();
    std::vector<std::string> lines;
    // The largest size from fit.size down to least at which lineCount lines fit, or 0.
    const auto fitting = [&](int lineCount, int least, bool breakWords) {
        for (int size = fit.size; size >= least; --size) {
            out.SetSize(size);
            if (lineCount * out.Height() > height)
                continue;
            lines = lineCount == 1 ? (out.Width(flat) <= width ? std::vector<std::string>{flat}
                                                               : std::vector<std::string>{})
                                   : BreakLines(out, flat, width, lineCount, breakWords);
            if (!lines.empty())
                return size;
        }
        return 0;
    };
    // One line while it is readable there, else the fewest lines at the largest size: with
    // whole words first ("nicht" over "gemessen" at a smaller size, never "nicht ge" over
    // "messen"), and only where no size keeps a word whole, broken inside it.
    int size = fitting(1, std::max(fit.readableSize, minSize), false);
    const int most = LinesThatFit(out, height, minSize);
    for (bool breakWords : {false, true})
        for (int count = 2; count <= most && size == 0; ++count)
            size = fitting(count, minSize, breakWords);
    if (size == 0) {
        size = minSize;
        out.SetSize(size);
        lines = CutLines(out, flat, width, most);
    }
    out.SetSize(size);
    const double slice = height / static_cast<double>(std::max<std::size_t>(lines.size(), 1));
    const int top = std::max(box.top, box.bottom);
    const int x = out.Align() == kAlignCenter  ? (box.left + box.right) / 2
                  : out.Align() == kAlignRight ? std::max(box.left, box.right)
                                               : std::min(box.left, box.right);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double centre = top - slice * (static_cast<double>(i) + 0.5);
        out.Text(x, static_cast<int>(std::lround(centre + out.Height() / 2.0)), lines[i]);
    }
    out.SetSize(previous);
    return lines;
}

} // namespace veltrona
