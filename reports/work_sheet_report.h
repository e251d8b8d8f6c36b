// The construction-work data sheet: one page listing the project, the parties, the
// construction work with its layers, objects and remarks, printed from the selection view.
#pragma once

#include "core/records.h"
#include "reports/format_text.h"

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace veltrona {

class CDb;

struct SWorkSheet {
    CBaumassnahme project;
    CBauleistung work;
    CAG client;
    CAN contractor;
    std::string lzaText; // the work's "Lage zur Achse" scheme
    std::vector<CBLObjekt> objects;
};

// False when the construction work cannot be read.
bool LoadWorkSheet(CDb& db, int workId, SWorkSheet& sheet);

// Breaks a remark paragraph at its last blanks until every piece fits maxWidth (a piece
// without blanks stays whole); width gives the extent of a text.
std::vector<std::string> BreakParagraph(const std::string& paragraph, double maxWidth,
                                        const std::function<double(const std::string&)>& width);

void DrawWorkSheet(QPainter& painter, const SWorkSheet& sheet, CTextLog* log = nullptr);

} // namespace veltrona
