/*
 * Makes the "Neu..." button. When clicked, it opens the value-list dialog on a new entry; after OK
 * it refills the drop-down and selects the stored entry, or the earlier choice when the list lacks
 * it.
 */
#include "ui/dialogs/new_entry_button.h"

#include "ui/dialogs/dialog_widgets.h"
#include "ui/valuelists/value_list_dialog.h"

#include <QComboBox>
#include <QPushButton>

namespace veltrona {

QPushButton* MakeNewEntryButton(CDb& db, int dialog, QComboBox* list, std::function<void()> refill,
                                QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8("Neu..."), parent);
    button->setObjectName(list->objectName() + "_neu");
    // Not auto-default, so Enter keeps going to the dialog's default button.
    button->setAutoDefault(false);
    button->setToolTip(QString::fromUtf8("Neuen Eintrag anlegen und auswählen"));
    QObject::connect(button, &QPushButton::clicked, parent,
                     [&db, dialog, list, refill = std::move(refill), parent] {
                         CValueListDialog valueList(db, dialog, parent);
                         valueList.StartNewEntry();
                         // Cancelling leaves the drop-down as it was.
                         if (valueList.exec() != QDialog::Accepted)
                             return;
                         // It must be read before refill, which rebuilds the entries.
                         const int before = SelectedId(list);
                         const int stored = valueList.ShownId();
                         refill();
                         // Example: stored id 7 filtered out of the refilled list brings back the
                         // earlier choice, and an earlier -1 leaves nothing selected.
                         SelectId(list, stored >= 0 && list->findData(stored) >= 0 ? stored : before);
                         list->setFocus();
                     });
    return button;
}

} // namespace veltrona
