// Storing what the deduction wizard gathered: the work's deduction settings and the partial
// areas entered for its measuring points, as one batch, so that a failure leaves neither half.
#pragma once

#include "core/db.h"
#include "edit/edit_result.h"
#include "eval/teilflaechen.h"

namespace veltrona {

// Adds the settings row of the work or changes it, and writes the entered areas into the
// measuring points (rows are written only where something differs). Engine errors are shown by
// the record layer; the result then carries no message and nothing is written.
EditResult StoreAbzugsberechnung(CDb& db, const CAbzugsberechnung& settings,
                                 const EingegebeneFlaechen& areas);

} // namespace veltrona
