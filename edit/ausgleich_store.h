// Confirming the compensation dialog: reading its thickness texts and storing the
// construction work with the confirmed compensation as one batch.
#pragma once

#include "edit/edit_result.h"

#include <optional>
#include <string_view>

namespace veltrona {

class CAusgleich;
class CDb;
struct CBauleistung;

// The largest thickness the dialog accepts (cm); the columns are 32-bit floats, and a typing
// slip of a few more digits must not be stored as a billing thickness.
inline constexpr double kMaxAusgleichDicke = 999.99;
inline constexpr const char* kAusgleichDickeMessage =
    "Bitte geben Sie eine Dicke zwischen 0 und 999,99 cm ein.";

// A thickness as typed: read as every evaluation number is ("," or "." as decimal separator,
// a following unit ignored, no number gives 0); nothing when negative or too large.
std::optional<double> ReadAusgleichDicke(std::string_view text);

// Reads the stored work again, writes the confirmed compensation into it (the choices, place
// and date, the manual fields or, in automatic mode, none) and changes it in one batch. On
// success work is the stored work.
[[nodiscard]] EditResult StoreAusgleich(CDb& db, int workId, const CAusgleich& ausgleich, bool automatic,
                                        bool onlyLayerAbove, CBauleistung& work);

} // namespace veltrona
