// The magic map: its globe and destination buttons, the refusals of the item
// use and of a destination, the reserved slot, the teleport request's bytes
// and the replies.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/travel/magic_map.h"
#include "fixtures/sample_world_map.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/widgets/fixed_button.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "text/helpers.h"

namespace {
namespace magic_map_cases {

using nettest::B;

constexpr uint8_t kSlot = 7;
constexpr uint16_t kHere = 12100;  // the scene of destination 1

// These are the fill colours expected from the sample pictures, in the 16-bit format of the frame
// buffer, so a pixel read can be compared directly.
constexpr uint16_t kGlobeBack = P565(20, 30, 60);
constexpr uint16_t kButtonFace = P565(210, 70, 40);

// Gives each case a player who may use the map: an ordinary scene, the item in kSlot and no
// blocking condition. The globals point at members of the fixture, so a case changes a member and
// the code under test sees it.
class MagicMapTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    fixtures::WriteSampleWorldMapPictures(dir_.Path());
    // The pictures have just been written, so a directory listing cached earlier would not contain
    // them. This has to come before the map is built.
    platform::ForgetDirectoryCache();
    LocalPlayer = &player_;
    player_.SceneNumber = kHere;
    player_.Inventory[kSlot].ItemId = 34169;
    player_.Inventory[kSlot].Count = 1;
    // The link hands out pointers into icons_, so a mark set by the map or by SlotBusyState can be
    // read and changed by the cases.
    things_.IconState = [this](uint8_t slot) { return &icons_[slot]; };
    ThingManage = &things_;
    RuleCheckLinks().MiniGameRunning = [this] { return miniGame_; };
    MsgBox = &question_;
    map_ = std::make_unique<TMagicMap>();
    MagicMap = map_.get();
  }
  void TearDown() override {
    // The global is cleared before the window is destroyed, and the window goes while the message
    // box, the item manager and the player it works with still exist.
    MagicMap = nullptr;
    map_.reset();
    MsgBox = nullptr;
    RuleCheckLinks() = {};
    ThingManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

  // Clears each condition that can refuse the map, plus the slot marks and the recorded messages.
  // It does not close the window, touch the question box or clear the sent requests, so cases run
  // in a loop handle those themselves.
  void ResetPlayer() {
    player_.SceneNumber = kHere;
    player_.TeamRole = 0;
    player_.ItemStallOpen = player_.PetStallOpen = player_.SecondStallOpen = 0;
    player_.EventBusy = 0;
    player_.CraftJob = 0;
    player_.CraftRemaining = 0;
    player_.BattleState = 0;
    player_.HouseKind = 0;
    miniGame_ = false;
    icons_ = {};
    told_.clear();
  }

 public:  // the cases' set-ups reach the state
  TPlayer player_;
  TThingManage things_;
  // Indices run from 0 to 50, so 50 is the last slot and 51 the first number outside the bag.
  std::array<TSlotState, 51> icons_{};
  bool miniGame_ = false;
  TFq_TalkMsgFormPlus question_;
  std::vector<std::string> told_;
  // Stores each message as text, slash and duration, for example "Same map/2000", so one string
  // comparison checks both. told_ is declared earlier and therefore outlives this box.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  nettest::NetSession net_{RegisterMagicMapMessages};
  std::unique_ptr<TMagicMap> map_;
};

TEST_F(MagicMapTest, EveryDestinationHasItsButtonOnTheGlobe) {
  const TMagicMap& m = *map_;
  EXPECT_EQ(m.PictureName, "GlobaMap");
  EXPECT_EQ(m.Width, 526);
  EXPECT_EQ(m.Left, 30);
  EXPECT_EQ(m.CloseButton->Left, 526 - 20);
  EXPECT_EQ(m.CloseButton->Top, 3);
  EXPECT_EQ(m.CloseButton->PictureName, "Btn_Close_s_3");
  EXPECT_FALSE(m.CloseButton->Focusable);
  // Destinations are numbered from 1, so entry 0 stays empty and the loop starts at 1. The same
  // number is the button's tag and the destination sent to the server.
  EXPECT_EQ(m.Buttons[0], nullptr);
  const auto& table = MagicMapDestinations();
  for (int32_t i = 1; i <= kMagicMapDestinations; ++i) {
    const TMagicMapDestination& d = table[size_t(i)];
    const TFq_FixedButton& b = *m.Buttons[size_t(i)];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.PictureName, "GlobaBtn");
    EXPECT_EQ(b.Left, RoundHalfUp(d.GlobeX / 24.0) + 5);
    EXPECT_EQ(b.Top, RoundHalfUp(d.GlobeY / 24.0) + 5);
    EXPECT_EQ(b.Width, 18);
    EXPECT_EQ(b.Height, 17);
    EXPECT_EQ(b.Tag, i);
    // A hidden destination still gets its button, just not a visible one, so the index is valid
    // for the whole range.
    EXPECT_EQ(b.Visible, !d.Hidden);
    EXPECT_EQ(b.Hint, std::string(d.Name) + " (" + std::to_string(d.Scene) + "," +
                          std::to_string(d.HintX) + ")");
  }
  // A half rounds up: 6900 / 24 = 287.5.
  EXPECT_EQ(m.Buttons[1]->Left, 293);
  EXPECT_EQ(m.Buttons[1]->Hint, "Fish Village (12100,1800)");
}

TEST_F(MagicMapTest, TheGlobeAndItsButtonsAreDrawn) {
  map_->UseItem(kSlot, 2);
  ASSERT_TRUE(map_->Visible);
  TFq_HInputDevice device;
  map_->PaintTree(device);
  // The window stands at (30, 30), so this reads the pixel at (3, 300) inside it.
  EXPECT_EQ(Fb(30 + 3, 30 + 300), kGlobeBack);
  const TFq_FixedButton& b = *map_->Buttons[1];
  // An offset of 9 and 8 is the middle of an 18 by 17 button, away from its edges.
  EXPECT_EQ(Fb(30 + b.Left + 9, 30 + b.Top + 8), kButtonFace);
}

TEST_F(MagicMapTest, UsingTheItemRefusesInOrder) {
  struct Case {
    const char* Name;
    std::function<void(MagicMapTest&)> Setup;
    std::string Told;
  };
  // The first row sets three conditions at once and expects only the team text, which fixes that
  // check as the earliest of the three. The other rows set one condition each.
  const std::vector<Case> cases = {
      {"team, with every later condition too",
       [](MagicMapTest& t) {
         t.player_.TeamRole = 2;
         t.player_.ItemStallOpen = 1;
         t.player_.SceneNumber = 63600;
       },
       "Can't do in team/2000"},
      {"busy slot", [](MagicMapTest& t) { t.icons_[kSlot].BusyKind = 4; },
       "Item selected for sale/2000"},
      {"locked slot", [](MagicMapTest& t) { t.icons_[kSlot].BusyAux = 1; },
       "Locked, can't use item/2000"},
      {"stall", [](MagicMapTest& t) { t.player_.PetStallOpen = 1; }, "Using stall now/2000"},
      {"event", [](MagicMapTest& t) { t.player_.EventBusy = 1; }, "Cant do in event/2000"},
      {"crafting", [](MagicMapTest& t) { t.player_.CraftJob = 3; }, "Can't craft/2000"},
      {"battle", [](MagicMapTest& t) { t.player_.BattleState = 1; }, "Can't use here/2000"},
      {"mini-game", [](MagicMapTest& t) { t.miniGame_ = true; }, "Unavailable now/2000"},
      {"house scene", [](MagicMapTest& t) { t.player_.SceneNumber = 63600; }, "Not available/2000"},
      {"house mode", [](MagicMapTest& t) { t.player_.HouseKind = 3; }, "Not available/2000"},
      {"teleport-blocked scene", [](MagicMapTest& t) { t.player_.SceneNumber = 10004; },
       "Not available/2000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetPlayer();
    c.Setup(*this);
    // The mark is noted after the set-up, so a refusal must neither reserve a free slot nor clear
    // a mark of another kind, such as the 4 in the busy row.
    const uint8_t busy = icons_[kSlot].BusyKind;
    map_->UseItem(kSlot, 2);
    EXPECT_FALSE(map_->Visible);
    EXPECT_EQ(icons_[kSlot].BusyKind, busy);
    EXPECT_EQ(told_, std::vector<std::string>{c.Told});
  }
  // A crafting job that has its second word set is not under way.
  ResetPlayer();
  // CraftJob 3 alone is refused in the table above. With CraftRemaining at 1 the same job lets the
  // map open.
  player_.CraftJob = 3;
  player_.CraftRemaining = 1;
  map_->UseItem(kSlot, 2);
  EXPECT_TRUE(map_->Visible);
}

TEST_F(MagicMapTest, AnOpenMapHoldsItsSlotUntilItCloses) {
  map_->UseItem(kSlot, 1);
  ASSERT_TRUE(map_->Visible);
  EXPECT_EQ(map_->ItemSlot, kSlot);
  EXPECT_EQ(map_->ItemKind, 1);
  EXPECT_EQ(icons_[kSlot].BusyKind, TMagicMap::kBusyKind);
  // Every other use of the slot is refused.
  EXPECT_NE(things_.SlotBusyState(kSlot, true, 0), 0);
  EXPECT_EQ(told_.back(), "Locked, can't use item/1000");
  // Closing by the button takes the same care of the slot as a finished teleport: the number and
  // the mark are both cleared, but nothing is sent.
  map_->CloseButton->OnLeftUp();
  EXPECT_FALSE(map_->Visible);
  EXPECT_EQ(map_->ItemSlot, 0);
  EXPECT_EQ(icons_[kSlot].BusyKind, 0);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST_F(MagicMapTest, ChoosingADestinationRefusesOrAsks) {
  struct Case {
    const char* Name;
    std::function<void(MagicMapTest&)> Setup;
    int32_t Destination;
    std::string Told;  // empty: the question is asked
  };
  const std::vector<Case> cases = {
      {"team", [](MagicMapTest& t) { t.player_.TeamRole = 1; }, 2, "Can't do in team/2000"},
      {"stall", [](MagicMapTest& t) { t.player_.SecondStallOpen = 1; }, 2, "Using stall now/2000"},
      {"event", [](MagicMapTest& t) { t.player_.EventBusy = 1; }, 2, "Cant do in event/2000"},
      {"crafting", [](MagicMapTest& t) { t.player_.CraftJob = 1; }, 2, "Can't craft/2000"},
      {"battle", [](MagicMapTest& t) { t.player_.BattleState = 2; }, 2, "Can't use here/2000"},
      {"mini-game", [](MagicMapTest& t) { t.miniGame_ = true; }, 2, "Unavailable now/2000"},
      {"house mode", [](MagicMapTest& t) { t.player_.HouseKind = 7; }, 2, "Not available/2000"},
      {"the scene the player is in", [](MagicMapTest&) {}, 1, "Same map/2000"},
      {"another scene", [](MagicMapTest&) {}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetPlayer();
    // The map is opened before the set-up runs, because most of these conditions would already
    // refuse the item. This way they arise while the window is open.
    map_->UseItem(kSlot, 2);
    ASSERT_TRUE(map_->Visible);
    c.Setup(*this);
    // ResetPlayer leaves the question box alone, so an answer handler from an earlier row could
    // otherwise be mistaken for a new question.
    question_.Text.clear();
    question_.OnOK = nullptr;
    map_->ChooseDestination(c.Destination);
    // The choice is stored even when it is then refused, so Chosen alone does not mean that a
    // question was asked.
    EXPECT_EQ(map_->Chosen, c.Destination);
    if (c.Told.empty()) {
      EXPECT_TRUE(told_.empty());
      EXPECT_EQ(question_.Text, "Move to #R#BJerkada/#R/#B, you sure?");
      EXPECT_TRUE(question_.OnOK);
    } else {
      EXPECT_EQ(told_, std::vector<std::string>{c.Told});
      EXPECT_FALSE(question_.OnOK);
    }
    EXPECT_TRUE(net_.Sent().empty());
    // Hiding frees the slot, so the next row can use the item again.
    map_->Hide();
  }
}

TEST_F(MagicMapTest, ConfirmingSendsTheTeleportAndReleasesTheSlot) {
  map_->UseItem(kSlot, 2);
  map_->Buttons[5]->OnLeftUpTag(5);
  ASSERT_TRUE(question_.OnOK);
  // Cancelling keeps the window open and sends nothing.
  question_.OnCancel();
  EXPECT_TRUE(map_->Visible);
  EXPECT_EQ(map_->Chosen, 5);
  EXPECT_TRUE(net_.Sent().empty());

  question_.OnOK();
  // The bytes after 23 and 89 are the destination 5, the slot 7 and the kind 2 passed to UseItem.
  // All three come from the window, so they must be read before closing clears them.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 89, 5, kSlot, 2})});
  EXPECT_FALSE(map_->Visible);
  EXPECT_EQ(map_->Chosen, 0);
  EXPECT_EQ(map_->ItemSlot, 0);
  EXPECT_EQ(icons_[kSlot].BusyKind, 0);
}

TEST_F(MagicMapTest, ARefusedTeleportFreesASlotStillMarked) {
  struct Case {
    const char* Name;
    std::string Body;
    uint8_t MarkBefore;
    uint8_t MarkAfter;
  };
  // A mark of 16 is cleared and a mark of 2 is kept, so a late reply cannot free a slot that
  // another window holds.
  for (const Case& c :
       {Case{"marked slot", B({169, kSlot}), 16, 0},
        Case{"slot of another window", B({169, kSlot}), 2, 2}, Case{"short body", B({169}), 16, 16},
        Case{"slot outside the bag", B({169, 51}), 16, 16}}) {
    SCOPED_TRACE(c.Name);
    icons_ = {};
    icons_[kSlot].BusyKind = c.MarkBefore;
    // Slot 50 gets the same mark and must keep it in each row. For the slot number 51 this would
    // reveal a value pulled back into range.
    icons_[50].BusyKind = c.MarkBefore;
    // The body is a view into a longer buffer, so a read past its end
    // would find the slot.
    const std::string buffer = c.Body + char(kSlot);
    // For the body {169} the buffer is {169, 7} but the view has length 1. The call is not
    // wrapped, so the handler must also turn a short body away without throwing.
    net_.Connect.Handlers.DispatchMessage(23, std::string_view(buffer).substr(0, c.Body.size()));
    EXPECT_EQ(icons_[kSlot].BusyKind, c.MarkAfter);
    EXPECT_EQ(icons_[50].BusyKind, c.MarkBefore);
  }
}

TEST_F(MagicMapTest, TheWearReplyUpdatesTheItem) {
  // Starting at 90 makes the new value 40 distinct from the old one.
  player_.Inventory[kSlot].Wear = 90;
  // The wear follows the slot with its low byte first, so 40 and the zeros after it read as 40.
  net_.Connect.Handlers.DispatchMessage(23, B({168, 99, 1, kSlot, 40, 0, 0, 0, 0}));
  EXPECT_EQ(player_.Inventory[kSlot].Wear, 40);
  // A body that stops inside the wear value changes nothing.
  EXPECT_ANY_THROW(net_.Connect.Handlers.DispatchMessage(23, B({168, 99, 1, kSlot, 20, 0})));
  EXPECT_EQ(player_.Inventory[kSlot].Wear, 40);
}

}  // namespace magic_map_cases
}  // namespace
