/*
 * Helpers that the deduction wizard pages share to show, read, size and enable price and area
 * fields.
 */
#include "ui/evaluation/abzug_seite.h"

#include "core/db.h"
#include "eval/konvert.h"
#include "eval/number_input.h"
#include "ui/dialogs/dialog_widgets.h"

#include <QLineEdit>

namespace veltrona {

QString AmountText(float value) {
    // A value of zero or below shows an empty field.
    return value > 0 ? Q(CKonvert::Fixed(value, 2)) : QString();
}

bool ReadAmount(QLineEdit* edit, std::int64_t maxHundredths, CDb& db, float& value) {
    const SNumberInput input = ReadNumberInput(S(edit->text()), maxHundredths);
    // On a refused input, value is left unchanged, the message is shown and the field's text is
    // selected for retyping.
    if (!input.Ok()) {
        db.Prompt().ShowMessage(input.message, MsgIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    value = input.Value();
    return true;
}

QLineEdit* MakeAmountEdit(int id, QWidget* parent) {
    QLineEdit* edit = MakeEdit(id, parent, 20);
    edit->setAlignment(Qt::AlignRight);
    // Wide enough for seven digits, a comma and two decimals, plus a margin.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("0000000,00") + 12);
    return edit;
}

void EnableForLayer(QWidget* control, const CBauleistung& work, AbzugSchicht schicht) {
    control->setEnabled(AbzugBeteiligt(work, schicht));
}

} // namespace veltrona
