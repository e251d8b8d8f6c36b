// The fixed tables of asphalt mixes that a construction work's layer fields refer to by id:
// surface course (Deckschicht_ID), binder course (Binderschicht_ID) and base
// course (Tragschicht_ID, Tragschicht2_ID). Constant data; lookups by id and by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrona {

struct SDeckschichtMix {
    std::int16_t id;
    std::string_view name;
    int typeCode; // 12 for the TD and DTS mixes, else 0
    int grain;    // maximum grain, mm
};

struct SBinderschichtMix {
    std::int16_t id;
    std::string_view name;
    int grain; // mm
};

// Kind of a base-course mix.
enum TragschichtKind : int { kTSKindUnknown = 0, kTSKindNone = 1, kTSKindATS = 2, kTSKindTDS = 3 };

struct STragschichtMix {
    std::int16_t id;
    std::string_view name;
    int kind;     // TragschichtKind: 1 none, 2 asphalt base course (ZTV T), 3 Tragdeckschicht
    int grain;    // mm
    bool regular; // a regular base mix (minimum thickness 8 cm)
};

// CTable_Deckschicht, in table order.
inline constexpr SDeckschichtMix kDeckschichtMixes[] = {
    {0, "", 0, 0},
    {9, "AC 5 D L", 0, 5},
    {45, "AC 5 D LOA", 0, 5},
    {30, "AC 5 D LW", 0, 5},
    {8, "AC 8 D L", 0, 8},
    {29, "AC 8 D LW", 0, 8},
    {7, "AC 8 D N", 0, 8},
    {22, "AC 8 D S", 0, 8},
    {46, "AC 11 B N", 0, 11},
    {6, "AC 11 D N", 0, 11},
    {24, "AC 11 D L", 0, 11},
    {28, "AC 11 D LW", 0, 11},
    {5, "AC 11 D S", 0, 11},
    {44, "AC 11 D SP", 0, 11},
    {32, "AC 11 TD LW", 12, 11},
    {47, "AC 16 B N", 0, 16},
    {48, "AC 16 B S", 0, 16},
    {49, "AC 16 B SG", 0, 16},
    {23, "AC 16 D S", 0, 16},
    {25, "AC 16 TD", 12, 16},
    {31, "AC 16 TD LW", 12, 16},
    {33, "AC 16 TD SP LW", 12, 16},
    {50, "AC 22 B S", 0, 22},
    {51, "AC 22 B S SG", 0, 22},
    {52, "Beton", 0, 0},
    {53, "C30/37", 0, 0},
    {34, "DSK", 0, 0},
    {35, "DSH", 0, 0},
    {41, "DSH-V", 0, 0},
    {59, "DSH-V5", 0, 0},
    {60, "DSH-V8", 0, 0},
    {19, "MA 5 N", 0, 5},
    {18, "MA 5 S", 0, 5},
    {17, "MA 8 N", 0, 8},
    {16, "MA 8 S", 0, 8},
    {15, "MA 11 N", 0, 11},
    {14, "MA 11 S", 0, 11},
    {21, "PA 8", 0, 8},
    {20, "PA 11", 0, 11},
    {27, "PA 16", 0, 16},
    {57, "PMA 5", 0, 5},
    {58, "PMA 8", 0, 8},
    {54, "SMA 5 LA", 0, 5},
    {13, "SMA 5 N", 0, 5},
    {36, "SMA 8 LA", 0, 8},
    {12, "SMA 8 N", 0, 8},
    {11, "SMA 8 S", 0, 8},
    {10, "SMA 11 S", 0, 11},
    {43, "HVA SMA 11 S", 0, 11},
    {37, "SMA 11 LA", 0, 11},
    {55, "SMA 16 BS", 0, 16},
    {26, "SMA 16 DTS", 12, 16},
    {38, "SMA 16 LA", 0, 16},
    {56, "SMA 22 BS", 0, 22},
    {42, "RF", 0, 0},
    {1, "AB", 0, 0},
    {2, "SMA", 0, 0},
    {3, "OPA", 0, 0},
    {4, "GA", 0, 0},
};
static_assert(std::size(kDeckschichtMixes) == 59);

// CTable_Binderschicht; the id is the index.
inline constexpr SBinderschichtMix kBinderschichtMixes[] = {
    {0, "", 0},           {1, "1-lagig", 0},     {2, "2-lagig", 0},
    {3, "AC 22 B S", 22}, {4, "AC 16 B S", 16},  {5, "AC 16 B N", 16},
    {6, "AC 11 B N", 11}, {7, "SMA 22 B S", 22}, {8, "SMA 16 B S", 16},
};

// CTable_Tragschicht; the id is the index.
inline constexpr STragschichtMix kTragschichtMixes[] = {
    {0, "", kTSKindNone, 0, false},           {1, "ATS", kTSKindATS, 0, false},
    {2, "TDS", kTSKindTDS, 0, false},         {3, "AC 32 T S", kTSKindATS, 32, true},
    {4, "AC 22 T S", kTSKindATS, 22, true},   {5, "AC 32 T N", kTSKindATS, 32, true},
    {6, "AC 22 T N", kTSKindATS, 22, true},   {7, "AC 22 T L", kTSKindATS, 22, true},
    {8, "AC 16 T D", kTSKindTDS, 16, false},  {9, "AC 16 T S", kTSKindATS, 16, true},
    {10, "AC 16 T N", kTSKindATS, 16, true},  {11, "AC 32 T L", kTSKindATS, 32, true},
    {12, "AC 16 T L", kTSKindATS, 16, true},  {13, "AC 32 T LW", kTSKindATS, 32, true},
    {14, "AC 22 T LW", kTSKindATS, 22, true},
};

// Foundation-layer options of Fundschicht_ID (0 empty); the evaluation labels 1 as "FS".
inline constexpr std::string_view kFundschichtOptions[] = {"", "Ja", "HGT", "HGF"};

// --- surface course --------------------------------------------------------------------------

inline constexpr const SDeckschichtMix* FindDeckschichtMix(int id) {
    for (const auto& mix : kDeckschichtMixes)
        if (mix.id == id)
            return &mix;
    return nullptr;
}
inline constexpr std::string_view DeckschichtName(int id) {
    const auto* mix = FindDeckschichtMix(id);
    return mix ? mix->name : std::string_view{};
}
inline constexpr int DeckschichtGrain(int id) {
    const auto* mix = FindDeckschichtMix(id);
    return mix ? mix->grain : 0;
}
inline constexpr int DeckschichtTypeCode(int id) {
    const auto* mix = FindDeckschichtMix(id);
    return mix ? mix->typeCode : 0;
}
// The id of a surface-course name; 0 for a name not in the table.
inline constexpr int DeckschichtIdByName(std::string_view name) {
    for (const auto& mix : kDeckschichtMixes)
        if (mix.name == name)
            return mix.id;
    return 0;
}

// --- binder course -----------------------------------------------------------------------------

inline constexpr const SBinderschichtMix* FindBinderschichtMix(int id) {
    return id >= 0 && id < static_cast<int>(std::size(kBinderschichtMixes)) ? &kBinderschichtMixes[id]
                                                                            : nullptr;
}
inline constexpr std::string_view BinderschichtName(int id) {
    const auto* mix = FindBinderschichtMix(id);
    return mix ? mix->name : std::string_view{};
}
inline constexpr int BinderschichtGrain(int id) {
    const auto* mix = FindBinderschichtMix(id);
    return mix ? mix->grain : 0;
}
inline constexpr int BinderschichtIdByName(std::string_view name) {
    for (const auto& mix : kBinderschichtMixes)
        if (mix.name == name)
            return mix.id;
    return 0;
}

// --- base course ---------------------------------------------------------------------------------

// An id outside 0 to 14 has kind 0, regular 0 and an empty name.
inline constexpr const STragschichtMix* FindTragschichtMix(int id) {
    return id >= 0 && id < static_cast<int>(std::size(kTragschichtMixes)) ? &kTragschichtMixes[id] : nullptr;
}
inline constexpr std::string_view TragschichtName(int id) {
    const auto* mix = FindTragschichtMix(id);
    return mix ? mix->name : std::string_view{};
}
inline constexpr int TragschichtKindOf(int id) {
    const auto* mix = FindTragschichtMix(id);
    return mix ? mix->kind : kTSKindUnknown;
}
inline constexpr int TragschichtGrain(int id) {
    const auto* mix = FindTragschichtMix(id);
    return mix ? mix->grain : 0;
}
inline constexpr bool TragschichtRegular(int id) {
    const auto* mix = FindTragschichtMix(id);
    return mix ? mix->regular : false;
}
inline constexpr int TragschichtIdByName(std::string_view name) {
    for (const auto& mix : kTragschichtMixes)
        if (mix.name == name)
            return mix.id;
    return 0;
}

} // namespace veltrona
