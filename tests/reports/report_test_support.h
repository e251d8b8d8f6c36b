// Helpers of the report tests: a GUI application on the offscreen platform, PDF pages as
// text through pdftotext, and images to look at pixels.
#pragma once

#include "reports/format_text.h"

#include <QString>
#include <string>
#include <vector>

namespace veltrona::test {

// Creates the one QGuiApplication of the test program (offscreen platform) on first use.
void EnsureGuiApp();

// The text of every page of a PDF (pdftotext -layout); empty when the tool fails.
std::vector<std::string> PdfPages(const QString& path);

// True when needle occurs in haystack after position from (gives its position in at).
bool Contains(const std::string& haystack, const std::string& needle);
// The needles occur in this order.
bool InOrder(const std::string& haystack, const std::vector<std::string>& needles);

// The texts of a log, to search.
bool Logged(const CTextLog& log, const std::string& text);
const SDrawnText* Find(const CTextLog& log, const std::string& text);

// Sets the decimal separator for one test and puts the previous one back.
class CSeparatorGuard {
public:
    explicit CSeparatorGuard(const std::string& separator);
    ~CSeparatorGuard();
    CSeparatorGuard(const CSeparatorGuard&) = delete;
    CSeparatorGuard& operator=(const CSeparatorGuard&) = delete;

private:
    std::string m_previous;
};

} // namespace veltrona::test
