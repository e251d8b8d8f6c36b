/*
 * Builds the entries of a work's five material lists and derives, from the chosen material IDs,
 * the state of the binder and target controls and whether the layer build-up is allowed. Choices
 * filters a mix table by an ID test, or keeps only the current material when the layer is measured
 * by a sheet. The kind of each base course comes from TragschichtKindOf; a Tragdeckschicht below
 * leaves no binder course, both here and in the work checks.
 */
#include "edit/work_layers.h"

#include "core/mix_tables.h"

#include <algorithm>

namespace veltrona {

namespace {

template <class Mixes, class Offered>
std::vector<MaterialChoice> Choices(const Mixes& mixes, int current, bool inUse, Offered offered) {
    // The current ID is always present: if the filter dropped it or the table lacks it, it is
    // appended with an empty name, so an unknown ID still shows and is stored unchanged.
    std::vector<MaterialChoice> choices;
    for (const auto& mix : mixes)
        if (inUse ? mix.id == current : offered(mix.id))
            choices.push_back({mix.id, std::string(mix.name)});
    if (std::none_of(choices.begin(), choices.end(),
                     [&](const MaterialChoice& c) { return c.id == current; }))
        choices.push_back({current, {}});
    return choices;
}

bool IsTDS(int tragschichtId) {
    return TragschichtKindOf(tragschichtId) == kTSKindTDS;
}

} // namespace

std::vector<MaterialChoice> MaterialChoices(WorkLayer layer, int current, bool inUse, bool blOld) {
    switch (layer) {
    case WorkLayer::DS:
        return Choices(kDeckschichtMixes, current, inUse,
                       [&](int id) { return blOld ? id <= 4 : id <= 0 || id > 4; });
    case WorkLayer::BS:
        return Choices(kBinderschichtMixes, current, inUse,
                       [&](int id) { return blOld ? id <= 2 : id <= 0 || id > 2; });
    case WorkLayer::TS1:
        return Choices(kTragschichtMixes, current, inUse,
                       [&](int id) { return blOld ? id <= 2 : id != 1 && id != 2 && id != 8; });
    case WorkLayer::TS2:
        // The second base course ignores blOld: IDs 1, 2 and 8 are never offered unless one of
        // them is the current material.
        return Choices(kTragschichtMixes, current, inUse,
                       [](int id) { return id != 1 && id != 2 && id != 8; });
    case WorkLayer::FS: {
        std::vector<MaterialChoice> choices;
        // The Fundschicht options are numbered by their position; inUse and blOld play no part,
        // and a current ID outside 0 to size-1 is appended without a name.
        for (int id = 0; id < static_cast<int>(std::size(kFundschichtOptions)); ++id)
            choices.push_back({id, std::string(kFundschichtOptions[id])});
        if (current < 0 || current >= static_cast<int>(choices.size()))
            choices.push_back({current, {}});
        return choices;
    }
    }
    return {};
}

LayerControls AdjustLayerControls(const LayerMaterials& materials) {
    LayerControls controls;
    controls.bsEnabled = !IsTDS(materials.ts1) && !IsTDS(materials.ts2);
    // A disabled binder course counts as 0, which clears its target and makes that target
    // read-only.
    controls.bs = controls.bsEnabled ? materials.bs : 0;
    controls.clearBsTarget = controls.bs <= 0;
    const int ids[] = {materials.ds, controls.bs, materials.ts1, materials.ts2, materials.fs};
    for (std::size_t i = 0; i < controls.targetReadOnly.size(); ++i)
        controls.targetReadOnly[i] = ids[i] <= 0;
    controls.showThreeLayerNote = materials.ts1 > 0;
    return controls;
}

bool LayerCombinationAllowed(const LayerMaterials& materials) {
    const bool ds = materials.ds > 0;
    const bool bs = materials.bs > 0;
    const int k = TragschichtKindOf(materials.ts1);
    // With DS and BS, TS1 must be absent or of kind ATS; without BS any build-up is allowed; BS
    // without DS needs an ATS in TS1 or TS2.
    if (ds && bs)
        return k == kTSKindNone || k == kTSKindATS;
    if (!bs)
        return true;
    return k == kTSKindATS || TragschichtKindOf(materials.ts2) == kTSKindATS;
}

} // namespace veltrona
