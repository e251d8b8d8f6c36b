// Texts typed into a sheet: whether a measured value is one, what will count of it and
// whether it looks doubtful against the target thickness of its column; whether a station
// text names a station.
#pragma once

#include "eval/layers.h"

#include <string>
#include <string_view>

namespace veltrona {

struct CBauleistung;

enum class MeasuredInputKind {
    Empty,     // nothing typed: the cell is emptied
    Missing,   // "#"
    Number,    // a number of at least 0
    NotAValue, // anything else: the cell keeps what it had
};

struct SMeasuredInput {
    MeasuredInputKind kind = MeasuredInputKind::Empty;
    float value = 0;   // what counts: the number cut to one decimal, -1 for "#"
    std::string shown; // the text the cell shows for it
    // Why the text is no value, or, for a value, what became of the typed text (cut to one
    // decimal, 0 for not measured); empty when it counts as typed.
    std::string message;
};

// A number is digits with at most one decimal mark ("," or "."), blanks around it allowed.
SMeasuredInput ReadMeasuredInput(std::string_view text);

// The target thickness (cm) of a measurement type: the sum of its layers' targets; 0 when one
// of them has none.
float MessTypeTarget(const CBauleistung& work, LayerMask type);

// Why a value looks doubtful: below 0.3 times or above 3 times the target, or above 100 cm.
// Empty when it does not (or when there is no value). Only a warning: the value counts.
std::string DoubtfulReason(float value, float target);

// Why a typed station text names no station (empty when it does): digits, for plus and decimal
// notation with at most three digits of metres after "+", "," or "." ("1 + 234", "1,234");
// for profile numbers digits only. Blanks and parentheses are allowed, as the station reader
// drops them; an empty text is no station.
std::string StationInputError(std::string_view text, int notation);

} // namespace veltrona
