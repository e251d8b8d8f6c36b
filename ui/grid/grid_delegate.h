// In-place editing of a grid cell: a line edit, or a drop-down list for a cell that offers
// texts. Tab, Enter and Escape end the edit; Escape keeps the old text.
#pragma once

#include <QStyledItemDelegate>

namespace veltrona {

class CGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The property an editor carries when Ctrl+Tab ended it: the grid is left, not walked.
    static constexpr const char* kLeaveGrid = "leaveGrid";

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
};

} // namespace veltrona
