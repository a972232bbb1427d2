// The express delivery window: the pick refusals in their order, five places
// at most, unpicking, the send checks and the exact 25/20 body, the stop
// request, the state changes that lock and release the picks, the sync that
// drops emptied slots, the name panel's sources and side, and the last
// receiver's file.
#include "features/trade/express_form.h"
#include "features/trade/name_list_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_express.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/connect.h"
#include "platform/files.h"
#include "tests/items/item_window_fixture.h"
#include "tests/support/friend_table.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace expresstest {
namespace {

using itemtest::kBagArmour;
using itemtest::kBagHerb;
using itemtest::kBagPotion;
using itemtest::kBagRing;
using itemtest::kBagToken;
using Shown = std::vector<std::pair<std::string, int32_t>>;

constexpr uint32_t kOwnId = 700;
constexpr uint32_t kBen = 801;
// This doubles as the value for CurrentPetSlot in the send test, which is how the courier is put
// into battle there.
constexpr uint8_t kCourierSlot = 2;

// Building from the iterator pair keeps zero bytes, which a C string would end at.
std::string B(std::initializer_list<uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}
// Low byte first: 801 is 0x321, so it becomes 21 03 00 00 in hex.
std::string U32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Stands a player "Ann" with courier "Bo" and one other known player "Ben" around a real express
// window. Message boxes and sent bodies are recorded, so a test can compare the whole list and
// thereby also prove that nothing extra was shown or sent.
class ExpressFormTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    // The last receiver's file is looked up under the install root, so the root must be the
    // temporary folder and the cached listing dropped before a window reads from it.
    platform::SetInstallRoot(dir_.Path());
    platform::ForgetDirectoryCache();
    player_.CharId = kOwnId;
    player_.Name = "Ann";
    // The partner has to exist before its name is set and before Courier() is handed to the
    // window, since both dereference this pet slot.
    AddPartner(kCourierSlot, 1);
    player_.Pets[kCourierSlot]->Name = "Bo";
    WHumManage = new TWHumManage();
    // The entry goes into the slot that the lookup gives for this id, so Ben counts as present in
    // the world while "Cid" in the send test does not.
    auto& ben = WorldPlayers[size_t(WHumManage->FindWorldSlot(kBen))];
    ben = std::make_unique<TWorldPlayer>();
    ben->Id = kBen;
    ben->Name = "Ben";
    express_ = new TZi_ExpressForm();
    ExpressForm = express_;
    UIHandler->AddWindow(express_);
    express_->SetCourierFigure(Courier());
  }
  void TearDown() override {
    // The globals outlive a test, so each one set here or filled by a test is emptied before the
    // base class takes down what it built.
    ExpressForm = nullptr;
    delete WHumManage;
    WHumManage = nullptr;
    FreeWorldPlayers();
    for (auto& p : PlayersArray)
      p.reset();
    // The name list test installs a guild callback here; without this reset it would still feed
    // names to the tests after it.
    ExpressLinks() = {};
    ItemWindowTest::TearDown();
  }

  TFollowNpc& Courier() { return *player_.Pets[kCourierSlot]; }
  // A left press and release on the window's bag icon of the slot.
  void Pick(int32_t slot) {
    // A pick counts only when the pressed slot equals the released one, so the helper sets both to
    // the same slot.
    express_->CurrentSlot = slot;
    express_->PickForDelivery(slot);
  }
  TWk_EquipImage& Mark(int32_t slot) { return *form_->Icons[size_t(slot)]; }
  std::vector<std::string> Sent() const { return net_.Sent(); }

  fixtures::TempDir dir_;
  TZi_ExpressForm* express_ = nullptr;
  Shown shown_;
  // The callback writes into shown_, which is declared above it and so is built earlier and
  // destroyed later.
  fixtures::RecordingTimedMsgBox box_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
  nettest::NetSession net_{{RegisterExpressMessages}};
};

TEST_F(ExpressFormTest, PicksAreRefusedInTheirOrder) {
  // Each row: what the slot holds and the answer; the checks before the
  // slot gate see the item, the ones after it see a free slot.
  struct Case {
    const char* what;
    uint16_t id;
    void (*prepare)(TThing&, TWk_EquipImage&);
    // Empty means that the pick goes through and takes place 1.
    std::string text;
  };
  // The first two rows also mark the slot busy, yet expect the answer about the item: that is what
  // proves those checks run before the slot gate.
  const Case cases[] = {
      {"restricted", kBagToken, [](TThing&, TWk_EquipImage& m) { m.BusyKind = 1; },
       "Can't send this"},
      {"multi-cell", kBagArmour, [](TThing&, TWk_EquipImage& m) { m.BusyKind = 1; },
       "Can't deliver, item is too big"},
      {"forged", kBagRing, [](TThing& t, TWk_EquipImage&) { t.ForgeLevel = 3; },
       "Can't send forged item"},
      {"forged with ammo passes", kBagRing,
       [](TThing& t, TWk_EquipImage&) {
         // The same forge level 3 was refused in the row above; a nonzero AmmoItemId alone turns
         // it into a pick.
         t.ForgeLevel = 3;
         t.AmmoItemId = 9;
       },
       ""},
      {"gem", kBagRing, [](TThing& t, TWk_EquipImage&) { t.InsertedItemId = 7; },
       "Can't deliver with gem"},
      {"styled", kBagRing, [](TThing& t, TWk_EquipImage&) { t.LookItemId = 5; },
       "Can't send styled eq"},
      {"styled as itself passes", kBagRing,
       [](TThing& t, TWk_EquipImage&) { t.LookItemId = kBagRing; }, ""},
      {"busy elsewhere", kBagRing, [](TThing&, TWk_EquipImage& m) { m.BusyKind = 2; },
       "Item selected for trade"},
      {"locked", kBagRing, [](TThing&, TWk_EquipImage& m) { m.LockFlags[0] = 1; },
       "Locked, can't use item"},
      {"filled ticket", 34232, [](TThing& t, TWk_EquipImage&) { t.Content = 1; },
       "Can't trade this"},
      {"34021 after the slot checks", 34021, [](TThing&, TWk_EquipImage&) {}, "Can't send this"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown_.clear();
    TThing& t = Put(7, c.id, 1);
    // All rows share slot 7, so a forge level or gem left by the row before would be answered
    // first. Assigning through the reference replaces the item in place.
    t = TThing(7);
    t.ItemId = c.id;
    t.Count = 1;
    // Busy and lock marks live on the icon rather than the item, so they need their own reset,
    // before prepare sets the row's marks.
    Mark(7).ClearSlotState();
    c.prepare(t, Mark(7));
    Pick(7);
    if (c.text.empty()) {
      EXPECT_TRUE(shown_.empty());
      EXPECT_EQ(express_->DeliverySlots[1], 7);
      // The argument is a place, not a bag slot: slot 7 sits in place 1, which must be free again
      // for the next row.
      express_->UnpickDeliveryIcon(1);
    } else {
      EXPECT_EQ(shown_, (Shown{{c.text, 2000}}));
      EXPECT_EQ(express_->DeliverySlots[1], 0);
    }
  }
}

TEST_F(ExpressFormTest, FivePlacesAtMostAndUnpickingFreesOne) {
  for (int32_t s = 1; s <= 6; ++s)
    Put(s, kBagPotion, uint8_t(s));
  for (int32_t s = 1; s <= 6; ++s)
    Pick(s);
  // Six picks give a single message, so the first five passed silently and only the sixth was
  // refused.
  EXPECT_EQ(shown_, (Shown{{"Can't deliver too many items", 2000}}));
  // Places count from 1 and hold bag slot numbers; index 0 stays 0, and 0 in a place means free.
  EXPECT_EQ(express_->DeliverySlots, (std::array<uint8_t, 6>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Mark(3).BusyKind, TZi_ExpressForm::kExpressBusy);
  // A refused pick must leave no busy mark, or the item would stay blocked without being in the
  // window.
  EXPECT_EQ(Mark(6).BusyKind, 0);

  // The same slot again is held by the window itself.
  shown_.clear();
  Pick(2);
  EXPECT_EQ(shown_, (Shown{{"Item selected for express", 2000}}));
  express_->UnpickDeliveryIcon(3);
  EXPECT_EQ(Mark(3).BusyKind, 0);
  EXPECT_EQ(express_->Picked[3], 0);
  // A release on another icon than the one pressed picks nothing.
  express_->CurrentSlot = 1;
  express_->PickForDelivery(6);
  EXPECT_EQ(express_->DeliverySlots[3], 0);
  Pick(6);
  // The new pick fills the gap at place 3; places 4 and 5 do not move up when an earlier one is
  // freed.
  EXPECT_EQ(express_->DeliverySlots[3], 6);
  express_->UnpickSlot(1);
  EXPECT_EQ(express_->DeliverySlots[1], 0);
  EXPECT_EQ(Mark(1).BusyKind, 0);
}

TEST_F(ExpressFormTest, SendChecksTheReceiverAndSendsTheExactBody) {
  Put(4, kBagPotion, 12);
  Put(9, kBagHerb, 3);
  // Slot 9 is picked before slot 4 on purpose, so that the body shows pick order and not bag
  // order.
  Pick(9);
  Pick(4);
  struct Case {
    const char* name;
    bool battle;
    Shown shown;
  };
  // Each row breaks one condition. "Ben" is a valid receiver, so in his row only the courier's
  // battle can stop the send.
  const Case cases[] = {
      {"Ann", false, {{"Can't send to self", 2000}}},
      {"Ben", true, {{"Partner in battle", 1200}}},
      {"", false, {{"Enter target's name", 2000}}},
      {"Cid", false, {{"Can't deliver. Player offine or not exist", 2000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown_.clear();
    player_.CurrentPetSlot = c.battle ? kCourierSlot : 0;
    express_->ReceiverEdit->SetText(c.name);
    express_->SendClick();
    EXPECT_EQ(shown_, c.shown);
  }
  player_.CurrentPetSlot = 0;
  EXPECT_TRUE(Sent().empty());

  express_->ReceiverEdit->SetText("Ben");
  express_->SendClick();
  ASSERT_EQ(Sent().size(), 1u);
  // Fourteen bytes: the two message bytes, the courier's id, Ben's id, then a slot and count pair
  // per pick, here 9 with 3 herbs and 4 with 12 potions.
  EXPECT_EQ(Sent()[0], B({25, 20}) + U32(Courier().CharId) + U32(kBen) + B({9, 3, 4, 12}));
  // The send also stores the name under the player's own id, as one line ended by CR LF, the form
  // Show later reads back.
  EXPECT_EQ(fixtures::ReadLastReceiverFile(dir_.Path(), kOwnId), "Ben\r\n");
  // The picks stay until the server answers.
  EXPECT_EQ(Mark(9).BusyKind, TZi_ExpressForm::kExpressBusy);

  // Nothing picked: the two ids alone.
  express_->ReleaseItems();
  express_->SendClick();
  // The first body is still recorded, hence back(). The editor still holds "Ben", so this one is
  // ten bytes long.
  EXPECT_EQ(Sent().back(), B({25, 20}) + U32(Courier().CharId) + U32(kBen));
}

TEST_F(ExpressFormTest, StatesLockAndReleaseAndRunningRefusesChanges) {
  Put(4, kBagPotion, 12);
  Pick(4);
  express_->StateChanged(1);
  // The item window's flag is set by hand next to the state call, and cleared by hand before state
  // 2 below.
  form_->Delivering = 1;
  // The lock is a second mark beside BusyKind, so ending a delivery has to clear both.
  EXPECT_EQ(Mark(4).BusyAux, TZi_ExpressForm::kDeliveryLock);
  EXPECT_TRUE(express_->ReceiverEdit->ReadOnly);
  EXPECT_EQ(express_->RunningCourier(), Courier().CharId);

  // While it runs: no unpick by the places, no name from the list, no
  // send, and closing keeps the picks.
  express_->UnpickDeliveryIcon(1);
  EXPECT_EQ(express_->DeliverySlots[1], 4);
  express_->NameList->AddLine("Ben", "", "");
  express_->PickName(0);
  // One message in total: the refused name shows it, while the refused unpick before it stays
  // silent.
  EXPECT_EQ(shown_, (Shown{{"Can't use for delivery", 1200}}));
  // A receiver that the send test proves valid, with an item picked, so the empty wire below is
  // due to the running delivery.
  express_->ReceiverEdit->SetText("Ben");
  express_->SendClick();
  EXPECT_TRUE(Sent().empty());
  express_->CloseClick();
  EXPECT_EQ(express_->DeliverySlots[1], 4);
  EXPECT_NE(express_->Courier->CharId, 0u);

  form_->Delivering = 0;
  express_->StateChanged(2);
  EXPECT_EQ(Mark(4).BusyKind, 0);
  EXPECT_EQ(Mark(4).BusyAux, 0);
  EXPECT_EQ(express_->DeliverySlots[1], 0);
  EXPECT_FALSE(express_->ReceiverEdit->ReadOnly);

  // State 3 releases only; the world entry's reset clears everything.
  Pick(4);
  express_->StateChanged(3);
  EXPECT_EQ(Mark(4).BusyKind, 0);
  Pick(4);
  // Raised by hand so that the reset has a pending stop request to clear along with the pick.
  form_->ExpressStopRequested = 1;
  express_->Reset();
  EXPECT_EQ(Mark(4).BusyKind, 0);
  EXPECT_EQ(express_->Picked[4], 0);
  EXPECT_EQ(form_->ExpressStopRequested, 0);
}

TEST_F(ExpressFormTest, StopAlwaysSendsAndMarksTheNextEndStopped) {
  // Nothing is picked and no delivery was started here, yet the two-byte request goes out.
  express_->StopDelivery();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({25, 21})}));
  EXPECT_EQ(form_->ExpressStopRequested, 1);
}

TEST_F(ExpressFormTest, SyncDropsEmptiedSlotsAndCopiesTheItem) {
  Put(4, kBagPotion, 12);
  Put(5, kBagHerb, 2);
  Pick(4);
  Pick(5);
  express_->SyncDeliveryIcons();
  EXPECT_EQ(express_->DeliveryIcons[2]->ItemId, kBagHerb);
  EXPECT_EQ(express_->DeliveryIcons[2]->Count, 2);
  EXPECT_EQ(express_->DeliveryIcons[2]->Hint, "Herb");

  // The bag is emptied behind the window's back; the sync notices it, frees the place and clears
  // the icon's mark.
  player_.Inventory[4].Clear();
  express_->SyncDeliveryIcons();
  EXPECT_EQ(express_->DeliverySlots[1], 0);
  EXPECT_EQ(express_->DeliveryIcons[1]->ItemId, 0);
  EXPECT_EQ(Mark(4).BusyKind, 0);
  // The remaining pick keeps place 2 and does not slide into the freed place 1.
  EXPECT_EQ(express_->DeliverySlots[2], 5);

  // A count change on a carried slot empties its entries and its marks.
  express_->MarkSendingItems();
  // Takes the bag slot: slot 5 is found in place 2.
  express_->DropSlot(5);
  EXPECT_EQ(express_->DeliverySlots[2], 0);
  EXPECT_EQ(Mark(5).BusyAux, 0);
}

TEST_F(ExpressFormTest, NameListTakesTheSourcesSwitchedOnOnce) {
  for (const auto& [slot, id, name] :
       {std::tuple{3, 901u, "Cat"}, std::tuple{4, 902u, "Ann"}, std::tuple{5, 903u, "Dan"}}) {
    PlayersArray[size_t(slot)] = std::make_unique<TPlayers>(slot);
    PlayersArray[size_t(slot)]->CharId = id;
    PlayersArray[size_t(slot)]->Name = name;
  }
  player_.TeamLeaderId = 901;
  // Her id differs from the player's 700, so it is the equal name that keeps her off the list.
  player_.TeamMembers[1].CharId = 902;  // the player's own name
  player_.TeamMembers[2].CharId = 999;  // not in view
  player_.TeamMembers[3].CharId = 903;
  player_.TeamSize = 3;
  fixtures::FriendTableFill<std::string> friends;
  // "Cat" is also the team leader, so with both sources on she is listed once, at the team's
  // position.
  friends = std::vector<std::string>{"Eve", "Cat"};
  ExpressLinks().GuildMembers = [] {
    // Of these three only "Fay" is listed: the entry with id 0 and the player's own are left out.
    return std::vector<std::pair<uint32_t, std::string>>{{0, "Nil"}, {kOwnId, "Ann"}, {950, "Fay"}};
  };
  express_->RebuildNameList();
  EXPECT_EQ(express_->NameList->Lines, (std::vector<std::string>{"Cat", "Dan", "Eve", "Fay"}));
  express_->ToggleSource(1);
  EXPECT_EQ(express_->NamePanel->SourceChecks[1]->PictureName, "btn_UnCheck_1");
  // With the team switched off, "Dan" disappears but "Cat" returns through the friends, now behind
  // "Eve".
  EXPECT_EQ(express_->NameList->Lines, (std::vector<std::string>{"Eve", "Cat", "Fay"}));

  express_->ToggleNameList();
  EXPECT_TRUE(express_->NamePanel->Visible);
  // Lines count from 0, so 1 is "Cat" in the list as it stands after the toggle.
  express_->PickName(1);
  EXPECT_EQ(express_->ReceiverEdit->Text, "Cat");
  EXPECT_FALSE(express_->NamePanel->Visible);
  EXPECT_FALSE(express_->NameList->Visible);
}

TEST_F(ExpressFormTest, NamePanelOpensOnTheSideThatFitsTheScreen) {
  TFq_HInputDevice device;
  express_->Visible = true;
  express_->SetPosition(100, 50);
  express_->PaintTree(device);
  // Left is relative to the window: at x 100 the panel opens to the right and starts at screen
  // column 391.
  EXPECT_EQ(express_->NamePanel->Left, 291);
  express_->SetPosition(300, 50);
  express_->PaintTree(device);
  // From x 300 the right side would start at column 591, so the panel goes to the left, its right
  // edge touching the window's left edge.
  EXPECT_EQ(express_->NamePanel->Left, -TZi_ExpressForm::kNamePanelWidth);
  // Its list runs rows 70..270, with no title over the panel.
  const TFq_SelectText& list = *express_->NameList;
  EXPECT_EQ(std::pair(list.Top, list.Top + list.Height), std::pair(70, 270));
  EXPECT_TRUE(express_->NamePanel->TitlePicture.empty());
}

TEST_F(ExpressFormTest, TheLastReceiverFillsTheEditorOnlyWhenItIsOneLine) {
  // Two lines give an empty editor rather than the first name, the same as an empty file.
  const struct {
    std::vector<std::string> lines;
    const char* editor;
  } cases[] = {{{"Ben"}, "Ben"}, {{"Ben", "Cid"}, ""}, {{}, ""}};
  for (const auto& c : cases) {
    fixtures::WriteLastReceiverFile(dir_.Path(), kOwnId, c.lines);
    platform::ForgetDirectoryCache();
    // The old text shows that Show clears the editor when the file is not usable, instead of
    // leaving it as it was.
    express_->ReceiverEdit->SetText("old");
    express_->Show();
    EXPECT_EQ(express_->ReceiverEdit->Text, c.editor) << c.lines.size() << " lines";
  }
}

}  // namespace
}  // namespace expresstest
