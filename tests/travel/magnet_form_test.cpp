// The charm magnet: the user's pull with its checks and request, the name
// list, the asked player's timed question and its three answers, the
// result that ends a pull on either side, and the interserver verdict.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "features/travel/gps_form.h"
#include "features/travel/interserver_reply.h"
#include "features/travel/magnet_form.h"
#include "fixtures/sample_magnet.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/service_messages.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "platform/clipboard.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "tests/support/friend_table.h"
#include "tests/support/net_session.h"
#include "tests/support/pic_db_fixture.h"
#include "tests/support/timed_msg_box.h"
#include "world/world_players.h"

namespace {
namespace magnet_cases {

using nettest::B;

constexpr uint8_t kSlot = 9;
constexpr uint32_t kOwnId = 500;
// Four different bytes make the byte order visible: in the bodies below this id is written 4, 3,
// 2, 1.
constexpr uint32_t kBenId = 0x01020304;
constexpr uint16_t kField = 12100;
constexpr uint16_t kCity = 61001;

// Sets up a pull that passes each check: the player Ann holds and wears a magnet at level 50, and
// Ben is online with the same. Each case then breaks one or two conditions, so the answer shows
// which check comes first.
class MagnetTest : public PicDbTest {
 protected:
  void SetUp() override {
    PicDbTest::SetUp();
    LocalPlayer = &player_;
    WHumManage = &world_;
    MsgBox4 = &question_;
    things_.IconState = [this](uint8_t slot) { return &icons_[slot]; };
    ThingManage = &things_;
    // The question's time limit counts frame time, so the clock starts at a fixed value and moves
    // only when RunBox advances it.
    FrameTime = 1000;
    ResetPlayer();
    form_ = std::make_unique<TKz_MagnetForm>();
    MagnetForm = form_.get();
    AddWorldPlayer(kBenId, "Ben", 50, 0, true);
  }
  void TearDown() override {
    MagnetForm = nullptr;
    form_.reset();
    // Some cases install their own guild list or castle check. Clearing both sets of links keeps
    // them from reaching the next test.
    GpsLinks() = {};
    UsabilityLinks() = {};
    MsgBox4 = nullptr;
    ThingManage = nullptr;
    world_.Clear();
    FreeWorldPlayers();
    WHumManage = nullptr;
    LocalPlayer = nullptr;
    PicDbTest::TearDown();
  }

 public:  // the cases' set-ups reach the state
  // Restores Ann's side alone. A case that changed or removed Ben has to add him again with
  // AddWorldPlayer.
  void ResetPlayer() {
    player_.Id = kOwnId;
    player_.Name = "Ann";
    player_.SceneNumber = kField;
    player_.BattleState = 0;
    player_.VehicleItemId = 0;
    player_.ItemStallOpen = player_.PetStallOpen = player_.SecondStallOpen = 0;
    // 50 is the lowest level allowed, so the passing cases also check the boundary itself.
    player_.SetAttribute(attr::kLevel, 50);
    player_.Inventory[kSlot].ItemId = magnet::kMagnetItem;
    player_.Inventory[kSlot].Count = 1;
    // The bag slot and the worn magnet are separate: pulling needs the item in the bag, while
    // being pulled needs it worn at index 6.
    player_.EquipLooks[6].ItemId = magnet::kMagnetItem;
    icons_ = {};
  }
  TWorldPlayer& AddWorldPlayer(uint32_t id, const std::string& name, uint8_t level,
                               uint8_t advanced, bool magnet) {
    // The whole entry is replaced, so a reference returned earlier for that entry is no longer
    // valid afterwards.
    auto& entry = WorldPlayers[size_t(world_.FindWorldSlot(id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = id;
    entry->Name = name;
    entry->Look[kLookLevel] = level;
    entry->Look[kLookAdvanced] = advanced;
    entry->Equip[6].ItemId = magnet ? magnet::kMagnetItem : 0;
    return *entry;
  }
  // There is no check for a missing player, so this must not be called once Ben has been removed.
  TWorldPlayer& Ben() { return *world_.WorldPlayerById(kBenId); }
  // The window opened from the bag's magnet, with a name typed.
  void OpenWithName(const std::string& name) {
    // The window is opened first and the name typed after that, so opening cannot overwrite it.
    form_->OpenForSlot(kSlot);
    form_->NameEditor->SetText(name);
  }
  // Takes the whole body with its family byte in front, such as 23 for the magnet.
  bool Dispatch(const std::string& body) { return net_.Connect.DispatchBody(body); }
  // The question box's frames (its steps, then its drawing) for ms of frame
  // time.
  void RunBox(uint32_t ms) {
    TFq_HInputDevice device;
    // Frames last 30 ms and the count rounds up: 9000 ms takes 300 frames, while 10000 ms would
    // take 334 and move the clock by 10020.
    for (uint32_t t = 0; t < ms; t += 30) {
      FrameTime += 30;
      question_.Update();
      question_.PaintTree(device);
    }
  }

  TPlayer player_;
  TWHumManage world_;
  TThingManage things_;
  std::array<TSlotState, 51> icons_{};
  TFq_TalkMsgFormPlus question_;
  std::vector<std::string> told_;
  // Keeps text and duration in one string, such as "Delivered/2000", so a comparison covers both.
  fixtures::RecordingTimedMsgBox box_{[this](const std::string& text, int32_t ms) {
    told_.push_back(text + "/" + std::to_string(ms));
  }};
  // The service messages are registered as well, because the interserver reply arrives through
  // that family and not through the magnet's.
  nettest::NetSession net_{RegisterMagnetMessages, RegisterServiceMessages};
  std::unique_ptr<TKz_MagnetForm> form_;
};

TEST_F(MagnetTest, ThePullGoesOutWithTheSlotAndTheTargetsIdAndTheWindowCloses) {
  OpenWithName("Ben");
  ASSERT_TRUE(form_->Visible);
  form_->OkButton->OnLeftUp();
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 90, 1, kSlot, 4, 3, 2, 1})});
  // The target is forgotten as soon as the request is out, so the closed window keeps no old id.
  EXPECT_EQ(form_->TargetId, 0u);
  EXPECT_FALSE(form_->Visible);
  EXPECT_TRUE(told_.empty());
}

TEST_F(MagnetTest, APullIsRefusedInOrderAndSendsNothing) {
  struct Case {
    const char* Name;
    std::function<void(MagnetTest&)> Setup;
    std::string Told;  // empty: refused silently
  };
  // The first four rows are refused without a text and the rest tell the player why. Rows that
  // break two conditions expect the answer of the earlier check: an empty name in battle stays
  // silent instead of giving "Enter obj name".
  const std::vector<Case> cases = {
      {"in battle, with a name missing too",
       [](MagnetTest& t) {
         t.player_.BattleState = 1;
         t.form_->NameEditor->SetText("");
       },
       ""},
      {"the magnet left its slot", [](MagnetTest& t) { t.player_.Inventory[kSlot].ItemId = 0; },
       ""},
      {"the slot is held", [](MagnetTest& t) { t.icons_[kSlot].BusyKind = 4; }, ""},
      {"the slot is locked", [](MagnetTest& t) { t.icons_[kSlot].BusyAux = 6; }, ""},
      {"no name", [](MagnetTest& t) { t.form_->NameEditor->SetText(""); }, "Enter obj name"},
      {"own name", [](MagnetTest& t) { t.form_->NameEditor->SetText("Ann"); }, "Can't use"},
      {"offline", [](MagnetTest& t) { t.form_->NameEditor->SetText("Cid"); },
       "No player with such name online"},
      {"target without a magnet", [](MagnetTest& t) { t.Ben().Equip[6].ItemId = 0; },
       "Target doesn't have Magnet equipped"},
      {"own level 49, target too low as well",
       [](MagnetTest& t) {
         // Both levels are too low here, and the text about the player's own level shows that it
         // is checked before the target's.
         t.player_.SetAttribute(attr::kLevel, 49);
         t.Ben().Look[kLookLevel] = 10;
       },
       "Can't use until LV50"},
      {"target level 49", [](MagnetTest& t) { t.Ben().Look[kLookLevel] = 49; },
       "Can't use, opponent's LV below 50"},
      {"in transport", [](MagnetTest& t) { t.player_.VehicleItemId = 36'001; },
       "Can't do in transport"},
      {"a city", [](MagnetTest& t) { t.player_.SceneNumber = kCity; }, "Can't use on this map"},
      {"a castle",
       [](MagnetTest&) { UsabilityLinks().IsCastleScene = [](uint16_t s) { return s == kField; }; },
       "Can't use on this map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetPlayer();
    // Ben is built anew for each row, since a set-up may have taken his magnet or lowered his
    // level.
    AddWorldPlayer(kBenId, "Ben", 50, 0, true);
    UsabilityLinks() = {};
    told_.clear();
    OpenWithName("Ben");
    // The set-up runs after the window is open and filled in, because several rows change the
    // typed name or the slot the window was opened from.
    c.Setup(*this);
    form_->Pull();
    // The sent list is not cleared between rows, so a request slipping out in one of them would
    // fail all the later ones too.
    EXPECT_TRUE(net_.Sent().empty());
    EXPECT_EQ(told_, c.Told.empty() ? std::vector<std::string>{}
                                    : std::vector<std::string>{c.Told + "/2000"});
  }
}

TEST_F(MagnetTest, AReincarnatedTargetCountsItsRebirthInItsLevel) {
  // Level 1 alone would fail the limit of 50. With the rebirth it counts as 121 and the pull goes
  // out.
  AddWorldPlayer(kBenId, "Ben", 1, 1, true);  // 1 + 120
  OpenWithName("Ben");
  form_->Pull();
  EXPECT_EQ(net_.Sent().size(), 1u);
}

TEST_F(MagnetTest, TheNameListJoinsFriendsAndGuildMembersOnceAndFollowsItsSwitches) {
  fixtures::FriendTableFill<std::string> friends;
  // Ben is listed twice and Cid is also in the guild, so the list has to drop repeats within one
  // source and across both.
  friends = std::vector<std::string>{"Ben", "Cid", "Ben"};
  GpsLinks().GuildMembers = [] {
    return std::vector<std::pair<uint32_t, std::string>>{
        {0, ""}, {kOwnId, "Ann"}, {7, "Cid"}, {8, "Dee"}};
  };
  form_->OpenForSlot(kSlot);
  // Friends come first, then guild members not yet listed. The empty name and the player's own
  // name are left out.
  EXPECT_EQ(form_->NameList->Lines, (std::vector<std::string>{"Ben", "Cid", "Dee"}));
  form_->SourceBoxes[1]->OnLeftUpTag(1);
  // With friends switched off Cid stays, because the guild also supplies him, while Ben goes.
  EXPECT_EQ(form_->NameList->Lines, (std::vector<std::string>{"Cid", "Dee"}));
  EXPECT_EQ(form_->SourceBoxes[1]->PictureName, "btn_UnCheck_1");
  form_->ToggleSource(2);
  EXPECT_TRUE(form_->NameList->Lines.empty());
  form_->ToggleSource(1);
  EXPECT_EQ(form_->SourceBoxes[1]->PictureName, "btn_Check_1");
  EXPECT_EQ(form_->NameList->Lines, (std::vector<std::string>{"Ben", "Cid"}));

  // Picking a name takes it only while its player is online.
  form_->NameList->OnItemDblClick(1);
  EXPECT_EQ(told_, std::vector<std::string>{std::string(magnet::kNotOnline) + "/1500"});
  EXPECT_EQ(form_->NameEditor->Text, "");
  form_->NameList->OnItemDblClick(0);
  EXPECT_EQ(form_->NameEditor->Text, "Ben");
}

TEST_F(MagnetTest, TheWindowDrawsItsPictureAndClosesInBattleOrWithoutItsMagnet) {
  // The form already exists at this point, so its pictures must be found when it is opened or
  // drawn. Forgetting the cached directory makes the new files visible.
  fixtures::WriteSampleMagnetPictures(dir_.Path());
  platform::ForgetDirectoryCache();
  form_->OpenForSlot(kSlot);
  TFq_HInputDevice device;
  form_->PaintTree(device);
  // The window is expected in the centre of an 800 by 600 screen.
  const int32_t left = (800 - TKz_MagnetForm::kWidth) / 2;
  const int32_t top = (600 - TKz_MagnetForm::kHeight) / 2;
  EXPECT_EQ(Fb(left + 5, top + 50), P565(70, 40, 60));
  EXPECT_EQ(Fb(left + 100, top + 300), P565(35, 20, 35));

  player_.Inventory[kSlot].ItemId = 0;
  // The conditions are checked while drawing: a window whose slot has lost the magnet closes
  // itself at the next paint, with no other event needed.
  form_->PaintTree(device);
  EXPECT_FALSE(form_->Visible);
  player_.Inventory[kSlot].ItemId = magnet::kMagnetItem;
  // The magnet is back in its slot, so the window opens again and the battle state is the only
  // reason left for it to close.
  form_->OpenForSlot(kSlot);
  player_.BattleState = 1;
  form_->PaintTree(device);
  EXPECT_FALSE(form_->Visible);
}

TEST_F(MagnetTest, TheAskedPlayerIsAskedWithTheRequestersNameWithinItsLimits) {
  ASSERT_TRUE(Dispatch(B({23, 80, 1, 4, 3, 2, 1})));
  EXPECT_EQ(form_->RequesterId, kBenId);
  EXPECT_TRUE(question_.Visible);
  EXPECT_EQ(question_.Text, std::string("Ben ") + magnet::kPullQuestion);
  // A long name keeps 18 bytes with its blank, the whole 52.
  EXPECT_EQ(magnet::PullQuestion("Abcdefghijklmnopq"),
            std::string("Abcdefghijklmnopq ") + std::string(magnet::kPullQuestion).substr(0, 34));
  // Twenty letters are cut to 18, so the blank is lost too.
  EXPECT_EQ(magnet::PullQuestion("Abcdefghijklmnopqrst").substr(0, 18), "Abcdefghijklmnopqr");
  // An unknown requester is asked about without a name.
  ASSERT_TRUE(Dispatch(B({23, 80, 1, 9, 0, 0, 0})));
  // An id that matches no player gives an empty name, but the question still appears.
  EXPECT_EQ(question_.Text, std::string(" ") + magnet::kPullQuestion);
}

TEST_F(MagnetTest, TheQuestionsAnswersSendTheirSteps) {
  ASSERT_TRUE(Dispatch(B({23, 80, 1, 4, 3, 2, 1})));
  question_.OkClick();
  // The first answer closed the matter, so the request has to arrive again before the other button
  // can be tried.
  ASSERT_TRUE(Dispatch(B({23, 80, 1, 4, 3, 2, 1})));
  question_.CancelClick();
  // Accepting sends step 2 and declining sends step 3, in the order of the clicks.
  EXPECT_EQ(net_.Sent(), (std::vector<std::string>{B({23, 90, 2}), B({23, 90, 3})}));
}

TEST_F(MagnetTest, AQuestionLeftUnansweredForTenSecondsOfFrameTimeSaysSo) {
  ASSERT_TRUE(Dispatch(B({23, 80, 1, 4, 3, 2, 1})));
  // Nine seconds stay below the limit and send nothing. Three more bring the total to twelve, past
  // the ten seconds, with no real waiting.
  RunBox(9'000);
  EXPECT_TRUE(net_.Sent().empty());
  RunBox(3'000);
  EXPECT_FALSE(question_.Visible);
  // Running out of time has its own answer, step 4 with code 18, and is not reported as a refusal
  // by step 3.
  EXPECT_EQ(net_.Sent(), std::vector<std::string>{B({23, 90, 4, 18})});
}

TEST_F(MagnetTest, AcceptingChecksTheAskedPlayerFirst) {
  struct Case {
    const char* Name;
    std::function<void(MagnetTest&)> Setup;
    std::string Sent;
  };
  // A failed check answers with step 4 and a reason code, except for a missing worn magnet, which
  // answers with a bare step 3. Only the last row, where nothing is broken, sends step 2.
  const std::vector<Case> cases = {
      {"requester gone, in battle too",
       [](MagnetTest& t) {
         // Code 17 and not 7 shows that the requester is looked up before the battle state is
         // checked.
         t.world_.RemoveWorldPlayer(kBenId);
         t.player_.BattleState = 1;
       },
       B({23, 90, 4, 17})},
      {"in battle", [](MagnetTest& t) { t.player_.BattleState = 1; }, B({23, 90, 4, 7})},
      {"no magnet worn, level too low as well",
       [](MagnetTest& t) {
         // Step 3 and not code 15 shows that the worn magnet is checked before the level.
         t.player_.EquipLooks[6].ItemId = 0;
         t.player_.SetAttribute(attr::kLevel, 10);
       },
       B({23, 90, 3})},
      {"own level 49", [](MagnetTest& t) { t.player_.SetAttribute(attr::kLevel, 49); },
       B({23, 90, 4, 15})},
      {"requester level 49", [](MagnetTest& t) { t.Ben().Look[kLookLevel] = 49; },
       B({23, 90, 4, 16})},
      {"a pet stall", [](MagnetTest& t) { t.player_.PetStallOpen = 1; }, B({23, 90, 4, 12})},
      {"in transport", [](MagnetTest& t) { t.player_.VehicleItemId = 36'001; }, B({23, 90, 4, 13})},
      {"a city", [](MagnetTest& t) { t.player_.SceneNumber = kCity; }, B({23, 90, 4, 9})},
      {"all passes at 50", [](MagnetTest&) {}, B({23, 90, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetPlayer();
    AddWorldPlayer(kBenId, "Ben", 50, 0, true);
    // Each row sends an answer, so the previous one must be removed for the comparison with a
    // single body.
    net_.ClearSent();
    // Accept is called directly here, so the id that the incoming request would have stored is set
    // by hand.
    form_->RequesterId = kBenId;
    c.Setup(*this);
    form_->Accept();
    EXPECT_EQ(net_.Sent(), std::vector<std::string>{c.Sent});
  }
}

TEST_F(MagnetTest, TheResultEndsThePullWithoutAnsweringAnOpenQuestion) {
  ASSERT_TRUE(Dispatch(B({23, 80, 1, 4, 3, 2, 1})));
  // The second message names the partner and the player's own slot, which gets the in-use mark
  // until the result arrives.
  ASSERT_TRUE(Dispatch(B({23, 80, 2, 4, 3, 2, 1, kSlot})));
  EXPECT_EQ(form_->PartnerId, kBenId);
  EXPECT_EQ(form_->LockedSlot, kSlot);
  EXPECT_EQ(icons_[kSlot].BusyAux, magnet::kInUseMark);
  ASSERT_TRUE(Dispatch(B({23, 80, 3, 20})));
  EXPECT_EQ(icons_[kSlot].BusyAux, 0);
  EXPECT_EQ(told_, std::vector<std::string>{"Delivered/2000"});
  // The result takes the open question down by itself, and that must not count as declining:
  // otherwise {23, 90, 3} would be sent for a pull that is already over.
  EXPECT_FALSE(question_.Visible);
  EXPECT_EQ(form_->PartnerId, 0u);
  EXPECT_EQ(form_->RequesterId, 0u);
  EXPECT_EQ(form_->LockedSlot, 0u);
  // Neither now nor when the box is put away later, nor after its time.
  question_.Hide();
  // Twelve seconds exceed the question's limit, so a timer left running would send its code 18
  // here.
  RunBox(12'000);
  EXPECT_TRUE(net_.Sent().empty());

  // A slot outside the bag marks nothing; another window's mark on the slot
  // outlives the result.
  ASSERT_TRUE(Dispatch(B({23, 80, 2, 4, 3, 2, 1, 51})));
  // 51 is one past the last slot. The number is not stored either, so the result later has no slot
  // to release.
  EXPECT_EQ(form_->LockedSlot, 0u);
  ASSERT_TRUE(Dispatch(B({23, 80, 2, 4, 3, 2, 1, kSlot})));
  // The mark is overwritten as another window would do it. The result clears a slot only if it
  // still carries the magnet's own mark.
  icons_[kSlot].BusyAux = 6;
  ASSERT_TRUE(Dispatch(B({23, 80, 3, 255})));
  EXPECT_EQ(icons_[kSlot].BusyAux, 6);
}

TEST_F(MagnetTest, EveryResultCodeHasItsText) {
  // A sample of the codes with both ends of the byte range. 0 and 22 share the text "Cancel",
  // while 254 and 255 have texts of their own.
  const std::vector<std::pair<uint8_t, const char*>> cases = {
      {1, "Target's trade locked"},
      {3, "Can't do when magnet active"},
      {9, "Scene doesn't work"},
      {16, "Can't use, opponent's LV below 50"},
      {18, "No ally"},
      {21, "Can't invite other player"},
      {22, "Cancel"},
      {0, "Cancel"},
      {254, "Player offline"},
      {255, "Trade cancelled"},
  };
  for (const auto& [code, text] : cases)
    EXPECT_EQ(magnet::ResultText(code), text) << int(code);
}

TEST_F(MagnetTest, TheWindowsChineseTextsAreTheirBig5Spelling) {
  // The constants hold Big5 bytes, while the literals here are converted from UTF-8. This source
  // must therefore stay saved as UTF-8 for the comparison to hold.
  EXPECT_EQ(platform::Utf8ToCodePage("該玩家目前不在線上", "BIG5"), magnet::kNotOnline);
  EXPECT_EQ(platform::Utf8ToCodePage("使用魅力吸鐵吸引你到身邊,是否接受?", "BIG5"),
            magnet::kPullQuestion);
}

TEST_F(MagnetTest, TheInterserverVerdictIsToldByItsTwoCodes) {
  // Neither code decides alone: 7 as the second code means success after 0 but failure after 1. In
  // the failure rows with more detail, the text has a part for each code, as in 3 and 1.
  const std::vector<std::tuple<uint8_t, uint8_t, std::string>> cases = {
      {1, 2, "Intersrv success"},
      {2, 3, "Intersrv success"},
      {0, 7, "Intersrv success"},
      {1, 7, "Intrsrv down"},
      {3, 1, "Intrsrv down: Server is busy?: Server is full"},
      {4, 5, "Intrsrv down: Please login again: Haven't logged off"},
      {5, 8, "Intrsrv down:Server not responding, try again:Server not responding, try again"},
      {7, 6, "Intrsrv down: Interserver wasnt done:server lost player info"},
      {8, 0, "Intrsrv down:Unable to connect, try again"},
      {10, 9, "Intrsrv down: Cancel and reapply to interserver again"},
  };
  for (const auto& [a, b, text] : cases)
    EXPECT_EQ(InterserverVerdictText(a, b), text) << int(a) << "," << int(b);

  // The reply, as the service family forwards it.
  ServiceMessageLinks().InterserverReply = InterserverReply;
  // The last two bytes are the two codes, so 3 and 1 give the same text as that pair in the table
  // above, shown for 2000 ms.
  ASSERT_TRUE(Dispatch(B({46, 1, 95, 3, 1})));
  ServiceMessageLinks() = {};
  EXPECT_EQ(told_, std::vector<std::string>{"Intrsrv down: Server is busy?: Server is full/2000"});
}

}  // namespace magnet_cases
}  // namespace
