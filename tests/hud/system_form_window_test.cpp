// The settings window's controls through the real composer: the level
// arrows and their bounds, the switches and the requests they send, the
// return point's refusals and question, the farewell voice's choice and the
// log-out and quit questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/option_messages.h"
#include "hud/quit_links.h"
#include "hud/system_form.h"
#include "hud/system_form_links.h"
#include "net/body_writer.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/rule_checks.h"
#include "sound/archive.h"
#include "sound/sound_player.h"
#include "tests/support/net_session.h"
#include "tests/support/timed_msg_box.h"

namespace {

using nettest::B;
using Lines = std::vector<std::string>;

class SystemFormWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundDevice = &device_;
    CreateSoundPlayer();
    form_ = std::make_unique<TFq_SystemForm>();
    SystemForm = form_.get();
    LocalPlayer = &player_;
    MsgBox = &box_;
    RegisterOptionMessages(net_.Connect.Handlers, net_.Connect.Builders);
    RegisterSystemFormRequests(net_.Connect.Builders);
    net_.Connect.Builders.on(
        13, 4,
        [](uint8_t, uint32_t, net::BodyList& out) {
          net::Body body(13, 4);
          out.add(body);
        },
        "team");
    net_.Connect.Builders.on(
        35, 9,
        [](uint8_t, uint32_t, net::BodyList& out) {
          net::Body body(35, 9);
          out.add(body);
        },
        "payment page");
    TQuitLinks& quit = QuitLinks();
    quit.ReturnToServerSelect = [this] { events_.push_back("return"); };
    quit.DeleteReconnectFile = [this] { events_.push_back("drop reconnect"); };
    TSystemFormLinks& links = SystemFormLinks();
    links.StartTransition = [this](uint8_t kind) {
      events_.push_back("transition " + std::to_string(kind));
    };
    links.DeferQuit = [this](uint8_t mode) {
      events_.push_back("defer " + std::to_string(mode));
      return true;
    };
    links.KeepReconnectRecord = [this] { events_.push_back("keep reconnect"); };
  }
  void TearDown() override {
    ResetQuitLinks();
    SystemFormLinks() = {};
    RuleCheckLinks() = {};
    MsgBox = nullptr;
    LocalPlayer = nullptr;
    SystemForm = nullptr;
    form_.reset();
    FreeSoundPlayer();
    SoundReady = 0;
    SoundDevice = nullptr;
    VoicePacks[VoiceVoice] = nullptr;
    platform::SetRng(nullptr);
  }

  Lines Shown() {
    Lines out;
    out.swap(shown_);
    return out;
  }
  Lines Events() {
    Lines out;
    out.swap(events_);
    return out;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = net_.Sent();
    net_.ClearSent();
    return sent;
  }

  nettest::NetSession net_;
  platform::NullAudioDevice device_;
  std::unique_ptr<TFq_SystemForm> form_;
  TPlayer player_;
  TFq_TalkMsgFormPlus box_;
  Lines shown_;
  Lines events_;
  fixtures::RecordingTimedMsgBox timed_{[this](const std::string& text, int32_t ms) {
    shown_.push_back(text + "/" + std::to_string(ms));
  }};
};

// Arrows step a level through SetLevel: volumes stop at 0 and 10, colours
// wrap between 1 and 10.
TEST_F(SystemFormWindowTest, ArrowsStepVolumesToTheirEndsAndWrapColours) {
  struct Case {
    uint8_t Arrow;
    uint8_t From;
    uint8_t To;
  };
  const Case cases[] = {
      {1, 0, 0},  {1, 6, 5},  {2, 10, 10}, {2, 4, 5},  {3, 0, 0},
      {4, 9, 10}, {5, 1, 10}, {5, 7, 6},   {6, 10, 1}, {16, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Arrow));
    const size_t level = size_t(c.Arrow + 1) / 2;
    if (level <= 2) {
      form_->Levels[level - 1] = c.From;
    } else {
      form_->ChannelColors[level - 3] = c.From;
    }
    form_->StepLevel(c.Arrow);
    EXPECT_EQ(form_->Level(level), c.To);
  }
  EXPECT_EQ(SoundPlayer->EffectVolume, 0);  // arrow 4 ended at 10

  // The main window's reactivation (1, 3, 2, 4) raises a silent volume to 1
  // and leaves any other where it was.
  form_->Levels = {0, 7};
  for (uint8_t arrow : {1, 3, 2, 4})
    form_->StepLevel(arrow);
  EXPECT_EQ(form_->Levels, (std::array<uint8_t, 2>{1, 7}));

  // Bounds: arrows 1 and 3 take 0..10, the others 1..10; no arrow 17.
  form_->SetLevel(2, 0);
  EXPECT_EQ(form_->Levels[0], 1);
  form_->SetLevel(1, 0);
  EXPECT_EQ(form_->Levels[0], 0);
  EXPECT_EQ(SoundPlayer->MusicVolume, -3000);
  form_->SetLevel(3, 11);
  form_->SetLevel(17, 5);
  EXPECT_EQ(form_->Levels[1], 7);

  // Without a sound player no arrow changes anything.
  SoundReady = 0;
  form_->StepLevel(2);
  form_->StepLevel(6);
  EXPECT_EQ(form_->Levels[0], 0);
  EXPECT_EQ(form_->ChannelColors[0], 1);
  SoundReady = 1;
}

// The server's switches flip between 1 and 2 and tell the server the new
// state; the sound switches act at once; the hidden level switches step
// 1..5; the battle switch flips its own global.
TEST_F(SystemFormWindowTest, SwitchClicksFlipTheStateAndSendIt) {
  const std::pair<uint8_t, std::string> sent[] = {
      {1, B({33, 1, 2})}, {2, B({33, 2, 2})}, {6, B({33, 4, 2})}};
  for (const auto& [s, body] : sent) {
    SCOPED_TRACE(int(s));
    form_->SwitchClick(s);
    EXPECT_EQ(form_->Switches[s], 2);
    EXPECT_EQ(form_->SwitchButtons[s]->PictureName, "Btn_Off_1");
    EXPECT_EQ(Sent(), (std::vector<std::string>{body}));
  }
  form_->SwitchClick(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({33, 1, 1})}));
  EXPECT_EQ(form_->SwitchButtons[1]->PictureName, "Btn_On_1");

  form_->Levels = {4, 6};
  form_->SwitchClick(TFq_SystemForm::kMusicSwitch);
  form_->SwitchClick(TFq_SystemForm::kEffectSwitch);
  EXPECT_EQ(SoundPlayer->MusicVolume, -10'000);
  EXPECT_EQ(SoundPlayer->EffectVolume, -10'000);
  EXPECT_EQ(form_->SwitchButtons[7]->PictureName, "MiniBtn_Off_1");
  form_->SwitchClick(TFq_SystemForm::kEffectSwitch);
  EXPECT_EQ(SoundPlayer->EffectVolume, -1200);
  EXPECT_TRUE(Sent().empty());

  form_->SetSwitch(4, 5);
  form_->SwitchClick(4);
  EXPECT_EQ(form_->Switches[4], 1);
  EXPECT_EQ(form_->SwitchButtons[4]->PictureName, "Btn_1_1");
  // States the switch does not know are ignored; a state of 0 stays.
  form_->SetSwitch(2, 7);
  EXPECT_EQ(form_->Switches[2], 2);
  form_->Switches[9] = 0;
  form_->SwitchClick(9);
  EXPECT_EQ(form_->Switches[9], 0);

  BattleSwitch = 1;
  form_->SwitchClick(20);
  EXPECT_EQ(BattleSwitch, 0);
  EXPECT_EQ(form_->BattleButton->PictureName, "Btn_On_1");
  form_->SwitchClick(20);
  EXPECT_EQ(BattleSwitch, 1);
  EXPECT_EQ(form_->BattleButton->PictureName, "Btn_Off_1");
}

TEST_F(SystemFormWindowTest, PointsAndThePaymentPageAskTheServer) {
  form_->CommandClick(7);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({34, 1, 0})}));
  form_->CommandClick(12);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({35, 9})}));
  form_->OnInterserver = 1;
  form_->CommandClick(12);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Shown(), (Lines{"Doesn't work on Interserver/3000"}));
}

// The first refusal that holds is told; otherwise the question is asked,
// and the answer sends 5/17 (13/4 first in a team).
TEST_F(SystemFormWindowTest, ReturnPointRefusalsThenTheQuestion) {
  bool eventRuns = false;
  RuleCheckLinks().SceneEventRunning = [&] { return eventRuns; };
  struct Case {
    const char* Shown;
    std::function<void()> Set;
  };
  const Case cases[] = {
      {"Can't return from House/1500", [&] { player_.MapNo = 63'501; }},
      {"External game, can't return/1500", [&] { player_.MapNo = 10'009; }},
      {"Can't return from prison/1500", [&] { player_.MapNo = 10'004; }},
      {"Can't return during event/1500", [&] { eventRuns = true; }},
      {"Can't return. Stall open/1500", [&] { player_.PetStallOpen = 1; }},
      {"Can't return from vehicle/1500", [&] { player_.VehicleState = 2; }},
      {"Fishing. Can't return/2000", [&] { player_.Fishing = 1; }},
      {"Collecting, can't return/2000", [&] { player_.GatheringState[0] = 1; }},
      {"Can't return when mining/2000", [&] { player_.GatheringState[1] = 1; }},
      {"Cant return during trade/2000",
       [&] { SystemFormLinks().TradeWindowShown = [] { return true; }; }},
  };
  // Each case alone, then the house and the fishing together: the house
  // comes first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shown);
    player_.MapNo = 100;
    eventRuns = false;
    player_.PetStallOpen = 0;
    player_.VehicleState = 0;
    player_.Fishing = 0;
    player_.GatheringState = {};
    SystemFormLinks().TradeWindowShown = nullptr;
    c.Set();
    form_->ReturnPointClick();
    EXPECT_EQ(Shown(), (Lines{c.Shown}));
    EXPECT_FALSE(box_.Visible);
  }
  player_.MapNo = 63'501;
  player_.Fishing = 1;
  form_->ReturnPointClick();
  EXPECT_EQ(Shown(), (Lines{"Can't return from House/1500"}));

  player_.MapNo = 100;
  player_.Fishing = 0;
  player_.GatheringState = {};
  SystemFormLinks().TradeWindowShown = nullptr;
  form_->Show();
  form_->ReturnPointClick();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(box_.Text, "Choose return point");
  EXPECT_TRUE(Sent().empty());
  // "Recorded" without a recorded point: told, nothing sent.
  player_.RecordPointSaved = false;
  form_->ReturnPointChosen(1);
  EXPECT_EQ(Shown(), (Lines{"Record point saved/2000"}));
  EXPECT_TRUE(Sent().empty());
  // With one, in a team: the team left first, then 5/17 with point 2.
  player_.RecordPointSaved = true;
  player_.TeamRole = 1;
  form_->ReturnPointChosen(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({13, 4}), B({5, 17, 2})}));
  EXPECT_FALSE(form_->Visible);
  player_.TeamRole = 0;
  form_->ReturnPointChosen(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({5, 17, 1})}));
  form_->ReturnPointChosen(2);
  EXPECT_TRUE(Sent().empty());

  // The automatic return (the shell's auto-use tick) leaves the team too.
  player_.TeamRole = 2;
  form_->ReturnToSavePoint();
  EXPECT_EQ(Sent(), (std::vector<std::string>{B({13, 4}), B({5, 8})}));
}

// The farewell voice: the player's own ("10" and its body's parity), or a
// partner's with a voice, the first partner twice as likely.
TEST_F(SystemFormWindowTest, VoiceStemsFromThePlayerOrAVoicedPartner) {
  player_.BodyType = 3;
  form_->PickVoice();
  EXPECT_EQ(form_->VoicePrefix, "1001");
  player_.BodyType = 4;
  form_->PickVoice();
  EXPECT_EQ(form_->VoicePrefix, "1002");

  // Partners: slot 2 has voice byte 7, slot 5 byte 201, slot 3 none.
  namespace nf = tables::npc_field;
  fixtures::TableFileWriter npcs(tables::kNpcLayout);
  npcs.Add().U16(nf::Id, 101).U8(nf::Byte110, 7);
  npcs.Add().U16(nf::Id, 102);
  npcs.Add().U16(nf::Id, 103).U8(nf::Byte110, 201);
  tables::ListNoticeSink notices;
  TFNpc table;
  table.LoadFromBytes(npcs.Write(), {}, notices);
  NpcTable = &table;
  const std::pair<size_t, uint16_t> pets[] = {{2, 101}, {3, 102}, {5, 103}};
  for (const auto& [slot, npc] : pets) {
    player_.Pets[slot] = std::make_unique<TFollowNpc>(npc, 0);
    player_.Pets[slot]->NpcRecordIndex = uint16_t(table.IndexOf(npc));
  }
  // random(3) + 1: 1 and 2 take the first partner, 3 the second.
  platform::ScriptedRng rng({0, 1, 2});
  platform::SetRng(&rng);
  Lines stems;
  for (int i = 0; i < 3; ++i) {
    form_->PickVoice();
    stems.push_back(form_->VoicePrefix);
  }
  // The voice byte goes in whole, as "%.2d" writes it.
  EXPECT_EQ(stems, (Lines{"2007", "2007", "20201"}));
  for (const auto& [slot, npc] : pets)
    player_.Pets[slot].reset();
  NpcTable = nullptr;
}

// Log-out and quit: asked in the dialogue box after the darkening; without
// a farewell voice OK finishes at once, with one the frame loop does; Cancel
// brightens again. On the interserver both warn about the PVP wins.
TEST_F(SystemFormWindowTest, QuitQuestionsAndTheirAnswers) {
  player_.BodyType = 3;  // voice stem "1001"
  form_->AskQuit(false);
  EXPECT_EQ(box_.Text, "Want to log out?");
  EXPECT_EQ(Events(), (Lines{"transition 1"}));
  box_.OkClick();
  EXPECT_EQ(Events(), (Lines{"drop reconnect", "return"}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{}));  // 23/52 and 23/54 have no builder here

  form_->AskQuit(true);
  EXPECT_EQ(box_.Text, "Quit the game?");
  box_.CancelClick();
  EXPECT_EQ(Events(), (Lines{"transition 1", "transition 2"}));

  form_->OnInterserver = 1;
  form_->AskQuit(false);
  EXPECT_EQ(box_.Text, "Logging out on Interserver PVP will reset number of wins. Sure?");
  player_.InterserverPvpEnded = 1;
  form_->AskQuit(true);
  EXPECT_EQ(box_.Text, "Quit the game?");
  Events();

  // With the farewell clips and voices on, the frame loop finishes the job;
  // with voices off it runs at once.
  const fixtures::Bytes pack = fixtures::MakeTrailingIndexArchive(
      {{"1001_nm11.ogg", {1}}, {"1001_nm31.ogg", {1}}, {"1001.ogg", {1}}});
  TWk_WmgData voices = TWk_WmgData::FromBytes(pack);
  VoicePacks[VoiceVoice] = &voices;
  form_->AskQuit(false);
  box_.OkClick();
  EXPECT_EQ(Events(), (Lines{"transition 1", "defer 1"}));
  form_->AskQuit(true);
  box_.OkClick();
  EXPECT_EQ(Events(), (Lines{"transition 1", "defer 2"}));
  form_->Switches[TFq_SystemForm::kVoiceSwitch] = 2;
  form_->AskQuit(false);
  box_.OkClick();
  EXPECT_EQ(Events(), (Lines{"transition 1", "drop reconnect", "return"}));
}

// The chat log kinds take the colours of the window's channels Local,
// Whisper, Team, Guild, World and Alliance; other kinds keep theirs.
TEST_F(SystemFormWindowTest, ChatKindsTakeTheirChannelsColours) {
  form_->ChannelColors = {1, 2, 3, 4, 5, 6};
  const std::pair<uint8_t, uint8_t> cases[] = {{1, 5}, {2, 1}, {3, 2}, {4, 0},
                                               {5, 3}, {6, 4}, {7, 6}, {10, 0}};
  for (const auto& [kind, colour] : cases)
    EXPECT_EQ(ChannelColourOfKind(kind), colour) << int(kind);
  SystemForm = nullptr;
  EXPECT_EQ(ChannelColourOfKind(2), 0);
}

// The reconnect data is kept only while the option is on.
TEST_F(SystemFormWindowTest, ReconnectDataFollowsTheOption) {
  form_->AutoReconnect = 1;
  form_->SaveReconnect();
  EXPECT_EQ(Events(), (Lines{"keep reconnect"}));
  form_->AutoReconnect = 0;
  form_->SaveReconnect();
  EXPECT_EQ(Events(), (Lines{"drop reconnect"}));
}

}  // namespace
