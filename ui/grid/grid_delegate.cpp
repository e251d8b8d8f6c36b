/*
 * Picks each cell's editor from the model's OptionsRole. Without options it is a frameless line
 * edit aligned like the cell; with options it is a combo box holding them. Editors are filled from
 * and written to the EditRole. Choosing a combo entry ends the edit with SubmitModelCache, which
 * CGridView::closeEditor handles like Enter and answers by moving down.
 */
#include "ui/grid/grid_delegate.h"

#include "ui/grid/grid_colors.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace veltrona {

QWidget* CGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const QStringList options = index.data(grid::OptionsRole).toStringList();
    if (options.isEmpty()) {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        return edit;
    }
    Q_UNUSED(option);
    auto* list = new QComboBox(parent);
    list->addItems(options);
    // Choosing an entry ends the edit, as a drop-down list cell does.
    connect(list, &QComboBox::activated, this, [this, list] {
        // createEditor is const, so the const_cast is what lets the lambda emit the delegate's
        // signals.
        auto* self = const_cast<CGridDelegate*>(this);
        emit self->commitData(list);
        emit self->closeEditor(list, QAbstractItemDelegate::SubmitModelCache);
    });
    return list;
}

void CGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A text that is not in the list gives index -1, so nothing is selected, and setModelData
        // then leaves the cell as it was.
        list->setCurrentIndex(list->findText(text));
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // A key that started the edit replaces the text; F2 or a double click edits it.
        if (edit->text().isEmpty())
            edit->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // An editor with no entry chosen writes nothing back.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool CGridDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab and Ctrl+Shift+Tab only mark the editor. The key still goes on to the base
        // filter, and CGridView::closeEditor reads the mark when the edit ends.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            key->modifiers().testFlag(Qt::ControlModifier))
            editor->setProperty(kLeaveGrid, true);
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

} // namespace veltrona
