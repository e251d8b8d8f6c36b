// The checks a construction work passes before it is stored, in their order; the first
// failing one gives the message and the field that gets the focus.
#pragma once

#include "core/records.h"
#include "edit/work_layers.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace veltrona {

enum class WorkField { None, Name, Scheme, Start, TargetDS, TargetBS, TargetTS1, TargetTS2, TargetFS };

struct WorkInput {
    std::string name;
    // The name is checked only for a new work or a changed name; nameTaken tells whether
    // another work of the same project already has it.
    bool nameNeedsCheck = false;
    std::function<bool(const std::string& name)> nameTaken;
    int schemeId = -1; // -1: none selected
    std::string start; // station texts as shown
    std::string end;
    int ztvAsphaltId = 0;
    int ztvtId = 0;
    int tpdId = 0;
    int notation = 0;                 // of the station texts and messages
    std::vector<float> pointStations; // the work's measuring points, km
    std::vector<CBLObjekt> objects;   // in station order
    LayerMaterials materials;
    std::array<std::string, 5> targets; // DS, BS, TS1, TS2, FS as shown
};

// What the checks let through: the stations in order and the materials as they are stored.
struct WorkCheck {
    std::string message; // empty when every check passed
    WorkField focus = WorkField::None;
    float start = 0;
    float end = 0;
    LayerMaterials materials;
    bool Ok() const { return message.empty(); }
};

WorkCheck CheckWorkInput(const WorkInput& input);

} // namespace veltrona
