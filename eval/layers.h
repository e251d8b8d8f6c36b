// Layer codes: the layer bit set, the measurement types of a sheet column, the
// short layer codes of device files and the labels of the layers.
#pragma once

#include "eval/layer_orders.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrona {

struct CAufmassblatt;
struct CBauleistung;

// LayerMask bits; from top to bottom the layers lie DS, BS, TS2, TS1, FS.
using LayerMask = std::uint8_t;
inline constexpr LayerMask kLayerDS = 1;
inline constexpr LayerMask kLayerBS = 2;
inline constexpr LayerMask kLayerTS1 = 4;
inline constexpr LayerMask kLayerTS2 = 8;
inline constexpr LayerMask kLayerFS = 16;
inline constexpr LayerMask kPackageDecke = kLayerDS | kLayerBS;                           // "Decke"
inline constexpr LayerMask kPackageDeckeTS = kLayerDS | kLayerBS | kLayerTS1 | kLayerTS2; // "Decke + TS"

// A layer field of a construction work (Deckschicht_ID, Binderschicht_ID, Tragschicht_ID,
// Tragschicht2_ID, Fundschicht_ID) is set when it is not 0 (0 is the empty mix).
constexpr bool IsLayerSet(int mixId) {
    return mixId != 0;
}

// The selectable measurement types of a sheet column, in the order offered.
struct SMessType {
    std::string_view text;
    LayerMask mask;
};
inline constexpr SMessType kMessTypes[] = {
    {"nicht gemessen", 0},
    {"DS", 1},
    {"DS+BS", 3},
    {"DS+BS+TS2", 11},
    {"DS+BS+TS1", 7},
    {"DS+BS+TS2+TS1", 15},
    {"DS+BS+TS2+1+FS", 31},
    {"DS+TS2", 9},
    {"DS+TS2+TS1", 13},
    {"BS", 2},
    {"BS+TS2", 10},
    {"BS+TS2+TS1", 14},
    {"BS+TS2+TS1+FS", 30},
    {"TS2", 8},
    {"TS2+TS1", 12},
    {"TS2+TS1+FS", 28},
    {"TS1", 4},
    {"TS1+FS", 20},
    {"FS", 16},
};
inline constexpr int kMessTypeCount = static_cast<int>(sizeof kMessTypes / sizeof kMessTypes[0]);

// Index of a mask in kMessTypes, -1 when it is none of them.
int MessTypeIndex(LayerMask mask);
// The text of a mask ("nicht gemessen" for 0); empty for a mask that is no measurement type.
std::string_view MessTypeText(LayerMask mask);
// The mask of a measurement-type text; false when the text is none of them.
bool MessTypeMask(std::string_view text, LayerMask& mask);

// The layer that an input column of a sheet measures first.
inline constexpr EnumArray<MessSpalte, LayerMask> kColumnLayers = {kLayerDS, kLayerBS, kLayerTS2, kLayerTS1,
                                                                   kLayerFS};
// Whether the work has the layer of an input column.
bool WorkHasColumnLayer(const CBauleistung& work, MessSpalte column);
// The layers the work has, as one mask.
LayerMask WorkLayerMask(const CBauleistung& work);
// Sets to 0 the type of every input column whose layer the work lacks.
void ClearMissingLayerTypes(CAufmassblatt& sheet, const CBauleistung& work);

// Short layer codes of device files ("D", "DB", "DT", "DBT", "B", "BT", "T"). Gives the mask
// of the code; any other code leaves mask unchanged and gives false.
bool DeviceCodeMask(std::string_view code, LayerMask& mask);

// --- labels --------------------------------------------------------------------------------------
inline constexpr std::string_view kLabelDeckschicht = "Deckschicht";
inline constexpr std::string_view kLabelBinderschicht = "Binderschicht";
// Compact tables.
inline constexpr std::string_view kCompactDeckschicht = "Deckschicht:";
inline constexpr std::string_view kCompactBinderschicht = "Binderschicht:";
inline constexpr std::string_view kCompactTragschicht2 = "Tragschicht 2:";
inline constexpr std::string_view kCompactTragschicht1 = "Tragschicht 1:";
inline constexpr std::string_view kCompactFundschicht = "Fundationssch.";

// "Tragdeckschicht" for a mix of kind 3, else "Tragschicht"; " 1" when the work also has
// Tragschicht2_ID.
std::string TragschichtLabel(const CBauleistung& work);
// The same by the Tragschicht2_ID mix, " 2" when the work has Tragschicht_ID.
std::string Tragschicht2Label(const CBauleistung& work);
// "FS" for 1, "HGT" for 2, "HGF" for 3, else empty.
std::string_view FundschichtCode(int fundschichtId);

} // namespace veltrona
