/*
 * Lays out the fields of dialog 195: a head with regulation, edition and a percentage, then a grid
 * with one row per kind of limit and one column per layer combination. Each spec field gets its
 * edit first and is mapped by control so the layout can place it, while edits still receives them
 * in field order. Cells with negative controls get extra read-only edits showing constants of
 * CZTVAsphalt. These are not added to edits and so never reach the draft.
 */
#include "eval/regulation.h"
#include "ui/valuelists/value_list_layouts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <map>

namespace veltrona {

namespace {

// Marks a grid cell that stays empty.
constexpr int kNone = 0;

struct SGridColumn {
    const char* label;
    // Grid rows 1 to 3 of a column: single values, then means of large and of small lots.
    int single, meanLarge, meanSmall; // controls; kNone where the column has no value
};

// Negative controls are fixed percentages that the evaluation uses as constants: shown
// read-only, never stored.
constexpr SGridColumn kColumns[] = {
    {"Deck\n+ Abi\n+ ATS", 1034, 1033, 1035},    {"Deck\n+ ATS", 1023, 1028, 1032},
    {"Deck\n+ Abi", 1024, 1029, 1036},           {"Deck", 1025, 1030, 1037},
    {"Deck\nPA", -1027, -1040, -1041},           {"DSK\nRF", kNone, kNone, 1047},
    {"DSH\nDSH-V", kNone, kNone, 1050},          {"TDS", 1026, 1031, 1038},
    {"TDS\nnur\nTrags. 2", kNone, -1043, kNone},
};

QString FixedText(int control) {
    // One decimal place: a constant of 10 shows as "10.0".
    const auto fixed = [](float value) { return QString::number(static_cast<double>(value), 'f', 1); };
    switch (control) {
    case 1027:
        return fixed(CZTVAsphalt::kPorousSingle);
    case 1040:
        return fixed(CZTVAsphalt::kPorousMeanLarge);
    case 1041:
        return fixed(CZTVAsphalt::kPorousMeanSmall);
    case 1043:
        return fixed(CZTVAsphalt::kTDSOnlyTS2Mean);
    // Any other control shows no text.
    default:
        return {};
    }
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

QWidget* BuildZTVAGrid(const SValueListSpec& spec, std::vector<QLineEdit*>& edits) {
    auto* widget = new QWidget;
    std::map<int, QLineEdit*> byControl;
    for (const SValueListField& field : spec.fields) {
        auto* edit = new QLineEdit(widget);
        edit->setObjectName(QStringLiteral("c%1").arg(field.control));
        if (field.number) {
            edit->setFixedWidth(56);
            edit->setAlignment(Qt::AlignRight);
        }
        byControl[field.control] = edit;
        edits.push_back(edit);
    }

    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel("Vorschrift:", widget), 0, 0);
    // Row 0 of the head holds regulation and edition, and row 1 holds the percentage with its
    // unit.
    byControl[1039]->setMinimumWidth(360);
    head->addWidget(byControl[1039], 0, 1);
    head->addWidget(new QLabel("Fassung:", widget), 0, 2);
    byControl[1019]->setFixedWidth(80);
    head->addWidget(byControl[1019], 0, 3);
    head->addWidget(
        new QLabel(QString::fromUtf8("Vergütung Mehr-Einbaudicke der\nobersten Schicht bis zu"), widget), 1,
        0, 1, 2, Qt::AlignRight);
    auto* percent = new QHBoxLayout;
    percent->addWidget(byControl[1195]);
    percent->addWidget(new QLabel("%", widget));
    percent->addStretch();
    head->addLayout(percent, 1, 2, 1, 2);
    layout->addLayout(head);

    layout->addSpacing(8);
    layout->addWidget(new QLabel(QString::fromUtf8("Zulässige Unterschreitung der Solldicke in %:"), widget));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    const QString rows[] = {
        "Einzelwerte",
        QString::fromUtf8("Mittelwert große Baulose (über 6000 m²), kommunale Straßen mit Randbefestigungen "
                          "über 1000 m², Deckschichten über 50 kg/m²"),
        QString::fromUtf8("Mittelwert kleine Baulose (bis 6000 m²), Deckschichten bis 50 kg/m²"),
    };
    // Row labels sit in column 0, rows 1 to 3; row 0 is kept for the column headers.
    for (int row = 0; row < 3; ++row) {
        QLabel* label = WrappedLabel(rows[row], widget);
        label->setMinimumWidth(230);
        label->setMaximumWidth(260);
        grid->addWidget(label, row + 1, 0);
    }
    int column = 1;
    // Columns are numbered from 1 in kColumns order.
    for (const SGridColumn& gridColumn : kColumns) {
        auto* header = new QLabel(QString::fromUtf8(gridColumn.label), widget);
        header->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(header, 0, column, Qt::AlignHCenter | Qt::AlignBottom);
        const int controls[] = {gridColumn.single, gridColumn.meanLarge, gridColumn.meanSmall};
        for (int row = 0; row < 3; ++row) {
            const int control = controls[row];
            if (control == kNone)
                continue;
            QLineEdit* edit = nullptr;
            // A positive control is one of the spec's own edits; at() requires the spec to contain
            // each one.
            if (control > 0) {
                edit = byControl.at(control);
            } else {
                // A negative control gets a new disabled edit showing the constant, named after
                // the positive control so it can be found by name.
                edit = new QLineEdit(FixedText(-control), widget);
                edit->setObjectName(QStringLiteral("c%1").arg(-control));
                edit->setReadOnly(true);
                edit->setEnabled(false);
                edit->setFixedWidth(56);
                edit->setAlignment(Qt::AlignRight);
            }
            grid->addWidget(edit, row + 1, column, Qt::AlignHCenter);
        }
        ++column;
    }
    // The single value of porous asphalt applies only where the surface-course value does.
    QLineEdit* porousSingle = widget->findChild<QLineEdit*>("c1027");
    // Every text change of control 1025, including changes made by setText when an entry is
    // loaded, shows the constant while 1025 has text and clears it while 1025 is empty.
    QObject::connect(byControl.at(1025), &QLineEdit::textChanged, porousSingle,
                     [porousSingle](const QString& text) {
                         porousSingle->setText(text.isEmpty() ? QString() : FixedText(1027));
                     });
    // Starts empty, matching the still empty 1025 field.
    porousSingle->setText(QString());
    layout->addLayout(grid);
    return widget;
}

} // namespace veltrona
