/*
 * Builds a canvas over a 300 by 200 picture, attaches accessibility to it through two callbacks,
 * and queries the resulting interface for role, name, children, focus and hit testing. The word
 * list and the focused id stay in the test and are captured by reference. A later change to either
 * therefore shows through the same interface, with no second call to MakeCanvasAccessible.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>

#include "platform/widgets/canvas_accessible.h"
#include "platform/widgets/canvas_view.h"

namespace {

TEST(CanvasAccessible, WordsAreTheCanvasChildrenWithTheirNamesBoxesAndFocus) {
    // The words outlive the canvas, which asks for them as it closes.
    std::vector<AccessibleWord> words = {{1, "the, 2447 times", QRect(10, 10, 60, 30)},
                                         {3, "word, 7 times", QRect(100, 50, 80, 30)}};
    // Holds a word's id rather than its index: 3 selects the second entry, whose first field is 3.
    int focused = 3;
    QImage picture(300, 200, QImage::Format_RGB32);
    CanvasView canvas(&picture, nullptr);
    canvas.resize(304, 204);
    MakeCanvasAccessible(&canvas, [&] { return words; }, [&] { return focused; });
    canvas.show();

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::List);
    EXPECT_EQ(iface->text(QAccessible::Name), "Word cloud");
    ASSERT_EQ(iface->childCount(), 2);
    QAccessibleInterface* first = iface->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->text(QAccessible::Name), "the, 2447 times");
    EXPECT_EQ(first->rect().size(), QSize(60, 30));
    EXPECT_EQ(first->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(first), 0);
    ASSERT_NE(iface->focusChild(), nullptr);
    EXPECT_EQ(iface->focusChild()->text(QAccessible::Name), "word, 7 times");

    // The point (120, 60) is in picture coordinates, inside the second box, which spans x 100 to
    // 179 and y 50 to 79. childAt() takes screen coordinates, so the inner origin is added before
    // mapping.
    const QPoint inside = canvas.mapToGlobal(canvas.InnerOrigin() + QPoint(120, 60));
    QAccessibleInterface* hit = iface->childAt(inside.x(), inside.y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->text(QAccessible::Name), "word, 7 times");

    words.pop_back();  // the cloud changed: the children follow
    EXPECT_EQ(iface->childCount(), 1);
    // focused is still 3, but no remaining word has that id, so there is no focus child.
    EXPECT_EQ(iface->focusChild(), nullptr);
}

}  // namespace
