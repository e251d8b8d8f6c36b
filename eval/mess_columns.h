// A sheet's five input columns by MessSpalte: which record field holds a row's value, the
// sheet's measuring type and its counter-pole of each column. The one place that knows the
// numbered fields (Schicht1..5, MessType1..5, Gegenpol1..5); everyone else loops over MessSpalte.
#pragma once

#include "core/records.h"
#include "eval/layer_orders.h"

#include <cstdint>

namespace veltrona {

template <class T> using MessArray = EnumArray<MessSpalte, T>;

float& MessWert(CMessung& row, MessSpalte column);
float MessWert(const CMessung& row, MessSpalte column);
std::uint8_t& MessType(CAufmassblatt& sheet, MessSpalte column);
std::uint8_t MessType(const CAufmassblatt& sheet, MessSpalte column);
std::int16_t& Gegenpol(CAufmassblatt& sheet, MessSpalte column);
std::int16_t Gegenpol(const CAufmassblatt& sheet, MessSpalte column);

} // namespace veltrona
