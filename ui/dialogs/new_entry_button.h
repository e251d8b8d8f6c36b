// The "Neu..." button beside a value-list drop-down of a record dialog: it opens that list's
// dialog on a new entry and comes back with the entry stored there chosen in the drop-down,
// so that a missing entry never forces the user to throw away what the dialog holds.
#pragma once

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

namespace veltrona {

class CDb;

// dialog: the value-list dialog's number (133, 189, 192, ...). refill fills the drop-down
// anew from the database (its own filter and order); afterwards the stored entry is chosen
// when the drop-down lists it, otherwise the entry chosen before stays.
QPushButton* MakeNewEntryButton(CDb& db, int dialog, QComboBox* list, std::function<void()> refill,
                                QWidget* parent);

} // namespace veltrona
