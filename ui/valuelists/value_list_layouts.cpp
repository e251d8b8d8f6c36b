/*
 * Builds the labelled form used by every value list except the grid of dialog 195. Each spec field
 * gets one QLineEdit, in field order, named c<control> and labelled from a table keyed by dialog
 * and control number.
 */
#include "ui/valuelists/value_list_layouts.h"

#include <QFormLayout>
#include <QWidget>
#include <map>

namespace veltrona {

namespace {

// The label beside each edit field, by dialog and control.
const std::map<std::pair<int, int>, const char*>& FieldLabels() {
    // The function-local static builds the table once, on first use.
    static const std::map<std::pair<int, int>, const char*> labels = {
        {{133, 1013}, "1. Zeile:"},
        {{133, 1014}, "2. Zeile:"},
        {{133, 1015}, "3. Zeile:"},
        {{189, 1013}, "1. Zeile:"},
        {{189, 1014}, "2. Zeile:"},
        {{189, 1015}, "3. Zeile:"},
        {{190, 1015}, "Gegenpol:"},
        {{191, 1013}, "Gerätetyp:"},
        {{191, 1014}, "Gerätename:"},
        {{191, 1015}, "Letzte Kalibrierung:"},
        {{191, 1016}, "Hinweis:"},
        {{192, 1017}, "Lagen (durch \";\" getrennt):"},
        {{202, 1221}, "Messmethode:"},
        {{203, 1091}, "Ortsbezeichnung:"},
        {{197, 1061}, "QS-Nr.:"},
        {{193, 1018}, "Vorschrift:"},
        {{193, 1019}, "Fassung:"},
        {{194, 1020}, "Vorschrift:"},
        {{194, 1019}, "Fassung:"},
        {{194, 1021}, "Einzelwerte: Unterschreitung (cm):"},
        {{194, 1022}, "Mittelwert: Unterschreitung (%):"},
    };
    return labels;
}

} // namespace

QWidget* BuildValueListFields(const SValueListSpec& spec, std::vector<QLineEdit*>& edits) {
    auto* widget = new QWidget;
    auto* form = new QFormLayout(widget);
    form->setContentsMargins(0, 0, 0, 0);
    for (const SValueListField& field : spec.fields) {
        auto* edit = new QLineEdit(widget);
        edit->setObjectName(QStringLiteral("c%1").arg(field.control));
        // Number fields get a narrow box of 80 to 100 pixels; text fields get at least 320.
        edit->setMinimumWidth(field.number ? 80 : 320);
        if (field.number)
            edit->setMaximumWidth(100);
        const auto label = FieldLabels().find({spec.dialog, field.control});
        // A pair with no entry in the table gets an empty label.
        form->addRow(QString::fromUtf8(label == FieldLabels().end() ? "" : label->second), edit);
        edits.push_back(edit);
    }
    return widget;
}

} // namespace veltrona
