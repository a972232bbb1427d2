#include "battle/field/figure_pose.h"

#include <gtest/gtest.h>

namespace {

struct PoseCase {
  uint8_t pose, layer, facing;
  TFigurePose want;
};

TEST(FigurePose, TurnsAuthoredPosesToTheFiguresFacing) {
  const PoseCase cases[] = {
      // The standard turn within eight poses.
      {5, 0, 0, {7, 0}},
      {15, 1, 7, {8 + (7 + 7 + 2) % 8, 1}},
      {3, 4, 2, {7, 4}},
      // Rings.
      {18, 0, 0, {20, 0}},
      {73, 2, 6, {66 + (7 + 6 + 2) % 8, 2}},
      // A two-way pair: the first code turns by f + 4, the second by f.
      {28, 0, 0, {29, 0}},
      {28, 0, 4, {28, 0}},
      {29, 0, 3, {28, 0}},
      // Four-way pairs: front and back for even turns, side views for odd.
      {16, 0, 0, {17, 0}},
      {16, 0, 1, {13, 4}},
      {17, 1, 1, {9, 5}},
      {26, 0, 1, {28, 4}},
      {42, 0, 5, {40, 4}},
      {34, 3, 1, {36, 5}},  // this pair halves its layer
      // Side views.
      {9, 4, 0, {11, 4}},
      {9, 4, 1, {17, 0}},
      {40, 4, 1, {43, 0}},
      {26, 5, 0, {27, 5}},
      {26, 5, 1, {27, 1}},
      {29, 4, 0, {26, 4}},
      {62, 6, 2, {64, 6}},
      {62, 6, 1, {63, 2}},
      {15, 4, 0, {9, 4}},
      {15, 4, 1, {16, 0}},
      {10, 4, 3, {10, 4}},
      {20, 4, 3, {20, 4}},
      // Facings are taken modulo 8.
      {5, 0, 8, {7, 0}},
  };
  for (const PoseCase& c : cases) {
    const TFigurePose got = MapFigurePose(c.pose, c.layer, c.facing);
    EXPECT_EQ(got, c.want) << int(c.pose) << "," << int(c.layer) << "," << int(c.facing) << " gave "
                           << int(got.Pose) << "," << int(got.Layer);
  }
}

TEST(FigurePose, CodesFrom74OnComeBackUnchangedInBothViews) {
  for (int p = 74; p <= 255; ++p)
    for (uint8_t layer : {uint8_t(0), uint8_t(3), uint8_t(4), uint8_t(255)})
      for (uint8_t f = 0; f < 8; ++f)
        ASSERT_EQ(MapFigurePose(uint8_t(p), layer, f), (TFigurePose{uint8_t(p), layer}))
            << p << "," << int(layer) << "," << int(f);
}

}  // namespace
