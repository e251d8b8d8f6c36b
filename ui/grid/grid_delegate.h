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
};

} // namespace veltrona
