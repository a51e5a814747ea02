#include <gtest/gtest.h>

#include "tools/core/TextControlState.h"
#include "tools/core/ToolHandles.h"

namespace {
const TKelvoRect Image = MakeRect(0, 0, 100, 80);

TEST(TextControlStateTest, DrawResizeAndMoveRescaleOnlyWhenTheSizeChanges) {
    TTextControlState c;
    bool rescale = false;
    EXPECT_FALSE(TextMouseDown(c, MakePoint(-1, 5), PartNone, Image));
    ASSERT_TRUE(TextMouseDown(c, MakePoint(50, 40), PartNone, Image));
    EXPECT_TRUE(TextMouseMove(c, MakePoint(20, 10), Image, rescale));
    EXPECT_TRUE(rescale);
    EXPECT_EQ(c.Box, (TTextBox{MakeRect(20, 10, 50, 40), true, true}));
    EXPECT_EQ(TextMouseUp(c, false, PartInside), TTextAction::None);
    EXPECT_EQ(c.State, TextPlaced);

    ASSERT_TRUE(TextMouseDown(c, MakePoint(49, 39), PartBottomRight, Image));
    TextMouseMove(c, MakePoint(59, 49), Image, rescale);
    EXPECT_TRUE(rescale);
    EXPECT_EQ(c.Box, (TTextBox{MakeRect(20, 10, 60, 50), true, true}));
    TextMouseUp(c, false, PartBottomRight);

    ASSERT_TRUE(TextMouseDown(c, MakePoint(30, 30), PartInside, Image));
    EXPECT_TRUE(TextMouseMove(c, MakePoint(100, 30), Image, rescale));
    EXPECT_FALSE(rescale);
    EXPECT_EQ(c.Box.Box, MakeRect(90, 10, 130, 50));
    TextMouseUp(c, false, PartInside);

    EXPECT_EQ(TextMouseUp(c, false, PartInside), TTextAction::None);
    EXPECT_EQ(TextMouseUp(c, false, PartNone), TTextAction::Commit);
    EXPECT_EQ(TextMouseUp(c, true, PartInside), TTextAction::Cancel);
    EXPECT_EQ(TextKey(c, 13), TTextAction::Commit);
    EXPECT_EQ(TextKey(c, 27), TTextAction::Cancel);
}

TEST(TextControlStateTest, AClickWithoutADragDiscardsTheBox) {
    TTextControlState c;
    TextMouseDown(c, MakePoint(5, 5), PartNone, Image);
    EXPECT_EQ(TextKey(c, 13), TTextAction::None);  // keys act only on a placed box
    EXPECT_EQ(TextMouseUp(c, false, PartInside), TTextAction::Cancel);
}

// A press whose release went elsewhere: a resize is undone (the text rebuilt for the old size), a move is
// undone without a rebuild, a box being drawn is dropped, and a placed box is left alone.
TEST(TextControlStateTest, ACancelledPressPutsTheBoxBackOrDropsANewOne) {
    TTextControlState c;
    bool rescale = false;
    TextMouseDown(c, MakePoint(20, 10), PartNone, Image);
    TextMouseMove(c, MakePoint(50, 40), Image, rescale);
    TextMouseUp(c, false, PartInside);
    const TTextBox placed = c.Box;

    TextMouseDown(c, MakePoint(49, 39), PartBottomRight, Image);
    TextMouseMove(c, MakePoint(70, 60), Image, rescale);
    EXPECT_EQ(TextPressCancelled(c, rescale), TTextAction::None);
    EXPECT_TRUE(rescale);
    EXPECT_EQ(c.Box, placed);
    EXPECT_EQ(c.State, TextPlaced);

    TextMouseDown(c, MakePoint(30, 30), PartInside, Image);
    TextMouseMove(c, MakePoint(40, 35), Image, rescale);
    EXPECT_EQ(TextPressCancelled(c, rescale), TTextAction::None);
    EXPECT_FALSE(rescale);
    EXPECT_EQ(c.Box, placed);
    EXPECT_EQ(TextPressCancelled(c, rescale), TTextAction::None);
    EXPECT_EQ(c.Box, placed);

    ResetTextControl(c);
    TextMouseDown(c, MakePoint(5, 5), PartNone, Image);
    TextMouseMove(c, MakePoint(30, 20), Image, rescale);
    EXPECT_EQ(TextPressCancelled(c, rescale), TTextAction::Cancel);
}
}  // namespace
