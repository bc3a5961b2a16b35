#include <gtest/gtest.h>

#include "platform/ui/nine_slice.h"

using namespace engine;

namespace {

float Area(const std::vector<SlicePiece>& pieces) {
  float sum = 0;
  for (const SlicePiece& piece : pieces)
    sum += piece.target.width * piece.target.height;
  return sum;
}

TEST(UiNineSliceTest, CornersKeepTheirSizeAndTheMiddleStretches) {
  // A 100 x 60 picture with 20-unit borders shown at twice its border size in 400 x 200.
  std::vector<SlicePiece> pieces = SliceNine({10, 20, 400, 200}, {100, 60}, {20, 20, 20, 20}, 2.0f);
  ASSERT_EQ(pieces.size(), 9u);
  EXPECT_EQ(pieces[0].target, (Rect{10, 20, 40, 40}));    // bottom-left corner
  EXPECT_EQ(pieces[4].target, (Rect{50, 60, 320, 120}));  // middle
  EXPECT_EQ(pieces[8].target, (Rect{370, 180, 40, 40}));  // top-right corner
  EXPECT_FLOAT_EQ(pieces[0].source.width, 0.2f);
  EXPECT_FLOAT_EQ(pieces[0].source.height, 20.0f / 60.0f);
  EXPECT_FLOAT_EQ(pieces[4].source.x, 0.2f);
  EXPECT_FLOAT_EQ(pieces[4].source.width, 0.6f);
  EXPECT_FLOAT_EQ(Area(pieces), 400.0f * 200.0f);
}

TEST(UiNineSliceTest, BordersLargerThanTheRectangleShrinkTogether) {
  struct Case {
    Rect target;
    RectOffset border;
    size_t pieces;
    float leftWidth, bottomHeight;
  };
  const Case cases[] = {
      // 76 high with two 40-unit borders: they meet in the middle, no middle row.
      {{0, 0, 280, 76}, {40, 40, 40, 40}, 6, 40, 38},
      // Uneven borders keep their proportions.
      {{0, 0, 30, 100}, {30, 10, 0, 0}, 2, 22.5f, 0},
      // No border at all is the plain picture, stretched.
      {{0, 0, 50, 50}, {0, 0, 0, 0}, 1, 50, 50},
  };
  for (const Case& c : cases) {
    std::vector<SlicePiece> pieces = SliceNine(c.target, {240, 120}, c.border, 1.0f);
    ASSERT_EQ(pieces.size(), c.pieces);
    EXPECT_FLOAT_EQ(pieces[0].target.width, c.leftWidth);
    if (c.bottomHeight > 0) {
      EXPECT_FLOAT_EQ(pieces[0].target.height, c.bottomHeight);
    }
    EXPECT_NEAR(Area(pieces), c.target.width * c.target.height, 1e-3f);
  }
}

}  // namespace
