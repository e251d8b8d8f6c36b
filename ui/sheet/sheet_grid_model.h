// The sheet editor's grid model: shows a CSheetDraft (texts, second texts, read-only and
// warning colours, drop-down cells) and changes it only through undo commands around the
// editing layer's CSheetEditStep, so that every user action is one step of the editor's undo
// stack.
#pragma once

#include "edit/sheet_draft.h"
#include "edit/sheet_edit_step.h"

#include <QAbstractTableModel>
#include <QUndoStack>
#include <array>
#include <functional>

namespace veltrona {

class CSheetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CSheetGridModel(QObject* parent = nullptr);

    // --- the draft ------------------------------------------------------------------------------
    const CSheetDraft& Draft() const { return m_draft; }
    // Takes a newly filled draft; the undo history starts afresh.
    void Reset(CSheetDraft draft);
    QUndoStack& UndoStack() { return m_undo; }

    // --- the model ------------------------------------------------------------------------------
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A typed text: one undo step that sets the cell and recomputes its row.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // --- editing: each call is one undo step named by text ----------------------------------------
    // Runs change on the draft; rows first..last are what it may touch (last -1: every row and
    // the row count, as the row operations need).
    void Apply(const QString& text, int first, int last, const std::function<void(CSheetDraft&)>& change);
    // Sets the five column types and recomputes every row.
    void SetTypes(const std::array<LayerMask, 5>& types);
    std::array<LayerMask, 5> Types() const;
    // A new station range of the sheet: the warning marks follow (no undo step, as the range
    // is header data).
    void SetSheetRange(float start, float end);

signals:
    // The column types changed (also by undo and redo): lists showing them must follow.
    void typesChanged();
    // A typed text was committed: why it was not taken, what counts of it, or why it looks
    // doubtful; empty when there is nothing to say.
    void entryNote(const QString& note);

private:
    friend class CSheetEditCommand;
    // Undoes or redoes a step on the draft and tells the views what changed.
    void Put(const CSheetEditStep& step, bool undo);

    CSheetDraft m_draft;
    QUndoStack m_undo;
    QStringList m_positions;
};

} // namespace veltrona
