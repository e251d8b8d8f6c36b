/*
 * Converts between layer masks, measurement-type texts, a work's layer fields and device codes,
 * and builds layer labels. Every lookup is a scan of a small constant table, and no state is
 * shared. WorkHasColumnLayer holds the only column-to-field switch; WorkLayerMask and
 * ClearMissingLayerTypes loop over MessSpalte through it.
 */
#include "eval/layers.h"

#include "core/mix_tables.h"
#include "core/records.h"

namespace veltrona {

// The masks in kMessTypes are all distinct, so the first match is the only one; a combination such
// as 5 (DS and TS1) is in none and gives -1.
int MessTypeIndex(LayerMask mask) {
    for (int i = 0; i < kMessTypeCount; ++i)
        if (kMessTypes[i].mask == mask)
            return i;
    return -1;
}

std::string_view MessTypeText(LayerMask mask) {
    const int index = MessTypeIndex(mask);
    return index < 0 ? std::string_view{} : kMessTypes[index].text;
}

// The comparison is exact and case-sensitive; without a match, mask keeps its previous value.
bool MessTypeMask(std::string_view text, LayerMask& mask) {
    for (const auto& type : kMessTypes) {
        if (type.text == text) {
            mask = type.mask;
            return true;
        }
    }
    return false;
}

// Columns map to fields by layer, not by number: TS2 is the third column, TS1 the fourth. A value
// outside the five enumerators gives false.
bool WorkHasColumnLayer(const CBauleistung& work, MessSpalte column) {
    switch (column) {
    case MessSpalte::DS:
        return IsLayerSet(work.Deckschicht_ID);
    case MessSpalte::BS:
        return IsLayerSet(work.Binderschicht_ID);
    case MessSpalte::TS2:
        return IsLayerSet(work.Tragschicht2_ID);
    case MessSpalte::TS1:
        return IsLayerSet(work.Tragschicht_ID);
    case MessSpalte::FS:
        return IsLayerSet(work.Fundschicht_ID);
    }
    return false;
}

// Example: Deckschicht_ID and Tragschicht_ID set gives 1 | 4 = 5.
LayerMask WorkLayerMask(const CBauleistung& work) {
    LayerMask mask = 0;
    for (MessSpalte column : kAll<MessSpalte>)
        if (WorkHasColumnLayer(work, column))
            mask |= kColumnLayers[column];
    return mask;
}

void ClearMissingLayerTypes(CAufmassblatt& sheet, const CBauleistung& work) {
    // The initializer order binds DS to MessType1 through FS to MessType5, matching MessSpalte;
    // types of columns whose layer exists stay untouched.
    const EnumArray<MessSpalte, std::uint8_t*> types = {&sheet.MessType1, &sheet.MessType2, &sheet.MessType3,
                                                        &sheet.MessType4, &sheet.MessType5};
    for (MessSpalte column : kAll<MessSpalte>)
        if (!WorkHasColumnLayer(work, column))
            *types[column] = 0;
}

bool DeviceCodeMask(std::string_view code, LayerMask& mask) {
    static constexpr struct {
        std::string_view code;
        LayerMask mask;
    } kCodes[] = {{"D", 1}, {"DB", 3}, {"DT", 9}, {"DBT", 11}, {"B", 2}, {"BT", 10}, {"T", 8}};
    for (const auto& entry : kCodes) {
        if (entry.code == code) {
            mask = entry.mask;
            return true;
        }
    }
    return false;
}

namespace {
std::string BaseLabel(int mixId) {
    return TragschichtKindOf(mixId) == kTSKindTDS ? "Tragdeckschicht" : "Tragschicht";
}
} // namespace

// The number suffix appears only when both base-course fields are set.
std::string TragschichtLabel(const CBauleistung& work) {
    std::string label = BaseLabel(work.Tragschicht_ID);
    if (IsLayerSet(work.Tragschicht2_ID))
        label += " 1";
    return label;
}

std::string Tragschicht2Label(const CBauleistung& work) {
    std::string label = BaseLabel(work.Tragschicht2_ID);
    if (IsLayerSet(work.Tragschicht_ID))
        label += " 2";
    return label;
}

// Any other id, 0 included, gives an empty view.
std::string_view FundschichtCode(int fundschichtId) {
    switch (fundschichtId) {
    case 1:
        return "FS";
    case 2:
        return "HGT";
    case 3:
        return "HGF";
    default:
        return {};
    }
}

} // namespace veltrona
