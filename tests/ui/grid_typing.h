// Typing into a grid cell from a test, as a user does.
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace veltrona::test {

// The first key starts the edit, Enter ends it.
inline void TypeCell(QAbstractItemView* grid, int row, int column, const QString& text) {
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClicks(grid, text.left(1));
    QLineEdit* editor = nullptr;
    for (QLineEdit* edit : grid->findChildren<QLineEdit*>())
        if (edit->isVisible())
            editor = edit;
    ASSERT_NE(editor, nullptr) << text.toStdString();
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop, and goes later still.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace veltrona::test
