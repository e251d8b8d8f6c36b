/*
 * Maps each MessSpalte to its numbered record field through member-pointer tables, so column loops
 * reach Schicht, MessType and Gegenpol fields without naming them. Non-const overloads return
 * references for writing in place; const ones return values.
 */
#include "eval/mess_columns.h"

namespace veltrona {

namespace {

// Table positions follow MessSpalte: DS is field 1, BS 2, TS2 3, TS1 4, FS 5; moving an entry
// swaps columns.
constexpr MessArray<float CMessung::*> kWerte = {
    &CMessung::Schicht1, &CMessung::Schicht2, &CMessung::Schicht3, &CMessung::Schicht4, &CMessung::Schicht5};
constexpr MessArray<std::uint8_t CAufmassblatt::*> kTypes = {
    &CAufmassblatt::MessType1, &CAufmassblatt::MessType2, &CAufmassblatt::MessType3,
    &CAufmassblatt::MessType4, &CAufmassblatt::MessType5};
constexpr MessArray<std::int16_t CAufmassblatt::*> kPoles = {
    &CAufmassblatt::Gegenpol1, &CAufmassblatt::Gegenpol2, &CAufmassblatt::Gegenpol3,
    &CAufmassblatt::Gegenpol4, &CAufmassblatt::Gegenpol5};

} // namespace

float& MessWert(CMessung& row, MessSpalte column) {
    return row.*kWerte[column];
}
float MessWert(const CMessung& row, MessSpalte column) {
    return row.*kWerte[column];
}
std::uint8_t& MessType(CAufmassblatt& sheet, MessSpalte column) {
    return sheet.*kTypes[column];
}
std::uint8_t MessType(const CAufmassblatt& sheet, MessSpalte column) {
    return sheet.*kTypes[column];
}
std::int16_t& Gegenpol(CAufmassblatt& sheet, MessSpalte column) {
    return sheet.*kPoles[column];
}
std::int16_t Gegenpol(const CAufmassblatt& sheet, MessSpalte column) {
    return sheet.*kPoles[column];
}

} // namespace veltrona
