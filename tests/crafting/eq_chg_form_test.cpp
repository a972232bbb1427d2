// The equipment sets window over the status window's bag: the marks, the
// removal and drop records of the set-mark update (23/166), the change-over
// (23/167) with its interval, lock and space checks, and what one frame
// fills into the slots and draws in the attribute panel.
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "features/crafting/equip_image.h"
#include "features/crafting/storage/eq_chg_form.h"
#include "features/crafting/storage/extra_pack_form.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/frame_writer.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "platform/clock.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using SetShown = std::vector<std::pair<std::string, int32_t>>;
using SetBodies = std::vector<std::string>;

constexpr uint16_t kSetCap = 6001;      // position 1
constexpr uint16_t kSetHood = 6002;     // position 1
constexpr uint16_t kSetSword = 6003;    // position 3
constexpr uint16_t kSetRing = 6004;     // position 17
constexpr uint16_t kSetBand = 6005;     // position 17
constexpr uint16_t kSetBelt = 6006;     // position 9: never in a set
constexpr uint16_t kSetCrown = 6007;    // position 1, level 60
constexpr uint16_t kSetCharm = 25175;   // position 17, exclusive kind 1
constexpr uint16_t kSetCharm2 = 25178;  // position 17, exclusive kind 2
constexpr uint16_t kSetPouch = 25154;   // a bag item

struct TSetQuestionBox : TFq_TalkMsgFormPlus {
  void ShowMessage(const std::string& text, int32_t, bool, bool) override { Asked.push_back(text); }
  std::vector<std::string> Asked;
};

class EqChgFormTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    const auto gear = [&](uint16_t id, const char* name,
                          uint8_t position) -> fixtures::TableRecord& {
      return AddItem(w, id, name).U8(f::Kind, 2).U8(f::EquipPos, position).U16(f::Picture, id);
    };
    gear(kSetCap, "Cap", 1);
    gear(kSetHood, "Hood", 1);
    gear(kSetSword, "Sword", 3);
    gear(kSetRing, "Ring", 17);
    gear(kSetBand, "Band", 17);
    gear(kSetBelt, "Belt", 9);
    gear(kSetCrown, "Crown", 1).U8(f::RequiredLevel, 60);
    gear(kSetCharm, "Charm", 17);
    gear(kSetCharm2, "Charm2", 17);
    gear(kSetPouch, "Pouch", 0);
    AddItem(w, 1001, "Potion").U8(f::Kind, 16);
    setItems_ = LoadItems(w, notices_);
    ItemTable = setItems_.get();
    platform::SetClock(&net_.Clock);
    net_.Clock.SetTicks(100'000);
    form_sets_ = new TOq_EQChgForm();
    UIHandler->AddWindow(form_sets_);
    EQChgForm = form_sets_;
    MsgBox = &msgBox_;
    player_.StoreAttribute(28, 11);
    player_.StoreAttribute(29, 12);
  }
  void TearDown() override {
    MsgBox = nullptr;
    EQChgForm = nullptr;
    ItemWindowTest::TearDown();
  }

  TThing& Marked(int slot, uint16_t id, uint8_t mark) {
    TThing& t = Put(slot, id, 1);
    t.Attribute4 = mark;
    return t;
  }
  TThing& PackMarked(int cell, uint16_t id, uint8_t mark) {
    TThing& t = player_.ExtraPackItems[size_t(cell)];
    t.ItemId = id;
    t.Count = 1;
    t.Attribute4 = mark;
    return t;
  }
  TEquip& Worn(size_t position, uint16_t id, uint8_t mark) {
    TEquip& e = position <= 6 ? player_.EquipLooks[position] : player_.CostumeLooks[position];
    e.ItemId = id;
    e.Attribute4 = mark;
    return e;
  }
  // 23/166 with the mode and (location code, mark) records.
  static std::string Marks(uint8_t mode, std::vector<std::pair<uint8_t, uint8_t>> records) {
    fixtures::BodyWriter w(23, 166);
    w.u8(mode);
    for (const auto& [code, mark] : records)
      w.u8(code).u8(mark);
    return w.take();
  }
  SetBodies TakeSent() {
    SetBodies sent = net_.Sent();
    sent.erase(sent.begin(), sent.begin() + std::ptrdiff_t(std::min(seen_, sent.size())));
    seen_ += sent.size();
    return sent;
  }
  void Frame() {
    form_sets_->Show();
    form_sets_->Paint();
  }

  std::unique_ptr<TFItem> setItems_;
  nettest::NetSession net_;
  TOq_EQChgForm* form_sets_ = nullptr;
  TSetQuestionBox msgBox_;
  size_t seen_ = 0;
  SetShown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

TEST(SetMarks, DigitsOfTheThreeSets) {
  struct Case {
    uint8_t Mark, Set;
    bool Has;
    uint8_t Added, Removed;
  };
  const Case cases[] = {
      {111, 2, true, 111, 101},  {101, 2, false, 111, 101}, {0, 1, false, 100, 0},
      {100, 1, true, 100, 0},    {11, 3, true, 11, 10},     {110, 3, false, 111, 110},
      {111, 4, false, 111, 111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Mark) * 10 + c.Set);
    EXPECT_EQ(set_marks::Has(c.Mark, c.Set), c.Has);
    EXPECT_EQ(set_marks::Added(c.Mark, c.Set), c.Added);
    EXPECT_EQ(set_marks::Removed(c.Mark, c.Set), c.Removed);
  }
}

TEST_F(EqChgFormTest, AFrameFillsTheSlotsFromTheMarksInTheirOrder) {
  Worn(1, kSetHood, 10);  // set 2 only
  Marked(4, kSetCap, 100);
  Marked(5, kSetSword, 100);
  Marked(6, kSetBelt, 100);
  PackMarked(3, kSetRing, 100);
  Worn(8, kSetBand, 100);
  Frame();
  const auto& slots = form_sets_->SetSlots;
  EXPECT_EQ(slots[1].Icon->ItemId, kSetCap);
  EXPECT_EQ(slots[1].OwnLocation, 4);
  EXPECT_EQ(slots[3].Icon->ItemId, kSetSword);
  // The worn costume piece first, then the pack's ring with code 62 + 3.
  EXPECT_EQ(slots[14].Icon->ItemId, kSetBand);
  EXPECT_EQ(slots[14].OwnLocation, 58);
  EXPECT_EQ(slots[15].Icon->ItemId, kSetRing);
  EXPECT_EQ(slots[15].OwnLocation, 65);
  EXPECT_EQ(slots[16].Icon->ItemId, 0);
  // Set 2 shows the hood worn at position 1.
  form_sets_->SelectSet(2);
  form_sets_->Paint();
  EXPECT_EQ(slots[1].Icon->ItemId, kSetHood);
  EXPECT_EQ(slots[1].OwnLocation, 51);
  EXPECT_EQ(slots[3].Icon->ItemId, 0);
  EXPECT_EQ(form_sets_->CurrentSet, 2);
  EXPECT_TRUE(form_sets_->SetTabs[2]->StayDown);
  EXPECT_FALSE(form_sets_->SetTabs[1]->StayDown);
}

TEST_F(EqChgFormTest, ARightClickTakesTheItemOutOfTheShownSetOnly) {
  Marked(4, kSetCap, 111);
  Frame();
  form_sets_->SelectSet(2);
  form_sets_->Paint();
  form_sets_->RemoveFromSet(1);
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{4, 101}})});
  EXPECT_EQ(player_.Inventory[4].Attribute4, 101);
  // The next frame no longer shows it; a click on an empty slot sends
  // nothing.
  form_sets_->Paint();
  EXPECT_EQ(form_sets_->SetSlots[1].Icon->ItemId, 0);
  form_sets_->RemoveFromSet(1);
  form_sets_->RemoveFromSet(8);
  // Tags that name no slot are ignored.
  form_sets_->RemoveFromSet(13);
  form_sets_->RemoveFromSet(-1);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(EqChgFormTest, AnUpperDropSweepsThePositionAndMarksTheDroppedItemLast) {
  Worn(1, kSetHood, 100);
  Marked(2, kSetCap, 0);
  Marked(7, kSetCrown, 100);
  PackMarked(5, kSetHood, 101);
  Frame();
  form_sets_->DropItem(2, 1);
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{51, 0}, {7, 0}, {67, 1}, {2, 100}})});
  // Dropped again: it loses its digit in the sweep and gains it again.
  form_sets_->DropItem(2, 5);
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{2, 0}, {2, 100}})});
  // From the packs: only the player's worn piece, the bag and the packs.
  form_sets_->DropPackItem(5, 1);
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{2, 0}, {67, 101}})});
}

TEST_F(EqChgFormTest, ACostumeDropReplacesTheItemOfTheSlotDroppedOn) {
  Marked(3, kSetRing, 100);
  Marked(4, kSetBand, 0);
  Marked(5, kSetSword, 0);
  Frame();
  ASSERT_EQ(form_sets_->SetSlots[14].Icon->ItemId, kSetRing);
  form_sets_->DropItem(4, 7);  // the first lower slot shows the ring
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{3, 0}, {4, 100}})});
  // On an empty lower slot, and on an upper slot, nothing gives way.
  player_.Inventory[3].Attribute4 = 0;
  form_sets_->Paint();
  form_sets_->DropItem(3, 9);
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{3, 100}})});
  player_.Inventory[3].Attribute4 = 0;
  form_sets_->DropItem(3, 2);
  EXPECT_EQ(TakeSent(), SetBodies{Marks(0, {{3, 100}})});
}

TEST_F(EqChgFormTest, RefusedDropsChangeNoMarkAndSendNothing) {
  Marked(1, kSetPouch, 0);
  Marked(2, kSetBelt, 0);
  Marked(3, kSetCrown, 0);
  Marked(4, kSetCharm, 0);
  Marked(5, kSetCharm2, 100);
  TThing& bag = Marked(6, kSetCap, 0);
  bag.ContentFlag = 2;
  player_.BagContents[7] = kSetCrown;  // bag 2, its second cell
  Frame();
  for (int slot = 1; slot <= 6; ++slot)
    form_sets_->DropItem(slot, 1);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(shown_, (SetShown{{"PouchCan't place here", 1200},
                              {"Insufficient level", 2000},
                              {"Can't place, same item", 2000},
                              {"Can't place, same item", 2000},
                              {"First removeCapinsideCrown", 1200}}));
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(player_.Inventory[size_t(slot)].Attribute4, 0);
}

TEST_F(EqChgFormTest, AChangeOverNeedsMoreThanOneAndAHalfSecondsSinceTheLast) {
  Marked(4, kSetCap, 100);
  Frame();
  net_.Clock.Advance(1'500);
  form_sets_->ChangeOverClick();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(shown_, (SetShown{{"Changeover is too frequent", 1500}}));
  net_.Clock.Advance(1);
  form_sets_->ChangeOverClick();
  EXPECT_EQ(TakeSent(), SetBodies{fixtures::BodyWriter(23, 167).u8(0).u8(1).u8(0).take()});
  // The refused try did not renew the tick; the accepted one did.
  net_.Clock.Advance(1'500);
  form_sets_->ChangeOverClick();
  EXPECT_TRUE(TakeSent().empty());
  net_.Clock.Advance(1);
  form_sets_->SelectSet(3);
  form_sets_->ChangeOverClick();
  EXPECT_EQ(TakeSent(), SetBodies{fixtures::BodyWriter(23, 167).u8(0).u8(3).u8(0).take()});
}

TEST_F(EqChgFormTest, ChangeOverRefusalsAndTheSpaceQuestion) {
  TThing& cap = Marked(4, kSetCap, 100);
  Frame();
  net_.Clock.Advance(2'000);
  player_.BattleState = 1;
  form_sets_->ChangeOverClick();
  player_.BattleState = 0;
  cap.StallMarked = true;
  form_sets_->ChangeOverClick();
  cap.StallMarked = false;
  PackMarked(2, kSetSword, 100).StallMarked = true;
  form_sets_->ChangeOverClick();
  player_.ExtraPackItems[2].StallMarked = false;
  // A pack item another window holds is locked too.
  {
    TGy_MiniThingGridForm packs;
    ExtraPackForm = &packs;
    packs.Cells[2]->LockFlags[4] = 1;
    form_sets_->ChangeOverClick();
    ExtraPackForm = nullptr;
  }
  EXPECT_EQ(shown_, (SetShown{{"Can't use here", 2000},
                              {"[Cap]Locked, change up error", 1500},
                              {"[Sword]Locked, change up error", 1500},
                              {"[Sword]Locked, change up error", 1500}}));
  EXPECT_TRUE(TakeSent().empty());
  player_.ExtraPackItems[2] = TThing();

  // Six worn pieces come off for one set item with two free bag slots: the
  // question; Cancel sends nothing but counts for the interval.
  for (size_t p = 1; p <= 6; ++p)
    Worn(p, kSetSword, 0);
  for (int s = 1; s <= 50; ++s)
    if (s != 4 && s != 9) Put(s, 1001, 1);
  form_sets_->Paint();
  form_sets_->ChangeOverClick();
  ASSERT_EQ(msgBox_.Asked, std::vector<std::string>{"Insufficient space, dressing will be paused"});
  EXPECT_TRUE(TakeSent().empty());
  form_sets_->ChangeOverClick();
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Changeover is too frequent", 1500}));
  msgBox_.OnOK();
  EXPECT_EQ(TakeSent(), SetBodies{fixtures::BodyWriter(23, 167).u8(0).u8(1).u8(0).take()});
}

TEST_F(EqChgFormTest, TheHpBarIsFullAboveTheMaximumAndEmptyWithoutOne) {
  Solid("Form_EQChg_1", 216, 407, {10, 10, 10});
  Solid("Main_Empty", 80, 8, {20, 20, 240});
  Solid("Main_Hp", 78, 6, {240, 20, 20});
  Solid("Main_Sp", 78, 6, {20, 240, 20});
  Frame();
  const TPoint at = form_sets_->AbsolutePos();
  const int32_t x = at.X + 44, y = at.Y + 272, sy = at.Y + 286;
  const uint16_t empty = Fb(at.X + 43, at.Y + 270);
  // The maximum is the preview's computed one plus the owner's growth.
  const int32_t computed = form_sets_->Preview->GetAttribute(205);
  struct Case {
    int32_t Hp, Growth, LastFilled;  // -1: nothing filled
  };
  const Case cases[] = {{900, 800 - computed, 77}, {400, 800 - computed, 38}, {0, -computed, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hp);
    player_.StoreAttribute(25, c.Hp);
    player_.StoreAttribute(48, c.Growth);
    form_sets_->Paint();
    if (c.LastFilled < 0) {
      EXPECT_EQ(Fb(x, y), empty);
    } else {
      EXPECT_NE(Fb(x + c.LastFilled, y), empty);
      EXPECT_EQ(Fb(x + c.LastFilled + 1, y), empty);
    }
  }
  // No SP maximum: an empty bar, not the HP bar's fraction.
  if (form_sets_->Preview->GetAttribute(206) == 0) {
    EXPECT_EQ(Fb(x, sy), empty);
  }
}

TEST_F(EqChgFormTest, PartnerModeNeedsACurrentPet) {
  Frame();
  form_sets_->ToggleModeMenu();
  EXPECT_TRUE(form_sets_->PartnerModeButton->Visible);
  form_sets_->ChoosePartnerMode();
  EXPECT_FALSE(form_sets_->PartnerMode);
  EXPECT_FALSE(form_sets_->PartnerModeButton->Visible);
  AddPartner(1, 1);
  player_.CurrentPetSlot = 1;
  form_sets_->SelectSet(2);
  form_sets_->ToggleModeMenu();
  form_sets_->ChoosePartnerMode();
  EXPECT_TRUE(form_sets_->PartnerMode);
  EXPECT_EQ(form_sets_->CurrentSet, 2);
  net_.Clock.Advance(2'000);
  form_sets_->ChangeOverClick();
  EXPECT_EQ(TakeSent(), SetBodies{fixtures::BodyWriter(23, 167).u8(1).u8(2).u8(0).take()});
  // The pet gone, the next frame is back in own mode with set 1.
  player_.CurrentPetSlot = 0;
  form_sets_->Paint();
  EXPECT_FALSE(form_sets_->PartnerMode);
  EXPECT_EQ(form_sets_->CurrentSet, 1);
}

}  // namespace
