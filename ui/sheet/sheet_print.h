// Printing and previewing the one measurement sheet that the sheet editor shows.
#pragma once

#include "reports/sheet_report.h"

#include <string>

class QPrinter;
class QWidget;

namespace veltrona {

class CDb;

// Shows the print dialog (or the preview) for the stored sheet and prints it; false when the
// sheet cannot be read.
bool PrintSheet(CDb& db, int sheetId, const std::string& programFolder, const SSheetOptions& options,
                QPrinter& printer, bool preview, QWidget* parent);

} // namespace veltrona
