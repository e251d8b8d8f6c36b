// Confirming the compensation dialog: reading its thickness texts and storing the
// construction work with the confirmed compensation as one batch.
#pragma once

#include "edit/edit_result.h"
#include "eval/number_input.h"

#include <cstdint>
#include <string_view>

namespace veltrona {

class CAusgleich;
class CDb;
struct CBauleistung;

// The largest thickness the dialog accepts (999,99 cm, in hundredths); the columns are 32-bit
// floats, and a typing slip of a few more digits must not be stored as a billing thickness.
inline constexpr std::int64_t kMaxAusgleichDickeHundredths = 99999;

// A thickness as typed, read as the deduction wizard reads its numbers: "," or "." as the
// decimal mark, empty is 0; letters, a negative or a too large value are refused with the
// German message, since a billing thickness read as 0 would silently change every deduction.
SNumberInput ReadAusgleichDicke(std::string_view text);

// Reads the stored work again, writes the confirmed compensation into it (the choices, place
// and date, the manual fields or, in automatic mode, none) and changes it in one batch. On
// success work is the stored work.
[[nodiscard]] EditResult StoreAusgleich(CDb& db, int workId, const CAusgleich& ausgleich, bool automatic,
                                        bool onlyLayerAbove, CBauleistung& work);

} // namespace veltrona
