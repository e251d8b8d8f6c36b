// The limits that upgrades give the ZTV Asphalt rows they seed (thicknesses in cm; limits
// not listed stay 0).
#pragma once

#include "core/records.h"

#include <cstdint>

namespace veltrona {

struct CSeededLimits {
    float ED_DEBIATS, ED_DEATS, ED_DEBI, ED_DE, ED_TDS, AD_GR_DEBI, AD_GR_DE, AD_GR_TDS, AD_KL_DEBI, AD_KL_DE,
        AD_KL_TDS, vergueteter_ME;
};

// Column A: the rows of ZTV Asphalt 07 and 07 / 13.
inline constexpr CSeededLimits kLimitsAsphalt07{10.0f, 15.0f, 15.0f, 25.0f, 25.0f, 10.0f,
                                                10.0f, 10.0f, 15.0f, 15.0f, 15.0f, 5.0f};
// Column B: ZTV LW 16.
inline constexpr CSeededLimits kLimitsLW16{0.0f,  15.0f, 0.0f, 15.0f, 15.0f, 0.0f,
                                           10.0f, 10.0f, 0.0f, 10.0f, 10.0f, 10.0f};

// A delivered (not own) regulation row.
inline CZTVA SeededAsphaltRow(std::int64_t id, const char* vorschrift, const char* fassung,
                              const CSeededLimits& limits, std::int64_t defZtvt) {
    CZTVA row;
    row.ZTV_Asphalt_ID = static_cast<std::int16_t>(id);
    row.Vorschrift = vorschrift;
    row.Fassung = fassung;
    row.ED_DEBIATS = limits.ED_DEBIATS;
    row.ED_DEATS = limits.ED_DEATS;
    row.ED_DEBI = limits.ED_DEBI;
    row.ED_DE = limits.ED_DE;
    row.ED_TDS = limits.ED_TDS;
    row.AD_GR_DEBI = limits.AD_GR_DEBI;
    row.AD_GR_DE = limits.AD_GR_DE;
    row.AD_GR_TDS = limits.AD_GR_TDS;
    row.AD_KL_DEBI = limits.AD_KL_DEBI;
    row.AD_KL_DE = limits.AD_KL_DE;
    row.AD_KL_TDS = limits.AD_KL_TDS;
    row.vergueteter_ME = limits.vergueteter_ME;
    row.def_ZTVT_ID = static_cast<std::int16_t>(defZtvt);
    return row;
}

} // namespace veltrona
