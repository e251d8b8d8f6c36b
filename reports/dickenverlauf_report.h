// Draws the thickness chart (SDickenverlauf) on any QPainter: the same drawing serves the
// window, the printer, the preview, PNG and PDF.
#pragma once

#include "eval/dickenverlauf.h"
#include "reports/druck.h"
#include "reports/report_page.h"

#include <QRectF>

class QPainter;

namespace veltrona {

// Draws title, legend and one panel per layer into area (device coordinates of painter).
// Sizes follow the device's resolution, so a page and a window look alike. A chart without
// points shows its frame with a note.
void DrawDickenverlauf(QPainter& painter, const QRectF& area, const SDickenverlauf& chart);

// The chart as a printed page inside the frame of the other printouts: page header with
// letterhead, client, project and construction work, page number, the title and range, and
// the program line below the frame. Any page size and orientation.
void DrawDickenverlaufPage(const SReportPage& at, const SDickenverlauf& chart, const SKopfDaten& kopf,
                           const SBriefkopf& briefkopf);

// The note of a chart without points.
inline constexpr const char* kDickenverlaufEmptyNote = "Keine Messpunkte mit Schichtdicken vorhanden.";

} // namespace veltrona
