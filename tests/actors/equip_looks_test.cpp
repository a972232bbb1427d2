/*
 * Checks what happens when a figure puts on, swaps or loses an item look: the slot fields, the
 * icon picture, the colour digits, the copy on the battle fighter, the icons of the open window
 * and the change text. The look code reaches windows and fighters through a global set of link
 * functions, which the fixture points at its own fake form, fighters and counters. The picture
 * table and the stat snapshot are global as well, so setup has to install them or tests fill them,
 * and teardown clears them before the fixture's members are destroyed.
 */
#include <gtest/gtest.h>

#include "actors/equip_looks.h"
#include "actors/pattern.h"
#include "fixtures/fixture_writers.h"
#include "graphics/pic_db.h"
#include "platform/arith_errors.h"
#include "tests/actors/equip_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace actortest {
namespace {

// The leading digit tells the three records apart: 5 for the coat, 6 for the held weapon, 7 for
// the two-handed item. A wrong source record therefore shows up in the digits.
constexpr std::array<int32_t, 4> kCoatParts{511111111, 522222222, 533333333, 544444444};
constexpr std::array<int32_t, 4> kHeldParts{611111111, 622222222, 633333333, 644444444};
constexpr std::array<int32_t, 4> kTwoHandParts{711111111, 722222222, 733333333, 744444444};

// Digits all 4, then the item's four look numbers of one column written with
// a group, as the look code is expected to do it.
TPattDigits Dyed(const std::array<int32_t, 4>& parts, int32_t column, uint8_t group) {
  TPattDigits d;
  d.fill(4);
  // Parts count from 1, and the column adds its distance from column 1 to the stored number. For
  // column 3, part 1 of the coat becomes 511111111 + 3 - 1 = 511111113.
  for (int32_t part = 1; part <= 4; ++part)
    SeparatePatt(d, parts[size_t(part - 1)] + column - 1, part, group);
  return d;
}

// The status and equipment window as the look code sees it.
struct FakeEquipForm {
  struct SlotPicture {
    int32_t Slot = 0;
    // -1 also stands for an item whose picture is not in the picture table.
    int32_t Picture = -1;
    bool operator==(const SlotPicture&) const = default;
  };
  bool Visible = false;
  uint8_t ShownMemberKind = 0;
  bool MechHidden = false;
  std::vector<SlotPicture> EquipSlotPictures;
  std::vector<SlotPicture> CostumeSlotPictures;
};

// The links and the message box hold lambdas that use this fixture, so they must not be called
// after it is gone.
class EquipLooksTest : public EquipTablesTest {
 protected:
  void SetUp() override {
    EquipTablesTest::SetUp();
    LoadItems({
        {.Id = 22001, .Pos = 1, .Parts = kCoatParts, .Name = "Coat", .Picture = 3001},
        {.Id = 22003, .Pos = 3, .Name = "Blade", .Picture = 3003},
        {.Id = 22006, .Pos = 6, .Looks = {0, 0, 4232, 0}, .Parts = kHeldParts, .Picture = 3006},
        {.Id = 22007, .Pos = 6, .Class = 0x80, .Parts = kTwoHandParts, .Picture = 3007},
        {.Id = 22009, .Pos = 1, .Looks = {1000, 1000, 1000, 1000}, .Picture = 3009},
        {.Id = 22010, .Pos = 7, .Name = "Odd"},
        {.Id = 22011, .Pos = 0, .Name = "Hat"},
        {.Id = 22013, .Pos = 1, .Name = "Ring", .Partner = 4242},
        {.Id = 30016, .Pos = 16, .Picture = 3016},
        {.Id = 30017, .Pos = 17, .Picture = 3017},
        {.Id = 30018, .Pos = 18, .Picture = 3018},
    });
    PicDB = &pics_;
    // Pictures are found by name, the item's picture number as text. 3006, 3007 and 3016 are left
    // out on purpose of no entry, so items with those numbers get index -1.
    for (const char* name : {"3001", "3003", "3009", "3017", "3018"})
      pics_.AddPicture(fixtures::MakeBmp(fixtures::Picture(2, 2)), name, "", 0, true);
    TEquipLookLinks& links = EquipLookLinks();
    links.EquipFormVisible = [this] { return form_.Visible; };
    links.EquipFormMemberKind = [this] { return form_.ShownMemberKind; };
    links.SetEquipIconPicture = [this](int32_t slot, int32_t picture) {
      form_.EquipSlotPictures.push_back({slot, picture});
    };
    links.SetCostumeIconPicture = [this](int32_t position, int32_t picture) {
      form_.CostumeSlotPictures.push_back({position, picture});
    };
    links.HideMechIcon = [this] { form_.MechHidden = true; };
    EquipLookLinks().AssignStatusFigure = [this](const THuman&) { ++statusAssigned_; };
    // 4242 is the id of the figure under test, and the Ring item names the same id as its partner.
    EquipLookLinks().FighterById = [this](uint32_t id) { return id == 4242 ? &fighter_ : nullptr; };
    h_.Kind = 1;
    h_.CharId = 4242;
    h_.BodyType = 3;
    // The digits start at a known value, so an untouched array can be told from a dyed one.
    h_.PattDigits.fill(4);
    h_.PattDigits2.fill(4);
  }
  void TearDown() override {
    // The links capture this fixture, so leaving them in place would let a later test call into a
    // destroyed object.
    EquipLookLinks() = TEquipLookLinks{};
    EquipStatSnapshot().fill(0);
    PicDB = nullptr;
    EquipTablesTest::TearDown();
  }

  TFq_CachePicDB pics_;
  FakeEquipForm form_;
  THuman h_{-1};
  THuman fighter_{-1};
  std::vector<std::string> shown_;
  uint32_t shownMs_ = 0;
  // This member stands after the text list and the time it writes to, so both exist before the box
  // is built and outlive it.
  fixtures::RecordingTimedMsgBox msgBox_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text);
    shownMs_ = uint32_t(ms);
  }};
  int32_t statusAssigned_ = 0;
};

TEST_F(EquipLooksTest, BodyType0ChangesTheSlotButNoColours) {
  h_.BodyType = 0;
  const TEquipAttrs attrs{.Wear = 9, .TimeValue = 77.5, .Attribute6 = 5, .BagNumber = 1};
  // The slot number comes from the item's own position, here 3. Body type 0 has no look column, so
  // the function fills the slot and picture and leaves the digits alone.
  SetEquipLook(h_, 22003, attrs, false);
  const TEquip& slot = h_.EquipLooks[3];
  EXPECT_EQ(slot.ItemId, 22003);
  EXPECT_EQ(slot.Wear, 9);
  EXPECT_EQ(slot.TimeValue, 77.5);
  EXPECT_EQ(slot.Attribute6, 5);
  EXPECT_EQ(slot.BagNumber, 0);  // not one of the fields this operation stores
  EXPECT_EQ(slot.PictureIndex, pics_.IndexOfName("3003"));
  TPattDigits four;
  four.fill(4);
  EXPECT_EQ(h_.PattDigits, four);
}

TEST_F(EquipLooksTest, GroupAndRecordOfTheColours) {
  struct Case {
    const char* Name;
    uint16_t Held;
    uint16_t Item;
    uint16_t Look;
    std::array<int32_t, 4> Parts;
    uint8_t Group;
    const char* Picture;
  } cases[] = {
      {"plain coat: its own record, group 1", 0, 22001, 0, kCoatParts, 1, "3001"},
      {"held weapon of pose 1 dyes group 1", 22006, 22001, 0, kHeldParts, 1, "3001"},
      {"two-handed look takes group 2", 0, 22007, 0, kTwoHandParts, 2, nullptr},
      {"look item without a look: colours of the item, picture of the look", 0, 22001, 22009,
       kCoatParts, 1, "3009"},
  };
  for (const Case& c : cases) {
    THuman h(-1);
    h.Kind = 2;
    h.BodyType = 3;
    h.PattDigits.fill(4);
    // The held item is written straight into the slot, so it does not dye anything itself. Only
    // the coat is put on through the function, yet the digits must come from the held weapon's
    // record.
    h.EquipLooks[6].ItemId = c.Held;
    SetEquipLook(h, c.Item, {.LookItemId = c.Look}, false);
    EXPECT_EQ(h.PattDigits, Dyed(c.Parts, 3, c.Group)) << c.Name;
    const int32_t picture = c.Picture ? pics_.IndexOfName(c.Picture) : -1;
    // The slot is looked up by item because the cases do not share one: the coat goes to slot 1
    // and the two-handed item to slot 6.
    EXPECT_EQ(h.EquipLooks[ItemTable->GetEquipPos(c.Item)].PictureIndex, picture) << c.Name;
  }
}

TEST_F(EquipLooksTest, TransformationDyesTheSavedDigitsInItsColumn) {
  h_.TransformNpcId = 600;
  h_.SavedBodyType = 2;
  SetEquipLook(h_, 22001, {}, false);
  // Two arrays are dyed by one call. The saved body type 2 turns part 1 into 511111112 for the
  // second array, while the current body type 3 turns it into 511111113 for the first.
  EXPECT_EQ(h_.PattDigits2, Dyed(kCoatParts, 2, 1));
  EXPECT_EQ(h_.PattDigits, Dyed(kCoatParts, 3, 1));
}

TEST_F(EquipLooksTest, RangeErrorsKeepWhatWasWritten) {
  // Position 7 is past the last equipment slot, and the check comes before any write.
  EXPECT_THROW(SetEquipLook(h_, 22010, {}, false), ERangeError);
  for (const TEquip& slot : h_.EquipLooks)
    EXPECT_EQ(slot.ItemId, 0);

  // A transformation saved with body type 0 has no look column: the slot is
  // already written, the colours are not.
  h_.TransformNpcId = 600;
  h_.SavedBodyType = 0;
  EXPECT_THROW(SetEquipLook(h_, 22001, {.Wear = 3}, true), ERangeError);
  EXPECT_EQ(h_.EquipLooks[1].ItemId, 22001);
  EXPECT_EQ(h_.EquipLooks[1].Wear, 3);
  EXPECT_EQ(h_.EquipLooks[1].PictureIndex, pics_.IndexOfName("3001"));
  TPattDigits four;
  four.fill(4);
  // The current body type 3 would have a valid column, but the error for the saved one comes
  // before either array is dyed. The text was asked for and is not shown either.
  EXPECT_EQ(h_.PattDigits, four);
  EXPECT_EQ(h_.PattDigits2, four);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(EquipLooksTest, WindowAndBattleCopies) {
  form_.ShownMemberKind = 1;
  h_.BattleState = 1;
  local_->BattleState = 1;
  SetEquipLook(h_, 22001, {.LookItemId = 22009}, false);
  const int32_t picture = pics_.IndexOfName("3009");
  // The form is not marked visible here. The icon is still set, because the member kind shown by
  // the form matches the kind of the figure.
  EXPECT_EQ(form_.EquipSlotPictures, (std::vector<FakeEquipForm::SlotPicture>{{1, picture}}));
  EXPECT_EQ(statusAssigned_, 1);
  EXPECT_EQ(fighter_.EquipLooks[1].ItemId, 22001);
  EXPECT_EQ(fighter_.EquipLooks[1].LookItemId, 22009);
  EXPECT_EQ(fighter_.EquipLooks[1].PictureIndex, picture);
  EXPECT_EQ(fighter_.PattDigits, h_.PattDigits);

  local_->BattleState = 4;  // watching: no fighter copy
  SetEquipLook(h_, 22003, {}, false);
  EXPECT_EQ(fighter_.EquipLooks[3].ItemId, 0);

  // A window's display figure of the same character dresses itself only.
  local_->BattleState = 1;
  // The local battle state is back at 1, so the missing fighter copy can only be due to this flag.
  // The counts are taken just before the call, since the earlier calls may have raised them.
  h_.PreviewFlag = 1;
  const int32_t assigned = statusAssigned_;
  const size_t pictures = form_.EquipSlotPictures.size();
  SetEquipLook(h_, 22006, {}, false);
  EXPECT_EQ(h_.EquipLooks[6].ItemId, 22006);
  EXPECT_EQ(fighter_.EquipLooks[6].ItemId, 0);
  EXPECT_EQ(statusAssigned_, assigned);
  EXPECT_EQ(form_.EquipSlotPictures.size(), pictures);
}

// Pet 602 is of class 4000 with body type 3: its own colours change, and in
// battle its fighter takes the slot and the digits.
TEST_F(EquipLooksTest, PetLooksAndItsFighter) {
  // The body type comes from these rows, as neither pet figure sets its own: 602 has type 3 and is
  // dyed, 603 has type 0 and is not.
  LoadNpcs({{602, 3, 4001, 0, 0, 0}, {603, 0, 4001, 0, 0, 0}});
  THuman pet(-1);
  pet.Kind = 4;
  pet.CharId = 602;
  pet.OwnerId = kLocalId;
  pet.PattDigits.fill(4);
  THuman petFighter(-1);
  EquipLookLinks().PetFighter = [&](uint32_t id, uint32_t owner) {
    return id == 602 && owner == kLocalId ? &petFighter : nullptr;
  };
  // A pet of kind 4 counts as shown when the form reports 24, so the two numbers are not simply
  // compared.
  form_.ShownMemberKind = 24;
  local_->BattleState = 2;
  SetEquipLook(pet, 22001, {}, false);
  EXPECT_EQ(pet.PattDigits, Dyed(kCoatParts, 3, 1));
  EXPECT_EQ(petFighter.EquipLooks[1].ItemId, 22001);
  EXPECT_EQ(petFighter.PattDigits, pet.PattDigits);
  EXPECT_EQ(form_.EquipSlotPictures,
            (std::vector<FakeEquipForm::SlotPicture>{{1, pics_.IndexOfName("3001")}}));

  THuman plain(-1);  // body type 0: no colours
  plain.Kind = 4;
  plain.CharId = 603;
  plain.PattDigits.fill(4);
  SetEquipLook(plain, 22001, {}, false);
  TPattDigits four;
  four.fill(4);
  EXPECT_EQ(plain.PattDigits, four);
}

TEST_F(EquipLooksTest, ChangeTextBytes) {
  h_.SetAttribute(210, 5);
  h_.SetAttribute(207, -3);
  SetEquipLook(h_, 22001, {}, true);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0], "[ Coat ] equipped\rAttack risen 5\rMaxHp  drops 3");
  // The first line "[ Coat ] equipped" has 17 characters, so index 17 is the carriage return, byte
  // 13.
  EXPECT_EQ(shown_[0][17], 13);
  EXPECT_EQ(shownMs_, 3000u);

  // The text reports the difference between the attributes now and this snapshot. Attribute 216
  // went from 10 to 4 and drops 6, and 208 went from 0 to 7. Attributes 210 and 207 still hold 5
  // and -3, equal to their entries, so they get no line.
  EquipStatSnapshot() = {0, 10, 5, 0, 0, -3, 0};
  h_.SetAttribute(216, 4);
  h_.SetAttribute(208, 7);
  EXPECT_EQ(EquipChangeText(h_, 22001, 2, true),
            "[ Coat ] Removedto store\rMagic Def. drops  6\rMaxSp  risen7");
  EXPECT_EQ(EquipChangeText(h_, 22011, 1, false), "");  // position 0
}

TEST_F(EquipLooksTest, WhenTheChangeTextIsShown) {
  SetEquipLook(h_, 22003, {}, false);
  EXPECT_TRUE(shown_.empty());
  // An item whose partner is this character stays silent while the window is hidden, although the
  // text is requested. Once the window is visible the same call shows it.
  SetEquipLook(h_, 22013, {}, true);  // the item belongs to this character
  EXPECT_TRUE(shown_.empty());
  form_.Visible = true;
  SetEquipLook(h_, 22013, {}, true);
  EXPECT_EQ(shown_, (std::vector<std::string>{"[ Ring ] equipped"}));
}

TEST_F(EquipLooksTest, CostumeSlots) {
  form_.Visible = true;
  form_.ShownMemberKind = 1;
  SetCostumeLook(h_, 30018, {.Wear = 2, .Attribute4 = 9}, false);
  EXPECT_EQ(h_.CostumeLooks[12].ItemId, 30018);
  EXPECT_EQ(h_.CostumeLooks[12].Wear, 2);
  EXPECT_EQ(h_.CostumeLooks[12].Attribute4, 0);
  EXPECT_TRUE(form_.MechHidden);
  const int32_t body = pics_.IndexOfName("3018");
  // The icon is addressed by position 18, while the look itself is stored in slot 12.
  EXPECT_EQ(form_.CostumeSlotPictures, (std::vector<FakeEquipForm::SlotPicture>{{18, body}}));

  SetCostumeLook(h_, 30017, {}, false);       // position 17 needs its slot
  // Each function ignores items meant for the other, without an error and without touching a slot.
  // Only a slot number out of range throws, as 13 does below.
  SetCostumeLook17(h_, 30016, 9, {}, false);  // not position 17
  for (size_t s = 0; s < 12; ++s)
    EXPECT_EQ(h_.CostumeLooks[s].ItemId, 0) << s;

  SetCostumeLook17(h_, 30017, 9, {.Attribute6 = 4, .BagNumber = 1}, false);
  EXPECT_EQ(h_.CostumeLooks[9].ItemId, 30017);
  // Unlike the equipment and plain costume functions, this one stores the bag number.
  EXPECT_EQ(h_.CostumeLooks[9].BagNumber, 1);
  EXPECT_EQ(h_.CostumeLooks[9].Attribute6, 4);
  EXPECT_THROW(SetCostumeLook17(h_, 30017, 13, {}, false), ERangeError);
}

TEST_F(EquipLooksTest, SwapKeepsByteGAndHoldsItems) {
  TEquip& a = h_.CostumeLooks[7];
  TEquip& b = h_.CostumeLooks[9];
  a.ItemId = 30017;
  a.PictureIndex = 11;
  a.Attribute6 = 3;
  a.BagNumber = 1;
  a.Attribute4 = 6;
  b.ItemId = 30117;
  b.PictureIndex = 12;
  // The item, its picture and Attribute4 change places. Attribute6 and BagNumber belong to the
  // slot and stay, so the first slot keeps 3 and 1 although its item has moved.
  SwapCostumeLooks(h_, 7, 9);
  EXPECT_EQ(a.ItemId, 30117);
  EXPECT_EQ(a.PictureIndex, 12);
  EXPECT_EQ(a.Attribute4, 0);
  EXPECT_EQ(a.Attribute6, 3);
  EXPECT_EQ(a.BagNumber, 1);
  EXPECT_EQ(b.ItemId, 30017);
  EXPECT_EQ(b.Attribute4, 6);
  EXPECT_EQ(b.BagNumber, 0);

  EXPECT_THROW(SwapCostumeLooks(h_, 7, 13), ERangeError);
  EXPECT_EQ(a.ItemId, 30117);  // checked before anything moved
}

}  // namespace
}  // namespace actortest
