/*
 * A Qt table model over a CSheetDraft. Reads go straight to the draft. Every change goes through
 * Apply, which lets EditSheetDraft record a CSheetEditStep and pushes it as a CSheetEditCommand;
 * the command's undo and redo call Put, which replays the step and signals the views. Reset and
 * SetSheetRange change the draft outside the undo stack, and Reset also clears the stack.
 */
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

} // namespace

// One user action: the step of the editing layer, and the model that shows its draft.
class CSheetEditCommand : public QUndoCommand {
public:
    CSheetEditCommand(CSheetGridModel& model, const QString& text, CSheetEditStep step)
        : QUndoCommand(text), m_model(model), m_step(std::move(step)) {}

    void undo() override { m_model.Put(m_step, /*undo=*/true); }
    // The draft holds the new state already: the first redo, that of push, only announces it.
    void redo() override { m_model.Put(m_step, /*undo=*/false); }

private:
    CSheetGridModel& m_model;
    CSheetEditStep m_step;
};

CSheetGridModel::CSheetGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void CSheetGridModel::Reset(CSheetDraft draft) {
    beginResetModel();
    m_draft = std::move(draft);
    // The positions are converted once per draft for the drop-down cells' OptionsRole.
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
    // Only the station column's background depends on the range, so only that column is announced,
    // and only when there are rows to announce.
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
        // The station warning and the limit mark take precedence; next come the marks of the cell
        // note, and last the editable or read-only background.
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
        // Columns up to the station are right aligned, those between the station and kColFS
        // centred, those from kColFS up to the remark right aligned, and the remark and beyond
        // left aligned.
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
        // Row headers show the row's number text, not its index.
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
    // Comparing with the shown text keeps an edit that only confirms the text from making an undo
    // step.
    if (m_draft.ShownText(index.row(), index.column()) == text)
        return false; // an unchanged text is no change
    // The step covers this row only, because setting the text and recomputing the row touch
    // nothing else.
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
    std::optional<CSheetEditStep> step = EditSheetDraft(m_draft, first, last, change);
    if (!step)
        return; // nothing changed: no undo step
    // push takes ownership of the command and runs its redo at once.
    m_undo.push(new CSheetEditCommand(*this, text, std::move(*step)));
}

void CSheetGridModel::Put(const CSheetEditStep& step, bool undo) {
    // A step that adds or removes rows is wrapped in a full model reset. Other steps announce only
    // the rows they touched.
    const bool reset = step.ChangesRowCount(m_draft, undo);
    if (reset)
        beginResetModel();
    const SSheetStepEffect effect = undo ? step.Undo(m_draft) : step.Redo(m_draft);
    if (reset) {
        endResetModel();
    } else if (effect.count > 0) {
        // With effect.first 3 and count 2, rows 3 and 4 are announced, across all columns and
        // their vertical headers.
        const int last = effect.first + effect.count - 1;
        emit dataChanged(index(effect.first, 0), index(last, kSheetColumns - 1));
        emit headerDataChanged(Qt::Vertical, effect.first, last);
    }
    if (effect.typesChanged) {
        emit headerDataChanged(Qt::Horizontal, 0, kSheetColumns - 1);
        emit typesChanged();
    }
}

void CSheetGridModel::SetTypes(const std::array<LayerMask, 5>& types) {
    // first 0 and last -1 make the step cover every row and the row count, as RecomputeAll touches
    // every row.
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
