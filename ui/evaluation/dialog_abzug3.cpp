/*
 * Builds the wizard page for the partial areas of the single-value deduction. Per layer it has a
 * selection, an area and a read-only point count, and below them a table with one row per
 * deduction line. Load fills the controls from the shared SAbzugDaten and builds the deduction
 * lines once. Each later change of a selection, an area or the entered/computed choice calls
 * Refresh, which rebuilds the rows from those lines and the settings the controls show. Text the
 * user types in a cell is kept in m_typed under its running number and layer, so it survives every
 * rebuild. Take reads and checks everything and writes back only when the check passes.
 */
#include "ui/evaluation/dialog_abzug3.h"

#include "core/db.h"
#include "eval/abzug_felder.h"
#include "eval/auswertung.h"
#include "eval/grid_figures.h"
#include "eval/konvert.h"
#include "eval/number_input.h"
#include "ui/dialogs/dialog_widgets.h"
#include "ui/evaluation/dialog_abzug2.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace veltrona {

namespace {

// Control ids of the selection, area and point-count controls, indexed like kEinzelSchichten; each
// of the three arrays has to keep six entries in that order.
constexpr int kSelectIds[] = {1172, 1205, 1173, 1174, 1176, 1175};
constexpr int kAreaIds[] = {1171, 1193, 1177, 1178, 1179, 1180};
constexpr int kCountIds[] = {1197, 1202, 1198, 1199, 1200, 1201};
// Layer index i sits in table column i + 2; the headers, ColumnOf and CellEdited all rely on this
// offset.
constexpr int kFirstLayerColumn = 2; // after "Station" and "LfdNr"
// The constructor sizes the table's fixed height so that exactly this many rows show without
// scrolling.
constexpr int kVisibleRows = 5;

// An amount as the controls show it, 0 when it cannot be read.
float ShownAmount(const QLineEdit* edit) {
    // This feeds the live table, so an unreadable or too large value simply counts as 0 here; Take
    // reads the same fields again with ReadAmount.
    const SNumberInput input = ReadNumberInput(S(edit->text()), kMaxAreaHundredths);
    return input.Ok() ? input.Value() : 0.0f;
}

} // namespace

// Linear search over kEinzelSchichten: BS has index 2 and so lands in column 4; a layer outside
// the list gives -1.
int CDialogAbzug3::ColumnOf(AbzugSchicht schicht) {
    for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i)
        if (kEinzelSchichten[i] == schicht)
            return kFirstLayerColumn + static_cast<int>(i);
    return -1;
}

CDialogAbzug3::CDialogAbzug3(QWidget* parent)
    : CAbzugSeite(parent), m_partial(MakeAmountEdit(1170, this)),
      m_entered(new QRadioButton(QString::fromUtf8("eingegeben"), this)),
      m_computed(new QRadioButton(QString::fromUtf8("errechnet aus:"), this)),
      m_table(new QTableWidget(this)) {
    setObjectName("dlg199");
    m_entered->setObjectName("c1191");
    m_computed->setObjectName("c1192");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QString::fromUtf8("zug. Teilfläche [m²]"), this), 0, 0);
    top->addWidget(m_partial, 1, 0);
    top->addWidget(m_entered, 0, 1);
    top->addWidget(m_computed, 1, 1);
    auto* fraction = new QLabel(QString::fromUtf8("<u>Gesamtfläche</u><br>Anz. d. Messpkte"), this);
    top->addWidget(fraction, 1, 2);
    top->setColumnStretch(3, 1);

    auto* group = new QGroupBox(QString::fromUtf8("Auswahl d. Schichten"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QString::fromUtf8("Teilfläche [m²]"), group), 1, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("Anzahl Messpunkte"), group), 2, 0);
    // Tab order as collected here: the partial area, both radios, then per layer its selection and
    // area, then the table; the point counts are read-only and left out.
    QList<QWidget*> chain{m_partial, m_entered, m_computed};
    for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i) {
        // Grid column 0 holds the row labels, so layer i goes to column i + 1.
        const int column = static_cast<int>(i) + 1;
        m_select[i] = MakeLayerToggle(kEinzelSchichten[i], kSelectIds[i], group);
        m_area[i] = MakeAmountEdit(kAreaIds[i], group);
        m_count[i] = MakeReadOnlyEdit(kCountIds[i], group);
        m_count[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(m_select[i], 0, column);
        grid->addWidget(m_area[i], 1, column);
        grid->addWidget(m_count[i], 2, column);
        chain << m_select[i] << m_area[i];
        // The rows are built from the settings the controls show, so a toggled selection or a
        // finished area edit rebuilds the table.
        connect(m_select[i], &QCheckBox::toggled, this, &CDialogAbzug3::Refresh);
        connect(m_area[i], &QLineEdit::editingFinished, this, &CDialogAbzug3::Refresh);
    }
    // Both radios have this page as parent and are therefore auto-exclusive, so any switch toggles
    // m_computed and this one connection covers both.
    connect(m_computed, &QRadioButton::toggled, this, &CDialogAbzug3::Refresh);

    QStringList headers{QString::fromUtf8("Station"), QString::fromUtf8("LfdNr")};
    // Two fixed headers plus one per layer give eight columns, matching kFirstLayerColumn.
    for (AbzugSchicht schicht : kEinzelSchichten)
        headers << Q(std::string{AbzugName(schicht)});
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->verticalHeader()->hide();
    m_table->verticalScrollBar()->setObjectName("c1144");
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
    // Header height, five default row heights and the frame on both sides, so exactly kVisibleRows
    // rows fit; the scroll bar stays on for the rest.
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() + kVisibleRows * rowHeight +
                            2 * m_table->frameWidth());
    // itemChanged also fires for items set by code; CellEdited skips those through m_filling.
    connect(m_table, &QTableWidget::itemChanged, this, &CDialogAbzug3::CellEdited);
    chain << m_table;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addWidget(m_table);
    layout->addStretch(1);
    // Links each widget of the chain to the next one, so Tab walks them in the order collected
    // above.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

QString CDialogAbzug3::Title() const {
    return QString::fromUtf8("Abzugsberechnung - zugehörige Teilflächen (Einzelwerte)");
}

void CDialogAbzug3::Load(SAbzugDaten& daten) {
    // Refresh returns early until this pointer is set.
    m_daten = &daten;
    const CAbzugsberechnung& s = daten.settings;
    const CAuswertung& evaluation = daten.evaluation;
    const CBauleistung& work = evaluation.Bauleistung();
    // Setting the checks below fires toggled and with it Refresh; m_filling holds that off until
    // every control is filled.
    m_filling = true;
    m_partial->setText(AmountText(s.Teilflaeche_GesamtesLos));
    m_entered->setChecked(!s.Teilflaeche_berechnen);
    m_computed->setChecked(s.Teilflaeche_berechnen);
    for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i) {
        const AbzugSchicht schicht = kEinzelSchichten[i];
        const SAbzugFelder& felder = AbzugFelder(schicht);
        m_select[i]->setChecked(s.*felder.einzel);
        m_area[i]->setText(AmountText(s.*felder.teilflaeche));
        m_count[i]->setText(QString::number(daten.counts[schicht]));
        EnableForLayer(m_select[i], work, schicht);
        EnableForLayer(m_area[i], work, schicht);
    }
    m_filling = false;

    // The deduction lines of the selected range with the compensation of the current choice;
    // the areas typed earlier in this wizard count as the points' own.
    CAbzug abzug;
    // The lines are built once per Load from the stored settings, not from later edits on this
    // page; every Refresh reuses m_lines.
    abzug.m_Einstellung = s;
    abzug.BuildLines(work, ReadGridFigures(evaluation), evaluation.Zeilen(), evaluation.First(),
                     evaluation.Last(),
                     FlaechenMitEingaben(FlaechenAusDb(daten.db, work.Bauleistung_ID), daten.areas));
    m_lines = std::move(abzug.m_Zeilen);
    // Text typed on an earlier visit is dropped, so the table starts from the computed rows.
    m_typed.clear();
    Refresh();
}

CAbzugsberechnung CDialogAbzug3::Shown() const {
    // Starts from the stored settings, so fields without a control on this page keep their values;
    // nothing is written back.
    CAbzugsberechnung s = m_daten->settings;
    s.Teilflaeche_GesamtesLos = ShownAmount(m_partial);
    s.Teilflaeche_berechnen = m_computed->isChecked();
    for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i) {
        const SAbzugFelder& felder = AbzugFelder(kEinzelSchichten[i]);
        s.*felder.einzel = m_select[i]->isChecked();
        s.*felder.teilflaeche = ShownAmount(m_area[i]);
    }
    return s;
}

void CDialogAbzug3::Refresh() {
    // Before Load there is no data, and a rebuild while controls or table are being filled would
    // run on half-set state.
    if (m_daten == nullptr || m_filling)
        return;
    m_rows = BuildTeilflaechenTabelle(m_daten->evaluation.Bauleistung(), Shown(), m_lines, m_daten->counts);
    // setItem below raises itemChanged; m_filling keeps CellEdited from recording those texts as
    // typed.
    m_filling = true;
    m_table->setRowCount(static_cast<int>(m_rows.size()));
    // Cells the user cannot edit get the window colour as their background.
    const QColor locked = palette().color(QPalette::Window);
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        STeilflaechenZeile& row = m_rows[static_cast<std::size_t>(r)];
        const auto fixed = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(locked);
            m_table->setItem(r, column, item);
        };
        fixed(0, Q(row.station));
        fixed(1, Q(row.nummer));
        for (AbzugSchicht schicht : kEinzelSchichten) {
            // A layer that is not editable on this line gets an empty locked cell; its typed text
            // is not shown but stays in m_typed.
            if (!row.editierbar[schicht]) {
                fixed(ColumnOf(schicht), QString());
                continue;
            }
            // Typed text wins over the computed text, and because it is keyed by running number
            // rather than by row index it survives rebuilds that change the row order or count.
            if (const auto typed = m_typed.find({row.lfdNr, schicht}); typed != m_typed.end())
                row.text[schicht] = S(typed->second);
            auto* item = new QTableWidgetItem(Q(row.text[schicht]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, ColumnOf(schicht), item);
        }
    }
    m_filling = false;
}

void CDialogAbzug3::CellEdited(QTableWidgetItem* item) {
    // Ignores changes made by code during Refresh and any row index past the current rows.
    if (m_filling || item->row() >= static_cast<int>(m_rows.size()))
        return;
    STeilflaechenZeile& row = m_rows[static_cast<std::size_t>(item->row())];
    // Only layer cells are editable, so column minus 2 is a layer index: column 4 gives index 2,
    // BS.
    const AbzugSchicht schicht =
        kEinzelSchichten[static_cast<std::size_t>(item->column() - kFirstLayerColumn)];
    row.text[schicht] = S(item->text());
    // Kept in both places: row.text feeds the check in Take, while m_typed carries the text into
    // the next Refresh.
    m_typed[{row.lfdNr, schicht}] = item->text();
}

void CDialogAbzug3::ShowRow(int row) {
    // Puts the row at the top, then selects its first editable layer cell whose text reads as zero
    // hundredths; if there is none, the current cell stays as it was, and the table takes the
    // focus either way.
    m_table->scrollToItem(m_table->item(row, 0), QAbstractItemView::PositionAtTop);
    for (AbzugSchicht schicht : kEinzelSchichten) {
        const STeilflaechenZeile& shown = m_rows[static_cast<std::size_t>(row)];
        if (shown.editierbar[schicht] &&
            ReadNumberInput(shown.text[schicht], kMaxAreaHundredths).hundredths == 0) {
            m_table->setCurrentCell(row, ColumnOf(schicht));
            break;
        }
    }
    m_table->setFocus();
}

bool CDialogAbzug3::Take(SAbzugDaten& daten) {
    // Enter in an open cell confirms the cell (the table does that after this key) and stays.
    if (QWidget* focus = QApplication::focusWidget();
        focus != nullptr && m_table->viewport()->isAncestorOf(focus))
        return false;
    // Works on a copy, so a refused page leaves daten.settings unchanged; each ReadAmount stops
    // the page at the first field it cannot take.
    CAbzugsberechnung s = daten.settings;
    if (!ReadAmount(m_partial, kMaxAreaHundredths, daten.db, s.Teilflaeche_GesamtesLos))
        return false;
    for (std::size_t i = 0; i < kEinzelSchichten.size(); ++i) {
        const SAbzugFelder& felder = AbzugFelder(kEinzelSchichten[i]);
        if (!ReadAmount(m_area[i], kMaxAreaHundredths, daten.db, s.*felder.teilflaeche))
            return false;
        s.*felder.einzel = m_select[i]->isChecked();
    }
    s.Teilflaeche_berechnen = m_computed->isChecked();
    // The table follows the fields as they were read.
    Refresh();
    // The check runs on the rows just rebuilt, including every cell text the user typed.
    const STeilflaechenPruefung check = CheckTeilflaechen(daten.evaluation.Bauleistung(), s, m_rows);
    if (!check.Ok()) {
        daten.db.Prompt().ShowMessage(check.message, MsgIcon::Warning);
        // A failure tied to a line leads to its row; a failure without a line puts the focus on
        // the first enabled layer selection.
        if (check.zeile >= 0) {
            ShowRow(check.zeile);
        } else {
            for (QCheckBox* select : m_select)
                if (select->isEnabled()) {
                    select->setFocus();
                    break;
                }
        }
        return false;
    }
    // Only after a passing check are the point counts, the settings and the areas collected from
    // the table written to the shared data.
    StorePointCounts(s, daten.counts);
    daten.settings = s;
    daten.areas = CollectTeilflaechen(m_rows);
    return true;
}

} // namespace veltrona
