// The partner gift: which partners the window lists, the question and its
// byte cuts, the refusals, and the item-use request that gives the item.
#include "features/mall/pet_gift_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "gui/input/input_device.h"
#include "gui/lists/img_list_item.h"
#include "player/item_use_request.h"
#include "player/local_player.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace pet_gift_cases {
namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kGift = 34278;
constexpr uint16_t kHerb = 1007;
constexpr uint16_t kMira = 12002;  // companion 1
constexpr uint16_t kBo = 12004;    // companion 2
constexpr uint16_t kFox = 12001;   // a partner, not a companion
constexpr uint8_t kSlot = 9;

class RecordingBox2 : public TGy_TalkMsgFormPlus_2 {
 public:
  void ShowMessage(const std::string& text, int32_t ms, bool, bool) override {
    Texts.emplace_back(text, ms);
  }
  Shown Texts;
};

class PetGiftTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    namespace nf = tables::npc_field;
    tables::ListNoticeSink notices;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, {});
    for (const uint16_t id : {kMira, kBo, kFox})
      npcs.Add().U16(nf::Id, id);
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;
    fixtures::TableFileWriter items(tables::kItemLayout, kTestKeys);
    AddItem(items, kGift, "Rose bouquet");
    AddItem(items, kHerb, "Herb");
    items_ = LoadItems(items, notices);
    ItemTable = items_.get();
    player_.Inventory[kSlot].ItemId = kGift;
    LocalPlayer = &player_;
    MsgBox = &question_;
    TimedMsgBox2 = &box2_;
    form_ = std::make_unique<TPetGiftForm>();
    PetGiftForm = form_.get();
  }
  void TearDown() override {
    PetGiftForm = nullptr;
    form_.reset();
    TimedMsgBox2 = nullptr;
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
    NpcTable = nullptr;
    PicDbTest::TearDown();
  }

  // A partner in pet slot `slot`, listed at place `order`, that takes gifts
  // when its pet table value says so.
  TFollowNpc& Partner(uint8_t slot, uint8_t order, uint16_t npc, uint8_t giftValue = 1) {
    auto pet = std::make_unique<TFollowNpc>(3450 + slot, 0);
    pet->CharId = npc;
    pet->LookReady = 1;
    pet->ListOrder = order;
    pet->Name = "P" + std::to_string(slot);
    player_.Pets[slot] = std::move(pet);
    if (const uint8_t entry = npc == kMira ? 1 : npc == kBo ? 2 : 0; entry != 0)
      player_.PartnerTable[entry][5] = giftValue;
    return *player_.Pets[slot];
  }
  void Open() {
    form_->OpenForItem(kSlot);
    form_->PaintTree(device_);
  }

  TFNpc npcs_;
  std::unique_ptr<TFItem> items_;
  TPlayer player_;
  TFq_TalkMsgFormPlus question_;
  RecordingBox2 box2_;
  TFq_HInputDevice device_;
  std::unique_ptr<TPetGiftForm> form_;
  Shown told_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { told_.emplace_back(text, ms); }};
  nettest::NetSession net_{[](net::Dispatcher&, net::Composer& b) { RegisterItemUseRequest(b); }};
};

TEST_F(PetGiftTest, PartnersWithoutACompanionCloseTheWindowAtOnce) {
  Partner(1, 1, kFox);
  Open();
  EXPECT_FALSE(form_->Visible);
  EXPECT_FALSE(question_.Visible);
  EXPECT_TRUE(net_.Sent().empty());
}

// Seven companions fill six rows; one line down the top row is the
// second, and OK gives the item to it.
TEST_F(PetGiftTest, ScrolledListGivesToTheCompanionOfTheClickedRow) {
  Partner(1, 1, kFox);  // not listed
  for (uint8_t k = 2; k <= 8; ++k)
    Partner(k, k, k % 2 == 0 ? kMira : kBo);
  Open();
  ASSERT_TRUE(form_->Visible);
  EXPECT_EQ(form_->CompanionList->Count(), 7);
  EXPECT_EQ(form_->CompanionList->RowCount, 6);
  for (int32_t row = 0; row < 6; ++row) {
    EXPECT_TRUE(form_->PetPanels[size_t(row)]->Visible) << row;
    EXPECT_EQ(form_->PetPanels[size_t(row)]->FIndex, row + 2) << row;
  }
  form_->CompanionList->ScrollDown();
  form_->PaintTree(device_);
  EXPECT_EQ(form_->PetPanels[0]->FIndex, 3);
  EXPECT_EQ(form_->PetPanels[5]->FIndex, 8);

  form_->LineClick(form_->CompanionList->TopIndex);
  ASSERT_TRUE(question_.Visible);
  EXPECT_EQ(form_->GiftPartnerSlot, 3);
  EXPECT_EQ(question_.Text, "Send Rose bouquet\xB5\xB9P3\xB6\xDC");
  question_.OkClick();
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({23, 15, kSlot, 1, 3, 0})}));
}

TEST_F(PetGiftTest, TheQuestionCutsByBytes) {
  struct Case {
    std::string item, partner, text;
  } cases[] = {
      {"Rose", "Mira", "Send Rose\xB5\xB9Mira\xB6\xDC"},
      // "Send " and the name keep 18 bytes.
      {"A very long bouquet name", "Mira", "Send A very long b\xB5\xB9Mira\xB6\xDC"},
      // A Big5 name cut inside its last character leaves the lead byte.
      {"\xA4\x40\xA4\x41\xA4\x42\xA4\x43\xA4\x44\xA4\x45\xA4\x46", "Bo",
       "Send \xA4\x40\xA4\x41\xA4\x42\xA4\x43\xA4\x44\xA4\x45\xA4\xB5\xB9"
       "Bo\xB6\xDC"},
      // The partner's name ends at byte 37, the question word at 39.
      {"Rose", std::string(30, 'n'), "Send Rose\xB5\xB9" + std::string(26, 'n') + "\xB6\xDC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pet_gift::GiftQuestion(c.item, c.partner), c.text) << c.item;
}

TEST_F(PetGiftTest, RefusalsSendNothing) {
  Partner(1, 1, kMira, 0);
  Partner(2, 2, kBo);
  Open();
  // A companion whose pet table value is 0 does not take gifts.
  form_->LineClick(0);
  EXPECT_EQ(box2_.Texts, (Shown{{"P1I dont dislike you", 2000}}));
  EXPECT_FALSE(question_.Visible);
  // In battle: refused at the click and again at OK.
  form_->LineClick(1);
  ASSERT_TRUE(question_.Visible);
  player_.BattleState = 1;
  question_.OkClick();
  EXPECT_EQ(told_, (Shown{{"Can't use here", 1500}}));
  form_->LineClick(1);
  EXPECT_EQ(box2_.Texts.back(), (std::pair<std::string, int32_t>{"Can't use here", 1500}));
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(PetGiftTest, TheWindowClosesWhenTheGiftLeavesItsSlot) {
  Partner(1, 1, kMira);
  Open();
  ASSERT_TRUE(form_->Visible);
  EXPECT_FALSE(form_->Raised);
  player_.Inventory[kSlot].ItemId = kHerb;
  form_->PaintTree(device_);
  EXPECT_FALSE(form_->Visible);
  player_.Inventory[kSlot].ItemId = kGift;
  form_->OpenForItem(0);
  form_->PaintTree(device_);
  EXPECT_FALSE(form_->Visible);
}

}  // namespace
}  // namespace pet_gift_cases
