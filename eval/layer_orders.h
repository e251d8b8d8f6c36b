// The four orders in which the layers are counted, each its own type, and the tables
// between them. The orders are fixed by what is stored and shown (record fields, grid
// columns, input columns); the tables are checked against each other at compile time.
#pragma once

#include "core/enum_array.h"

#include <optional>

namespace veltrona {

// Columns of the evaluation's lines and summary grid.
enum class AuswSpalte : int {
    TS1,
    BS,
    BS2, // second binder course: target Soll_Abi2, never any values
    DS,
    Decke,   // BS + DS
    DeckeTS, // TS1 + TS2 + BS + DS
    TS2,
    FS,
};
// Layer entries of the compensation record, in the order of the work's manual fields.
enum class AusgleichSchicht : int { DS, BS, TS1, TS2, FS };
// Deduction layers, in the order of the deduction settings' fields.
enum class AbzugSchicht : int { TS1, BS, DS, Decke, DeckeTS, TS2 };
// Input columns of a sheet (Messwert1..5, MessType1..5), top layer first as the views show them.
enum class MessSpalte : int { DS, BS, TS2, TS1, FS };

template <> inline constexpr int kEnumCount<AuswSpalte> = 8;
template <> inline constexpr int kEnumCount<AusgleichSchicht> = 5;
template <> inline constexpr int kEnumCount<AbzugSchicht> = 6;
template <> inline constexpr int kEnumCount<MessSpalte> = 5;

inline constexpr int kSpalten = kEnumCount<AuswSpalte>;
inline constexpr int kAusSchichten = kEnumCount<AusgleichSchicht>;
inline constexpr int kAbzSchichten = kEnumCount<AbzugSchicht>;
inline constexpr int kMessSpalten = kEnumCount<MessSpalte>;

template <class T> using SpaltenArray = EnumArray<AuswSpalte, T>;

// --- conversion tables ---------------------------------------------------------------------------

// The evaluation column of a compensation entry.
constexpr AuswSpalte SpalteOf(AusgleichSchicht schicht) {
    constexpr AuswSpalte kTable[] = {AuswSpalte::DS, AuswSpalte::BS, AuswSpalte::TS1, AuswSpalte::TS2,
                                     AuswSpalte::FS};
    return kTable[Index(schicht)];
}
// The evaluation column of a deduction layer; the binder course also counts column BS2 where
// its target and limit are read.
constexpr AuswSpalte SpalteOf(AbzugSchicht schicht) {
    constexpr AuswSpalte kTable[] = {AuswSpalte::TS1,   AuswSpalte::BS,      AuswSpalte::DS,
                                     AuswSpalte::Decke, AuswSpalte::DeckeTS, AuswSpalte::TS2};
    return kTable[Index(schicht)];
}
// The evaluation column of a sheet's input column.
constexpr AuswSpalte SpalteOf(MessSpalte spalte) {
    constexpr AuswSpalte kTable[] = {AuswSpalte::DS, AuswSpalte::BS, AuswSpalte::TS2, AuswSpalte::TS1,
                                     AuswSpalte::FS};
    return kTable[Index(spalte)];
}
// The compensation entry of a sheet's input column: the compensation dialog and its printout
// list the entries top layer first.
constexpr AusgleichSchicht AusgleichSchichtOf(MessSpalte spalte) {
    constexpr AusgleichSchicht kTable[] = {AusgleichSchicht::DS, AusgleichSchicht::BS, AusgleichSchicht::TS2,
                                           AusgleichSchicht::TS1, AusgleichSchicht::FS};
    return kTable[Index(spalte)];
}
// The deduction layer of a compensation entry; the foundation layer has none.
constexpr std::optional<AbzugSchicht> AbzugSchichtOf(AusgleichSchicht schicht) {
    constexpr std::optional<AbzugSchicht> kTable[] = {AbzugSchicht::DS, AbzugSchicht::BS, AbzugSchicht::TS1,
                                                      AbzugSchicht::TS2, std::nullopt};
    return kTable[Index(schicht)];
}

namespace layer_orders_check {

// No two members of an order share a column.
template <class E> constexpr bool DistinctColumns() {
    for (E a : kAll<E>)
        for (E b : kAll<E>)
            if (a != b && SpalteOf(a) == SpalteOf(b))
                return false;
    return true;
}
static_assert(DistinctColumns<AusgleichSchicht>());
static_assert(DistinctColumns<AbzugSchicht>());
static_assert(DistinctColumns<MessSpalte>());

// The tables agree on every layer: going round through another order lands on the same column.
constexpr bool TablesAgree() {
    for (MessSpalte m : kAll<MessSpalte>)
        if (SpalteOf(AusgleichSchichtOf(m)) != SpalteOf(m))
            return false;
    for (AusgleichSchicht a : kAll<AusgleichSchicht>)
        if (const auto abzug = AbzugSchichtOf(a);
            abzug ? SpalteOf(*abzug) != SpalteOf(a) : a != AusgleichSchicht::FS)
            return false;
    return true;
}
static_assert(TablesAgree());

} // namespace layer_orders_check

} // namespace veltrona
