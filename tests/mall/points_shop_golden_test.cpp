// The points shop as the sample installation draws it: a sword with its
// bonuses and level limit, a bundle of five herbs, a cart of the sword and
// the bundle, the total and the balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "features/mall/eight_twelve_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/points_shop_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_points_shop.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace points_shop_golden_test {
namespace {

namespace f = tables::item_field;

// Prepares all that the shop window needs to draw itself without a server: its skin pictures and
// two item icons in PicDB, an item table with a sword and a herb, and a font aimed at the 800 by
// 600 frame buffer. The test then feeds the window an offer list, clicks both offers into the
// cart, paints once and compares the window's pixels with a stored picture. The objects sit behind
// globals, so TearDown has to release them before the base class goes.
class PointsShopGolden : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSamplePointsShopPictures(dir_.Path());
    // The window's pictures, found in the skin folder whatever the case of
    // their file names.
    const char* names[] = {"Form_EightTwelve", "Btn_Buy_1", "Btn_Close_1", "Btn_Close_S_1"};
    const std::filesystem::path skins = dir_.Path() + "/menu/skins/default";
    for (const char* name : names) {
      std::string lower = std::string(name) + ".bmp";
      // Both the wanted name and each file name are lowered before comparing, as a file system may
      // tell upper and lower case apart.
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      std::vector<uint8_t> bytes;
      for (const auto& entry : std::filesystem::directory_iterator(skins)) {
        std::string file = entry.path().filename().string();
        std::transform(file.begin(), file.end(), file.begin(), ::tolower);
        if (file != lower) continue;
        // Binary mode keeps the picture's bytes unchanged on platforms that translate line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      // A missing picture ends SetUp here, and the test framework then skips the test body but
      // still runs TearDown.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    const auto icon = [](const char* name, fixtures::Rgb colour) {
      fixtures::Picture p(32, 32, fixtures::Rgb{0, 0, 0});
      fixtures::FillPictureRect(p, 3, 3, 26, 26, colour);
      const fixtures::Bytes bmp = fixtures::MakeBmp(p);
      PicDB->AddPicture(std::vector<uint8_t>(bmp.begin(), bmp.end()), name, "", 0, true);
    };
    // The icon names are the picture numbers that the table below gives the sword (701) and the
    // herb (702).
    icon("701", fixtures::Rgb{190, 190, 210});
    icon("702", fixtures::Rgb{60, 170, 60});

    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 1001, "Sword")
        .U16(f::Picture, 701)
        .U8(f::Kind, 1)
        .U8(f::EquipPos, 1)
        .U8(f::RequiredLevel, 12)
        .U16(f::BonusAttr1, 210)
        .I32(f::BonusValue1, 115);
    AddItem(w, 1010, "Herb").U16(f::Picture, 702).U8(f::Kind, 2);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    // The global borrows the table and items_ owns it, so TearDown clears the pointer before
    // items_ is destroyed.
    ItemTable = items_.get();

    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  std::unique_ptr<TFItem> items_;
  TFq_HInputDevice device_;
};

TEST_F(PointsShopGolden, TwoOffersAndACart) {
  TEightTwelveForm window;
  const std::string body = fixtures::PointsOfferListBody({{1001, 120, 1}, {1010, 45, 5}});
  // RevOffers takes the message without its leading number, hence the cut first byte. The view
  // points into body, which must stay alive for the call.
  window.RevOffers(std::string_view(body).substr(1));
  ASSERT_EQ(window.OfferList->Count(), 2);
  // Both offers go in once: the sword at 120 and the bundle of five at 45, whose price counts once
  // for the whole bundle.
  for (const int32_t line : {0, 1}) {
    window.ListPress(ssLeft);
    window.OfferClick(line);
  }
  // No balance reply arrives in this test, so the figure is set by hand.
  window.Points = 500;
  // The buffer is blackened first, so that pixels the window leaves unpainted are the same on
  // every run.
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  // Off the screen, the mouse cannot light up a button or an offer line.
  device_.MouseX = -100;
  window.PaintTree(device_);
  ASSERT_EQ(window.Left, (800 - TEightTwelveForm::kWidth) / 2);
  std::vector<uint16_t> shot;
  for (int32_t y = window.Top; y < window.Top + TEightTwelveForm::kHeight; ++y)
    for (int32_t x = window.Left; x < window.Left + TEightTwelveForm::kWidth; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/points_shop.png", shot,
                                  TEightTwelveForm::kWidth, TEightTwelveForm::kHeight),
            "");
}

}  // namespace
}  // namespace points_shop_golden_test
