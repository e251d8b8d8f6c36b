// Draws the thickness chart (SDickenverlauf) on any QPainter: the same drawing serves the
// window, the printer, the preview, PNG and PDF.
#pragma once

#include "eval/dickenverlauf.h"

#include <QRectF>

class QPainter;

namespace veltrona {

// Draws title, legend and one panel per layer into area (device coordinates of painter).
// Sizes follow the device's resolution, so a page and a window look alike. A chart without
// points shows its frame with a note.
void DrawDickenverlauf(QPainter& painter, const QRectF& area, const SDickenverlauf& chart);

// The note of a chart without points.
inline constexpr const char* kDickenverlaufEmptyNote = "Keine Messpunkte mit Schichtdicken vorhanden.";

} // namespace veltrona
