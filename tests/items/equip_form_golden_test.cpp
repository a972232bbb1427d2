// The bag of the status window drawn over a known inventory, compared with a
// golden image: item pictures, counts, the footprint frames under the
// multi-cell items and the marks of held slots.
#include <algorithm>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "graphics/grid_pictures.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/golden_image.h"

namespace itemtest {
namespace {

constexpr fixtures::Rgb kKey{0, 255, 0};

// A picture of w x h in colour c with a one-pixel frame in white, so its
// place and size show, and a transparent hole (the colour key, pure green)
// in its middle, so what lies under it shows.
fixtures::Picture Framed(int32_t w, int32_t h, fixtures::Rgb c, bool hole = true) {
  fixtures::Picture p(w, h, c);
  if (hole) {
    for (int32_t y = 8; y < h - 8; ++y)
      for (int32_t x = 8; x < w - 8; ++x)
        p.At(x, y) = kKey;
  }
  for (int32_t x = 0; x < w; ++x) {
    p.At(x, 0) = {255, 255, 255};
    p.At(x, h - 1) = {255, 255, 255};
  }
  for (int32_t y = 0; y < h; ++y) {
    p.At(0, y) = {255, 255, 255};
    p.At(w - 1, y) = {255, 255, 255};
  }
  return p;
}

// The digit strip: 11 rows of 8 x 7 on the key colour, digit d drawn as
// d + 1 yellow pixels in a row, the per-cent row full.
fixtures::Picture DigitStrip() {
  fixtures::Picture p(8, 77, kKey);
  for (int32_t d = 0; d <= 10; ++d)
    for (int32_t x = 0; x < (d == 10 ? 8 : d + 1) && x < 8; ++x)
      p.At(x, d * 7 + 3) = {255, 255, 0};
  return p;
}

class EquipFormGoldenTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    auto add = [this](const std::string& name, const fixtures::Picture& p) {
      Db().AddPicture(fixtures::MakeBmp(p), name, "", 0, true);
    };
    add("Num_MainInfo", DigitStrip());
    add(std::to_string(kBagPotion), Framed(32, 32, {200, 30, 30}));
    add(std::to_string(kBagHerb), Framed(32, 32, {30, 160, 30}));
    add(std::to_string(kBagRing), Framed(32, 32, {200, 200, 40}));
    add(std::to_string(kBagArmour), Framed(66, 100, {60, 90, 220}));
    add(std::to_string(kBagBox), Framed(66, 66, {150, 80, 20}));
    // Footprint frames (set 1) and the held marks (set 2).
    add("2x3Grid", Framed(66, 100, {150, 150, 150}, false));
    add("2x2Grid", Framed(66, 66, {150, 150, 150}, false));
    add("1x1Grid_2", fixtures::Picture(32, 32, {255, 0, 255}));
    add("2x2Grid_2", fixtures::Picture(66, 66, {255, 0, 255}));
    LoadGridPictures();
  }
};

TEST_F(EquipFormGoldenTest, TheBagOfAKnownInventory) {
  Put(1, kBagPotion, 12);
  Put(2, kBagHerb, 50);
  Put(3, kBagRing, 1);
  Put(7, kBagArmour, 1);  // covers 7, 8, 12, 13, 17, 18
  Put(10, kBagBox, 1);    // does not fit in column 5: drawn, not in the grid
  Put(24, kBagBox, 1);
  Put(36, kBagPotion, 3).StallMarked = true;
  form_->Show();
  form_->SyncFromInventory();
  form_->Icons[24]->BusyKind = 2;
  device_.MouseX = -100;
  device_.MouseY = -100;
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t{0});
  device_.ClearStopObject();
  UIHandler->DrawWindows();

  const int32_t left = form_->Left, top = form_->Top;
  std::vector<uint16_t> window;
  for (int32_t y = 0; y < form_->Height; ++y)
    for (int32_t x = 0; x < form_->Width; ++x)
      window.push_back(Fb(left + x, top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/items/golden/equip_form_bag.png", window, form_->Width,
                                  form_->Height),
            "");
}

}  // namespace
}  // namespace itemtest
