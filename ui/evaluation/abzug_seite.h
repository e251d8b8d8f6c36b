// What the four pages of the deduction wizard share: the draft they fill in (nothing is stored
// before "Beenden"), the page interface, and the number fields they read prices and areas from.
#pragma once

#include "core/records.h"
#include "eval/teilflaechen.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace veltrona {

class CAuswertung;
class CDb;

// The wizard's draft: the settings as the pages change them and the partial areas entered for
// measuring points.
struct SAbzugDaten {
    CDb& db;
    const CAuswertung& evaluation; // with the work, its grid and the selected range
    CAbzugsberechnung settings;
    PunktAnzahlen counts{};
    EingegebeneFlaechen areas;
};

class CAbzugSeite : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual QString Title() const = 0;
    // Shows the draft when the page is entered.
    virtual void Load(SAbzugDaten& daten) = 0;
    // Reads the page into the draft; false when a field cannot be read (its message was shown
    // and it has the focus) or the page keeps the key for itself.
    virtual bool Take(SAbzugDaten& daten) = 0;
};

// "%.2f" of a price or area above 0, else empty.
QString AmountText(float value);
// A price or area from a field, or the message box and the focus on the field.
bool ReadAmount(QLineEdit* edit, std::int64_t maxHundredths, CDb& db, float& value);
// A right-aligned field for a price or area.
QLineEdit* MakeAmountEdit(int id, QWidget* parent);
// Every control whose layer the work lacks is disabled.
void EnableForLayer(QWidget* control, const CBauleistung& work, AbzugSchicht schicht);

} // namespace veltrona
