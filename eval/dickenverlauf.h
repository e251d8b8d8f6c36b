// The thickness chart of a construction work (or of its selected billing area) as numbers:
// for every layer the work has, the thickness of each point along the stationing, the lines
// of target thickness, single-value limit and mean, the points under the limit with their
// marking, and the object ranges. Drawing is left to reports/.
#pragma once

#include "core/records.h"
#include "eval/auswertung.h"

#include <optional>
#include <string>
#include <vector>

namespace veltrona {

class CDb;

struct SVerlaufPunkt {
    double km = 0;       // station
    float cm = 0;        // thickness; 0 for a missing or zero value
    bool onLine = false; // a measured thickness: the polyline runs through it
    // UnderLimit, or Missing / Zero for every missing and every zero value
    ProblemKind mark = ProblemKind::None;
};

struct SVerlaufSchicht {
    AuswSpalte column = AuswSpalte::DS;
    std::string name;                  // "Deckschicht", "Tragschicht 1" ...
    std::vector<SVerlaufPunkt> points; // in station order
    std::optional<double> target;      // row D, cm
    std::optional<double> limit;       // row E, cm
    std::optional<double> mean;        // row C, cm
};

struct SVerlaufObjekt {
    double fromKm = 0;
    double toKm = 0; // fromKm for an object at a single station

    std::string name;
};

struct SDickenverlauf {
    std::string title; // the work's name
    std::string range; // the selected range, "0+000 - 0+500"
    int notation = 0;  // how the work writes stations (CKonvert::Notation)
    double fromKm = 0; // the x axis, in the work's direction: fromKm is drawn at the left
    double toKm = 0;
    std::vector<SVerlaufSchicht> layers; // top layer first
    std::vector<SVerlaufObjekt> objects;
    bool HasPoints() const;
};

// Builds the chart of the evaluation's selected range; objects are the work's objects.
SDickenverlauf BuildDickenverlauf(const CAuswertung& evaluation, const std::vector<CBLObjekt>& objects);
// The same with the work's objects read from db.
SDickenverlauf BuildDickenverlauf(CDb& db, const CAuswertung& evaluation);

// Thins points (in station order) for a drawing columns pixels wide over fromKm..toKm: in each
// pixel column the first, last, lowest and highest thickness stay, and so does every marked
// point and every break of the line, so the drawing looks the same and no point under the
// limit is lost.
std::vector<SVerlaufPunkt> ReduceToColumns(const std::vector<SVerlaufPunkt>& points, double fromKm,
                                           double toKm, int columns);

} // namespace veltrona
