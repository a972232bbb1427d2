// The egg and pack contents window: the 75/10 reply laid out in columns of
// ten, its refusals (a 43rd entry, a short body), the labels, chances and
// titles with their byte cuts, the plus marks of packs and flagged entries,
// and the whole window as the sample installation draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/egg_info_form.h"
#include "features/mall/shopping_form.h"
#include "fixtures/egg_writers.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_screens.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/item_icon.h"
#include "platform/clipboard.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace egg_info_test {
namespace {

namespace f = tables::item_field;
using fixtures::EggEntry;

constexpr uint16_t kHerb = 1010;      // icon 702
constexpr uint16_t kSword = 1001;     // icon 701, second picture 705
constexpr uint16_t kLongName = 1020;  // a 14-byte name
constexpr uint16_t kEgg = fixtures::kSampleEgg;
constexpr uint16_t kPack = fixtures::kSamplePack;
constexpr uint16_t kUnknown = 4444;

class EggInfo : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleMallEggPictures(dir_.Path());
    for (const char* name : {"form_module_1", "Btn_Close_1", "Btn_Close_s_1", "Icon_WhitePlus",
                             "Icon_Plus", "3460", "3461"})
      Load(name);
    const auto icon = [](const char* name, fixtures::Rgb colour) {
      fixtures::Picture p(32, 32, fixtures::Rgb{0, 255, 0});
      fixtures::FillPictureRect(p, 3, 3, 26, 26, colour);
      const fixtures::Bytes bmp = fixtures::MakeBmp(p);
      PicDB->AddPicture(std::vector<uint8_t>(bmp.begin(), bmp.end()), name, "", 0, true);
    };
    icon("701", fixtures::Rgb{190, 190, 210});
    icon("702", fixtures::Rgb{60, 170, 60});
    icon("705", fixtures::Rgb{200, 60, 60});

    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword").U16(f::Picture, 701).U16(f::AltPicture, 705).U8(f::EquipPos, 3);
    AddItem(w, kHerb, "Herb").U16(f::Picture, 702);
    AddItem(w, kLongName, "Dragon Scale X").U16(f::Picture, 702);
    fixtures::AddSampleEggItems(w);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();

    shop_ = std::make_unique<TKz_ShoppingForm>();
    ShoppingForm = shop_.get();
    window_ = std::make_unique<TEggInfoForm>();
    EggInfoForm = window_.get();
  }
  void TearDown() override {
    EggInfoForm = nullptr;
    window_.reset();
    ShoppingForm = nullptr;
    shop_.reset();
    ItemTableLinks().LocalBodyType = nullptr;
    ItemTable = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }

  void Load(const std::string& name) {
    std::string lower = name + ".bmp";
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    const std::string skins = dir_.Path() + "/menu/skins/default";
    for (const auto& entry : std::filesystem::directory_iterator(skins)) {
      std::string file = entry.path().filename().string();
      std::transform(file.begin(), file.end(), file.begin(), ::tolower);
      if (file != lower) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
      PicDB->AddPicture(bytes, name, "", 0, true);
      return;
    }
    FAIL() << name;
  }

  // A reply as the server sends it, through the dispatcher: false when it
  // was refused (and logged).
  bool Receive(uint16_t box, const std::string& body) {
    shop_->BoxQueryItem = box;
    return net_.Connect.DispatchBody(body);
  }

  void Paint() {
    std::fill_n(FrameBuffer, size_t(800) * 600, uint16_t(0));
    device_.MouseX = -100;
    window_->PaintTree(device_);
  }

  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TKz_ShoppingForm> shop_;
  std::unique_ptr<TEggInfoForm> window_;
  nettest::NetSession net_{[](net::Dispatcher& h, net::Composer&) { RegisterEggInfoMessages(h); }};
  TFq_HInputDevice device_;
};

TEST_F(EggInfo, TenEntriesFillOneColumnAndTheEleventhStartsTheNext) {
  struct Case {
    int32_t entries;
    int32_t width;
  };
  for (const Case c : {Case{10, 293}, Case{11, 423}, Case{21, 553}, Case{42, 813}}) {
    SCOPED_TRACE(c.entries);
    ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(c.entries, kHerb)));
    EXPECT_TRUE(window_->Visible);
    EXPECT_EQ(window_->EntryCount, c.entries);
    EXPECT_EQ(window_->Width, c.width);
    EXPECT_EQ(window_->Height, 437);
    // Centred, even when wider than the screen.
    EXPECT_EQ(window_->Left, 400 - c.width / 2);
    EXPECT_EQ(window_->Top, 60);
    EXPECT_EQ(window_->SmallCloseButton->Left, c.width - 22);
    EXPECT_EQ(window_->CloseButton->Left, c.width / 2 - 44);
    EXPECT_EQ(window_->FirstFreeCell(), c.entries + 1);
  }
  // The last reply's entry 11 stands at the top of the second column.
  EXPECT_EQ(window_->Cells[11]->Left, 15 + 198);
  EXPECT_EQ(window_->Cells[11]->Top, 57);
  EXPECT_EQ(window_->Cells[10]->Top, 57 + 9 * 36);
  EXPECT_EQ(window_->Cells[11]->PictureName, "702");
}

TEST_F(EggInfo, RefusedRepliesKeepTheCountAndTheWindow) {
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(3, kSword)));
  window_->Hide();

  // Nothing listed: nothing changes.
  EXPECT_TRUE(Receive(kEgg, fixtures::EggContentsBody({})));
  EXPECT_FALSE(window_->Visible);
  EXPECT_EQ(window_->Cells[3]->ItemId, kSword);

  // A 43rd entry is more than a reply holds; the first 42 stay in their cells.
  EXPECT_FALSE(Receive(kEgg, fixtures::EggContentsBodyOf(43, kHerb)));
  EXPECT_FALSE(window_->Visible);
  EXPECT_EQ(window_->EntryCount, 3);
  EXPECT_EQ(window_->Cells[42]->ItemId, kHerb);
  EXPECT_TRUE(window_->Cells[42]->Visible);
  EXPECT_FALSE(window_->Cells[43]->Visible);

  // A body shorter than its count: the entries read stay, the rest is refused.
  std::string body =
      fixtures::EggContentsBody({{kSword, 1, 10, 0}, {kHerb, 2, 20, 0}, {kHerb, 3, 30, 0}}, 3);
  body.resize(body.size() - 1);
  EXPECT_FALSE(Receive(kEgg, body));
  EXPECT_FALSE(window_->Visible);
  EXPECT_EQ(window_->EntryCount, 3);
  EXPECT_TRUE(window_->Cells[2]->Visible);
  EXPECT_FALSE(window_->Cells[3]->Visible);

  // A full reply shows again, even over an open window.
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(2, kHerb)));
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(12, kHerb)));
  EXPECT_TRUE(window_->Visible);
  EXPECT_EQ(window_->Width, 423);
}

TEST_F(EggInfo, CellsShowTheBodysPictureOrKeepTheirPlaceForUnknownItems) {
  // Without a player of body type 3 the second picture shows.
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBody({{kSword, 1, 5, 0}, {kUnknown, 2, 5, 0}})));
  EXPECT_EQ(window_->Cells[1]->PictureName, "705");
  // The unknown item's cell is shown where it was built, without a picture.
  EXPECT_TRUE(window_->Cells[2]->Visible);
  EXPECT_EQ(window_->Cells[2]->ItemId, kUnknown);
  EXPECT_EQ(window_->Cells[2]->Left, 61 + 36);
  EXPECT_EQ(window_->Cells[2]->Top, 67);
  EXPECT_EQ(window_->Cells[2]->PictureName, "");

  ItemTableLinks().LocalBodyType = [] { return 3; };
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBody({{kSword, 1, 5, 0}})));
  EXPECT_EQ(window_->Cells[1]->PictureName, "701");
  EXPECT_EQ(window_->Cells[1]->SourceKind, TEggInfoForm::kCellKind);
}

TEST(EggTexts, LabelsChancesAndTitlesCountBytes) {
  EXPECT_EQ(EggEntryLabel("Herb", 0), "Herb");
  EXPECT_EQ(EggEntryLabel("Herb", 1), "Herb");
  EXPECT_EQ(EggEntryLabel("Herb", 3), "HerbX3");
  EXPECT_EQ(EggEntryLabel("Dragon Scale X", 250), "Dragon Scale XX250");
  EXPECT_EQ(EggEntryLabel("ABCDEFGHIJKLMNOP", 2), "ABCDEFGHIJKLMNO2");
  // A cut inside a Big5 character leaves its lead byte.
  EXPECT_EQ(EggEntryLabel("ABCDEFGHIJKLMN\xA5\x5D", 2),
            "ABCDEFGHIJKLMN\xA5"
            "2");

  EXPECT_EQ(EggChanceText(125), "12.5%");
  EXPECT_EQ(EggChanceText(5), "0.5%");
  EXPECT_EQ(EggChanceText(1000), "100.0%");
  EXPECT_EQ(EggChanceText(0), "0.0%");

  const std::string packSuffix = platform::Utf8ToCodePage("  包含的物品", "BIG5");
  ASSERT_EQ(packSuffix.size(), 12u);
  EXPECT_EQ(EggTitle("Lucky Egg", false), "Lucky Egg  contains");
  EXPECT_EQ(EggTitle("Gift Pack", true), "Gift Pack" + packSuffix);
  EXPECT_EQ(EggTitle("ABCDEFGHIJKLMNOPQRST", false), "ABCDEFGHIJKLMNOPQRST  contai");
  EXPECT_EQ(EggTitle("ABCDEFGHIJKLMNOPQRST", true),
            "ABCDEFGHIJKLMNOPQRST" + packSuffix.substr(0, 6));
  EXPECT_EQ(EggTitle("ABCDEFGHIJKLMNOPQRSTU", true).size(), 26u);
}

TEST_F(EggInfo, TheTitleNamesTheQueriedBox) {
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(2, kHerb)));
  EXPECT_EQ(window_->Title, "Lucky Egg  contains");
  ASSERT_TRUE(Receive(kPack, fixtures::EggContentsBodyOf(2, kHerb)));
  EXPECT_EQ(window_->Title, "Gift Pack" + platform::Utf8ToCodePage("  包含的物品", "BIG5"));
}

// A pack joins the entries of a column with white plus marks; the last entry
// of a column and entries 49 and 50 get none, nor does an egg's entry.
TEST_F(EggInfo, PlusMarksJoinAPacksEntriesWithinAColumn) {
  const uint16_t white = P565(255, 255, 255);
  const auto plusBelow = [&](int32_t i) {
    const int32_t x = window_->Left + 95 + ((i - 1) / 10) * 198 + 8;
    const int32_t y = window_->Top + 87 + ((i - 1) % 10) * 36 + 8;
    return Fb(x, y) == white;
  };
  // Fifty cells can only be filled one by one: a reply stops at 42.
  shop_->BoxQueryItem = kPack;
  for (int32_t i = 1; i <= 50; ++i)
    window_->AddEntry(kHerb, 1, 10, i, 0);
  window_->EntryCount = 50;
  window_->Open(kPack);
  ASSERT_TRUE(window_->Visible);
  Paint();
  for (const int32_t i : {1, 9, 11, 31})
    EXPECT_TRUE(plusBelow(i)) << i;
  for (const int32_t i : {10, 20, 30, 40})
    EXPECT_FALSE(plusBelow(i)) << i;
  // The fifth column lies beyond an 800-pixel screen.
  for (const int32_t i : {41, 48})
    EXPECT_TRUE(window_->JoinsNextEntry(i)) << i;
  for (const int32_t i : {40, 49, 50})
    EXPECT_FALSE(window_->JoinsNextEntry(i)) << i;

  ASSERT_TRUE(Receive(kPack, fixtures::EggContentsBodyOf(3, kHerb)));
  Paint();
  EXPECT_TRUE(plusBelow(1));
  EXPECT_TRUE(plusBelow(2));
  EXPECT_FALSE(plusBelow(3));

  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(3, kHerb)));
  Paint();
  EXPECT_FALSE(plusBelow(1));
}

TEST_F(EggInfo, AFlaggedEntryCarriesThePlusAtItsLabelsUpperRight) {
  const uint16_t yellow = P565(255, 200, 40);
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBody({{kHerb, 3, 125, 1}, {kHerb, 1, 5, 0}})));
  Paint();
  // "HerbX3" is 6 bytes: the mark's left edge at 45 + 48 - 10; its centre row 6.
  const int32_t x = window_->Left + 45 + 8 * 6 - 10 + 6;
  EXPECT_EQ(Fb(x, window_->Top + 49 + 6), yellow);
  EXPECT_NE(Fb(x - 8 * 2, window_->Top + 49 + 36 + 6), yellow);
}

TEST_F(EggInfo, TheCloseButtonsHideAndTheContentsStay) {
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(4, kHerb)));
  window_->SmallCloseButton->OnLeftUp();
  EXPECT_FALSE(window_->Visible);
  ASSERT_TRUE(Receive(kEgg, fixtures::EggContentsBodyOf(4, kHerb)));
  window_->CloseButton->OnLeftUp();
  EXPECT_FALSE(window_->Visible);
  EXPECT_EQ(window_->Cells[4]->ItemId, kHerb);
  EXPECT_EQ(window_->EntryCount, 4);
}

TEST_F(EggInfo, GoldenPackOfThree) {
  fixtures::WriteSampleFonts(dir_.Path());
  DrawFont = new TDrawFont(dir_.Path() + "/Font");
  DrawFont->SetTarget(800, 600, FrameBuffer);
  ASSERT_TRUE(
      Receive(kPack, fixtures::EggContentsBody(
                         {{kSword, 1, 125, 0}, {kHerb, 3, 5, 1}, {kLongName, 12, 1000, 0}})));
  Paint();
  std::vector<uint16_t> shot;
  for (int32_t y = window_->Top; y < window_->Top + window_->Height; ++y)
    for (int32_t x = window_->Left; x < window_->Left + window_->Width; ++x)
      shot.push_back(Fb(x, y));
  EXPECT_EQ(fixtures::CheckGolden("tests/mall/golden/egg_contents.png", shot, window_->Width,
                                  window_->Height),
            "");
}

}  // namespace
}  // namespace egg_info_test
