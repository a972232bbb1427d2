// The obtained-items store as the sample installation draws it: three
// lines (a weapon, a stack whose count passed 99, a two-by-two chest
// shrunk into its box), the title and hint pictures and the scroll bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "features/mall/obt_item_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/obt_store_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_obt_store.h"
#include "fixtures/sample_screens.h"
#include "fixtures/sample_skill_memory.h"
#include "fixtures/sample_soldier_orders.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace obt_store_golden_test {
namespace {

namespace f = tables::item_field;

// Gives the window real sources to draw from: picture files loaded into PicDB, an item table and a
// font. SetUp points the globals at them and TearDown takes them down again. PicDbTest's SetUp has
// to run first, because everything here writes into dir_ or adds to PicDB.
class ObtStoreGolden : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleSkillMemoryPictures(dir_.Path());
    fixtures::WriteSampleSoldierOrderPictures(dir_.Path());
    fixtures::WriteSampleObtStorePictures(dir_.Path());
    // The window's pictures, found in the skin folder whatever the case of
    // their file names.
    const char* names[] = {
        "Form_MakeThing_1", "Icon_ObtainItem", "Icon_DepotHint", "Icon_BlueNet32x32_1",
        "Btn_AllToGet",     "Btn_Close_1",     "Btn_Close_s_1",  "Btn_ArrowUp_3",
        "Btn_ArrowDn_3",    "bar_H4",          "Rail_H5"};
    const std::filesystem::path skins = dir_.Path() + "/menu/skins/default";
    // Both names are lowered before comparing, so "Btn_AllToGet" matches any casing of
    // btn_alltoget.bmp on a case-sensitive disk too. The scan has no early exit: if two files
    // differ only in case, the last one visited supplies the bytes.
    for (const char* name : names) {
      std::string lower = std::string(name) + ".bmp";
      std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
      std::vector<uint8_t> bytes;
      for (const auto& entry : std::filesystem::directory_iterator(skins)) {
        std::string file = entry.path().filename().string();
        std::transform(file.begin(), file.end(), file.begin(), ::tolower);
        if (file != lower) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      // A missing or empty file ends SetUp here; gtest then skips the test body but still runs
      // TearDown.
      ASSERT_FALSE(bytes.empty()) << name;
      PicDB->AddPicture(bytes, name, "", 0, true);
    }
    // Makes a stand-alone item icon, a coloured block inset by 3 pixels on black: 26 x 26 inside a
    // 32 x 32 picture.
    const auto icon = [](const char* name, int32_t w, int32_t h, fixtures::Rgb colour) {
      fixtures::Picture p(w, h, fixtures::Rgb{0, 0, 0});
      fixtures::FillPictureRect(p, 3, 3, w - 6, h - 6, colour);
      const fixtures::Bytes bmp = fixtures::MakeBmp(p);
      PicDB->AddPicture(std::vector<uint8_t>(bmp.begin(), bmp.end()), name, "", 0, true);
    };
    icon("701", 32, 32, fixtures::Rgb{190, 190, 210});
    icon("702", 32, 32, fixtures::Rgb{60, 170, 60});
    // Two 32-pixel cells and the 2 pixels between them make 66, the full bag area of a two-by-two
    // item.
    icon("703", 66, 66, fixtures::Rgb{170, 110, 50});

    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    // The Picture number has to equal the name an icon was added under, here "701".
    AddItem(w, 1001, "Sword").U16(f::Picture, 701).U8(f::Kind, 1).U8(f::EquipPos, 1);
    AddItem(w, 1010, "Herb").U16(f::Picture, 702).U8(f::Kind, 2);
    AddItem(w, 1032, "Chest").U16(f::Picture, 703).U8(f::Kind, 1).U8(f::Width, 2).U8(f::Height, 2);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();

    fixtures::WriteSampleFonts(dir_.Path());
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
  }
  void TearDown() override {
    // items_ still owns the table, so only the global is cleared.
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    // Glyph caches outlive the font object, so they are reset separately.
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  std::unique_ptr<TFItem> items_;
  TFq_HInputDevice device_;
};

TEST_F(ObtStoreGolden, ThreeItemsWaiting) {
  TObtItemForm window;
  // The count 142 is past 99 and is listed as 42.
  const std::string body = fixtures::StoreListBody({{1, 1001, 1}, {2, 1010, 142}, {5, 1032, 3}});
  // The leading message byte is cut off, since the handler is called directly and not through the
  // dispatcher.
  window.RevStoreList(std::string_view(body).substr(1));
  ASSERT_EQ(window.ItemList->Count(), 3);
  window.Show();
  std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
  // Keeps the pointer off the window so that no hover state gets into the picture.
  device_.MouseX = -100;
  window.PaintTree(device_);
  ASSERT_EQ(window.Left, 800 - TObtItemForm::kWidth);
  ASSERT_EQ(window.Top, 50);
  std::vector<uint16_t> shot;
  // Pixels are gathered row by row, giving kWidth x kHeight values.
  for (int32_t y = window.Top; y < window.Top + TObtItemForm::kHeight; ++y)
    for (int32_t x = window.Left; x < window.Left + TObtItemForm::kWidth; ++x)
      shot.push_back(Fb(x, y));
  // An empty string means the shot matched.
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/obt_item_form.png", shot, TObtItemForm::kWidth,
                                  TObtItemForm::kHeight),
            "");
}

}  // namespace
}  // namespace obt_store_golden_test
