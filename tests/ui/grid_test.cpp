// The grid's own rules: how columns share a narrow width, and the arrow-key moves of the
// form's edit controls.
#include "ui/grid/column_fit.h"
#include "ui/grid/edit_ex.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <numeric>

namespace veltrona::test {
namespace {

TEST(ColumnFit, ANarrowGridTakesFromTheColumnsWithRoomAndNeverBelowTheirMinimum) {
    const std::vector<int> preferred{70, 100, 100, 200};
    const std::vector<int> minimum{70, 70, 70, 120};
    struct Case {
        int available;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {470, {70, 100, 100, 200}}, // just fits
        {600, {70, 100, 100, 330}}, // the last column takes what is left over
        {400, {70, 85, 85, 160}},   // 70 short: each gives up half of its room
        {330, {70, 70, 70, 120}},   // exactly the minimums
        {100, {70, 70, 70, 120}},   // too narrow: the grid scrolls
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitColumnWidths(preferred, minimum, c.available, 3), c.widths) << c.available;
    // Shares that do not divide evenly still add up to the width exactly.
    const std::vector<int> odd = FitColumnWidths({100, 100, 100}, {0, 0, 0}, 200, 2);
    EXPECT_EQ(std::accumulate(odd.begin(), odd.end(), 0), 200);
    // Missing minimums and minimums above the preferred width keep a column as it is.
    EXPECT_EQ(FitColumnWidths({50, 100}, {80}, 100, 1), (std::vector<int>{50, 100}));
}

// A form of four controls; the middle two are edit controls with the arrow-key moves.
class EditEx : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* control : std::initializer_list<QWidget*>{before, place, remarks, after})
            layout->addWidget(control);
        before->setText("vorher");
        place->setText("Kassel");
        remarks->setPlainText("erste\nzweite");
        after->setText("nachher");
        CEditEx::Install(place);
        CEditEx::Install(remarks);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget form;
    QLineEdit* before = new QLineEdit;
    QLineEdit* place = new QLineEdit;
    QPlainTextEdit* remarks = new QPlainTextEdit;
    QLineEdit* after = new QLineEdit;
};

TEST_F(EditEx, ArrowsAtTheEndsOfTheTextMoveToTheNeighbourAndSelectItsText) {
    struct Case {
        const char* name;
        QWidget* from;
        int caret; // -1: at the end
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
    };
    const Case cases[] = {
        {"Left at the start", place, 0, Qt::Key_Left, Qt::NoModifier, before},
        {"Right at the end", place, -1, Qt::Key_Right, Qt::NoModifier, remarks},
        {"Left inside the text", place, 3, Qt::Key_Left, Qt::NoModifier, place},
        {"Right inside the text", place, 0, Qt::Key_Right, Qt::NoModifier, place},
        {"Shift+Left selects instead", place, 0, Qt::Key_Left, Qt::ShiftModifier, place},
        {"multi-line: Right at the end", remarks, -1, Qt::Key_Right, Qt::NoModifier, after},
        {"multi-line: Left at the start", remarks, 0, Qt::Key_Left, Qt::NoModifier, place},
        {"multi-line: Left at a line start", remarks, 6, Qt::Key_Left, Qt::NoModifier, remarks},
        {"a plain edit has no moves", before, 0, Qt::Key_Left, Qt::NoModifier, before},
    };
    for (const Case& c : cases) {
        c.from->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(c.from)) {
            line->deselect();
            line->setCursorPosition(c.caret < 0 ? static_cast<int>(line->text().size()) : c.caret);
        } else {
            QTextCursor cursor = remarks->textCursor();
            cursor.setPosition(c.caret < 0 ? remarks->document()->characterCount() - 1 : c.caret);
            remarks->setTextCursor(cursor);
        }
        QTest::keyClick(c.from, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << c.name;
        if (c.to == c.from)
            continue;
        if (auto* line = qobject_cast<QLineEdit*>(c.to))
            EXPECT_EQ(line->selectedText(), line->text()) << c.name;
        else
            EXPECT_EQ(remarks->textCursor().selectedText().size(), remarks->toPlainText().size()) << c.name;
    }
}

} // namespace
} // namespace veltrona::test
