/*
 * Checks the input of a construction work dialog in a fixed order and stops at the first failing
 * check, which gives the message and the field to focus. When every check passes, the result
 * carries the stored form: start and end read from the station texts and put in ascending order,
 * and the materials normalised (no negative second base course, no binder course above a
 * Tragdeckschicht). The point and object checks use the ordered stations, and the target check
 * uses the adjusted materials, so the order of the steps matters.
 */
#include "edit/work_checks.h"

#include "core/mix_tables.h"
#include "edit/object_rules.h"
#include "edit/station_fields.h"
#include "eval/konvert.h"

#include <algorithm>
#include <utility>

namespace veltrona {

namespace {

// A failed check: a non-empty message makes Ok() false, while stations and materials keep their
// defaults.
WorkCheck Failure(std::string message, WorkField focus = WorkField::None) {
    WorkCheck check;
    check.message = std::move(message);
    check.focus = focus;
    return check;
}

// The measuring points must stay inside the new stationing.
std::string CheckPointsInside(const std::vector<float>& stations, float start, float end, int notation) {
    // With no measuring points, any stationing is accepted.
    if (stations.empty())
        return {};
    const auto [lowest, highest] = std::minmax_element(stations.begin(), stations.end());
    const std::string indent(21, ' ');
    // Only one violation is reported, and a point before the start wins over one past the end; the
    // lowest or highest point is offered as the bound, e.g. points at 0.2 and 1.5 km with a start
    // of 0.3 give at most 0.2 for the start.
    if (*lowest < start)
        return "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
               "Stationierung vor der hier angegebenen Anfangsstation liegen!\n"
               "\n"
               "Der größte zulässige Wert für den Stationsanfang liegt bei:\n" +
               indent + CKonvert::StationText(*lowest, notation);
    if (*highest > end)
        return "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
               "Stationierung hinter dem hier angegebenen Stationsende liegen!\n"
               "\n"
               "Der kleinste zulässige Wert für das Stationsende liegt bei:\n" +
               indent + CKonvert::StationText(*highest, notation);
    return {};
}

} // namespace

WorkCheck CheckWorkInput(const WorkInput& input) {
    // The name test runs only with a non-empty name, nameNeedsCheck set and a nameTaken callback
    // present; an empty std::function is skipped, not called.
    if (!input.name.empty() && input.nameNeedsCheck && input.nameTaken && input.nameTaken(input.name))
        return Failure("Der Name der Bauleistung ist bereits\n"
                       "für eine andere Bauleistung innerhalb\n"
                       "dieser Baumaßnahme vergeben!\n"
                       "\n"
                       "Wählen Sie bitte einen anderen Namen aus.",
                       WorkField::Name);
    if (input.schemeId < 0)
        return Failure("Sie müssen ein \"Schema Lage zur Achse\" auswählen!", WorkField::Scheme);
    if (input.start.empty() || input.end.empty())
        return Failure("Sie müssen den Anfang und das Ende der Station eintragen!", WorkField::Start);
    // Only negative IDs fail here, and this failure focuses no field.
    if (input.ztvAsphaltId < 0 || input.ztvtId < 0 || input.tpdId < 0)
        return Failure("Alle Vorschriften unter \"weitere Einstellungen...\"\n"
                       "müssen ausgewählt worden sein!\n");

    WorkCheck check;
    check.start = ReadStationText(input.start);
    check.end = ReadStationText(input.end);
    // Reversed stations are swapped rather than refused: start 2.0 and end 1.0 become 1.0 to 2.0,
    // and every later check uses the swapped pair.
    if (check.end < check.start)
        std::swap(check.start, check.end);
    if (std::string message = CheckPointsInside(input.pointStations, check.start, check.end, input.notation);
        !message.empty())
        return Failure(std::move(message));
    if (std::string message =
            CheckObjectTiling(input.objects, check.start, check.end, input.notation == kProfileNumber);
        !message.empty())
        return Failure(std::move(message));

    check.materials = input.materials;
    LayerMaterials& m = check.materials;
    // A negative second base course is stored as 0, no material.
    if (m.ts2 < 0)
        m.ts2 = 0;
    // A Tragdeckschicht in either base course drops the binder course before the combination test,
    // as AdjustLayerControls shows it in the dialog.
    if (TragschichtKindOf(m.ts1) == kTSKindTDS || TragschichtKindOf(m.ts2) == kTSKindTDS)
        m.bs = 0;
    if (!LayerCombinationAllowed(m))
        return Failure("Die Kombination der Schichten ist nicht zulässig!");

    // ids and fields follow the order of targets (DS, BS, TS1, TS2, FS) and use the adjusted
    // materials, so a binder course dropped above needs no target thickness.
    const int ids[] = {m.ds, m.bs, m.ts1, m.ts2, m.fs};
    const WorkField fields[] = {WorkField::TargetDS, WorkField::TargetBS, WorkField::TargetTS1,
                                WorkField::TargetTS2, WorkField::TargetFS};
    for (std::size_t i = 0; i < input.targets.size(); ++i)
        if (ids[i] > 0 && input.targets[i].empty())
            return Failure("Zu jeder ausgewählten Schicht muss\ndie Solldicke eingetragen werden!",
                           fields[i]);
    return check;
}

} // namespace veltrona
