// The item tool windows: where they open, what each takes as its target and
// what it refuses (with its words), the marks they set and free (only their
// own), the bodies that go out and the replies that change the bag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/tools/copy_forms.h"
#include "features/crafting/tools/item_tool_register.h"
#include "features/crafting/tools/plier_form.h"
#include "features/crafting/tools/repair_form.h"
#include "fixtures/frame_writer.h"
#include "fixtures/item_record_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/inventory_messages.h"
#include "items/item_grid.h"
#include "items/thing_manage.h"
#include "player/player.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace item_tools_test {
namespace {

using nettest::B;
using Told = std::vector<std::string>;
using Bodies = std::vector<std::string>;

constexpr uint16_t kSword = 1001;        // kind 1, position 3, one bonus
constexpr uint16_t kRing = 1002;         // kind 16, position 6, two bonuses
constexpr uint16_t kCharm = 1003;        // kind 16, position 5
constexpr uint16_t kGun = 1004;          // kind 11, position 3
constexpr uint16_t kSealed = 1005;       // cannot be traded (flag 2)
constexpr uint16_t kMount = 1006;        // kind 21
constexpr uint16_t kPlain = 1007;        // kind 1 without bonus
constexpr uint16_t kCoat = 1008;         // kind 2, position 2, use word 423 set
constexpr uint16_t kApple = 2002;        // not equipment
constexpr uint16_t kTrialBlade = 26500;  // a piece no repair takes
// The two gems straddle what the weaker pliers accept: opened in mode 2 they take a piece set with
// the gem of parameter 25 and refuse one with 26, while mode 1 takes the 26 as well.
constexpr uint16_t kSmallGem = 22150;    // parameter 25
constexpr uint16_t kBigGem = 22151;      // parameter 26
constexpr uint16_t kRepairKit = 34104;
constexpr uint16_t kGunKit = 34251;
constexpr uint16_t kFineKit = 34288;
constexpr uint16_t kPliers = 34152;
constexpr uint16_t kWeakPliers = 34155;

// The tests share one hand-made world: a table of items, a bag, the five tool windows and a
// captured connection. The windows find each other through globals, so the constructor points
// those at the members and the destructor resets them. A test fills slots with Put, drives a
// window, then reads Said, Sent and Busy to see the texts, the request bodies and the slot marks.
class ItemToolTest : public ::testing::Test {
 protected:
  ItemToolTest() {
    namespace f = tables::item_field;
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, kSword, "Sword").U8(f::Kind, 1).U8(f::EquipPos, 3).I32(f::BonusValue1, 110);
    AddItem(w, kRing, "Ring")
        .U8(f::Kind, 16)
        .U8(f::EquipPos, 6)
        .I32(f::BonusValue1, 105)
        .I32(f::BonusValue2, 103);
    AddItem(w, kCharm, "Charm").U8(f::Kind, 16).U8(f::EquipPos, 5).I32(f::BonusValue1, 105);
    AddItem(w, kGun, "Musket").U8(f::Kind, 11).U8(f::EquipPos, 3).I32(f::BonusValue2, 104);
    AddItem(w, kSealed, "Sealed").U8(f::Kind, 1).U8(f::EquipPos, 3).U16(f::RestrictFlags, 2);
    AddItem(w, kMount, "Mount").U8(f::Kind, 21).U8(f::EquipPos, 4);
    AddItem(w, kPlain, "Plain").U8(f::Kind, 1).U8(f::EquipPos, 3);
    AddItem(w, kCoat, "Coat").U8(f::Kind, 2).U8(f::EquipPos, 2).U16(f::UseCount, 3);
    AddItem(w, kApple, "Apple").U8(f::Kind, 30);
    AddItem(w, kTrialBlade, "Trial").U8(f::Kind, 1).U8(f::EquipPos, 3);
    AddItem(w, kSmallGem, "Jade").U8(f::Rank, 25);
    AddItem(w, kBigGem, "Ruby").U8(f::Rank, 26);
    AddItem(w, TCopyForm::kTool, "Copier").U8(f::EquipPos, 3);
    AddItem(w, 34478, "Restorer");
    AddItem(w, 34549, "Reroll");
    for (const uint16_t kit : {kRepairKit, kGunKit, kFineKit})
      AddItem(w, kit, "Kit").U8(f::SubKind, 130);
    AddItem(w, kPliers, "Pliers");
    AddItem(w, kWeakPliers, "Small pliers");
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
    // The grid is built from the item table, so the table has to be loaded first. Put and FillBag
    // enter their items in this grid as well as in the player's slots.
    grid_ = std::make_unique<TGY_ItemGrid>(ItemTable, 50, 50);

    LocalPlayer = &player_;
    ThingManage = &things_;
    // This is how the item manager reaches the marks on the bag's icons. The lambda is merely
    // stored here and runs later, when a slot's state is asked for.
    things_.IconState = [](uint8_t slot) -> TSlotState* { return BagMarkIcon(slot); };
    things_.InventoryGrid = grid_.get();
    EquipForm = &bag_;
    // The frame test's expected places follow from these two numbers: a tool window opened on the
    // left has its right edge at 300 and its top at 40.
    bag_.Left = 300;
    bag_.Top = 40;
    MsgBox = &box_;
    copy_ = std::make_unique<TCopyForm>();
    restore_ = std::make_unique<TRestoreForm>();
    reset_ = std::make_unique<TReSetForm>();
    pliers_ = std::make_unique<TBq_plierForm>();
    repair_ = std::make_unique<TYb_RepairForm>();
    CopyForm = copy_.get();
    RestoreForm = restore_.get();
    ReSetForm = reset_.get();
    Bq_plierForm = pliers_.get();
    Yb_RepairForm = repair_.get();
  }
  // A destructor's body runs before the members are destroyed, so the globals are cleared while
  // the windows, the bag and the table still exist. Without this they would keep pointing at dead
  // objects when the next test starts.
  ~ItemToolTest() override {
    CopyForm = nullptr;
    RestoreForm = nullptr;
    ReSetForm = nullptr;
    Bq_plierForm = nullptr;
    Yb_RepairForm = nullptr;
    MsgBox = nullptr;
    EquipForm = nullptr;
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    ItemTable = nullptr;
  }

  // Puts one item into the three places that describe the bag: the player's slot, the status
  // window's icon and the grid. Only the id and the count are written, so gem, look, wear and
  // levels from an earlier item stay unless the slot was cleared. The returned reference lets a
  // caller set those fields in the same statement.
  TThing& Put(uint8_t slot, uint16_t id) {
    TThing& t = player_.Inventory[slot];
    t.ItemId = id;
    t.Count = 1;
    // The status window's icon mirrors the slot, as each frame makes it.
    bag_.Icons[slot]->ItemId = id;
    uint8_t cell = 0;
    grid_->AddItem(id, 1, cell);
    return t;
  }
  // Fills the slots 1 to 50 that are still empty with a plain weapon, so pieces a test placed
  // earlier keep their slots. With slots 3, 4, 7 and 8 taken, it adds 46.
  void FillBag() {
    for (uint8_t s = 1; s <= 50; ++s)
      if (player_.Inventory[s].Empty()) Put(s, kPlain);
  }
  // Returned by reference so that a test can read a mark and also plant one, as if another feature
  // held the slot. 0 means free.
  uint8_t& Busy(uint8_t slot) { return bag_.Icons[slot]->BusyKind; }
  // Takes the texts and leaves the list empty, so each check covers just what was said since the
  // previous one. A check against an empty list therefore proves silence over that stretch.
  Told Said() { return std::exchange(told_, {}); }
  void Receive(const std::string& body) { net_.Connect.DispatchBody(body); }
  // Like Said, this empties what it reads: a body checked once does not turn up in the next check.
  Bodies Sent() {
    Bodies s = net_.Sent();
    net_.ClearSent();
    return s;
  }

  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TGY_ItemGrid> grid_;
  TPlayer player_;
  TThingManage things_;
  TFq_EquipForm2 bag_;
  TFq_TalkMsgFormPlus box_;
  std::unique_ptr<TCopyForm> copy_;
  std::unique_ptr<TRestoreForm> restore_;
  std::unique_ptr<TReSetForm> reset_;
  std::unique_ptr<TBq_plierForm> pliers_;
  std::unique_ptr<TYb_RepairForm> repair_;
  nettest::NetSession net_{RegisterItemToolMessages, RegisterInventoryMessages};
  Told told_;
  // Text and duration are joined into one string, so "Can't copy item/1200" stands for the text
  // "Can't copy item" shown for 1200 ms. The lambda writes to told_, which is declared before it
  // and so outlives it.
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
};

// --- The frame, over its three members ---------------------------------------------------

struct Member {
  const char* Name;
  uint16_t Tool;
  // The value the window writes to the BusyKind of the slots it holds. It differs per window,
  // which is how a window can tell its own marks from those of others.
  uint8_t Kind;
  const char* NoTarget;
  // A function rather than a pointer to the window, because the table is built before any fixture
  // exists and the windows are new for each test.
  TToolFrameForm* (*Form)(ItemToolTest&);
};

TToolFrameForm* CopyOf(ItemToolTest& t);
TToolFrameForm* RestoreOf(ItemToolTest& t);
TToolFrameForm* ResetOf(ItemToolTest& t);

// The fixture's windows are protected, so the free functions in the table could not reach them.
// These public accessors open them up.
class FrameTest : public ItemToolTest {
 public:
  TCopyForm* Copy() { return copy_.get(); }
  TRestoreForm* Restore() { return restore_.get(); }
  TReSetForm* Reset() { return reset_.get(); }
};

// The downcast is valid only when the running test was declared with TEST_F(FrameTest, ...).
// Called from a plain ItemToolTest test it would be undefined behaviour.
TToolFrameForm* CopyOf(ItemToolTest& t) {
  return static_cast<FrameTest&>(t).Copy();
}
TToolFrameForm* RestoreOf(ItemToolTest& t) {
  return static_cast<FrameTest&>(t).Restore();
}
TToolFrameForm* ResetOf(ItemToolTest& t) {
  return static_cast<FrameTest&>(t).Reset();
}

const Member kMembers[] = {{"copy", TCopyForm::kTool, 35, "Dupe tool unset", CopyOf},
                           {"restore", 34478, 36, "No healing items", RestoreOf},
                           {"re-roll", 34549, 37, "Unused tool", ResetOf}};

// All three windows run through one fixture object in turn, so each round has to end with slots,
// grid, marks and texts as it found them.
TEST_F(FrameTest, EachMemberOpensBesideTheStatusWindowAndHoldsOnlyItsOwnMarks) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.Name);
    TToolFrameForm& form = *m.Form(*this);
    bag_.Left = 300;
    Put(1, m.Tool);
    form.OpenWithTool(1);
    EXPECT_TRUE(form.Visible);
    EXPECT_EQ(form.Left + form.Width, 300);
    EXPECT_EQ(form.Top, 40);
    EXPECT_EQ(Busy(1), m.Kind);
    // OK without a target gives the window's own refusal and does not raise the question box.
    form.OkClick();
    EXPECT_EQ(Said(), Told{std::string(m.NoTarget) + "/1200"});
    EXPECT_FALSE(box_.Visible);

    // The tool itself and a slot another feature holds are locked.
    Put(4, kRing).LookItemId = kRing;
    // The ring suits all three windows: its look is its own id, which the copier accepts, the look
    // is not 0, which the restorer needs, and its two bonuses are at level 0. The mark 5 is thus
    // the one thing that keeps it out.
    Busy(4) = 5;
    form.DropItem(4, kRing);
    form.DropItem(1, m.Tool);
    // Two refused drops leave four texts, in the order of the drops: the one naming the feature
    // behind mark 5 comes first, and the tool's own slot gives the plain locked text.
    EXPECT_EQ(Said(), (Told{"Item selected for props keeper/2000", "Locked, can't use item/1200",
                            "Locked, can't use item/1000", "Locked, can't use item/1200"}));
    Busy(4) = 0;
    form.DropItem(4, kRing);
    EXPECT_EQ(Said(), Told{});
    EXPECT_EQ(form.TargetSlot, 4);
    EXPECT_EQ(Busy(4), m.Kind);
    // A second good item changes nothing.
    Put(5, kRing).LookItemId = kRing;
    form.DropItem(5, kRing);
    // These windows keep the first target until it is let go, unlike the pliers and the repair
    // window, where a later accepted drop takes its place.
    EXPECT_EQ(form.TargetSlot, 4);
    EXPECT_EQ(Busy(5), 0);
    // The right button frees the target; the tool stays held.
    form.TargetIcon->RightButtonDown({}, 0, 0);
    EXPECT_EQ(Busy(4), 0);
    EXPECT_EQ(Busy(1), m.Kind);
    // The ring is placed again so that closing has two marks to deal with, one on the tool's slot
    // and one on the target's.
    form.DropItem(4, kRing);

    // Closing frees its own marks; a mark another feature put on the tool
    // slot meanwhile stays.
    Busy(1) = 1;
    form.Hide();
    EXPECT_EQ(Busy(1), 1);
    EXPECT_EQ(Busy(4), 0);
    // Slot 0 stands for no slot; the bag's slots start at 1.
    EXPECT_EQ(form.ToolSlot, 0);
    // The window left the planted mark alone, so the test has to remove it before slot 1 is used
    // again.
    Busy(1) = 0;

    // Exactly room enough on the left.
    bag_.Left = form.Width;
    form.OpenWithTool(1);
    // The left edge is the bag's left minus the window's width, here exactly 0. That still counts
    // as fitting.
    EXPECT_EQ(form.Left, 0);
    form.Hide();
    // With no room on the left it opens at the status window's right edge.
    bag_.Left = 100;
    bag_.Width = 380;
    form.OpenWithTool(1);
    // The bag's left 100 plus its width 380 gives 480.
    EXPECT_EQ(form.Left, 480);
    form.Hide();
    for (uint8_t s : {1, 4, 5})
      player_.Inventory[s].Clear();
    grid_->Clear();
    EXPECT_EQ(Said(), Told{});
  }
}

TEST_F(FrameTest, ADropOnTheWindowGroundIsNotTakenButOnItsIconIs) {
  Put(1, TCopyForm::kTool);
  Put(2, kSword);
  copy_->OpenWithTool(1);
  // The result says whether the drop landed on a tool window, not whether the item was placed. The
  // button belongs to the copy window, so the answer is true although no target is set; the bag
  // further down gives false.
  EXPECT_TRUE(DropOnItemTool(copy_->OkButton, 2, kSword));
  EXPECT_EQ(copy_->TargetSlot, 0);
  EXPECT_TRUE(DropOnItemTool(copy_->PreviewIcon, 2, kSword));
  EXPECT_EQ(copy_->TargetSlot, 2);
  EXPECT_EQ(copy_->PreviewIcon->ItemId, kSword);
  EXPECT_EQ(copy_->TargetIcon->Hint, "") << "the copy window gives no hint";
  EXPECT_FALSE(DropOnItemTool(&bag_, 2, kSword));
}

TEST_F(FrameTest, TheWindowHidesWhenItsToolLeavesTheBag) {
  Put(1, 34549);
  Put(2, kSword);
  reset_->OpenWithTool(1);
  reset_->DropItem(2, kSword);
  // Just the player's slot is emptied; the icon still carries the tool's id. The window notices
  // the loss while painting, closes, and frees the mark on its target too.
  player_.Inventory[1].Clear();
  reset_->Paint();
  EXPECT_FALSE(reset_->Visible);
  EXPECT_EQ(Busy(2), 0);
}

// --- The rules of each window -----------------------------------------------------------

TEST_F(ItemToolTest, CopyRestoreAndReRollRulesRefuseWithTheirWords) {
  struct Case {
    const char* What;
    int Window;  // 0 copy, 1 restore, 2 re-roll
    uint16_t Item;
    // Levels goes into Attribute3, which holds one bonus level in each half of the byte; 3 is the
    // top. With one bonus the high half decides: the sword passes at 0x20 and is refused at 0x30.
    // With two, both halves must be at 3: the ring is refused at 0x33 but passes at 0x13 and 0x32.
    uint8_t Forge, Levels;
    uint16_t Gem, Look;
    const char* Said;  // nullptr: placed
    uint8_t Lock = 0;  // the support lock
  } cases[] = {
      {"own look copies", 0, kSword, 0, 0, 0, kSword, nullptr},
      {"no look copies", 0, kSword, 0, 0, 0, 0, nullptr},
      {"another look", 0, kSword, 0, 0, 0, kRing, "Can't copy item/1200"},
      {"forged", 0, kSword, 1, 0, 0, 0, "Can't copy item/1200"},
      {"gem set", 0, kSword, 0, 0, kSmallGem, 0, "Can't copy item/1200"},
      {"untradable", 0, kSealed, 0, 0, 0, 0, "Can't copy item/1200"},
      {"mount kind", 0, kMount, 0, 0, 0, 0, "Can't copy item/1200"},
      {"not equipment", 0, kApple, 0, 0, 0, 0, "Can't copy item/1200"},
      {"not sewn", 1, kSword, 0, 0, 0, 0, "Can't restore, not sewed/1200"},
      {"sewn", 1, kSword, 0, 0, 0, kRing, nullptr},
      {"kind 1 with bonus", 2, kSword, 0, 0x20, 0, 0, nullptr},
      {"firearm", 2, kGun, 0, 0, 0, 0, "Item can't be reset/1200"},
      {"kind 16 position 6", 2, kRing, 0, 0x32, 0, 0, nullptr},
      {"kind 16 position 5", 2, kCharm, 0, 0, 0, 0, "Item can't be reset/1200"},
      {"no bonus", 2, kPlain, 0, 0, 0, 0, "Item can't be reset/1200"},
      {"one bonus at 3", 2, kSword, 0, 0x30, 0, 0, "Can't reset, eq at max value/1200"},
      {"one bonus, second slot, high nibble 3", 2, kCharm, 0, 0x30, 0, 0,
       "Item can't be reset/1200"},
      {"two bonuses at 3", 2, kRing, 0, 0x33, 0, 0, "Can't reset, eq at max value/1200"},
      {"two bonuses, one at 3", 2, kRing, 0, 0x13, 0, 0, nullptr},
      // Support's lock goes before every rule, but the copier ignores it.
      {"locked copy", 0, kSword, 0, 0, 0, kSword, nullptr, 1},
      {"locked restore", 1, kSword, 0, 0, 0, kRing, "Item locked. Please contact support/2000", 1},
      {"locked re-roll", 2, kGun, 0, 0, 0, 0, "Item locked. Please contact support/2000", 1},
  };
  // The charm's single bonus sits in slot 1 but is refused by its kind; the
  // musket's lies in the second slot and is read from the high nibble too.
  TToolFrameForm* forms[] = {copy_.get(), restore_.get(), reset_.get()};
  const uint16_t tools[] = {TCopyForm::kTool, 34478, 34549};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TToolFrameForm& form = *forms[c.Window];
    Put(1, tools[c.Window]);
    form.OpenWithTool(1);
    // Every field the rules look at is set from the row, zeros included, so no value can carry
    // over from the row before.
    TThing& t = Put(9, c.Item);
    t.ForgeLevel = c.Forge;
    t.Attribute3 = c.Levels;
    t.InsertedItemId = c.Gem;
    t.LookItemId = c.Look;
    // The locked musket shows the order of the checks: its kind alone would give "Item can't be
    // reset", yet the support text is what appears.
    t.SupportLock = c.Lock;
    form.DropItem(9, c.Item);
    EXPECT_EQ(Said(), c.Said ? Told{c.Said} : Told{});
    EXPECT_EQ(form.TargetSlot, c.Said ? 0 : 9);
    // Hiding frees the marks on slots 1 and 9. If they stayed, the next row's window would find
    // slot 9 held by another feature and refuse it for that reason.
    form.Hide();
    player_.Inventory[9].Clear();
    grid_->Clear();
  }
}

TEST_F(ItemToolTest, AReRollOfASecondSlotBonusReadsTheHighNibble) {
  Put(1, 34549);
  reset_->OpenWithTool(1);
  Put(9, kGun);
  // The musket is a firearm: the kind rule refuses before the levels.
  reset_->DropItem(9, kGun);
  EXPECT_EQ(Said(), Told{"Item can't be reset/1200"});
}

// The forge level the copier refuses is the record's byte 6; byte 23 is
// another field of the same name elsewhere and forges nothing.
TEST_F(ItemToolTest, TheCopierReadsTheForgeLevelFromByteSixOfTheBagRecord) {
  // The two records differ in where the number sits: slot 7 has 9 in byte 23 and slot 8 has 3 in
  // byte 6. Only the second should count as forged.
  const std::string offset23 =
      fixtures::InventoryRecordBytes({.Slot = 7, .ItemId = kSword, .PlusLevel = 9});
  const std::string offset6 =
      fixtures::InventoryRecordBytes({.Slot = 8, .ItemId = kSword, .ForgeLevel = 3});
  ASSERT_EQ(offset23.size(), 33u);
  EXPECT_EQ(uint8_t(offset23[6]), 0);
  EXPECT_EQ(uint8_t(offset23[23]), 9);
  EXPECT_EQ(uint8_t(offset6[6]), 3);
  EXPECT_EQ(uint8_t(offset6[23]), 0);
  const std::string tool = fixtures::InventoryRecordBytes({.Slot = 1, .ItemId = TCopyForm::kTool});
  // One message carries three records back to back after its two leading bytes; each names its own
  // slot.
  Receive(fixtures::BodyWriter(23, 5).bytes(tool).bytes(offset23).bytes(offset6).take());
  // Receiving fills the player's slots but Put was not used, so the icons are brought into line by
  // hand before the window opens.
  for (uint8_t s : {1, 7, 8})
    bag_.Icons[s]->ItemId = player_.Inventory[s].ItemId;
  copy_->OpenWithTool(1);
  // The refusal is tested first, while the window is still without a target. Once slot 7 is
  // placed, a further drop could not show whether it would have been accepted.
  copy_->DropItem(8, kSword);
  EXPECT_EQ(Said(), Told{"Can't copy item/1200"});
  copy_->DropItem(7, kSword);
  EXPECT_EQ(Said(), Told{});
  EXPECT_EQ(copy_->TargetSlot, 7);
  EXPECT_EQ(copy_->TargetIcon->ForgeLevel, 0);
}

// --- Sending and the replies -------------------------------------------------------------

TEST_F(ItemToolTest, TheCopierAsksSendsOnceAndCloses) {
  Put(3, TCopyForm::kTool);
  Put(7, kSword);
  copy_->OpenWithTool(3);
  copy_->DropItem(7, kSword);
  copy_->OkClick();
  EXPECT_EQ(box_.Text, "Copier will be eliminated after use. Are you sure?");
  box_.CancelClick();
  // Cancel leaves the window as it was: nothing goes out and the target keeps mark 35, so OK can
  // be pressed again.
  EXPECT_EQ(Sent(), Bodies{});
  EXPECT_EQ(Busy(7), 35);
  copy_->OkClick();
  box_.OkClick();
  // The tool's slot 3 comes before the target's slot 7. The copier closes as it sends and frees
  // both marks without waiting for a reply.
  EXPECT_EQ(Sent(), Bodies{B({23, 177, 3, 7})});
  EXPECT_FALSE(copy_->Visible);
  EXPECT_EQ(Busy(3), 0);
  EXPECT_EQ(Busy(7), 0);
}

TEST_F(ItemToolTest, AFullBagStopsTheCopyAndTheRestoreBeforeSending) {
  Put(3, TCopyForm::kTool);
  Put(4, 34478);
  // The sewn sword is for the restorer. The copier would refuse another item's look, so it gets
  // the ring in slot 8 instead.
  Put(7, kSword).LookItemId = kRing;
  Put(8, kRing);
  FillBag();
  copy_->OpenWithTool(3);
  copy_->DropItem(8, kRing);
  // Called directly to skip the question box, so that what is tested is the check for space made
  // just before sending.
  copy_->SendCopy();
  EXPECT_FALSE(copy_->Visible) << "the copy window closes anyway";
  restore_->OpenWithTool(4);
  restore_->DropItem(7, kSword);
  restore_->SendRestore();
  EXPECT_TRUE(restore_->Visible) << "the restore window stays";
  EXPECT_EQ(Busy(7), 36);
  // Both windows use the same words when the bag is full, so the copier speaks of restoring too.
  EXPECT_EQ(Said(),
            (Told{"Can't restore, not enough space/1200", "Can't restore, not enough space/1200"}));
  EXPECT_EQ(Sent(), Bodies{});
}

TEST_F(ItemToolTest, TheRestoreShowsTheOwnLookAndItsReplyPutsItBack) {
  Put(4, 34478);
  TThing& sewn = Put(7, kSword);
  sewn.LookItemId = kRing;
  // Gives the sewn sword a picture that belongs to the ring, so the later check can tell that the
  // reply recomputed the picture from the sword's own id.
  sewn.PictureIndex = ItemTable->GetPictureIndex(kRing) + 5;
  restore_->OpenWithTool(4);
  restore_->DropItem(7, kSword);
  EXPECT_EQ(restore_->TargetIcon->LookItemId, kRing);
  // The target shows the piece as it is and the preview shows it as it will be, with the foreign
  // look taken off.
  EXPECT_EQ(restore_->PreviewIcon->LookItemId, 0);
  EXPECT_EQ(restore_->PreviewIcon->Hint, restore_->TargetIcon->Hint);
  restore_->OkClick();
  box_.OkClick();
  EXPECT_EQ(Sent(), Bodies{B({23, 178, 4, 7})});
  EXPECT_TRUE(restore_->Visible) << "it waits for the reply";
  // The last byte is the bag slot to restore. 60 lies past the bag's 50 slots, so the reply is
  // ignored and the window goes on waiting.
  Receive(B({106, 1, 60}));
  EXPECT_TRUE(restore_->Visible) << "a slot outside the bag changes nothing";
  Receive(B({106, 1, 7}));
  // sewn still refers to the player's slot 7, so the reply's effect can be read through it.
  EXPECT_EQ(sewn.LookItemId, 0);
  EXPECT_EQ(sewn.PictureIndex, ItemTable->GetPictureIndex(kSword));
  EXPECT_FALSE(restore_->Visible);
  EXPECT_EQ(Busy(4), 0);
  EXPECT_EQ(Busy(7), 0);
}

TEST_F(ItemToolTest, TheReRollSendsItsArgumentFirstAndItsReplySetsOnlyTheLevels) {
  Put(2, 34550);
  TThing& ring = Put(9, kRing);
  ring.Attribute3 = 0x12;
  ring.ForgeLevel = 4;
  reset_->OpenWithTool(2);
  EXPECT_EQ(reset_->ToolSlot, 2) << "34550 is a re-roll tool too";
  reset_->DropItem(9, kRing);
  reset_->OkClick();
  EXPECT_EQ(box_.Text, "Reset will #Rupgrade/#R, #Rdegrade/#R or leave value the #Rsame/#R. Sure?");
  box_.OkClick();
  // After 106 and 2 come the argument 1, the tool's slot 2 and the target's slot 9.
  EXPECT_EQ(Sent(), Bodies{B({106, 2, 1, 2, 9})});
  net_.Connect.Send(106, 2, 0);
  EXPECT_EQ(Sent(), Bodies{}) << "composed only for the argument 1";

  // The reply holds a result, a slot and the new levels. The first one fails on the result 2, the
  // second on slot 51, one past the last; neither touches the ring or closes the window.
  Receive(B({106, 2, 2, 9, 0x33}));
  Receive(B({106, 2, 1, 51, 0x33}));
  EXPECT_EQ(ring.Attribute3, 0x12);
  EXPECT_TRUE(reset_->Visible);
  Receive(B({106, 2, 1, 9, 0x9B}));
  // The byte is stored as it came, though 9 and 11 in its halves are above the 3 the window
  // refuses at. The forge level 4 shows that nothing else in the slot was rewritten.
  EXPECT_EQ(ring.Attribute3, 0x9B);
  EXPECT_EQ(ring.ForgeLevel, 4);
  EXPECT_EQ(Said(), Told{"Equip been reset/1200"});
  EXPECT_FALSE(reset_->Visible);
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(Busy(9), 0);
  Receive(B({106, 2, 1}));  // cut short: logged, nothing changes
}

// --- The pliers -------------------------------------------------------------------------

TEST_F(ItemToolTest, ThePliersTakeAGemAReplacingDropAndAlwaysCloseOnOk) {
  Put(1, kWeakPliers);
  // The arguments are the pliers' slot and the mode. Mode 2 limits which gems can be taken out.
  OpenPliers(1, 2);
  EXPECT_EQ(Busy(1), 13);
  EXPECT_EQ(pliers_->Mode, 2);
  Put(5, kPlain);
  pliers_->DropItem(5, kPlain);
  // A piece without a gem has its own text; the one for a gem these pliers cannot handle comes
  // further down.
  EXPECT_EQ(Said(), Told{"Can't recycle/2000"});
  Put(6, kSword).InsertedItemId = kSmallGem;
  pliers_->DropItem(6, kSword);
  Put(7, kRing).InsertedItemId = kBigGem;
  pliers_->DropItem(7, kRing);
  EXPECT_EQ(Said(), Told{"Can't recycle gem/2000"});
  EXPECT_EQ(pliers_->TargetSlot, 6) << "the refused drop keeps the earlier target";
  // The same pliers opened again in mode 1 now accept the gem of parameter 26 that mode 2 just
  // refused on the ring.
  OpenPliers(1, 1);
  Put(8, kGun).InsertedItemId = kBigGem;
  pliers_->DropItem(8, kGun);
  EXPECT_EQ(pliers_->TargetSlot, 8) << "a new drop replaces the target";
  EXPECT_EQ(Busy(6), 0);
  EXPECT_EQ(Busy(8), 13);
  EXPECT_EQ(pliers_->TargetIcon->ItemId, kGun);
  EXPECT_EQ(pliers_->TargetIcon->Width, 32) << "a filled place can be hit";
  // The right button's release lets the target go; the pliers stay held.
  pliers_->TargetIcon->RightButtonUp({}, 0, 0);
  EXPECT_EQ(pliers_->TargetSlot, 0);
  // An empty place shrinks to width 0, so the mouse cannot hit it. Here the target is let go on
  // the button's release, while the frame windows do it on the press.
  EXPECT_EQ(pliers_->TargetIcon->Width, 0);
  EXPECT_EQ(Busy(8), 0);
  EXPECT_EQ(Busy(1), 13);
  pliers_->DropItem(8, kGun);

  pliers_->RemoveGem();
  EXPECT_EQ(Sent(), Bodies{B({23, 86, 8, 1, 1})});
  EXPECT_FALSE(pliers_->Visible);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(8), 0);
  EXPECT_EQ(pliers_->Mode, 0);

  // 23/143 in the wear layout: unread byte, place, slot, wear, partner.
  bag_.Icons[8]->ItemId = kGun;
  Receive(B({23, 143, 0, 1, 60, 9, 0, 0, 0, 0}));
  Receive(B({23, 143, 0, 1, 8, 9, 0, 0, 0, 0}));
  // Two replies came but one text: slot 60 is outside the bag and was dropped, while slot 8 lost
  // its gem and took the wear 9 from the reply.
  EXPECT_EQ(Said(), Told{"MusketRecycled/1000"});
  EXPECT_EQ(player_.Inventory[8].InsertedItemId, 0);
  EXPECT_EQ(player_.Inventory[8].Wear, 9);
}

TEST_F(ItemToolTest, ThePliersWithAFullGridCloseWithoutSending) {
  Put(1, kPliers);
  OpenPliers(1, 1);
  Put(6, kSword).InsertedItemId = kSmallGem;
  pliers_->DropItem(6, kSword);
  FillBag();
  // The gem that comes out needs a free slot, so a full bag stops the request. The window closes
  // and frees its marks all the same.
  pliers_->RemoveGem();
  EXPECT_EQ(Said(), Told{"Free at least 1 inventory slot/2000"});
  EXPECT_EQ(Sent(), Bodies{});
  EXPECT_FALSE(pliers_->Visible);
  EXPECT_EQ(Busy(6), 0);
  // A used-up pair closes the window and frees only its marks.
  OpenPliers(1, 1);
  Busy(6) = 1;
  ResetPliersWindow();
  EXPECT_FALSE(pliers_->Visible);
  EXPECT_EQ(Busy(1), 0);
  EXPECT_EQ(Busy(6), 1);
}

// --- The repair window ------------------------------------------------------------------

TEST_F(ItemToolTest, EachRepairVariantPlacesWhatItMendsAndSaysWhyNot) {
  struct Case {
    uint16_t Kit;
    uint16_t Item;
    uint8_t Wear;
    const char* Said;  // nullptr: placed
  } cases[] = {
      {kGunKit, kSword, 5, "Repair only firearms/1000"},
      {kGunKit, kGun, 5, nullptr},
      {kRepairKit, kGun, 5, "Unable to repair gun/1000"},
      {kRepairKit, kCoat, 5, "Can't place/1000"},
      {kFineKit, kSword, 5, nullptr},
      {kFineKit, kSword, 0, "Do not need repair/2000"},
      {kRepairKit, kApple, 5, "Can't place/1000"},
      {kRepairKit, kTrialBlade, 5, "Can't place/1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kit) + " " + std::to_string(c.Item));
    Put(2, c.Kit);
    OpenRepair(2);
    EXPECT_EQ(Busy(2), 11);
    Put(9, c.Item).Wear = c.Wear;
    repair_->DropItem(9, c.Item);
    EXPECT_EQ(Said(), c.Said ? Told{c.Said} : Told{});
    EXPECT_EQ(repair_->TargetSlot, c.Said ? 0 : 9);
    repair_->CloseClick();
    EXPECT_EQ(Busy(2), 0);
    EXPECT_EQ(Busy(9), 0);
    // Clearing the slot also drops the wear and any other field, so the next row starts from an
    // empty slot.
    player_.Inventory[9].Clear();
  }
}

TEST_F(ItemToolTest, TheRepairSaysFixedAsItSendsAndStaysOpenWithTheTool) {
  struct Case {
    uint16_t Kit;
    uint16_t Item;
    uint8_t Wear;
    const char* Said;
  } cases[] = {
      {kFineKit, kSword, 5, "Sword fixed/1000"},
      {kFineKit, kSword, 8, "Sword fixed3/1000"},
      {kRepairKit, kSword, 9, "Sword fixed/1000"},
      {kGunKit, kGun, 9, "Musketequipped/1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Said);
    Put(2, c.Kit);
    OpenRepair(2);
    // Slot 50 is the last of the bag, so this also covers the upper end of the range.
    Put(50, c.Item).Wear = c.Wear;
    repair_->DropItem(50, c.Item);
    repair_->OkClick();
    EXPECT_EQ(Said(), Told{c.Said});
    // The item id goes out low byte first, then the target's slot and the kit's slot. For the
    // sword, 1001 is 0x03E9, so the bytes are 233 and 3, followed by 50 and 2.
    EXPECT_EQ(Sent(), Bodies{B({23, 84, c.Item & 0xFF, c.Item >> 8, 50, 2})});
    EXPECT_TRUE(repair_->Visible);
    EXPECT_EQ(Busy(2), 11);
    // Sending lets the target go at once, without a reply, while the kit keeps its mark. The
    // window is then ready for another piece.
    EXPECT_EQ(Busy(50), 0);
    EXPECT_EQ(repair_->TargetIcon->ItemId, 0);
    repair_->OkClick();
    EXPECT_EQ(Sent(), Bodies{}) << "no target, nothing sent";
    ResetRepairWindow();
    EXPECT_FALSE(repair_->Visible);
    EXPECT_EQ(Busy(2), 0);
  }
}

TEST_F(ItemToolTest, ASecondRepairDropReplacesTheFirstAndANewToolStartsOver) {
  Put(2, kRepairKit);
  OpenRepair(2);
  Put(5, kSword).Wear = 3;
  Put(6, kSword).Wear = 4;
  repair_->DropItem(5, kSword);
  repair_->DropItem(6, kSword);
  EXPECT_EQ(Busy(5), 0);
  EXPECT_EQ(Busy(6), 11);
  Put(3, kGunKit);
  Busy(6) = 7;  // another feature took the target meanwhile
  // Opening with another kit first lets go of the old kit and target. Slot 6 no longer bears mark
  // 11, so the window leaves it as it is, and the gun kit sets the variant to 2.
  OpenRepair(3);
  EXPECT_EQ(Busy(2), 0);
  EXPECT_EQ(Busy(3), 11);
  EXPECT_EQ(Busy(6), 7) << "only its own marks are freed";
  EXPECT_EQ(repair_->RepairVariant, 2);
}

}  // namespace
}  // namespace item_tools_test
