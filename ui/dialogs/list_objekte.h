// The object list of the construction-work dialog: name, start, end and whether measured
// values are recorded, one row per object in station order; a row keeps the object's
// running number.
#pragma once

#include "core/records.h"
#include "ui/sort_list.h"

#include <vector>

namespace veltrona {

class CListObjekte : public CSortList {
    Q_OBJECT
public:
    explicit CListObjekte(QWidget* parent = nullptr);
    // notation: profile numbers are written "%d", km stations in plus or decimal notation.
    void Fill(const std::vector<CBLObjekt>& objects, int notation);
    // The running number of the focused object, -1 when there is none.
    int FocusedNumber() const;
};

} // namespace veltrona
