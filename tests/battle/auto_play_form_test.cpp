// The automatic-play window: Start's corrections and requests, the stop
// paths, the option boxes, the item slots, the two profiles and the window's
// look.
#include "battle/ui/auto_play_form.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "battle/ui/battle_main_form.h"
#include "battle/ui/method_keys.h"
#include "data/attribute_codes.h"
#include "data/item_layout.h"
#include "fixtures/auto_play_profile_writers.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sample_auto_play.h"
#include "fixtures/sample_screens.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/system_form.h"
#include "items/bag_use.h"
#include "net/queues.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/support/golden_image.h"
#include "tests/support/item_fixture.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"

namespace auto_play_form_cases {

namespace f = tables::item_field;
using Lines = std::vector<std::string>;
using nettest::B;

constexpr uint32_t kPlayerId = 5150;
// The item ids name rows that LoadItemTable() writes. kTrash, kOther and kPotion are taken by the
// discard slots in these tests, kExpItem by the EXP slots, and the ids from kFurniture to kSub153
// are refused.
constexpr uint16_t kTrash = 1001;
constexpr uint16_t kOther = 1002;
constexpr uint16_t kExpItem = 1003;
constexpr uint16_t kFurniture = 1004;
constexpr uint16_t kBig = 1005;
constexpr uint16_t kVehicle = 1006;
constexpr uint16_t kNoTrade = 1007;
constexpr uint16_t kBound = 1008;
constexpr uint16_t kFlag128 = 1009;
constexpr uint16_t kSub104 = 1010;
constexpr uint16_t kSub153 = 1011;
constexpr uint16_t kPotion = 1012;

// Fixture that wires one player, the system window, the question box and an item table into the
// program's globals and then builds the window under test. Requests are captured in net_ and timed
// messages in shown_, so a test can compare both with exact texts.
class AutoPlayTest : public PicDbTest {
 public:
  void SetUp() override {
    PicDbTest::SetUp();
    net_ = std::make_unique<nettest::NetSession>(std::initializer_list<nettest::Family>{
        RegisterAutoPlayMessages,
        [](net::Dispatcher&, net::Composer& builders) { RegisterBagUseRequests(builders); }});
    // The links are one shared global, so they are emptied here and again in TearDown(); otherwise
    // a hook set by another test would still be called.
    BattleMainFormLinks() = {};
    // The battle window itself is not created. This hook queues the body it needs directly: bytes
    // 5, 18 and the state code, so state 7 shows up in Requests() as "5 18 7".
    BattleMainFormLinks().SendAutoModeRequest = [](uint8_t code) {
      net::Wk_AddSedQueue(std::string{char(5), char(18), char(code)});
    };
    player_.Id = kPlayerId;
    // Attribute 35 is the level that the item slots check. 30 is above their limit of 10, and
    // OnlineTimeEnough is set as well, so a refusal in a test comes from what that test changes.
    player_.StoreAttribute(35, 30);
    player_.OnlineTimeEnough = 1;
    LocalPlayer = &player_;
    SystemForm = &system_;
    MsgBox = &question_;
    LoadItemTable();
    form_ = std::make_unique<TZi_AutoPlayForm>();
    AutoPlayForm = form_.get();
  }
  void TearDown() override {
    // The window goes first, while the player, boxes and item table it may use are still
    // reachable. ItemTable is cleared before items_ is freed, so the global does not point at a
    // deleted table in between.
    form_.reset();
    ItemTable = nullptr;
    items_.reset();
    MsgBox = nullptr;
    SystemForm = nullptr;
    LocalPlayer = nullptr;
    BattleMainFormLinks() = {};
    net_.reset();
    PicDbTest::TearDown();
  }

  // Each special row sets just the field its test is about, so a refusal has one cause. Bonus
  // values are stored 100 too high: 150 on kTrash appears in the hint as Hp+50, and 80 on kPotion
  // as Sp-20.
  void LoadItemTable() {
    fixtures::TableFileWriter w(tables::kItemLayout, kTestKeys);
    AddItem(w, 1);
    AddItem(w, kTrash, "Trash").U16(f::BonusAttr1, 25).I32(f::BonusValue1, 150);
    AddItem(w, kOther, "Rock");
    AddItem(w, kExpItem, "Scroll").U8(f::SubKind, 161);
    AddItem(w, kFurniture).U8(f::Kind, 29);
    AddItem(w, kBig).U8(f::Width, 2);
    AddItem(w, kVehicle).U8(f::Kind, 39);
    AddItem(w, kNoTrade).U16(f::RestrictFlags, 1);
    AddItem(w, kBound).U16(f::RestrictFlags, 2);
    AddItem(w, kFlag128).U16(f::RestrictFlags, 128);
    AddItem(w, kSub104).U8(f::SubKind, 104);
    AddItem(w, kSub153).U8(f::SubKind, 153);
    AddItem(w, kPotion, "Potion").U16(f::BonusAttr1, 26).I32(f::BonusValue1, 80);
    tables::ListNoticeSink notices;
    items_ = LoadItems(w, notices);
    ItemTable = items_.get();
  }

  // The requests since the last call.
  Lines Requests() {
    // Each body becomes one line of decimal bytes separated by spaces. The cast to uint8_t keeps
    // bytes above 127 positive where char is signed: 200 would otherwise print as -56. Clearing
    // the session at the end makes the next call start from nothing.
    Lines out;
    for (const std::string& body : net_->Sent()) {
      std::string line;
      for (const char c : body)
        line += (line.empty() ? "" : " ") + std::to_string(uint8_t(c));
      out.push_back(line);
    }
    net_->ClearSent();
    return out;
  }
  // Writes bytes in decimal, in the same form as Requests(), so that a body built by a fixture can
  // be compared with a captured one. Bytes 5, 18, 7 give "5 18 7".
  std::string Hex(const std::string& body) {
    std::string line;
    for (const char c : body)
      line += (line.empty() ? "" : " ") + std::to_string(uint8_t(c));
    return line;
  }
  TFq_Editor& Number(int n) { return *form_->NumberEditors[size_t(n)]; }
  TFq_Editor& Slot(int n) { return *form_->SlotRangeEditors[size_t(n)]; }
  // A missing file and an empty one both give an empty string, which is how the tests check for
  // deletion. The directory cache is dropped first because the window may have created or removed
  // the file since the last lookup.
  std::string ReadFile(const std::string& name) {
    std::vector<uint8_t> bytes;
    platform::ForgetDirectoryCache();
    if (!platform::ReadWholeFile(name, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
  }
  std::string SdName(uint32_t id = kPlayerId) {
    return auto_play_profile::SdFileName(TZi_AutoPlayForm::ProfileKey(int32_t(id)));
  }
  std::string AdvName(uint32_t id = kPlayerId) {
    return auto_play_profile::AdvFileName(TZi_AutoPlayForm::ProfileKey(int32_t(id)));
  }
  // Profile names may hold backslashes, which are turned into slashes before the name is joined to
  // the test directory. Forgetting the directory cache afterwards lets the window's next load find
  // the new file.
  void WriteProfile(const std::string& name, const std::string& bytes) {
    std::string relative = name;
    for (char& c : relative)
      if (c == '\\') c = '/';
    fixtures::WriteFileAt(dir_.Path(), relative, fixtures::Bytes(bytes.begin(), bytes.end()));
    platform::ForgetDirectoryCache();
  }
  // Fills a pet slot far enough to count as present. The slot is also the index of the pet's
  // automatic-battle record, while CharId is what a stored partner entry is matched by.
  void Pet(uint8_t slot, uint8_t order, uint32_t id) {
    TFollowNpc& pet = *player_.Pets[slot];
    pet.LookReady = 1;
    pet.ListOrder = order;
    pet.CharId = id;
  }

  // Declaration order matters on destruction: form_ is destroyed before the player, boxes and
  // table declared above it, and timed_, whose callback appends to shown_, is destroyed before
  // shown_.
  std::unique_ptr<nettest::NetSession> net_;
  TPlayer player_;
  TFq_SystemForm system_;
  TFq_TalkMsgFormPlus question_;
  std::unique_ptr<TFItem> items_;
  std::unique_ptr<TZi_AutoPlayForm> form_;
  std::vector<std::pair<std::string, int32_t>> shown_;
  fixtures::RecordingTimedMsgBox timed_{
      [this](const std::string& text, int32_t ms) { shown_.emplace_back(text, ms); }};
};

// --- Start -------------------------------------------------------------------------------

TEST_F(AutoPlayTest, StartCorrectsTheEditedSettingsBeforeApplyingThem) {
  // Edit changes a fresh window as a user would, then Start() runs, and Check looks at the player
  // and, where useful, at the window. Corrections have to reach both, or the window would show
  // something other than what runs.
  struct Case {
    const char* Name;
    std::function<void(TZi_AutoPlayForm&)> Edit;
    std::function<void(AutoPlayTest&, const TPlayer&)> Check;
  };
  const Case cases[] = {
      {"option 4 without 3 goes off",
       [](TZi_AutoPlayForm& w) {
         w.Options[3] = 0;
         w.Options[4] = 1;
       },
       [](AutoPlayTest& t, const TPlayer& p) {
         EXPECT_EQ(p.AutoPlayOptions[4], 0);
         EXPECT_EQ(t.form_->Options[4], 0);
         EXPECT_EQ(t.form_->OptionButtons[4]->PictureName, "btn_UnCheck_1");
         // Option n is sent as bit n-1 of the settings, so option 4 is bit 3, mask 0x08, of the
         // first byte. The correction must therefore happen before the body is built.
         EXPECT_EQ(uint8_t(t.form_->StartBody[0]) & 0x08, 0);
       }},
      {"no minutes switch the timed action off and say nothing",
       [](TZi_AutoPlayForm& w) { w.NumberEditors[7]->SetText("0"); },
       [](AutoPlayTest& t, const TPlayer& p) {
         EXPECT_EQ(p.AutoPlayOptions[8], 0);
         EXPECT_EQ(t.form_->Options[8], 0);
         EXPECT_TRUE(t.shown_.empty());
       }},
      {"the timed log-out is announced as one joined text", [](TZi_AutoPlayForm&) {},
       [](AutoPlayTest& t, const TPlayer& p) {
         EXPECT_EQ(p.AutoPlayNumbers[7], 120);
         // The minutes and the action's name are joined without a space between "after" and "Log
         // out", and the whole is shown once for 2000 ms. A new window has 120 minutes and timed
         // mode 1, which is the log-out; mode 0 names the saved point.
         EXPECT_EQ(t.shown_, (std::vector<std::pair<std::string, int32_t>>{
                                 {"You'll be 120min afterLog out", 2000}}));
       }},
      {"empty slot editors give 1 and the first's text",
       [](TZi_AutoPlayForm& w) {
         // The first slot is corrected before the last one, because the last takes its text from
         // it: empty and empty become 1, and then 1. In the same way 40 with 30 becomes 40 with
         // 40.
         w.SlotRangeEditors[1]->SetText("");
         w.SlotRangeEditors[2]->SetText("");
       },
       [](AutoPlayTest& t, const TPlayer& p) {
         EXPECT_EQ(t.Slot(1).Text, "1");
         EXPECT_EQ(t.Slot(2).Text, "1");
         EXPECT_EQ(p.SupplySlotFirst, 1);
         EXPECT_EQ(p.SupplySlotLast, 1);
       }},
      {"a last slot before the first takes the first",
       [](TZi_AutoPlayForm& w) {
         w.SlotRangeEditors[1]->SetText("40");
         w.SlotRangeEditors[2]->SetText("30");
       },
       [](AutoPlayTest&, const TPlayer& p) { EXPECT_EQ(p.SupplySlotLast, 40); }},
      {"a last slot above 50 is 50",
       [](TZi_AutoPlayForm& w) { w.SlotRangeEditors[2]->SetText("70"); },
       [](AutoPlayTest&, const TPlayer& p) { EXPECT_EQ(p.SupplySlotLast, 50); }},
      {"an HP bar at 0 is 100, an SP bar at 0 stays",
       [](TZi_AutoPlayForm& w) {
         // Bars 1 and 3 are HP and bars 2 and 4 are SP. A bar's index is also the index of its
         // number in the player, and bar 4, left alone, shows the starting value 70.
         w.PercentBars[1]->SetPosition(0);
         w.PercentBars[2]->SetPosition(0);
         w.PercentBars[3]->SetPosition(0);
       },
       [](AutoPlayTest&, const TPlayer& p) {
         EXPECT_EQ(p.AutoPlayNumbers[1], 100);
         EXPECT_EQ(p.AutoPlayNumbers[2], 0);
         EXPECT_EQ(p.AutoPlayNumbers[3], 100);
         EXPECT_EQ(p.AutoPlayNumbers[4], 70);
       }},
      {"no losses switch their returns off",
       [](TZi_AutoPlayForm& w) {
         w.NumberEditors[5]->SetText("");
         w.NumberEditors[6]->SetText("0");
       },
       [](AutoPlayTest&, const TPlayer& p) {
         EXPECT_EQ(p.AutoPlayOptions[5], 0);
         EXPECT_EQ(p.AutoPlayOptions[6], 0);
         EXPECT_EQ(p.AutoPlayOptions[9], 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new window per case brings back the starting values, so the 120 minutes of the third case
    // are not spoiled by the 0 of the second. The running flag and the messages live outside the
    // window and are reset by hand.
    form_ = std::make_unique<TZi_AutoPlayForm>();
    AutoPlayForm = form_.get();
    player_.AutoPlayRunning = 0;
    shown_.clear();
    c.Edit(*form_);
    form_->Start();
    EXPECT_EQ(player_.AutoPlayRunning, 1);
    // Eleven options fill bits 0 to 10. The second byte therefore uses its low three bits only,
    // and the mask 0xF8 covers the rest.
    EXPECT_EQ(uint8_t(form_->StartBody[1]) & 0xF8, 0) << "bits 11 to 15";
    c.Check(*this, player_);
  }
}

TEST_F(AutoPlayTest, StartSendsTheStateByteThenTheSettingsAndWritesBothProfiles) {
  form_->Options[1] = 0;
  form_->Options[9] = 0;
  form_->PercentBars[1]->SetPosition(40);
  form_->PercentBars[4]->SetPosition(99);
  form_->NumberEditors[5]->SetText("7");
  form_->TimedMode = 0;
  system_.AutoReconnect = 0;
  player_.SupplyPause = 1;
  form_->Start();

  fixtures::AutoPlayStart expect;
  // Starting from all eleven bits, bits 0 and 8 are options 1 and 9 cleared above, and bit 6 is
  // expected clear with auto-reconnect at 0. That leaves 0x6BE.
  expect.OptionBits = 0x7FF & ~(1 << 0) & ~(1 << 6) & ~(1 << 8);
  // The order is the four percent bars, the two loss counts and the minutes. 40, 99 and 7 were
  // edited above; the other values are what a new window holds.
  expect.Numbers = {40, 70, 70, 99, 7, 10, 120};
  expect.TimedMode = 0;
  // The state byte has to come first and the settings second; comparing the whole list also rules
  // out extra requests. The code is 7 because option 1, automatic battle, is off.
  EXPECT_EQ(Requests(),
            (Lines{Hex(fixtures::AutoPlayStateBody(7)), Hex(fixtures::AutoPlayStartBody(expect))}));
  EXPECT_EQ(form_->StartBody.size(), 24u);
  EXPECT_EQ(shown_.back().first, "You'll be 120min afterSaved Point");
  EXPECT_EQ(player_.ThrowStep, 1);
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(ReadFile(SdName()).size(), 364u);
  // 750 bytes are a 2-byte version and eleven entries of 68 bytes: 2 + 11 * 68. The size does not
  // depend on how many pets are present.
  EXPECT_EQ(ReadFile(AdvName()).size(), 750u);

  // With automatic battle the state byte is 6; numbers above 40000 are cut.
  form_->Options[1] = 1;
  form_->NumberEditors[7]->SetText("9999");
  player_.AutoPlayNumbers[1] = 0;
  form_->Start();
  EXPECT_EQ(Requests().front(), Hex(fixtures::AutoPlayStateBody(6)));
}

TEST_F(AutoPlayTest, InAVehicleStartRefusesAndChangesNothing) {
  // The vehicle check comes before corrections, so nothing is applied, sent or saved. The 3 below
  // is the value the player had before Start(), not one taken from the window.
  player_.VehicleState = 2;
  form_->Start();
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{{"In vehicle, cant use remote", 1500}}));
  EXPECT_EQ(player_.AutoPlayRunning, 0);
  EXPECT_EQ(player_.AutoPlayNumbers[5], 3);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(ReadFile(SdName()), "");
}

// --- Stop --------------------------------------------------------------------------------

TEST_F(AutoPlayTest, StopAlwaysTellsTheServerWhileTheServersStopSaysNothing) {
  for (const bool running : {true, false}) {
    SCOPED_TRACE(running);
    // The leftovers are set anew in each round so that the zeros below prove a reset. Running or
    // not, the stop sends the same two requests in the same order.
    player_.AutoPlayRunning = running;
    player_.RemoteSlot = 7;
    player_.ReturnPending = 1;
    player_.PlayerLossCount = 2;
    player_.ThrowStep = 2;
    form_->StopAutoPlay();
    EXPECT_EQ(Requests(), (Lines{"23 79", Hex(fixtures::AutoPlayStateBody(7))}));
    EXPECT_EQ(player_.AutoPlayRunning, 0);
    EXPECT_EQ(player_.RemoteSlot, 0);
    EXPECT_EQ(player_.ReturnPending, 0);
    EXPECT_EQ(player_.PlayerLossCount, 0);
    EXPECT_EQ(player_.ThrowStep, 0);
  }

  player_.AutoPlayRunning = 1;
  player_.RemoteSlot = 7;
  form_->Show();
  // The dispatcher gets the message kind 23 as its own argument, so the first byte of the body is
  // cut off. The view is used only within this statement, which keeps a temporary body alive long
  // enough.
  net_->Connect.DispatchMessage(23, std::string_view(fixtures::AutoPlayStoppedBody()).substr(1));
  EXPECT_EQ(player_.AutoPlayRunning, 0);
  EXPECT_EQ(player_.RemoteSlot, 0);
  EXPECT_FALSE(form_->Visible);
  // The server already knows about its own stop, so answering it with a stop request would be
  // redundant. The loop above drained its requests, so anything found here would come from Show()
  // or from this message.
  EXPECT_TRUE(Requests().empty());
}

// --- Options -----------------------------------------------------------------------------

TEST_F(AutoPlayTest, OptionClicksKeepSuppliesAndTheReturnWithoutSuppliesTogether) {
  form_->Options[3] = 0;
  form_->Options[4] = 0;
  form_->OptionClick(4);  // 4 on brings 3 on
  EXPECT_EQ(form_->Options[3], 1);
  EXPECT_EQ(form_->Options[4], 1);
  form_->OptionClick(3);  // 3 off takes 4 off
  EXPECT_EQ(form_->Options[3], 0);
  EXPECT_EQ(form_->Options[4], 0);
  EXPECT_EQ(form_->OptionButtons[4]->PictureName, "btn_UnCheck_1");
  form_->OptionClick(5);
  EXPECT_EQ(form_->Options[5], 0);
  // An index past the end of the options must return without touching the array; the test only
  // needs to get past this call.
  form_->OptionClick(99);  // ignored
}

TEST_F(AutoPlayTest, TheTimedActionAndAutoReconnectExcludeEachOther) {
  system_.AutoReconnect = 1;
  form_->Options[8] = 0;
  // The click only opens the question, and both settings stay as they are until it is answered.
  // Cancel keeps auto-reconnect, while OK turns option 8 on and auto-reconnect off.
  form_->OptionClick(8);
  EXPECT_TRUE(question_.Visible);
  question_.CancelClick();
  EXPECT_EQ(form_->Options[8], 0);
  EXPECT_EQ(system_.AutoReconnect, 1);
  form_->OptionClick(8);
  question_.OkClick();
  EXPECT_EQ(form_->Options[8], 1);
  EXPECT_EQ(system_.AutoReconnect, 0);

  // Showing with both on asks again; Cancel leaves auto-reconnect off.
  system_.AutoReconnect = 1;
  // The option is set on the player, not in the window, because Show() refreshes the window from
  // the player. Here the answers mean the reverse of the click's: Cancel favours the timed action
  // and OK favours auto-reconnect.
  player_.AutoPlayOptions[8] = 1;
  form_->Show();
  ASSERT_TRUE(question_.Visible);
  question_.CancelClick();
  EXPECT_EQ(system_.AutoReconnect, 0);
  EXPECT_EQ(form_->Options[8], 1);
  // OK keeps auto-reconnect and turns the timed action off.
  system_.AutoReconnect = 1;
  // Only auto-reconnect had to be set again. The Cancel before this left the player's option 8 on,
  // so this Show() finds both on and asks once more.
  form_->Show();
  question_.OkClick();
  EXPECT_EQ(system_.AutoReconnect, 1);
  EXPECT_EQ(form_->Options[8], 0);
  EXPECT_EQ(form_->ReconnectButton->PictureName, "btn_Check_1");
}

// --- Item slots --------------------------------------------------------------------------

TEST_F(AutoPlayTest, ItemSlotsAdmitOnlyWhatMayBeDiscardedOrUsed) {
  struct Refusal {
    const char* Name;
    uint16_t Item;
    int32_t Level;
    uint8_t Online;
    std::string Text;
  };
  const Refusal refusals[] = {
      {"level 9", kTrash, 9, 1, "Can't use until LV10"},
      {"not online long enough", kTrash, 30, 0, "Not enough time online"},
      {"furniture", kFurniture, 30, 1, "Unable to set this item"},
      {"two cells", kBig, 30, 1, "Unable to set this item"},
      {"vehicle", kVehicle, 30, 1, "Unable to set this item"},
      {"restriction 1", kNoTrade, 30, 1, "Unable to set this item"},
      {"restriction 2", kBound, 30, 1, "Unable to set this item"},
      {"restriction 128", kFlag128, 30, 1, "Unable to set this item"},
      {"sub-kind 104", kSub104, 30, 1, "Unable to set this item"},
      {"sub-kind 153", kSub153, 30, 1, "Unable to set this item"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.Name);
    // Slot 1 is filled while the level and online time still pass, which gives the refusal
    // something to preserve. The messages are cleared after this, so shown_ holds the refusal
    // alone.
    form_->SetThrowItem(1, kOther);
    shown_.clear();
    player_.StoreAttribute(35, r.Level);
    player_.OnlineTimeEnough = r.Online;
    form_->SetThrowItem(1, r.Item);
    EXPECT_EQ(shown_, (std::vector<std::pair<std::string, int32_t>>{{r.Text, 2000}}));
    EXPECT_EQ(form_->ThrowItemIds[1], kOther) << "the slot keeps what it had";
    // Both conditions are restored before the next round, or its first SetThrowItem() would be
    // refused too.
    player_.StoreAttribute(35, 30);
    player_.OnlineTimeEnough = 1;
  }

  // One item sits in one discard slot only; the hint names its bonus.
  form_->SetThrowItem(2, kTrash);
  // Setting the same item in slot 4 moves it: slot 2 loses both its stored id and the id its
  // widget shows.
  form_->SetThrowItem(4, kTrash);
  EXPECT_EQ(form_->ThrowItemIds[2], 0);
  EXPECT_EQ(form_->ThrowItemSlots[2]->ItemId, 0);
  EXPECT_EQ(form_->ThrowItemIds[4], kTrash);
  EXPECT_EQ(form_->ThrowItemSlots[4]->Hint, "Trash Hp+50");
  form_->SetThrowItem(3, kPotion);
  EXPECT_EQ(form_->ThrowItemSlots[3]->Hint, "Potion Sp-20");
  form_->ThrowItemSlots[4]->OnRightUpTag(4);
  EXPECT_EQ(form_->ThrowItemIds[4], 0);

  // EXP slots take only sub-kind 161, the same way.
  shown_.clear();
  // kTrash is fine for a discard slot but lacks sub-kind 161, so the EXP slot refuses it with the
  // same text as the discard slots.
  form_->SetExpItem(1, kTrash);
  EXPECT_EQ(shown_,
            (std::vector<std::pair<std::string, int32_t>>{{"Unable to set this item", 2000}}));
  form_->SetExpItem(1, kExpItem);
  form_->SetExpItem(2, kExpItem);
  EXPECT_EQ(form_->ExpItemIds[1], 0);
  EXPECT_EQ(form_->ExpItemIds[2], kExpItem);
  // A drop on a slot goes to the slot's kind.
  form_->TakeItem(*form_->ExpItemSlots[1], kExpItem);
  form_->TakeItem(*form_->ThrowItemSlots[5], kTrash);
  EXPECT_EQ(form_->ExpItemIds[1], kExpItem);
  EXPECT_EQ(form_->ThrowItemIds[5], kTrash);
}

// --- Profiles ----------------------------------------------------------------------------

TEST_F(AutoPlayTest, ProfilesReadBackWhatStartWrote) {
  form_->Options[2] = 0;
  form_->Options[10] = 0;
  form_->PercentBars[2]->SetPosition(35);
  form_->NumberEditors[6]->SetText("12");
  form_->SlotRangeEditors[1]->SetText("5");
  form_->SetThrowItem(3, kTrash);
  form_->SetExpItem(2, kExpItem);
  form_->TimedMode = 0;
  player_.MethodRecords[1].DefaultSkills[0] = 10001;
  player_.MethodRecords[2].Checks = {1, 0, 1, 1, 0, 1};
  player_.MethodRecords[2].FaintTarget = 200;
  // The pet must be present for both the save and the load, since its record is filed under the
  // pet's id 88001 and found again through it.
  Pet(4, 1, 88001);
  player_.AutoBattleRecords[0].Options = {1, 0, 1, 0, 1, 0, 1};
  player_.AutoBattleRecords[4].SequenceSkills = {60021, 10001, 0};
  // -5 and 70000 need a signed field wider than 16 bits; a narrower or unsigned one would come
  // back with other values.
  player_.AutoBattleRecords[4].HealIds = {-5, 70000, 3};
  form_->Start();
  // This copies only the TPlayerRemotePlay part of the player, so the battle records are copied
  // separately. Both must be taken before the resets, after which equal values can come only from
  // the files.
  const TPlayerRemotePlay applied = player_;
  const auto appliedRecords = player_.AutoBattleRecords;

  player_.ResetAutoPlaySettings();
  player_.ResetAutoBattleRecords();
  form_ = std::make_unique<TZi_AutoPlayForm>();
  AutoPlayForm = form_.get();
  form_->LoadProfile();
  form_->LoadAdvProfile();
  EXPECT_EQ(player_.AutoPlayOptions, applied.AutoPlayOptions);
  EXPECT_EQ(player_.AutoPlayNumbers, applied.AutoPlayNumbers);
  EXPECT_EQ(player_.SupplySlotFirst, 5);
  EXPECT_EQ(player_.ThrowItems, applied.ThrowItems);
  EXPECT_EQ(player_.ExpItems, applied.ExpItems);
  EXPECT_EQ(player_.MethodRecords[1], applied.MethodRecords[1]);
  EXPECT_EQ(player_.MethodRecords[2], applied.MethodRecords[2]);
  EXPECT_EQ(form_->TimedMode, 0);
  TAutoBattleRecord expectPet = appliedRecords[4];
  // The record in memory did not carry the partner's id when it was copied. Loading fills it in
  // from the matched entry, so the expected record is adjusted before comparing.
  expectPet.PartnerId = 88001;
  EXPECT_EQ(player_.AutoBattleRecords[4], expectPet);
  TAutoBattleRecord expectOwn = appliedRecords[0];
  EXPECT_EQ(player_.AutoBattleRecords[0], expectOwn);
  EXPECT_FALSE(form_->UpgradedReminder);
}

// The return log's "time achieved" switches the timed action off and keeps
// it off in the profile read at the next entry.
TEST_F(AutoPlayTest, TheTimedActionsEndSwitchesItOffInTheProfile) {
  form_->Options[8] = 1;
  form_->TimedLogoutReached();
  EXPECT_EQ(form_->Options[8], 0);
  ASSERT_FALSE(ReadFile(SdName()).empty());

  form_ = std::make_unique<TZi_AutoPlayForm>();
  AutoPlayForm = form_.get();
  // Switched on again by hand so that the 0 after LoadProfile() must come from the file that
  // TimedLogoutReached() saved.
  form_->Options[8] = 1;
  form_->LoadProfile();
  EXPECT_EQ(form_->Options[8], 0);
  EXPECT_EQ(player_.AutoPlayOptions[8], 0);
}

TEST_F(AutoPlayTest, DamagedAndForeignSdProfilesApplyWhatTheyCan) {
  fixtures::SdProfile base;
  // Bits 0 and 2 are options 1 and 3. Option 3 is the one checked, because it is 0 after a reset
  // and so shows whether the file was applied.
  base.OptionBits = 0x0005;
  base.Numbers = {20, 30, 40, 60, 4, 5, 90};
  base.ThrowItems = {kTrash, 0, 0, 0, 0};
  base.ExpItems = {kExpItem, 0};
  base.TimedMode = 0;
  base.Methods[0].Values[0] = 10001;
  struct Case {
    const char* Name;
    std::function<void(fixtures::SdProfile&)> Damage;
    bool Applied;  // the settings reach the player
    uint8_t TimedMode;
    uint32_t ExpItem;
    bool FileKept;
    bool Reminder;
  };
  const Case cases[] = {
      {"whole", [](fixtures::SdProfile&) {}, true, 0, kExpItem, true, false},
      {"74 lines: no timed mode", [](fixtures::SdProfile& p) { p.Lines = 74; }, true, 1, kExpItem,
       true, false},
      {"a stray byte at the end", [](fixtures::SdProfile& p) { p.StrayByte = true; }, true, 0,
       kExpItem, true, false},
      {"a line cut at the end after the records",
       [](fixtures::SdProfile& p) {
         p.Lines = 72;
         p.CutLine = true;
       },
       true, 1, 0, true, false},
      {"older version", [](fixtures::SdProfile& p) { p.Version = 3006; }, false, 1, 0, false, true},
      {"newer version", [](fixtures::SdProfile& p) { p.Version = 3008; }, false, 1, 0, false,
       false},
      {"a byte field of 256", [](fixtures::SdProfile& p) { p.Methods[1].Values[5] = 256; }, false,
       1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixtures::SdProfile p = base;
    c.Damage(p);
    WriteProfile(SdName(), fixtures::SdProfileBytes(p, auto_play_profile::kLineKey));
    player_.ResetAutoPlaySettings();
    form_ = std::make_unique<TZi_AutoPlayForm>();
    AutoPlayForm = form_.get();
    form_->LoadProfile();
    // 50 and the zeros in the lines below are the player's values after ResetAutoPlaySettings(),
    // so they show that a rejected file changed nothing there.
    EXPECT_EQ(player_.AutoPlayNumbers[1], c.Applied ? 20 : 50);
    EXPECT_EQ(player_.AutoPlayOptions[3], c.Applied ? 1 : 0);
    EXPECT_EQ(player_.ThrowItems[1], c.Applied ? kTrash : 0u);
    EXPECT_EQ(player_.MethodRecords[1].DefaultSkills[0], c.Applied ? 10001 : 0);
    EXPECT_EQ(player_.ExpItems[1], c.Applied ? c.ExpItem : 0u);
    EXPECT_EQ(form_->TimedMode, c.TimedMode);
    EXPECT_EQ(!ReadFile(SdName()).empty(), c.FileKept);
    EXPECT_EQ(form_->UpgradedReminder, c.Reminder);
  }
  // The stop at a bad byte field leaves what was read in the window.
  EXPECT_EQ(Number(1).Text, "20");
  EXPECT_EQ(form_->Options[3], 1);
}

TEST_F(AutoPlayTest, AdvProfilesFindTheirPartnersAndDropTheOthers) {
  fixtures::AdvEntry own;
  own.Options = {1, 1, 0, 0, 0, 0, 1};
  own.DefaultSkills = {10001, 60021};
  own.StandMode = 2;
  fixtures::AdvEntry present;
  present.PartnerId = 77002;
  present.HealIds = {1, 2, 3};
  present.TargetMode = 3;
  fixtures::AdvEntry absent;
  absent.PartnerId = 99999;
  absent.TargetMode = 2;
  // The entry for 77002 must find record 6 through the pet's id, whatever its place in the file.
  // Pet 77003 has no entry, and 99999 has no pet.
  Pet(6, 1, 77002);
  Pet(2, 2, 77003);
  struct Case {
    uint16_t Version;
    bool Read;
    bool Reminder;
  };
  for (const Case c : {Case{8, true, false}, Case{7, false, true}, Case{9, false, false}}) {
    SCOPED_TRACE(c.Version);
    WriteProfile(AdvName(), fixtures::AdvProfileBytes(c.Version, {own, present, absent}));
    // Record 2 is dirtied before each load. It must return to 1 for all three versions, so the
    // reset happens even when the file is then rejected; record 0 likewise falls back from 2 to 1
    // in the second round.
    player_.AutoBattleRecords[2].TargetMode = 2;
    form_->UpgradedReminder = false;
    form_->LoadAdvProfile();
    EXPECT_EQ(player_.AutoBattleRecords[0].StandMode, c.Read ? 2 : 1);
    EXPECT_EQ(player_.AutoBattleRecords[0].DefaultSkills[1], c.Read ? 60021 : 0);
    EXPECT_EQ(player_.AutoBattleRecords[6].TargetMode, c.Read ? 3 : 1);
    EXPECT_EQ(player_.AutoBattleRecords[6].HealIds[2], c.Read ? 3 : 0);
    EXPECT_EQ(player_.AutoBattleRecords[2].TargetMode, 1) << "reset, the absent entry dropped";
    EXPECT_EQ(form_->UpgradedReminder, c.Reminder);
    EXPECT_EQ(ReadFile(AdvName()).empty(), !c.Read);
  }

  // The dropped entry is gone at the next save; a short file keeps what
  // it replaced.
  WriteProfile(AdvName(), fixtures::AdvProfileBytes(8, {own, present, absent}));
  form_->LoadAdvProfile();
  form_->SaveAdvProfile();
  const std::string saved = ReadFile(AdvName());
  ASSERT_EQ(saved.size(), 750u);
  // These four bytes are 99999, or 0x0001869F, with the low byte first. The explicit length 4 is
  // needed because the last byte is zero and would otherwise end the string early.
  EXPECT_EQ(saved.find(std::string("\x9f\x86\x01\x00", 4)), std::string::npos);
  // The file is cut to 100 bytes: the version, the whole first entry and 30 bytes of the second.
  // The first is applied, while the incomplete one leaves record 6 at its reset value, not at the
  // 3 loaded just before.
  WriteProfile(AdvName(), fixtures::AdvProfileBytes(8, {own, present}, 2 + 68 + 30));
  form_->LoadAdvProfile();
  EXPECT_EQ(player_.AutoBattleRecords[0].StandMode, 2);
  EXPECT_EQ(player_.AutoBattleRecords[6].TargetMode, 1);
}

TEST_F(AutoPlayTest, ADeletedCharacterLosesItsSdProfileButKeepsItsAdvProfile) {
  constexpr uint32_t kAccount = 4321;
  // An account's second character has the account's id plus 4500000, here 4504321. Profiles are
  // written for both ids so that deleting one can be seen to spare the other.
  const uint32_t second = kAccount + 4'500'000;
  for (const uint32_t id : {kAccount, second}) {
    WriteProfile(SdName(id), fixtures::SdProfileBytes({}, auto_play_profile::kLineKey));
    WriteProfile(AdvName(id), fixtures::AdvProfileBytes(8, {}));
  }
  // Character number 3 and account 0 are both outside what can be deleted, so these two calls must
  // leave the files alone.
  TZi_AutoPlayForm::DeleteProfileOf(kAccount, 3);
  TZi_AutoPlayForm::DeleteProfileOf(0, 1);
  EXPECT_FALSE(ReadFile(SdName(kAccount)).empty());
  EXPECT_FALSE(ReadFile(SdName(second)).empty());
  TZi_AutoPlayForm::DeleteProfileOf(kAccount, 2);
  EXPECT_TRUE(ReadFile(SdName(second)).empty());
  EXPECT_FALSE(ReadFile(AdvName(second)).empty());
  EXPECT_FALSE(ReadFile(SdName(kAccount)).empty());
}

TEST_F(AutoPlayTest, ProfileKeysAreNumbersOnlyAndZeroMeansThePlayer) {
  EXPECT_EQ(TZi_AutoPlayForm::ProfileKey(0), TZi_AutoPlayForm::ProfileKey(int32_t(kPlayerId)));
  // The ids include a negative one and the lowest 32-bit value, whose sign cannot simply be
  // flipped within 32 bits. Converting the key to a number and back must give the same text, which
  // rules out padding and a stray minus.
  for (const int32_t id : {1, -1, 2'000'000'000, int32_t(0x80000000u)}) {
    const std::string key = TZi_AutoPlayForm::ProfileKey(id);
    EXPECT_EQ(key.find_first_not_of("-0123456789"), std::string::npos) << key;
    EXPECT_EQ(std::to_string(std::stoll(key)), key) << "no leading zeros";
  }
  EXPECT_NE(TZi_AutoPlayForm::ProfileKey(1), TZi_AutoPlayForm::ProfileKey(2));
}

// --- Resuming ----------------------------------------------------------------------------

TEST_F(AutoPlayTest, TheFirstArrivalAfterALoginResumesOrStopsRoaming) {
  player_.AutoPlayOptions[2] = 1;
  // The result tells whether this arrival was the awaited one. Without AwaitingArrival the call
  // does nothing, even with the argument true.
  EXPECT_FALSE(form_->SceneArrived(true)) << "no world entry yet";
  form_->AwaitingArrival = true;
  // The awaited arrival with the argument false ends roaming: option 2 goes off and nothing is
  // sent. The flag is used up, so it is set again for the second half.
  EXPECT_TRUE(form_->SceneArrived(false));
  EXPECT_EQ(player_.AutoPlayOptions[2], 0);
  EXPECT_TRUE(Requests().empty());

  form_->ResumeRemoteSlot = 12;
  form_->AwaitingArrival = true;
  EXPECT_TRUE(form_->SceneArrived(true));
  EXPECT_FALSE(form_->SceneArrived(true)) << "only the first arrival";
  EXPECT_EQ(player_.RemoteSlot, 12);
  EXPECT_EQ(player_.AutoPlayRunning, 1);
  const Lines sent = Requests();
  // The remote slot is requested first, as 23 76 with slot 12, and the start follows with state 6.
  // The size is asserted before indexing, and further requests are allowed because Start() also
  // sends its settings.
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "23 76 12");
  EXPECT_EQ(sent[1], Hex(fixtures::AutoPlayStateBody(6)));
}

// --- The look ----------------------------------------------------------------------------

// The sample installation's pictures are there before the window is made,
// as in the program.
class AutoPlayLookTest : public AutoPlayTest {
 public:
  void SetUp() override {
    fixtures::WriteSampleScreenPictures(dir_.Path());
    fixtures::WriteSampleAutoPlayPictures(dir_.Path());
    AutoPlayTest::SetUp();
  }
};

TEST_F(AutoPlayLookTest, TheWindowMatchesGolden) {
  // Options 1, 3, 4, 5, 9 and 11 are on, which puts both looks of the boxes in the picture. Option
  // 8 is off, so Show() has no reason to open the auto-reconnect question.
  player_.AutoPlayOptions = {0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1};
  player_.AutoPlayNumbers[2] = 30;
  form_->Show();
  // The 800 by 600 frame is blacked out first, so pixels the window leaves unpainted are the same
  // in each run. The mouse is then put on the screen's last pixel to give the pointer a fixed
  // place.
  std::fill(FrameBuffer, FrameBuffer + size_t(800) * 600, uint16_t(0));
  TFq_HInputDevice device;
  device.InputMouseMove(0, 799, 599);
  form_->PaintTree(device);
  std::vector<uint16_t> crop;
  // Pixels are gathered row by row from the window's own corner, so the comparison does not depend
  // on where on the screen the window stands.
  for (int32_t y = 0; y < TZi_AutoPlayForm::kHeight; ++y)
    for (int32_t x = 0; x < TZi_AutoPlayForm::kWidth; ++x)
      crop.push_back(Fb(form_->Left + x, form_->Top + y));
  EXPECT_EQ(fixtures::CheckGolden("tests/battle/golden/auto_play_window.png", crop,
                                  TZi_AutoPlayForm::kWidth, TZi_AutoPlayForm::kHeight),
            "");
}

}  // namespace auto_play_form_cases
