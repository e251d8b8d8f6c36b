// A paint device that records what a report draws (text ink boxes, rules, fills and images
// in device pixels of an A4 page at 600 dpi) and a check for things printed over each other.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace veltrona::test {

struct SRecordedText {
    std::string text;
    QRectF ink;    // the glyphs' tight box
    int order = 0; // position in the drawing sequence
};

struct SRecordedFill {
    QRectF box;
    int order = 0;
};

struct SRecordedPage {
    std::vector<SRecordedText> texts;
    std::vector<QRectF> rules;        // lines and frame edges, as wide as their pen
    std::vector<SRecordedFill> fills; // filled rectangles (marks, backgrounds)
    std::vector<QRectF> images;       // bitmaps (logos)
    std::vector<QRectF> ellipses;     // round marks

    const SRecordedText* Find(const std::string& text) const;
};

// Draws one page on the recording device: the printable area of A4 (200 x 287 mm, or 287 x
// 200 mm across) at 600 dpi, as the PDF output lays a page out.
SRecordedPage RecordPage(const std::function<void(QPainter&)>& draw, bool landscape = false);

// The device pixels of a logical length of a report mapped as given (0.1 or 0.01 mm a unit).
double DevicePixels(int logical, int mapFactor);

// What prints over what: every pair of texts whose ink overlaps, and every text crossed by
// a rule, covered by a fill drawn after it, or lying on an image. One line per finding.
std::vector<std::string> LayoutCollisions(const SRecordedPage& page);

} // namespace veltrona::test
