// Inserts a record as a new row, without the rules of record access (IDs as given, no
// time stamps, no modified flag): for building databases, not for editing them.
#pragma once

#include "core/engine/rowset.h"
#include "core/record_binding.h"

namespace veltrona {

template <class R> void InsertRecord(CDatabase& db, const R& record) {
    CRowSet set(db, SchemaTable(R::kTable));
    set.AddNew();
    set.Buffer() = ToRow(record);
    set.Update();
}

} // namespace veltrona
