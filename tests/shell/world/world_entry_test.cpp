// The world entry: the map of the (instance-resolved) scene, the flags, the
// requests in order, the welcome line once per login, the sound table, and
// the guards of its steps; the server-info reply and the login-set file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "data/dup_mis_manage.h"
#include "features/events/movie.h"
#include "features/pets/time_effect_status.h"
#include "features/travel/map_frame.h"
#include "features/travel/mini_map_forms.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/map_writers.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/media_player.h"
#include "platform/message_box.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "shell/main_form.h"
#include "shell/start/login_background.h"
#include "shell/world/game_control.h"
#include "shell/world/sound_table.h"
#include "shell/world/world_entry.h"
#include "sound/archive.h"
#include "sound/sound_player.h"
#include "world/map.h"

namespace {

using Lines = std::vector<std::string>;

// The entry works through global pointers, so the fixture owns the objects, points the globals at
// them in SetUp and takes them away again in TearDown. Each test then sets the few fields it cares
// about, calls EnterWorld or RecvServerInfo, and reads the results from the objects, the send
// queue, the chat log or the trace.
class WorldEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    platform::SetInstallRoot(dir_.Path());
    // Files are looked up through a cached directory listing. A test that writes or removes a file
    // has to drop the cache before the code under test looks for it.
    platform::ForgetDirectoryCache();
    platform::SetMessageBoxService(&boxes_);
    ExeDir = platform::InstallRoot();
    dir_.Write("sound/soundtabel.txt", std::string("names\r\nwav1\r\n"));
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    ctrl_ = std::make_unique<TFCtrl>();
    FCtrl = ctrl_.get();
    LocalPlayer = &player_;
    SceneMap = &map_;
    DupMisList = &dupMis_;
    FConnect = &connect_;
    SystemForm = &system_;
    SendQueue = new StringQueue();
    net::ResetConnection();
    SocketOpenedFlag = 1;
    // Replaces the real request bodies with readable text, so a request with major 37, minor 1 and
    // argument 0 is queued as 37/1/0 and the tests can compare plain strings.
    TFConnect::SetComposer([](uint8_t major, uint8_t minor, int32_t arg) {
      return std::to_string(major) + "/" + std::to_string(minor) + "/" + std::to_string(arg);
    });
    shell::ResetWorldEntry();
    shell::ResetWorldEntryLinks();
    UsabilityLinks() = {};
    // The callback holds this fixture's address, which is why TearDown removes it before anything
    // else.
    shell::SetWorldEntryTrace([this](const std::string& line) { trace_.push_back(line); });
    chat_ = std::make_unique<TTalkMsgForm>();
    TalkMsgForm = chat_.get();
  }

  void TearDown() override {
    shell::SetWorldEntryTrace({});
    shell::ResetWorldEntryLinks();
    UsabilityLinks() = {};
    shell::ResetWorldEntry();
    LoginReplyLinks() = {};
    TFConnect::SetComposer(nullptr);
    SocketOpenedFlag = 0;
    // SendQueue is allocated in SetUp and freed here. Ground, Movie and GroundPack exist only in
    // the tests that make them, and deleting a null pointer does nothing, so no check is needed.
    delete SendQueue;
    SendQueue = nullptr;
    delete Ground;
    Ground = nullptr;
    delete Movie;
    Movie = nullptr;
    delete GroundPack;
    GroundPack = nullptr;
    SystemForm = nullptr;
    SelectServerForm = nullptr;
    IDPassoredForm = nullptr;
    FConnect = nullptr;
    // The global is cleared before its owner is reset, as with FCtrl and Form1 below, so that it
    // never points at a destroyed object.
    TalkMsgForm = nullptr;
    chat_.reset();
    DupMisList = nullptr;
    SceneMap = nullptr;
    LocalPlayer = nullptr;
    FCtrl = nullptr;
    ctrl_.reset();
    Form1 = nullptr;
    form_.reset();
    // A plain global that the entry fills; without this the names of one test would still be there
    // in the next.
    SoundTableNames = {};
    ChosenServerName.clear();
    platform::SetMessageBoxService(nullptr);
    platform::SetInstallRoot(".");
    platform::SetClock(nullptr);
  }

  // The bodies queued, in order (each frame is F4 44, a length and the body).
  Lines Requests() const {
    Lines out;
    // Reads the queue without draining it, so the requests of a second entry follow those of the
    // first. A frame shorter than its four header bytes would make substr throw.
    for (const std::string& frame : *SendQueue)
      out.push_back(frame.substr(4));
    return out;
  }

  // Rows of the trace that match one of the keys, in order.
  Lines Traced(const Lines& keys) const {
    Lines out;
    // A key matches a whole line or the part before a space: map finds a line with the map's path
    // after it, but not a longer word that merely begins with map. A search from position 0 with
    // rfind is a prefix test.
    for (const std::string& line : trace_)
      for (const std::string& key : keys)
        if (line == key || line.rfind(key + " ", 0) == 0) out.push_back(line);
    return out;
  }

  // The chat log's messages: sender, text and colour kind.
  Lines Chat() const {
    Lines out;
    // Each message becomes one string, for example 77 Welcome to [Alpha] Server 0, where the first
    // number is the sender and the last the colour kind.
    for (const Tfq_MsgData& m : chat_->ChatList->Store)
      out.push_back(std::to_string(m.SenderId) + " " + m.Text + " " + std::to_string(m.ColorKind));
    return out;
  }

  // A server-info reply (the payload from the minor on).
  static std::string ServerInfo(uint16_t number, uint8_t flag, const std::string& name) {
    // The minor is 9 and the number is little-endian: 1200 is 04B0 in hex and goes out as B0 04.
    // With an empty name the payload is exactly four bytes, the shortest that the reply test sees
    // accepted.
    return std::string{char(9), char(number & 0xFF), char(number >> 8), char(flag)} + name;
  }

  fixtures::TempDir dir_;
  // Time moves only when a test advances it, so tick fields can be compared for equality with the
  // clock after the entry.
  platform::SteppedClock clock_{50'000};
  platform::RecordingMessageBox boxes_;
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFCtrl> ctrl_;
  TPlayer player_;
  TMap map_;
  TDupMisManage dupMis_;
  TFConnect connect_;
  TFq_SystemForm system_;
  Lines trace_;
  std::unique_ptr<TTalkMsgForm> chat_;
};

TEST_F(WorldEntryTest, LoadsTheMapOfTheSceneAndSetsTheWorldState) {
  dupMis_.AddScene(4321, 7);  // instance maps 63001 .. 63010
  // Every map the entry may load has a record of its own width.
  std::vector<fixtures::GroundMap> maps;
  for (const uint16_t number : {120, 4321, 63003, 63011}) {
    fixtures::MapRecord record;
    // The width tells which record was loaded: 4321 gives 1321 and 63003 gives 1003. If the
    // instance number were not resolved, map 63003 would show 1003 instead of 1321.
    record.Width = 1000 + number % 1000;
    maps.push_back({number, fixtures::MakeMapRecord(record)});
  }
  dir_.Write("Data/Ground.MMG", fixtures::MakeGroundArchive(maps));
  platform::ForgetDirectoryCache();
  GroundPack = new TWk_WmgData(ExeDir + "Data\\Ground.MMG");
  // Pairs the scene number the player has with the map that must be loaded. 63010 is the last
  // instance map and still resolves to 4321; 63011 lies just past the range and stays itself.
  const std::vector<std::pair<uint16_t, std::string>> cases = {
      {120, "120"}, {63003, "4321"}, {63010, "4321"}, {63011, "63011"}};
  for (const auto& [map, file] : cases) {
    SCOPED_TRACE(map);
    trace_.clear();
    player_.SceneNumber = map;
    // The fields start from values the entry has to change, so that a step left out shows up. They
    // are set anew for each map because the previous round has already put them right.
    ctrl_->ViewMode = 2;
    ctrl_->ConnectionLost = 1;
    ctrl_->InWorld = 0;
    form_->KeepAliveTick = 7;
    form_->KeepAlivePending = 1;
    form_->DeferredAction = 1;
    // Allocated in every round, since the entry leaves both pointers null.
    Ground = new TGround();
    Movie = new TMovie();
    clock_.Advance(1'000);
    ctrl_->EnterWorld();
    EXPECT_EQ(Traced({"map"}), Lines{"map " + ExeDir + "data\\" + file + ".Map"});
    EXPECT_EQ(map_.MapNumber, std::stoi(file));
    EXPECT_EQ(map_.Width, 1000 + std::stoi(file) % 1000);
    EXPECT_EQ(ctrl_->ViewMode, 0);
    EXPECT_EQ(ctrl_->ConnectionLost, 0);
    EXPECT_EQ(ctrl_->InWorld, 1);
    EXPECT_EQ(form_->EnterWorldTick, clock_.TickCount());
    EXPECT_EQ(form_->LastInputTick, clock_.TickCount());
    EXPECT_EQ(form_->KeepAliveTick, 0);
    EXPECT_EQ(form_->KeepAlivePending, 0);
    EXPECT_EQ(form_->DeferredAction, 0);
    EXPECT_EQ(form_->TransKind, 2);
    // LastMap keeps the number the player came with, 63003 for instance, and not the resolved 4321
    // that went into MapNumber.
    EXPECT_EQ(player_.LastMap, map);
    EXPECT_EQ(Ground, nullptr);
    EXPECT_EQ(Movie, nullptr);
  }
}

// The login music closes with the entry (with sound up) and its player is
// left off until the login screens open it again.
TEST_F(WorldEntryTest, EntryClosesTheLoginMusic) {
  dir_.Write("Sound/BGM0013.wav", std::string("RIFF"));
  platform::ForgetDirectoryCache();
  // With sound ready the player ends closed and disabled. With sound not ready the entry leaves it
  // alone, still open and enabled.
  for (const uint8_t ready : {1, 0}) {
    SCOPED_TRACE(int(ready));
    platform::FakeMediaPlayer login;
    login.SetFileName(ExeDir + "Sound\\BGM0013.wav");
    ASSERT_TRUE(login.Open());
    login.Play();
    form_->MediaPlayer1 = &login;
    SoundReady = ready;
    ctrl_->EnterWorld();
    SoundReady = 0;
    // The fake player lives for one round only, so the form must let go of it before the round
    // ends.
    form_->MediaPlayer1 = nullptr;
    EXPECT_EQ(login.IsOpen(), ready == 0);
    EXPECT_EQ(login.Enabled(), ready == 0);
  }
}

TEST_F(WorldEntryTest, RequestsLeaveInOrderOnEveryEntry) {
  ctrl_->EnterWorld();
  const Lines once = {"37/1/0", "23/66/0", "23/52/0", "23/54/0"};
  EXPECT_EQ(Requests(), once);
  // Framed: F4 44 and the body's length, little-endian.
  EXPECT_EQ(SendQueue->front(), std::string("\xF4\x44\x06\x00", 4) + "37/1/0");
  // Nothing is remembered between entries: the same four requests are queued again behind the
  // first four.
  ctrl_->EnterWorld();
  Lines twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(Requests(), twice);
}

TEST_F(WorldEntryTest, WelcomeLineOncePerLogin) {
  // The reply arrives through the login replies' hook, wired as in the
  // program.
  LoginReplyLinks().RecvServerInfo = [](std::string_view payload) {
    if (Form1) Form1->RecvServerInfo(payload);
  };
  // From here a reply takes the full path: DispatchBody finds the handler by major and minor, the
  // handler calls the hook above, and the hook hands the payload to the form, which sets
  // WelcomeLine for the next entry.
  RegisterLoginReplies(connect_.Handlers, connect_.Builders);
  player_.Id = 77;
  const auto login = [&](const std::string& name) {
    // The leading byte is the major, 1; ServerInfo supplies the minor and the rest. A failed
    // ASSERT leaves only this lambda, not the test.
    ASSERT_TRUE(connect_.DispatchBody(std::string(1, char(1)) + ServerInfo(1'200, 1, name)));
  };
  login("Alpha");
  ctrl_->EnterWorld();
  ctrl_->EnterWorld();  // a scene change: no second line
  login("Beta");
  ctrl_->EnterWorld();
  // Kind 0 in its own colour, not for the ticker.
  EXPECT_EQ(Chat(), (Lines{"77 Welcome to [Alpha] Server 0", "77 Welcome to [Beta] Server 0"}));
  EXPECT_TRUE(chat_->TickerQueue.empty());
  // The entry that writes the line also clears the flag, so the second entry after Alpha adds
  // nothing. Only another server-info reply sets it again.
  EXPECT_EQ(player_.WelcomeLine, 0);
}

TEST_F(WorldEntryTest, LoginSetFileSelectsTheSecondLoginVariant) {
  // Only the first line counts, and it must be a number as a whole: 1x fails to parse and gives 0,
  // while -3 parses, is not zero and gives 1.
  const std::vector<std::pair<const char*, uint8_t>> cases = {
      {"0", 0}, {"abc", 0}, {"1", 1}, {"", 0}, {"1\r\n0\r\n", 1}, {"-3", 1}, {"1x", 0}};
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    dir_.Write("GameLoginSet.txt", std::string(text));
    platform::ForgetDirectoryCache();
    // The constructor reads the file, so a fresh object is needed for each text.
    EXPECT_EQ(TFCtrl().NamedAccountLogin, expected);
  }
  std::filesystem::remove(dir_.Path() + "/GameLoginSet.txt");
  platform::ForgetDirectoryCache();
  EXPECT_EQ(TFCtrl().NamedAccountLogin, 0);

  // "1" holds until a server-info reply recomputes it.
  dir_.Write("GameLoginSet.txt", std::string("1"));
  platform::ForgetDirectoryCache();
  TFCtrl ctrl;
  // RecvServerInfo writes through the global, so it has to point at the object under test, and
  // goes back to the fixture's before the local one ends.
  FCtrl = &ctrl;
  EXPECT_EQ(ctrl.NamedAccountLogin, 1);
  form_->RecvServerInfo(ServerInfo(1'100, 0, "S"));
  EXPECT_EQ(ctrl.NamedAccountLogin, 0);
  FCtrl = ctrl_.get();
}

TEST_F(WorldEntryTest, ServerInfoReply) {
  TFq_SelectServer servers;
  TFq_IDPassored login;
  SelectServerForm = &servers;
  IDPassoredForm = &login;
  struct Case {
    std::string Payload;
    int32_t Group, Row;
    uint8_t SameServer;
    bool Taken;
    uint8_t Named;  // NamedAccountLogin after the reply (it starts at 2)
  };
  // Number 1099 turns the named login on and 1100 turns it off. Group and row must fit a byte: row
  // 255 is taken, while 256 and -1 are refused, and so is a payload of three bytes, which ends
  // before the flag. When reconnecting to the same server the starting 2 survives.
  const std::vector<Case> cases = {
      {ServerInfo(1'099, 1, "Ten"), 3, 255, 0, true, 1},
      {ServerInfo(1'100, 1, "Ten"), 3, 4, 0, true, 0},
      {ServerInfo(7, 0, ""), 0, 0, 0, true, 1},
      {ServerInfo(1'100, 1, "Ten"), 3, 4, 1, true, 2},  // reconnecting: kept
      {ServerInfo(7, 1, "Ten").substr(0, 3), 3, 4, 0, false, 2},
      {ServerInfo(7, 1, "Ten"), 256, 4, 0, false, 2},
      {ServerInfo(7, 1, "Ten"), 3, 256, 0, false, 2},
      {ServerInfo(7, 1, "Ten"), 3, -1, 0, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Payload.size() << " " << c.Group << "/" << c.Row);
    // Every field starts from a value that no accepted case leaves behind by accident, such as 9
    // for the group and row, so a refused reply can be seen to have touched nothing.
    ChosenServerNumber = 0;
    ChosenServerFlag = 0;
    ChosenServerName = "old";
    player_.WelcomeLine = 0;
    system_.ChosenGroup = system_.ChosenRow = 9;
    system_.ReconnectSameServer = c.SameServer;
    ctrl_->NamedAccountLogin = 2;
    servers.Rows.ShownGroup = c.Group;
    servers.Rows.ChosenServer = c.Row;
    servers.Visible = true;
    login.Visible = false;
    Ground = new TGround();
    const uint32_t stage = GroundStage;

    form_->RecvServerInfo(c.Payload);

    EXPECT_EQ(ctrl_->NamedAccountLogin, c.Named);
    EXPECT_EQ(servers.Visible, !c.Taken);
    EXPECT_EQ(login.Visible, c.Taken);
    // An accepted reply moves the stage on by exactly one, and a refused one not at all.
    EXPECT_EQ(GroundStage, stage + (c.Taken ? 1 : 0));
    EXPECT_EQ(player_.WelcomeLine, c.Taken ? 1 : 0);
    if (c.Taken) {
      const std::string name = c.Payload.substr(4);
      // The casts matter where char is signed: a byte of 80 hex or more would turn negative and
      // spoil the combined number.
      EXPECT_EQ(ChosenServerNumber, uint8_t(c.Payload[1]) | uint8_t(c.Payload[2]) << 8);
      EXPECT_EQ(ChosenServerFlag, c.Payload[3] == 1 ? 1 : 0);
      EXPECT_EQ(ChosenServerName, name);
      EXPECT_EQ(system_.ChosenGroup, c.Group);
      EXPECT_EQ(system_.ChosenRow, c.Row);
      EXPECT_EQ(login.NamedMode, c.Named != 0);
    } else {
      EXPECT_EQ(ChosenServerNumber, 0);
      EXPECT_EQ(ChosenServerName, "old");
      EXPECT_EQ(system_.ChosenGroup, 9);
    }
    delete Ground;
    Ground = nullptr;
  }
}

TEST_F(WorldEntryTest, SoundTableKeepsAThousandNames) {
  std::string text = "heading\r\n";
  // Five names more than the table holds, so that the limit is reached and passed.
  for (int i = 1; i <= 1'005; ++i)
    text.append("n").append(std::to_string(i)).append("\r\n");
  dir_.Write("sound/soundtabel.txt", text);
  platform::ForgetDirectoryCache();
  ctrl_->EnterWorld();
  EXPECT_EQ(SoundTableNames.Names.size(), 1'000u);
  // Count includes the heading: 1000 names and one heading give 1001. Names are asked for from 1
  // upwards, and a number past the end gives an empty string.
  EXPECT_EQ(SoundTableNames.Count, 1'001);
  EXPECT_EQ(SoundTableNames.Name(1), "n1");
  EXPECT_EQ(SoundTableNames.Name(1'000), "n1000");
  EXPECT_EQ(SoundTableNames.Name(1'001), "");

  // Lines: the heading is skipped, a last line without its end counts, and
  // an empty line in between is a name.
  const TSoundTable small = ParseSoundTable("h\na\r\n\r\nb");
  EXPECT_EQ(small.Names, (Lines{"a", "", "b"}));
  EXPECT_EQ(small.Count, 4);
  EXPECT_EQ(ParseSoundTable("").Count, 1);

  // A missing file: the box, and the entry goes on.
  std::filesystem::remove(dir_.Path() + "/sound/soundtabel.txt");
  platform::ForgetDirectoryCache();
  ctrl_->InWorld = 0;
  ctrl_->EnterWorld();
  ASSERT_EQ(boxes_.Log.size(), 1u);
  EXPECT_EQ(boxes_.Log[0].Text, "Music file not found");
  // Two entries of four requests each: the missing file did not stop the second one.
  EXPECT_EQ(Requests().size(), 8u);
  // The table from the first entry is kept when the file cannot be read.
  EXPECT_EQ(SoundTableNames.Count, 1'001);
}

TEST_F(WorldEntryTest, GuardedRowsSwallowErrorsAndAnUnguardedOneEndsTheEntry) {
  shell::WorldEntryTables& tables = shell::WorldEntry();
  Lines ran;
  const auto record = [&](shell::EntryTable& table, const std::string& key, bool fail) {
    // The key and the flag are copied because the action runs long after this call has returned;
    // the list is held by reference and has to outlive the entry.
    table.Register(key, [&ran, key, fail] {
      ran.push_back(key);
      if (fail) throw std::runtime_error(key);
    });
  };
  record(tables.Entry, "ActionButtons", true);  // guarded on its own
  record(tables.Entry, "ActionHotKeys", false);
  record(tables.Entry, "MailReadFlags", false);  // a guarded block
  record(tables.Entry, "MailSaveBoxReset", true);
  record(tables.Entry, "MailSaveBoxLog", false);
  record(tables.Entry, "FurMailLoad", false);
  record(tables.WindowReset, "ChatLock", true);
  record(tables.WindowReset, "RepairWindow", false);
  record(tables.WindowReset, "FriendsTab", true);  // its step's rest is skipped
  record(tables.WindowReset, "DupMisForm", false);
  record(tables.WindowReset, "AvgManage", false);
  record(tables.Entry, "PlayerSessionState", false);
  record(tables.Entry, "OrgBattleEntries", true);
  record(tables.Entry, "PlayerLastBytes", false);

  ctrl_->EnterWorld();
  // Of 14 registered rows 12 run. MailSaveBoxLog is skipped because the row before it in the same
  // guarded block threw, and DupMisForm because FriendsTab did; the next block or step then goes
  // on as usual.
  const Lines all = {"ActionButtons", "ActionHotKeys",      "MailReadFlags",    "MailSaveBoxReset",
                     "FurMailLoad",   "ChatLock",           "RepairWindow",     "FriendsTab",
                     "AvgManage",     "PlayerSessionState", "OrgBattleEntries", "PlayerLastBytes"};
  EXPECT_EQ(ran, all);
  EXPECT_EQ(form_->TransKind, 2);

  // An unguarded row that fails ends the entry there; what ran before stays.
  shell::ResetWorldEntry();
  ran.clear();
  form_->KeepAlivePending = 1;
  record(shell::WorldEntry().Entry, "TownRecordReset", true);
  record(shell::WorldEntry().Entry, "FightManage", false);
  EXPECT_THROW(ctrl_->EnterWorld(), std::runtime_error);
  EXPECT_EQ(ran, Lines{"TownRecordReset"});
  EXPECT_EQ(ctrl_->InWorld, 1);
  // A complete entry clears this flag. Here it is still 1, which shows that the clearing comes
  // after the row that threw.
  EXPECT_EQ(form_->KeepAlivePending, 1);
}

TEST_F(WorldEntryTest, TableKeepsTheStepsInOrderAndRefusesBadRegistrations) {
  const auto steps = [](const shell::EntryTable& table) {
    std::vector<int> out;
    // Neighbouring rows of one step collapse into one number, so a step whose rows were split up
    // or out of order would appear twice or in the wrong place.
    for (const shell::EntryRow& row : table.Rows())
      if (out.empty() || out.back() != row.Step) out.push_back(row.Step);
    return out;
  };
  std::vector<int> expected;
  for (int i = 1; i <= 38; ++i)
    if (i != 11) expected.push_back(i);  // step 11 made the simulated server, not kept
  EXPECT_EQ(steps(shell::WorldEntry().Entry), expected);
  EXPECT_EQ(steps(shell::WorldEntry().WindowReset), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  shell::EntryTable& entry = shell::WorldEntry().Entry;
  entry.Register("OfficerView", [] {});
  // Register fills a row that already exists and does not append one, hence the errors for a row
  // that is taken, one the shell fills itself, and an unknown key.
  EXPECT_THROW(entry.Register("OfficerView", [] {}), std::logic_error);  // twice
  EXPECT_THROW(entry.Register("LoadMap", [] {}), std::logic_error);      // the shell's own
  EXPECT_THROW(entry.Register("NoSuchRow", [] {}), std::logic_error);
  // A row without an owner keeps its place and does nothing.
  ctrl_->EnterWorld();
  // A row nobody registered still leaves its line in the trace, marked by a suffix. The key
  // matches it all the same because a space follows the name.
  EXPECT_EQ(Traced({"DragItem", "OfficerView"}), (Lines{"DragItem (stand-in)", "OfficerView"}));
}

TEST_F(WorldEntryTest, HideHudWindowsAndTheSmallQueries) {
  std::vector<std::string> hidden;
  shell::TWorldEntryLinks& links = shell::WorldEntryLinks();
  links.HideHudWindow = [&](shell::HudWindow w) {
    hidden.push_back("bar " + std::to_string(int(w)));
  };
  UsabilityLinks().ResetDragItem = [&] { hidden.push_back("services"); };
  TTalkMsgForm chatLog;
  // Takes the place of the fixture's chat form for this test, so its visibility can be checked on
  // a local object.
  TalkMsgForm = &chatLog;
  TTimeEffectStatusForm effects;
  TimeEffectStatusForm = &effects;
  Tfq_MapFrame mapFrame;
  MainMapFrame = &mapFrame;
  Pv_TMiniMapForm miniMap;
  MiniMapForm = &miniMap;
  Pv_TMiniMapForm_World worldMap;
  MiniMapFormWorld = &worldMap;
  for (const uint8_t mode : {FullMemory, ShortMemory}) {
    SCOPED_TRACE(int(mode));
    hidden.clear();
    mapFrame.Visible = true;
    miniMap.Visible = worldMap.Visible = true;
    chatLog.Visible = true;
    effects.Visible = true;
    MemoryMode = mode;
    HideHudWindows();
    // The order is part of the check: the five bar windows by number, then the drag item reset.
    std::vector<std::string> expected = {"bar 0", "bar 1", "bar 2", "bar 3", "bar 4", "services"};
    EXPECT_EQ(hidden, expected);
    // The short memory mode never made the map windows, so leaves them alone.
    EXPECT_EQ(miniMap.Visible, mode == ShortMemory);
    EXPECT_EQ(worldMap.Visible, mode == ShortMemory);
    EXPECT_FALSE(mapFrame.Visible);
    EXPECT_FALSE(chatLog.Visible);
    EXPECT_FALSE(effects.Visible);
  }
  // The forms above are locals, so the globals must drop them before the test returns.
  TalkMsgForm = nullptr;
  TimeEffectStatusForm = nullptr;
  MainMapFrame = nullptr;
  MiniMapForm = nullptr;
  MiniMapFormWorld = nullptr;

  for (const auto& [mode, active] : std::vector<std::pair<uint8_t, bool>>{
           {0, false}, {1, true}, {2, false}, {3, true}, {4, true}, {5, false}}) {
    ctrl_->ViewMode = mode;
    // Without the cast an 8-bit mode would be printed as a character.
    EXPECT_EQ(ctrl_->IsViewModeActive(), active) << int(mode);
  }

  form_->DeferredAction = 2;
  form_->DeferredSince = 123;
  ctrl_->CancelDeferredQuit();
  EXPECT_EQ(form_->DeferredAction, 0);
  EXPECT_EQ(form_->DeferredSince, 0);
}

}  // namespace
