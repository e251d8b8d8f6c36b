// The layer build-up of a construction work in its dialog: which materials each list offers,
// how the material choice locks the binder course and the target fields, and which layer
// combinations are allowed.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace veltrona {

// The five layers in the order the dialog lists them and the checks test them.
enum class WorkLayer { DS, BS, TS1, TS2, FS };

struct MaterialChoice {
    int id;
    std::string name;
};

// The entries of a material list. inUse: a sheet measures the layer, so only the current
// material is offered; blOld: a work of the old regime offers the old materials. The current
// material is always among the entries, so opening and storing never changes it.
std::vector<MaterialChoice> MaterialChoices(WorkLayer layer, int current, bool inUse, bool blOld);

// The material ids chosen in the five lists.
struct LayerMaterials {
    int ds = 0;
    int bs = 0;
    int ts1 = 0;
    int ts2 = 0;
    int fs = 0;
};

struct LayerControls {
    bool bsEnabled = true; // a Tragdeckschicht (kind 3) below leaves no binder course
    int bs = 0;            // the binder course as it counts
    bool clearBsTarget = false;
    std::array<bool, 5> targetReadOnly{}; // DS, BS, TS1, TS2, FS: no material, no target
    bool showThreeLayerNote = false;      // a TS1 material is chosen
};
LayerControls AdjustLayerControls(const LayerMaterials& materials);

// Whether the layers with material form an allowed build-up.
bool LayerCombinationAllowed(const LayerMaterials& materials);

} // namespace veltrona
