#include "ui/sheet/sheet_grid_model.h"

#include "edit/auswertung_view_settings.h"
#include "edit/sheet_cell_notes.h"
#include "eval/sheet_input.h"
#include "reports/druck.h"
#include "ui/grid/grid_colors.h"

#include <QColor>
#include <QUndoCommand>

namespace veltrona {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::array<LayerMask, 5> TypesOf(const CSheetDraft& draft) {
    std::array<LayerMask, 5> types{};
    for (int column = 0; column < 5; ++column)
        types[static_cast<size_t>(column)] = draft.Context().Type(column);
    return types;
}

// Marks rows first..last whose station lies outside the sheet's range. The range is head data
// that no grid step restores, so a restored row takes its mark from the range of now.
void MarkOutOfRange(CSheetDraft& draft, int first, int last) {
    for (int row = first; row <= last; ++row) {
        SDraftRow& shown = draft.Row(row);
        if (shown.kind == SheetRowKind::Object)
            continue;
        const SReadRow read = draft.ReadRow(row);
        shown.warning = read.hasStationText && !draft.Context().InSheetRange(read.messung.Station);
    }
}

} // namespace

// One user action: the rows it touched (or all rows) and the column types before and after.
class CSheetEditCommand : public QUndoCommand {
public:
    CSheetEditCommand(CSheetGridModel& model, const QString& text, int first, bool whole,
                      std::vector<SDraftRow> before, std::vector<SDraftRow> after,
                      std::array<LayerMask, 5> typesBefore, std::array<LayerMask, 5> typesAfter)
        : QUndoCommand(text), m_model(model), m_first(first), m_whole(whole), m_before(std::move(before)),
          m_after(std::move(after)), m_typesBefore(typesBefore), m_typesAfter(typesAfter) {}

    void undo() override { m_model.Restore(m_first, m_before, m_whole, m_typesBefore); }
    void redo() override { m_model.Restore(m_first, m_after, m_whole, m_typesAfter); }

private:
    CSheetGridModel& m_model;
    int m_first;
    bool m_whole;
    std::vector<SDraftRow> m_before;
    std::vector<SDraftRow> m_after;
    std::array<LayerMask, 5> m_typesBefore;
    std::array<LayerMask, 5> m_typesAfter;
};

CSheetGridModel::CSheetGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void CSheetGridModel::Reset(CSheetDraft draft) {
    beginResetModel();
    m_draft = std::move(draft);
    m_positions.clear();
    for (const std::string& position : m_draft.Context().positions)
        m_positions << Q(position);
    endResetModel();
    m_undo.clear();
}

void CSheetGridModel::SetSheetRange(float start, float end) {
    SSheetContext context = m_draft.Context();
    context.sheet.Station_Anfang = start;
    context.sheet.Station_Ende = end;
    m_draft.SetContext(std::move(context));
    MarkOutOfRange(m_draft, 0, m_draft.RowCount() - 1);
    if (m_draft.RowCount() > 0)
        emit dataChanged(index(0, kColStation), index(m_draft.RowCount() - 1, kColStation),
                         {Qt::BackgroundRole});
}

int CSheetGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_draft.RowCount();
}

int CSheetGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSheetColumns;
}

QVariant CSheetGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_draft.RowCount())
        return {};
    const SDraftRow& row = m_draft.Row(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Q(m_draft.ShownText(index.row(), column));
    case Qt::ToolTipRole: {
        const std::string note = CellNote(m_draft, index.row(), column).text;
        return note.empty() ? QVariant() : QVariant(Q(note));
    }
    case grid::SecondTextRole:
        return column == kColStation ? Q(row.hiddenStation) : QString();
    case grid::OptionsRole:
        return column == kColPosition && row.dropDown ? m_positions : QStringList();
    case Qt::BackgroundRole:
        if (column == kColStation && row.warning)
            return grid::kWarning;
        // Under the single-value limit: marked as the evaluation marks it.
        if (column >= kColFS && column < kColFS + 5 && (row.underLimit & (1u << (column - kColFS))) != 0 &&
            row.kind != SheetRowKind::Object)
            return CDruck::MarkColorOf(MarkColor::Red, kStartIntensity);
        switch (CellNote(m_draft, index.row(), column).mark) {
        case CellMark::Rejected:
        case CellMark::Foreign:
            return grid::kWarning;
        case CellMark::Doubtful:
            return grid::kDoubtful;
        case CellMark::None:
            break;
        }
        return m_draft.IsEditable(index.row(), column) ? grid::kDefaultCell : grid::kReadOnly;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        if (column <= kColStation || (column >= kColFS && column < kColRemark))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (column < kColFS)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CSheetGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_draft.RowCount())
            return Q(m_draft.Row(section).texts[kColNumber]);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (section < 0 || section >= kSheetColumns)
        return {};
    if (role == Qt::DisplayRole)
        return Q(m_draft.Header(0)[static_cast<size_t>(section)]);
    if (role >= grid::HeaderRowRole && role < grid::HeaderRowRole + kSheetHeaderRows)
        return Q(m_draft.Header(role - grid::HeaderRowRole)[static_cast<size_t>(section)]);
    return {};
}

Qt::ItemFlags CSheetGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_draft.IsEditable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CSheetGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !m_draft.IsEditable(index.row(), index.column()))
        return false;
    const std::string text = value.toString().toStdString();
    if (m_draft.ShownText(index.row(), index.column()) == text)
        return false; // an unchanged text is no change
    Apply(QString::fromUtf8("Eingabe"), index.row(), index.row(), [&](CSheetDraft& draft) {
        draft.SetText(index.row(), index.column(), text);
        draft.RecomputeRow(index.row());
    });
    // What the user should know about the entry at once: why it was not taken, or what of it
    // counts when that differs from what was typed.
    std::string note = m_draft.InputError(index.column(), text);
    if (note.empty() && index.column() >= kColValue1 && index.column() < kColValue1 + 5)
        note = ReadMeasuredInput(text).message;
    if (note.empty())
        note = CellNote(m_draft, index.row(), index.column()).text;
    emit entryNote(Q(note));
    return true;
}

void CSheetGridModel::Apply(const QString& text, int first, int last,
                            const std::function<void(CSheetDraft&)>& change) {
    const bool whole = last < 0;
    if (whole) {
        first = 0;
        last = m_draft.RowCount() - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, m_draft.RowCount() - 1);
    auto slice = [&](int from, int to) {
        return std::vector<SDraftRow>(m_draft.Rows().begin() + from, m_draft.Rows().begin() + to + 1);
    };
    std::vector<SDraftRow> before =
        whole ? m_draft.Rows() : (first <= last ? slice(first, last) : std::vector<SDraftRow>{});
    const std::array<LayerMask, 5> typesBefore = TypesOf(m_draft);
    change(m_draft);
    std::vector<SDraftRow> after =
        whole ? m_draft.Rows() : (first <= last ? slice(first, last) : std::vector<SDraftRow>{});
    const std::array<LayerMask, 5> typesAfter = TypesOf(m_draft);
    if (before == after && typesBefore == typesAfter)
        return; // nothing changed: no undo step
    // The draft holds the new state already; the first redo of push only announces it.
    m_undo.push(new CSheetEditCommand(*this, text, first, whole, std::move(before), std::move(after),
                                      typesBefore, typesAfter));
}

void CSheetGridModel::Restore(int first, const std::vector<SDraftRow>& rows, bool whole,
                              const std::array<LayerMask, 5>& types) {
    const bool typesChange = types != TypesOf(m_draft);
    if (typesChange) {
        SSheetContext context = m_draft.Context();
        for (int column = 0; column < 5; ++column)
            context.SetType(column, types[static_cast<size_t>(column)]);
        m_draft.SetContext(std::move(context));
        m_draft.RenewHeader();
    }
    if (whole) {
        if (static_cast<int>(rows.size()) != m_draft.RowCount()) {
            beginResetModel();
            m_draft.SetRows(rows);
            MarkOutOfRange(m_draft, 0, m_draft.RowCount() - 1);
            endResetModel();
        } else {
            m_draft.SetRows(rows);
            MarkOutOfRange(m_draft, 0, m_draft.RowCount() - 1);
            emit dataChanged(index(0, 0), index(std::max(0, m_draft.RowCount() - 1), kSheetColumns - 1));
            emit headerDataChanged(Qt::Vertical, 0, std::max(0, m_draft.RowCount() - 1));
        }
    } else {
        for (size_t k = 0; k < rows.size(); ++k)
            m_draft.Row(first + static_cast<int>(k)) = rows[k];
        MarkOutOfRange(m_draft, first, first + static_cast<int>(rows.size()) - 1);
        if (!rows.empty()) {
            const int last = first + static_cast<int>(rows.size()) - 1;
            emit dataChanged(index(first, 0), index(last, kSheetColumns - 1));
            emit headerDataChanged(Qt::Vertical, first, last);
        }
    }
    if (typesChange) {
        emit headerDataChanged(Qt::Horizontal, 0, kSheetColumns - 1);
        emit typesChanged();
    }
}

void CSheetGridModel::SetTypes(const std::array<LayerMask, 5>& types) {
    Apply(QString::fromUtf8("Messsystematik"), 0, -1, [&](CSheetDraft& draft) {
        SSheetContext context = draft.Context();
        for (int column = 0; column < 5; ++column)
            context.SetType(column, types[static_cast<size_t>(column)]);
        draft.SetContext(std::move(context));
        draft.RecomputeAll();
    });
}

std::array<LayerMask, 5> CSheetGridModel::Types() const {
    return TypesOf(m_draft);
}

} // namespace veltrona
