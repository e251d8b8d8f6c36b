// The data sheet of a construction work (one page): project, client and contractor, the
// work with its stationing, its layer build-up, its objects and its remarks.
#pragma once

#include "reports/format_text.h"

#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace veltrona {

class CDb;

// Draws the data sheet of the construction work on the painter's device; nothing when the
// work or its project cannot be read. The print job's name is "Bauleistung".
void DrawWorkDataSheet(QPainter& painter, CDb& db, int workId, CTextLog* log = nullptr);

inline constexpr const char* kWorkSheetJobTitle = "Bauleistung";

// Prints the data sheet through the print dialog, or shows its preview.
void PrintWorkDataSheet(CDb& db, int workId, QPrinter& printer, bool preview, QWidget* parent);

// The remark lines: split at "\r\n", a paragraph wider than maxWidth broken at its last
// blanks until every piece fits (a piece without a blank to break at stays whole).
std::vector<std::string> RemarkLines(const std::string& remarks,
                                     const std::function<double(const std::string&)>& width, double maxWidth);

} // namespace veltrona
