// The buyer's item stall window as the sample installation draws it: three
// goods lines (a unit-priced weapon with its upgrade marks, a lot, a
// unit-priced stack) and a basket of two, with the cost and the gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/trade/buy_item_stall_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_buy_item_stall.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "fixtures/stall_writers.h"
#include "gui/input/input_device.h"
#include "net/dispatcher.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace buy_item_stall_golden_test {
namespace {

namespace f = tables::item_field;

// Paints the stall window into the frame buffer and compares the pixels of its rectangle with a
// stored picture. SetUp writes sample pictures and fonts into the test's folder, registers the
// pictures under the names the window looks up, and builds a table of three items whose picture
// numbers match the icon names. The test hands a reply body straight to the window, puts two goods
// into the basket, paints once and crops. The font, table and player are globals that must be set
// before painting, and TearDown clears them before the base fixture ends.
class BuyItemStallGolden : public PicDbTest {
 protected:
  void SetUp() override {
    // Must come first: the steps below write into dir_ and add to PicDB.
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleBuyItemStallPictures(dir_.Path());
    // The window's names, and the files the sample writes them as.
    const std::pair<const char*, const char*> pictures[] = {
        {"Form_BuyItemStall_1", "Form_BuyItemStall_1"},
        {"Btn_ok_2", "btn_ok_2"},
        {"Btn_Close_2", "Btn_Close_2"},
        {"Btn_Close_s_1", "Btn_Close_s_1"}};
    // The file is opened by its spelling on disk but registered under the window's spelling. The
    // two differ for Btn_ok_2, which matters where file names are case-sensitive.
    for (const auto& [name, file] : pictures) {
      std::ifstream in(dir_.Path() + "/menu/skins/default/" + file + ".bmp", std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      // A file that cannot be opened reads as no bytes, so a missing picture is reported here by
      // name and not later as a puzzling pixel difference.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    // Item icons: a blade, a bundle of herbs, a crystal.
    const auto icon = [](const char* name, fixtures::Rgb colour, int32_t inset) {
      fixtures::Picture p(32, 32, fixtures::Rgb{0, 0, 0});
      fixtures::FillPictureRect(p, inset, inset, 32 - 2 * inset, 32 - 2 * inset, colour);
      const fixtures::Bytes bmp = fixtures::MakeBmp(p);
      PicDB->AddPicture(std::vector<uint8_t>(bmp.begin(), bmp.end()), name, "", 0, true);
    };
    icon("601", fixtures::Rgb{190, 190, 210}, 4);
    icon("602", fixtures::Rgb{60, 170, 60}, 7);
    icon("603", fixtures::Rgb{90, 120, 230}, 10);

    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 1001, "Sword")
        .U16(f::Picture, 601)
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 1)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 130)
        .U8(f::RequiredLevel, 12);
    AddItem(w, 1010, "Herb")
        .U16(f::Picture, 602)
        .U8(f::Kind, 2)
        .Str(f::Description, f::DescriptionCapacity, "Heals a little");
    AddItem(w, 1011, "Crystal")
        .U16(f::Picture, 603)
        .U8(f::Kind, 1)
        .U16(f::BonusAttr1, 215)
        .I32(f::BonusValue1, 112);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();

    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    // The same 800 x 600 buffer the window is painted into, so text and pictures end up in one
    // image.
    DrawFont->SetTarget(800, 600, FrameBuffer);
    LocalPlayer = &player_;
  }
  void TearDown() override {
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    // The caches belong to the class and not to one font, so deleting the font is not enough to
    // keep its glyphs from the next test.
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TFq_HInputDevice device_;
};

TEST_F(BuyItemStallGolden, ThreeLinesAndABasketOfTwo) {
  player_.Gold = 123456;
  TGy_BuyItemStallForm window;
  fixtures::StallGoods sword;
  sword.Slot = 3;
  sword.ItemId = 1001;
  sword.Stock = 1;
  sword.Price = 15000;
  sword.UpgradeLevel = 2;
  sword.BonusAdjust = 0x30;
  fixtures::StallGoods herbs = sword;
  // Back to defaults, so the sword's upgrade and bonus marks do not appear on the herbs.
  herbs = {};
  herbs.Slot = 8;
  herbs.ItemId = 1010;
  herbs.Stock = 20;
  herbs.Price = 900;
  herbs.Mode = 2;
  fixtures::StallGoods crystals;
  crystals.Slot = 11;
  crystals.ItemId = 1011;
  crystals.Stock = 6;
  crystals.Price = 250;
  const std::string body = fixtures::StallGoodsBody(7002, 0, 0, 0, {sword, herbs, crystals});
  // Skips the first byte, which the dispatcher would have used up in finding the handler.
  window.RevStallGoods(std::string_view(body).substr(1));
  ASSERT_EQ(window.LineCount, 3);
  ASSERT_TRUE(window.CanBuy(0, 1));
  ASSERT_TRUE(window.CanBuy(2, 2));
  // 1 x 15000 + 2 x 250.
  ASSERT_EQ(window.BasketCost(), 15500);

  // Pixels the window does not paint must be black and not left over from earlier drawing.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  // Keeps the pointer off the window, so no control is drawn in its hover look.
  device_.MouseX = -100;
  window.PaintTree(device_);
  ASSERT_EQ(window.Left, (800 - TGy_BuyItemStallForm::kWidth) / 2);
  ASSERT_EQ(window.Top, (600 - TGy_BuyItemStallForm::kHeight) / 2);
  std::vector<uint16_t> shot;
  // Collected row by row from the top, matching the width and height given to CheckGolden.
  for (int32_t y = window.Top; y < window.Top + TGy_BuyItemStallForm::kHeight; ++y)
    for (int32_t x = window.Left; x < window.Left + TGy_BuyItemStallForm::kWidth; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/trade/golden/buy_item_stall.png", shot,
                                  TGy_BuyItemStallForm::kWidth, TGy_BuyItemStallForm::kHeight),
            "");
}

}  // namespace
}  // namespace buy_item_stall_golden_test
