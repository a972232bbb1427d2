// The forging window: the two forge requests, the question for a tradable
// piece, the item rules, the stones it counts and chooses, the lock on a
// dropped item, the rows and pages of the pets, the marks and flames it
// draws with the stone frame, and the level read from the record's forge byte.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/mini_pet_info.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/crafting/forging/enhance_equip_form.h"
#include "features/crafting/forging/forging_messages.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fixtures/sample_font.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "platform/random.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint16_t kBlade = 5401;   // forges: ATK and MDEF bonuses
constexpr uint16_t kHelm = 5402;    // forges, position 1
constexpr uint16_t kGun = 5403;     // a firearm
constexpr uint16_t kPlain = 5404;   // no bonus the forge raises
constexpr uint16_t kSealed = 5405;  // restriction 512
constexpr uint16_t kBound = 5406;   // untradable (restriction 2)
constexpr uint16_t kHerb = 5407;    // not equipment
constexpr uint16_t kPetNpc = 13001;
constexpr uint16_t kMercenaryNpc = 13005;

uint16_t Stone(int kind) {
  return TEnhanceEquipForm::kStoneItems[size_t(kind)];
}

class ForgingTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    const auto equip = [&](uint16_t id, const char* name, uint8_t kind,
                           uint8_t pos) -> fixtures::TableRecord& {
      return AddItem(w, id, name)
          .U8(f::Kind, kind)
          .U8(f::EquipPos, pos)
          .U16(f::Picture, id)
          .U16(f::BonusAttr1, 210)
          .I32(f::BonusValue1, 112);
    };
    equip(kBlade, "Blade", 1, 3).U16(f::BonusAttr2, 216).I32(f::BonusValue2, 105);
    equip(kHelm, "Helm", 2, 1);
    equip(kGun, "Gun", 11, 3);
    equip(kPlain, "Plain", 1, 3).I32(f::BonusValue1, 100);
    equip(kSealed, "Sealed", 1, 3).U16(f::RestrictFlags, 512);
    equip(kBound, "Bound", 1, 3).U16(f::RestrictFlags, 2);
    AddItem(w, kHerb, "Herb").U8(f::Kind, 16);
    for (int kind = 1; kind <= 8; ++kind)
      AddItem(w, Stone(kind), ("Stone" + std::to_string(kind)).c_str()).U8(f::Kind, 16);
    items_ = LoadItems(w, notices_);
    ItemTable = items_.get();
    form_->Grid->SetItemTable(ItemTable);

    namespace npf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout, kTestKeys);
    npcs.Add().Str(npf::Name, npf::NameCapacity, "Pup").U16(npf::Id, kPetNpc);
    npcs.Add()
        .Str(npf::Name, npf::NameCapacity, "Sword")
        .U16(npf::Id, kMercenaryNpc)
        .U16(npf::Mercenary, 1);
    npcs_.LoadFromBytes(npcs.Write(), kTestKeys, notices_);
    NpcTable = &npcs_;

    platform::SetRng(&rng_);
    MsgBox = &question_;
    forge_ = new TEnhanceEquipForm();
    UIHandler->AddWindow(forge_);
    EnhanceEquipForm = forge_;
  }
  void TearDown() override {
    EnhanceEquipForm = nullptr;
    MsgBox = nullptr;
    NpcTable = nullptr;
    platform::SetRng(nullptr);
    ItemWindowTest::TearDown();
  }

  void Wear(uint16_t id, uint8_t pos, uint8_t level, THuman* member = nullptr) {
    TEquip& e = (member ? *member : static_cast<THuman&>(player_)).EquipLooks[pos];
    e.ItemId = id;
    e.ForgeLevel = level;
  }
  TThing& Bag(int slot, uint16_t id, uint8_t count = 1) {
    TThing& t = Put(slot, id, count);
    form_->SyncFromInventory();
    return t;
  }
  // A pet of the NPC at list position `order`, in pet slot `slot`.
  TFollowNpc& Pet(uint8_t slot, uint8_t order, uint16_t npc = kPetNpc) {
    AddPartner(slot, order);
    TFollowNpc& pet = *player_.Pets[slot];
    pet.NpcRecordIndex = NpcTable->IndexOf(npc);
    pet.Name = "Pet" + std::to_string(slot);
    return pet;
  }
  void Open() {
    forge_->Show();
    ASSERT_TRUE(forge_->Visible);
    Frame();
  }
  void Frame() { forge_->PaintTree(device_); }
  std::vector<std::string> Sent() { return net_.Sent(); }

  TFNpc npcs_;
  platform::ScriptedRng rng_{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  TEnhanceEquipForm* forge_ = nullptr;
  Shown shown_;
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  TFq_TalkMsgFormPlus question_;
  nettest::NetSession net_{{RegisterForgingMessages, RegisterInventoryMessages}};
};

TEST_F(ForgingTest, ForgesAWornPieceAndAQuestionedBagItem) {
  Wear(kBlade, 3, 3);
  Bag(4, Stone(1), 5);
  Bag(7, kHelm);
  Open();
  forge_->PickEquip(3);  // row 0, column 3
  Frame();
  EXPECT_TRUE(forge_->HasTarget());
  EXPECT_EQ(forge_->EquipIcons[0][3]->BusyAux, TEnhanceEquipForm::kForgingLock);
  EXPECT_EQ(forge_->StoneKind, 1);
  forge_->ForgeButton->OnLeftUp();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 135, 4, 0, 3})});
  EXPECT_TRUE(forge_->RequestText.empty());
  net_.ClearSent();

  // The helm was never forged and trades: the question comes first, its
  // time-out sends nothing and OK sends the bag item's request.
  forge_->DropItem(7, kHelm);
  EXPECT_EQ(form_->Icons[7]->BusyAux, TEnhanceEquipForm::kForgingLock);
  Frame();
  EXPECT_EQ(forge_->EquipIcons[0][3]->BusyAux, 0);
  forge_->ForgeClick();
  EXPECT_TRUE(question_.Visible);
  EXPECT_EQ(question_.Text, ForgeQuestionText("Helm"));
  question_.Hide();
  EXPECT_TRUE(Sent().empty());
  forge_->ForgeClick();
  question_.OkClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 153, 4, 7})});
  net_.ClearSent();

  // Closed, the helm stays locked; the next opening lets it go, but not a
  // mark another window set.
  forge_->Hide();
  EXPECT_EQ(form_->Icons[7]->BusyAux, TEnhanceEquipForm::kForgingLock);
  Open();
  EXPECT_EQ(form_->Icons[7]->BusyAux, 0);
  EXPECT_FALSE(forge_->HasTarget());
  form_->Icons[7]->BusyAux = 2;
  forge_->MarkedSlot = 7;
  forge_->ClearTarget();
  EXPECT_EQ(form_->Icons[7]->BusyAux, 2);
}

TEST_F(ForgingTest, ForgesWithoutAskingWhatCannotTradeAnyway) {
  const struct {
    uint16_t id;
    uint8_t level;
    uint16_t gem;
    uint16_t look;
  } cases[] = {{kBlade, 1, 0, 0}, {kBlade, 0, 22150, 0}, {kBound, 0, 0, 0}, {kBlade, 0, 0, 1234}};
  Bag(1, Stone(1), 9);
  for (const auto& c : cases) {
    TThing& t = Bag(2, c.id);
    t.ForgeLevel = c.level;
    t.InsertedItemId = c.gem;
    t.LookItemId = c.look;
    Open();
    forge_->DropItem(2, c.id);
    forge_->ForgeClick();
    EXPECT_FALSE(question_.Visible) << c.id;
    EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 153, 1, 2})}) << c.id;
    net_.ClearSent();
  }
}

TEST_F(ForgingTest, ItemRulesRefuseWithTheirTextsAndSendNothing) {
  const struct {
    uint16_t id;
    uint8_t level;
    Shown texts;
  } cases[] = {
      {kGun, 0, {{"Cant upgrade guns", 1000}}},
      {kPlain, 0, {{"Can't forge this", 1000}}},
      {kSealed, 0, {{"Can't forge this", 1000}}},
      {kBlade, 10, {{"Blade forged to max", 2000}}},
  };
  Bag(1, Stone(1), 9);
  for (const auto& c : cases) {
    Wear(c.id, 3, c.level);
    Open();
    shown_.clear();
    forge_->PickEquip(3);
    EXPECT_EQ(shown_, c.texts) << c.id;
    EXPECT_FALSE(forge_->HasTarget()) << c.id;
  }
  // Dropped, a firearm is taken but refused when forged; no equipment
  // at all is refused at once.
  Bag(5, kGun);
  Bag(6, kHerb);
  shown_.clear();
  forge_->DropItem(6, kHerb);
  EXPECT_EQ(shown_, (Shown{{"Unable to forge", 1000}}));
  forge_->DropItem(5, kGun);
  EXPECT_TRUE(forge_->HasTarget());
  forge_->ForgeClick();
  question_.OkClick();
  EXPECT_EQ(shown_.back(), (std::pair<std::string, int32_t>{"Cant upgrade guns", 1000}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(ForgedToMaxText("A very long item name here"), "A very long item name here");
}

TEST_F(ForgingTest, LaysOutAndChoosesTheStones) {
  Wear(kBlade, 3, 2);
  Open();
  // No stone: only kind 1 shows, at 0; the press sends nothing.
  EXPECT_TRUE(forge_->StoneIcons[1]->Visible);
  EXPECT_EQ(forge_->StoneIcons[1]->Count, 0);
  for (int k = 2; k <= 8; ++k)
    EXPECT_FALSE(forge_->StoneIcons[size_t(k)]->Visible) << k;
  forge_->PickEquip(3);
  forge_->ForgeClick();
  EXPECT_TRUE(Sent().empty());

  // Kinds 2 and 7 held: kind 2 is chosen; the layout keeps kind 1 at 32.
  Bag(10, Stone(2), 3);
  Bag(11, Stone(7), 1);
  Bag(12, Stone(7), 50);
  Frame();
  EXPECT_EQ(forge_->StoneKind, 2);
  EXPECT_EQ(forge_->StoneIcons[1]->Left, 32);
  EXPECT_EQ(forge_->StoneIcons[2]->Left, 72);
  EXPECT_EQ(forge_->StoneIcons[7]->Left, 112);
  EXPECT_EQ(forge_->StoneIcons[7]->Count, 51);
  // Kind 2 chosen last: without a target the forge button hides.
  forge_->ClearTarget();
  Frame();
  EXPECT_FALSE(forge_->ForgeButton->Visible);
  forge_->PickEquip(3);
  Frame();
  EXPECT_TRUE(forge_->ForgeButton->Visible);

  // A kind-3 stone goes first in the row and in the choice; a marked one
  // is not counted.
  Bag(13, Stone(3), 2);
  Bag(14, Stone(1), 1);
  Frame();
  EXPECT_EQ(forge_->StoneKind, 3);
  EXPECT_EQ(forge_->StoneIcons[3]->Left, 32);
  EXPECT_EQ(forge_->StoneIcons[1]->Left, 72);
  EXPECT_EQ(forge_->StoneIcons[2]->Left, 112);
  form_->Icons[13]->BusyKind = 1;
  Frame();
  EXPECT_EQ(forge_->StoneKind, 1);
  form_->Icons[14]->BusyKind = 1;
  Frame();
  EXPECT_EQ(forge_->StoneKind, 2);
  form_->Icons[14]->BusyKind = 0;

  // A stone used from the bag is spent first, once.
  form_->Icons[13]->BusyKind = 0;
  forge_->OpenWithTool(7);
  forge_->Show();
  forge_->StoneChosenByUse = true;
  forge_->PickEquip(3);
  Frame();
  forge_->ForgeClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{B({23, 135, 11, 0, 3})});
  Frame();
  EXPECT_EQ(forge_->StoneKind, 3);
}

TEST_F(ForgingTest, PetRowsPagesAndTheCage) {
  // Pets at list positions 1..5, the mercenary at 2 and a gap at 4.
  Pet(1, 1);
  Pet(2, 2, kMercenaryNpc);
  Pet(3, 3);
  Pet(5, 5);
  TFollowNpc& caged = Pet(6, 6);
  Wear(kBlade, 3, 0, &caged);
  caged.Caged = 1;
  Open();
  EXPECT_EQ(forge_->PageCount, 2);
  EXPECT_TRUE(forge_->PetPanels[0]->Visible);
  EXPECT_TRUE(forge_->PetPanels[1]->Visible);
  EXPECT_FALSE(forge_->PetPanels[2]->Visible);  // the mercenary
  EXPECT_TRUE(forge_->PetPanels[3]->Visible);
  // The rows after the mercenary move up.
  EXPECT_EQ(forge_->EquipIcons[1][1]->Top, 119);
  EXPECT_EQ(forge_->EquipIcons[3][1]->Top, 153);
  EXPECT_EQ(forge_->EquipIcons[3][1]->Owner, 3);
  forge_->NextPage();
  Frame();
  EXPECT_EQ(forge_->Page, 2);
  EXPECT_FALSE(forge_->EquipIcons[0][1]->Visible);
  EXPECT_TRUE(forge_->EquipIcons[5][1]->Visible);
  EXPECT_EQ(forge_->EquipIcons[5][1]->Top, 85);
  EXPECT_EQ(forge_->EquipIcons[6][3]->Owner, 6);
  forge_->NextPage();
  EXPECT_EQ(forge_->Page, 2);

  // The caged pet's piece is picked, but not forged.
  Bag(1, Stone(1), 3);
  forge_->PickEquip(6 * 6 + 3);
  EXPECT_TRUE(forge_->HasTarget());
  shown_.clear();
  forge_->ForgeClick();
  EXPECT_EQ(shown_, (Shown{{"Can't use. Pet in cage.", 2000}}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ForgingTest, TheLevelComesFromTheRecordsForgeByte) {
  Bag(1, Stone(1), 3);
  fixtures::ItemRecord record{.Slot = 2, .ItemId = kBlade, .ForgeLevel = 6, .PlusLevel = 23};
  const std::string body = fixtures::BodyWriter(23, 5).bytes(InventoryRecordBytes(record)).take();
  net_.Connect.Handlers.DispatchMessage(23, std::string_view(body).substr(1));
  form_->SyncFromInventory();
  Open();
  forge_->DropItem(2, kBlade);
  Frame();
  EXPECT_EQ(forge_->Target->ForgeLevel, 6);
  EXPECT_EQ(forge_->Target->Count, 6);
  EXPECT_EQ(forge_->Target->PlusLevel, 23);
  EXPECT_EQ(forge_->TargetLevel, 6);
}

TEST_F(ForgingTest, DrawsTheMarksAndFlamesOfTheLevel) {
  fixtures::Picture fire1(16, 104, {200, 40, 40});
  fixtures::Picture fire2(8, 56, {40, 40, 200});
  for (int f = 0; f < 4; ++f) {
    fixtures::FillPictureRect(fire1, 0, 26 * f, 16, 26, {uint8_t(200 + 10 * f), 40, 40});
    fixtures::FillPictureRect(fire2, 0, 14 * f, 8, 14, {40, 40, uint8_t(200 + 10 * f)});
  }
  Db().AddPicture(fixtures::MakeBmp(fire1), "PotentialFire1", "", 0, true);
  Db().AddPicture(fixtures::MakeBmp(fire2), "PotentialFire2", "", 0, true);
  Solid("Icon_PotentialMark_1", 4, 4, {40, 200, 40});
  Solid("Icon_ImageFrame", 36, 36, {200, 200, 40});
  const uint16_t mark = P565(40, 200, 40);
  const auto big = [](int frame) { return P565(uint8_t(200 + 10 * frame), 40, 40); };
  const auto small = [](int frame) { return P565(40, 40, uint8_t(200 + 10 * frame)); };

  const struct {
    uint8_t level;
    int marks;  // big flames
    bool small;
  } cases[] = {{0, 0, true}, {3, 3, true}, {10, 10, false}, {200, 10, false}};
  Bag(1, kBlade);
  for (const auto& c : cases) {
    player_.Inventory[1].ForgeLevel = c.level;
    rng_ = platform::ScriptedRng({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    forge_->Show();
    forge_->DropItem(1, kBlade);
    std::fill(FrameBuffer, FrameBuffer + 800 * 600, uint16_t(0));
    Frame();
    const TPoint at = forge_->AbsolutePos();
    for (int i = 1; i <= 10; ++i) {
      const TPoint m = TEnhanceEquipForm::kMarkPositions[size_t(i)];
      const bool burns = i <= c.marks;
      const bool smallHere = c.small && i == c.marks + 1;
      EXPECT_EQ(Fb(at.X + m.X, at.Y + m.Y) == mark, burns || smallHere)
          << int(c.level) << " mark " << i;
      // Counter i started at i - 1: frame (i - 1) / 3.
      if (burns) {
        EXPECT_EQ(Fb(at.X + m.X + 3, at.Y + m.Y - 10), big((i - 1) / 3)) << i;
      }
      if (smallHere) {
        EXPECT_EQ(Fb(at.X + m.X + 8, at.Y + m.Y + 2), small((i - 1) / 3)) << i;
      }
    }
    // The stone row's frame stands behind the kind-1 stone at its own left.
    EXPECT_EQ(Fb(at.X + 32, at.Y + 450), P565(200, 200, 40));
    // Each drawn flame's counter moved on by one.
    if (c.marks > 0) {
      EXPECT_EQ(forge_->FireCounters[1], 1);
    }
  }
}

TEST_F(ForgingTest, RepliesTellOfTheTry) {
  Open();
  const std::string failed = fixtures::BodyWriter(25, 53).take();
  net_.Connect.Handlers.DispatchMessage(25, std::string_view(failed).substr(1));
  EXPECT_EQ(shown_, (Shown{{"Forge eq failed", 2000}}));
  const std::string done = fixtures::BodyWriter(25, 51).u8(9).take();
  net_.Connect.Handlers.DispatchMessage(25, std::string_view(done).substr(1));
  EXPECT_EQ(shown_.size(), 1u);
}

}  // namespace
