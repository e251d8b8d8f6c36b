// Writing a text inside its box on a report page: on one line while it stays readable there,
// else broken into lines and made smaller, and cut at the end only when even the least size
// and as many lines as the box holds are not enough. Nothing is written outside the box.
#pragma once

#include "reports/druck.h"

#include <string>
#include <vector>

namespace veltrona {

struct STextFit {
    int size = 8;         // the size to start from (points)
    int readableSize = 7; // the least size at which the text is kept on one line
    int minSize = 5;      // the least size of a text broken into lines
};

// The text broken into at most lineCount lines, each at most maxWidth wide in the current font:
// at blanks (which go), after '+', '-' and '/', and inside a word only where the word is wider
// than a line and breakWords allows it. The lines are as even in width as their count allows.
// Empty when the text does not go into lineCount lines.
std::vector<std::string> BreakLines(const CFormatText& font, const std::string& text, double maxWidth,
                                    int lineCount, bool breakWords = true);

// Writes text inside box (logical units, top > bottom) with the alignment, weight, face and
// spacing set on `out`, the lines spread evenly over the box's height. Gives the lines written;
// the size set on `out` is put back.
std::vector<std::string> TextInBox(CFormatText& out, const SLogicalRect& box, const std::string& text,
                                   const STextFit& fit);

} // namespace veltrona
