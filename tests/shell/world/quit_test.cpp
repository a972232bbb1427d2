// Leaving the game: the main window's close with its question and close
// modes, the cancel, the exit without a farewell voice, the updater button,
// and the return to the server list with its table of steps.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "actors/human.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/sound_writers.h"
#include "hud/quit_links.h"
#include "login/login_replies.h"
#include "login/reconnect_store.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/sha256.h"
#include "shell/start/login_background.h"
#include "shell/world/return_to_server.h"
#include "shell/world/world_entry.h"
#include "sound/archive.h"
#include "tests/shell/net/net_fixture.h"
#include "world/map.h"

namespace {

using Lines = std::vector<std::string>;

// The socket fixture with a local player and a map of their own (the return
// replaces both), requests composed as "major/minor/arg" and one event list
// holding what went out on the connection and the return's rows as they run.
class QuitTest : public SocketTest {
 protected:
  void SetUp() override {
    SocketTest::SetUp();
    platform::SetMessageBoxService(&boxes_);
    platform::SetDeveloperLog(&form_->Memo1);
    shell::ResetWorldEntry();
    LocalPlayer = new TPlayer();
    LocalPlayer->Name = "Hero";
    LocalPlayer->Id = 4321;
    SceneMap = new TMap();
    SocketOpenedFlag = 1;
    TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t arg) {
      return std::to_string(major) + "/" + std::to_string(minor) + "/" + std::to_string(arg);
    });
    net::SetSendTarget([this](std::string_view scrambled) {
      std::string frame(scrambled);
      for (char& c : frame)
        c = char(uint8_t(c) ^ kKey);
      events_.push_back("sent " + frame.substr(4));
      return int32_t(scrambled.size());
    });
    shell::SetWorldEntryTrace([this](const std::string& line) { events_.push_back(line); });
    QuitLinks().ReturnToServerSelect = [] {
      shell::ReturnToServerSelect();
    };  // as the program wires it
  }

  void TearDown() override {
    shell::SetWorldEntryTrace({});
    shell::ResetWorldEntry();
    ResetQuitLinks();
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    delete LocalPlayer;
    delete SceneMap;
    SceneMap = nullptr;
    delete Ground;
    Ground = nullptr;
    KeptPlayerId() = 0;
    platform::SetDeveloperLog(nullptr);
    platform::SetMessageBoxService(nullptr);
    platform::ClientSettings().Clear();
    SocketTest::TearDown();
  }

  // Logged in and in the world, with queued and captured traffic left over.
  void EnterWorld() {
    ctrl_.LoggedIn = 1;
    ctrl_.InWorld = 1;
    ReceiveQueue->push_back("old body");
    CapturedProtocolBody = "captured";
    net::Connection().ReceiveBuffer.Append("half a frame");
    net::Connection().DisconnectReason = "old reason";
  }

  // The events that are requests or one of the named rows, in order.
  Lines Events(const Lines& rows = {}) const {
    Lines out;
    for (const std::string& e : events_) {
      if (e.rfind("sent ", 0) == 0) out.push_back(e);
      for (const std::string& row : rows)
        if (e == row) out.push_back(e);
    }
    return out;
  }

  Lines Sent() const { return Events(); }

  platform::RecordingMessageBox boxes_;
  Lines events_;
};

// --- The return to the server list ------------------------------------------

TEST_F(QuitTest, ReturnFromTheWorldLeavesTheLoginState) {
  EnterWorld();
  // Marks on the old player and map; a freed object's address may come
  // back for its successor, so the marks tell them apart.
  LocalPlayer->PosX = 777;
  SceneMap->Width = 777;
  const uint32_t stage = GroundStage;
  form_->DeferredAction = 1;
  form_->OnTransitionDone = [] {};
  servers_.Visible = false;
  SendQueue->push_back(std::string("\xF4\x44\x05\x00", 4) + "1/2/0");
  // A nearby-target pick over a player the return frees.
  THuman picked;
  form_->TargetList = std::make_unique<std::vector<THuman*>>(std::vector<THuman*>{&picked});
  form_->TargetPickOn = 1;

  shell::ReturnToServerSelect();

  EXPECT_EQ(ctrl_.LoggedIn, 0);
  EXPECT_EQ(ctrl_.InWorld, 0);
  EXPECT_EQ(ctrl_.ConnectionLost, 1);
  // What was waiting to go out went in the row that closes the connection
  // (rows are traced as they start).
  EXPECT_EQ(Events({"CloseSocket", "ReFillForm (stand-in)"}),
            (Lines{"CloseSocket", "sent 1/2/0", "ReFillForm (stand-in)"}));
  EXPECT_TRUE(SendQueue->empty());
  EXPECT_TRUE(ReceiveQueue->empty());
  EXPECT_EQ(net::Connection().ReceiveBuffer.Size(), 0u);
  EXPECT_EQ(CapturedProtocolBody, "");
  EXPECT_EQ(net::Connection().DisconnectReason, "");
  EXPECT_TRUE(servers_.Visible);
  EXPECT_FALSE(form_->OnTransitionDone);
  EXPECT_EQ(form_->DeferredAction, 0);
  // A fresh player of the same character, and a fresh map and background.
  EXPECT_NE(LocalPlayer->PosX, 777);
  EXPECT_EQ(LocalPlayer->Name, "Hero");
  EXPECT_EQ(LocalPlayer->Id, 0u);
  EXPECT_EQ(LocalPlayer->SavedId, 4321u);
  EXPECT_EQ(LocalPlayer->SecondId, 4321u);
  EXPECT_EQ(LocalPlayer->NewMark, 1);
  EXPECT_EQ(LocalPlayer->StoredPassword,
            std::string(platform::Settings::Default(shell::kFillerPasswordSetting)));
  EXPECT_EQ(LocalPlayer->StoredPassword.size(), 6u);
  EXPECT_EQ(KeptPlayerId(), 4321u);
  ASSERT_NE(SceneMap, nullptr);
  EXPECT_NE(SceneMap->Width, 777);
  EXPECT_NE(Ground, nullptr);
  EXPECT_EQ(GroundStage, stage + 1);
  EXPECT_EQ(form_->TargetList, nullptr);
  EXPECT_EQ(form_->TargetPickOn, 0);
  EXPECT_EQ(Events({"CancelDeferredQuit"}).back(), "CancelDeferredQuit");
}

TEST_F(QuitTest, TheFillerPasswordComesFromItsSettingAndIsNeverLogged) {
  platform::ClientSettings().Set(shell::kFillerPasswordSetting, "246813");
  EnterWorld();
  shell::ReturnToServerSelect();
  EXPECT_EQ(LocalPlayer->StoredPassword, "246813");
  for (const std::string& line : events_)
    EXPECT_EQ(line.find("246813"), std::string::npos) << line;
  for (const std::string& line : Log())
    EXPECT_EQ(line.find("246813"), std::string::npos) << line;
}

TEST_F(QuitTest, AReturnOutsideTheWorldKeepsThePlayerAndTheMap) {
  ctrl_.LoggedIn = 1;
  TPlayer* player = LocalPlayer;
  TMap* map = SceneMap;
  shell::ReturnToServerSelect();
  EXPECT_EQ(LocalPlayer, player);
  EXPECT_EQ(SceneMap, map);
  EXPECT_EQ(Ground, nullptr);
  EXPECT_EQ(ctrl_.LoggedIn, 0);
  EXPECT_TRUE(servers_.Visible);
  // Steps 27 to 52 did not run; the last step did.
  EXPECT_EQ(Events({"Queues", "Map", "CancelDeferredQuit"}), (Lines{"CancelDeferredQuit"}));
}

// A failing row: an unguarded one ends the return there (named in the
// developer log), a guarded one (steps 17, 44, 45) fails alone. Nothing
// reaches the caller.
TEST_F(QuitTest, AFailingRowEndsTheReturnUnlessItIsGuarded) {
  struct Case {
    const char* Row;
    bool ReachesTheEnd;
  };
  const Case cases[] = {
      {"StarSystem", false}, {"GmStopAll", false},  {"SaveChatRecord", false},
      {"TownRecord", true},  {"ItemWindows", true}, {"AutoPlayLog", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Row);
    shell::ResetWorldEntry();
    form_->Memo1.Clear();
    EnterWorld();
    shell::ReturnTable().Register(c.Row, [] { throw std::runtime_error("broken"); });
    EXPECT_NO_THROW(shell::ReturnToServerSelect());
    EXPECT_EQ(ctrl_.InWorld == 0, c.ReachesTheEnd);
    const bool named = !Log().empty() && Log().back().find(c.Row) != std::string::npos;
    EXPECT_EQ(named, !c.ReachesTheEnd);
    ctrl_ = TFCtrl();
  }
}

TEST_F(QuitTest, TheTableRefusesUnknownAndDoubleRegistrations) {
  registration::StepRegistry& table = shell::ReturnTable();
  EXPECT_THROW(table.Register("NoSuchRow", [] {}), std::logic_error);
  EXPECT_THROW(table.Register("CloseSocket", [] {}), std::logic_error);  // the shell's own
  table.Register("GroundItems", [] {});
  EXPECT_THROW(table.Register("GroundItems", [] {}), std::logic_error);
}

// --- The close of the main window -------------------------------------------

// What a close does by login state, close mode and the answer (0 Yes, 1 No).
TEST_F(QuitTest, CloseAsksByModeAndSendsTheLeaveRequestOnlyWhenLoggedIn) {
  struct Case {
    const char* Name;
    uint8_t LoggedIn, Mode;
    int Answer;
    bool Asked, Closes;
    uint8_t ModeAfter;
    Lines Sent;
  };
  const Case cases[] = {
      {"login screen, No", 0, 0, 1, true, false, 0, {}},
      {"login screen, Yes", 0, 0, 0, true, true, 0, {}},
      {"logged in, No", 1, 0, 1, true, false, 0, {}},
      {"logged in, Yes", 1, 0, 0, true, true, 0, {"sent 23/54/0"}},
      {"cancelled", 1, 1, 0, false, false, 0, {}},
      {"forced", 1, 2, 1, false, true, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    boxes_.Log.clear();
    events_.clear();
    ctrl_.LoggedIn = c.LoggedIn;
    form_->CloseMode = c.Mode;
    boxes_.Answer = c.Answer;
    TForm1::TCloseAction action = TForm1::TCloseAction::Free;
    form_->FormClose(action);
    ASSERT_EQ(boxes_.Log.size(), c.Asked ? 1u : 0u);
    if (c.Asked) {
      EXPECT_EQ(boxes_.Log[0].Text, "Want to quit?");
      EXPECT_EQ(boxes_.Log[0].Buttons, (Lines{"Yes", "No"}));
    }
    EXPECT_EQ(action == TForm1::TCloseAction::Free, c.Closes);
    EXPECT_EQ(form_->CloseMode, c.ModeAfter);
    EXPECT_EQ(Sent(), c.Sent);
  }
}

TEST_F(QuitTest, YesWhileLoggedInSendsTheLeaveRequestBeforeTheConnectionCloses) {
  EnterWorld();
  boxes_.Answer = 0;
  form_->Close();
  EXPECT_TRUE(form_->Closed);
  EXPECT_EQ(Events({"StopSound", "CloseSocket", "ReFillForm (stand-in)"}),
            (Lines{"StopSound", "CloseSocket", "sent 23/54/0", "ReFillForm (stand-in)"}));
  EXPECT_EQ(ctrl_.LoggedIn, 0);
}

TEST_F(QuitTest, AfterTheCancelTheNextCloseIsSilentAndTheOneAfterAsks) {
  boxes_.Answer = 1;
  form_->Newcancel();
  EXPECT_EQ(form_->TransKind, 2);
  form_->Close();
  EXPECT_TRUE(boxes_.Log.empty());
  EXPECT_FALSE(form_->Closed);
  form_->Close();
  EXPECT_EQ(boxes_.Log.size(), 1u);
  EXPECT_FALSE(form_->Closed);
}

TEST_F(QuitTest, TheCancelInBattleStartsNoTransition) {
  LocalPlayer->BattleState = 1;
  form_->Newcancel();
  EXPECT_EQ(form_->TransKind, 0);
  EXPECT_EQ(form_->CloseMode, 1);
}

TEST_F(QuitTest, ExitWithoutAFarewellVoiceLeavesAndClosesAtOnce) {
  EnterWorld();
  form_->OkToExit();
  EXPECT_EQ(Sent(), (Lines{"sent 23/54/0"}));
  EXPECT_TRUE(boxes_.Log.empty());
  EXPECT_TRUE(form_->Closed);
  EXPECT_EQ(form_->DeferredAction, 0);
  EXPECT_EQ(ctrl_.InWorld, 0);
}

// With the farewell clip in the voice packs and voices on, the exit waits
// for it: the frame runs the settings window's exit later.
TEST_F(QuitTest, ExitWithAFarewellVoiceIsLeftToTheFrame) {
  const fixtures::Bytes pack = fixtures::MakeTrailingIndexArchive({{"1003.ogg", {1, 2, 3}}});
  TWk_WmgData voices = TWk_WmgData::FromBytes(pack);
  VoicePacks[VoiceVoice] = &voices;
  system_.VoicePrefix = "1003";
  FrameNow = 45'000.5;
  struct Case {
    uint8_t VoiceSwitch;
    std::string Prefix;
    bool Deferred;
  };
  const Case cases[] = {{1, "1003", true}, {2, "1003", false}, {1, "1004", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Prefix + " " + std::to_string(c.VoiceSwitch));
    EnterWorld();
    events_.clear();
    form_->Closed = false;
    form_->DeferredAction = 0;
    system_.Switches[TFq_SystemForm::kVoiceSwitch] = c.VoiceSwitch;
    system_.VoicePrefix = c.Prefix;
    form_->OkToExit();
    EXPECT_EQ(form_->DeferredAction, c.Deferred ? 2 : 0);
    EXPECT_EQ(form_->DeferredSince, c.Deferred ? FrameNow : 0);
    EXPECT_EQ(form_->Closed, !c.Deferred);
    EXPECT_EQ(Sent(), c.Deferred ? Lines{} : Lines{"sent 23/54/0"});
    form_->DeferredSince = 0;
  }
  VoicePacks[VoiceVoice] = nullptr;
  FrameNow = 0;
}

// The updater starts only when a setting names it and its SHA-256 matches.
TEST_F(QuitTest, TheUpdaterButtonRunsOnlyTheConfiguredAndCheckedProgram) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  platform::ForgetDirectoryCache();
  const std::string marker = dir.Path() + "/ran";
  const std::string script = "#!/bin/sh\ntouch '" + marker + "'\n";
  dir.Write("Update.EXE", script);
  ::chmod((dir.Path() + "/Update.EXE").c_str(), 0755);
  const std::string digest = platform::Sha256Hex(script.data(), script.size());
  struct Case {
    const char* Name;
    std::string Program, Digest;
    bool Runs;
  };
  const Case cases[] = {
      {"not configured", "", "", false},
      {"no digest", "Update.EXE", "", false},
      {"wrong digest", "Update.EXE", std::string(64, 'a'), false},
      {"outside the installation", "../Update.EXE", digest, false},
      {"checked", "Update.EXE", digest, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    form_->Closed = false;
    form_->CloseMode = 2;
    platform::ClientSettings().Set("update.updater", c.Program);
    platform::ClientSettings().Set("update.updater_sha256", c.Digest);
    if (c.Runs) {
      // None of the refused cases started it.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_FALSE(std::filesystem::exists(marker));
    }
    form_->Button17Click();
    EXPECT_EQ(form_->Closed, c.Runs);
    if (!c.Runs) continue;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
  }
  platform::SetInstallRoot(".");
  platform::ForgetDirectoryCache();
}

}  // namespace
