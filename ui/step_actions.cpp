/*
 * Creates an undo and a redo action tied to one QUndoStack, both owned by parent. The text and
 * enabled state are read from the stack once at creation and then kept current by the stack's
 * change signals. Triggering an action calls undo or redo on the stack.
 */
#include "ui/step_actions.h"

#include <QAction>
#include <QUndoStack>

namespace veltrona {

QString StepActionText(const res::CommandText& command, const QString& step) {
    const QString prefix = QString::fromUtf8(command.menuText);
    // Example: the step "Eingabe" gives "prefix: Eingabe".
    return step.isEmpty() ? prefix : prefix + QString::fromUtf8(": ") + step;
}

std::pair<QAction*, QAction*> CreateStepActions(QUndoStack& history, QObject* parent) {
    auto* undo = new QAction(StepActionText(res::kUndoText, history.undoText()), parent);
    auto* redo = new QAction(StepActionText(res::kRedoText, history.redoText()), parent);
    undo->setEnabled(history.canUndo());
    redo->setEnabled(history.canRedo());
    QObject::connect(undo, &QAction::triggered, &history, &QUndoStack::undo);
    QObject::connect(redo, &QAction::triggered, &history, &QUndoStack::redo);
    // Each action is the receiver of its connections, so the connections end when parent deletes
    // it.
    QObject::connect(&history, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    QObject::connect(&history, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    QObject::connect(&history, &QUndoStack::undoTextChanged, undo,
                     [undo](const QString& step) { undo->setText(StepActionText(res::kUndoText, step)); });
    QObject::connect(&history, &QUndoStack::redoTextChanged, redo,
                     [redo](const QString& step) { redo->setText(StepActionText(res::kRedoText, step)); });
    return {undo, redo};
}

} // namespace veltrona
