#pragma once
// Items for the card and cart tests, a points catalogue, the picture
// database with the sample card pictures and fonts, and the frame they draw
// into.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/mall/item_card.h"
#include "features/mall/shopping_manager.h"
#include "fixtures/sample_font.h"
#include "fixtures/sample_mall_card.h"
#include "fixtures/sample_screens.h"
#include "graphics/mouse_info.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/pic_db_fixture.h"
#include "text/draw_font.h"

namespace mall_card_fixture {

namespace f = tables::item_field;

constexpr uint16_t kSword = 1001;      // ATK+15, DEF-5
constexpr uint16_t kCritBlade = 1002;  // ATK+15 and a critical strike of strength 2
constexpr uint16_t kOddCode = 1003;    // attribute 99 (no name) stored as 110
constexpr uint16_t kExpScroll = 1004;  // sub-kind 113, EXP stored as 110
constexpr uint16_t kVest = 1005;       // sub-kind 119, Bulletproof stored as 120
constexpr uint16_t kBound = 1006;      // ATK+15, cannot be traded
constexpr uint16_t kHerb = 1007;       // no bonus, stacks, a description
constexpr uint16_t kBox = 1008;        // a box holding the sword, cannot be traded
constexpr uint16_t kPotion = 1009;     // bonus-25 kind 1
constexpr uint16_t kAntiSeal = 1010;   // sub-kind 145, slot 1 anti-seal 250/120, slot 2 ATK+5
constexpr uint16_t kPlainAtk = 1011;   // ATK stored as 100
constexpr uint16_t kLong28 = 1012;     // a description of 28 bytes
constexpr uint16_t kLong29 = 1013;     // a description of 29 bytes
constexpr uint16_t kTicket = 1014;     // uses 3, required level 40, stacks
constexpr uint16_t kPartnerLife = 34203;
constexpr uint16_t kHalfHp = 33053;

inline const std::string kText28 = "Twenty-eight bytes of text.!";
inline const std::string kText29 = "Twenty-nine bytes of text..!!";

inline std::unique_ptr<TFItem> CardItems() {
  fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
  const auto desc = [](fixtures::TableRecord& r, std::string_view text) -> fixtures::TableRecord& {
    return r.Str(f::Description, f::DescriptionCapacity, text);
  };
  AddItem(w, kSword, "Sword")
      .U8(f::EquipPos, 1)
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 115)
      .U16(f::BonusAttr2, 211)
      .I32(f::BonusValue2, 95);
  AddItem(w, kCritBlade, "Blade")
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 115)
      .U8(f::SubKind, 137)
      .U8(f::Rank, 2);
  AddItem(w, kOddCode, "Odd").U16(f::BonusAttr1, 99).I32(f::BonusValue1, 110);
  AddItem(w, kExpScroll, "Scroll")
      .U16(f::BonusAttr1, 36)
      .I32(f::BonusValue1, 110)
      .U8(f::SubKind, 113);
  AddItem(w, kVest, "Vest").U16(f::BonusAttr1, 100).I32(f::BonusValue1, 120).U8(f::SubKind, 119);
  AddItem(w, kBound, "Bound")
      .U16(f::BonusAttr1, 210)
      .I32(f::BonusValue1, 115)
      .U16(f::RestrictFlags, 2);
  desc(AddItem(w, kHerb, "Herb").U8(f::Kind, 2), "A plain herb");
  AddItem(w, kBox, "Box").U8(f::Kind, 17).U16(f::Content, kSword).U16(f::RestrictFlags, 2);
  desc(AddItem(w, kPotion, "Potion")
           .U16(f::BonusAttr1, 25)
           .I32(f::BonusValue1, 150)
           .U8(f::SubKind, 154),
       "Heals a little");
  AddItem(w, kAntiSeal, "Charm")
      .U16(f::BonusAttr1, 250)
      .I32(f::BonusValue1, 120)
      .U16(f::BonusAttr2, 210)
      .I32(f::BonusValue2, 105)
      .U8(f::SubKind, 145)
      .U8(f::AntiSeal, 30);
  AddItem(w, kPlainAtk, "Ring").U16(f::BonusAttr1, 210).I32(f::BonusValue1, 100);
  desc(AddItem(w, kLong28, "Note"), kText28);
  desc(AddItem(w, kLong29, "Letter"), kText29);
  desc(AddItem(w, kTicket, "A long ticket name")
           .U8(f::Kind, 2)
           .U16(f::UseCount, 3)
           .U8(f::RequiredLevel, 40),
       "Opens a door");
  AddItem(w, kPartnerLife, "Life").U16(f::BonusAttr1, 65).I32(f::BonusValue1, 101);
  AddItem(w, kHalfHp, "Bomb").U16(f::BonusAttr1, 210).I32(f::BonusValue1, 115);
  tables::ListNoticeSink notices;
  return LoadItems(w, notices);
}

inline TMallOffer Offer(uint16_t id, uint8_t category = 3, uint16_t points = 100,
                        uint8_t percent = 100, uint8_t pack = 1) {
  TMallOffer o;
  o.ItemId = id;
  o.Category = category;
  o.Valid = 1;
  o.PackCount = pack;
  o.PointPrice = points;
  o.PricePercent = percent;
  o.IconPicture = -1;
  return o;
}

// The picture database with the sample installation's card pictures and
// fonts, an item table, a manager and a local player of level 10.
class MallDrawTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    if (WithScreenPictures()) fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleMallCardPictures(dir_.Path());
    fixtures::WriteSampleFonts(dir_.Path());
    platform::ForgetDirectoryCache();
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    items_ = CardItems();
    ItemTable = items_.get();
    manager_ = std::make_unique<TKz_ShoppingManager>();
    ShoppingManager = manager_.get();
    player_ = std::make_unique<TPlayer>();
    player_->SetAttribute(35, 10);
    LocalPlayer = player_.get();
    mouse_.x = 799;
    mouse_.y = 599;
    MouseInfo = &mouse_;
    ResetItemCardCache();
    Clear();
  }
  void TearDown() override {
    ResetItemCardCache();
    MouseInfo = nullptr;
    LocalPlayer = nullptr;
    player_.reset();
    ShoppingManager = nullptr;
    manager_.reset();
    ItemTable = nullptr;
    items_.reset();
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    PicDbTest::TearDown();
  }
  // The shared windows' pictures (the close cross); the cards need none.
  virtual bool WithScreenPictures() const { return false; }
  static void Clear() { std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0)); }
  static std::vector<uint16_t> Frame() {
    return std::vector<uint16_t>(FrameBuffer, FrameBuffer + size_t(800) * 600);
  }
  static std::vector<uint16_t> Crop(int32_t x, int32_t y, int32_t w, int32_t h) {
    std::vector<uint16_t> out;
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i)
        out.push_back(Fb(x + i, y + j));
    return out;
  }
  // The top-left pixel of a sample picture drawn alone at (x, y).
  static uint16_t PictureCorner(const char* name) {
    Clear();
    PicDB->Draw(PicDB->IndexOfName(name), 0, 0, true, 0);
    const uint16_t c = Fb(0, 0);
    Clear();
    return c;
  }

  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TKz_ShoppingManager> manager_;
  std::unique_ptr<TPlayer> player_;
  TMouseInfo mouse_;
};

}  // namespace mall_card_fixture
