// Printing the data sheet of a construction work from the desktop program: the page that
// `veltrona-cli print --work-sheet` writes, through the print dialog or as a preview.
#pragma once

class QPrinter;
class QWidget;

namespace veltrona {

class CDb;

// The print job's name.
inline constexpr const char* kWorkSheetJobTitle = "Bauleistung";

// Prints the data sheet of the construction work through the print dialog, or shows its
// preview; nothing when the work cannot be read. true when it was printed (from the preview
// too); false when it was not, the preview closed without printing among them.
bool PrintWorkSheet(CDb& db, int workId, QPrinter& printer, bool preview, QWidget* parent);

} // namespace veltrona
