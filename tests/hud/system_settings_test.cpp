#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/settings_writers.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "hud/talk_settings.h"
#include "platform/files.h"
#include "player/player.h"
#include "tests/hud/chat_fixture.h"

namespace {

class SystemSettingsFile : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    ASSERT_TRUE(platform::CreateDir("user"));
  }
  static void Write(const std::string& name, const std::string& text) {
    ASSERT_TRUE(platform::WriteFileAtomic(name, text.data(), text.size()));
  }
  static std::string Read(const std::string& name) {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(name, bytes);
    return std::string(bytes.begin(), bytes.end());
  }
  static std::string Main(uint32_t id = kOwnId) { return PlayerSettingsName(id, false); }
  static fixtures::TalkSettingsOptions Complete() {
    fixtures::TalkSettingsOptions o;
    o.User = int32_t(kOwnId);
    o.Values = {{"musicOn", "2"},      {"soundVolume", "9"},   {"HumInfo3", "0"},
                {"HumInfo9", "0"},     {"ChannelColor1", "3"}, {"ChannelColor6", "7"},
                {"BattleSwitch", "0"}, {"AutoReConnect", "1"}, {"SaveChatMessage", "1"}};
    return o;
  }

  static std::string Text(const fixtures::TalkSettingsOptions& o) {
    return fixtures::SettingsFileText(fixtures::SystemSettingsLines(o));
  }
};

// Values no file holds, to see which ones a rejected file leaves alone.
SystemSettings MarkedSettings() {
  SystemSettings s;
  s.MusicOn = 2;
  s.MusicVolume = 0;
  s.HumInfo.fill(false);
  s.HumInfo[8] = true;  // the file says 0
  s.ChannelColor = {2, 2, 2, 2, 2, 2};
  s.BattleSwitch = 0;
  s.AutoReConnect = true;
  s.SaveChatMessage = true;
  s.HighCompoundUse = 77;
  return s;
}

}  // namespace

TEST_F(SystemSettingsFile, ReadsACompleteFile) {
  Write(Main(), Text(Complete()));
  SystemSettings s = MarkedSettings();
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, s));
  EXPECT_EQ(s.MusicOn, 2);
  EXPECT_EQ(s.SoundOn, 1);
  EXPECT_EQ(s.SoundVolume, 9);
  EXPECT_FALSE(s.HumInfo[2]);
  EXPECT_FALSE(s.HumInfo[8]);
  EXPECT_TRUE(s.HumInfo[10]);
  EXPECT_EQ(s.ChannelColor, (std::array<uint8_t, 6>{3, 10, 6, 4, 1, 7}));
  EXPECT_EQ(s.BattleSwitch, 0);
  EXPECT_TRUE(s.AutoReConnect);
  EXPECT_TRUE(s.SaveChatMessage);
  EXPECT_EQ(s.HighCompoundUse, 77);  // not the section's key

  // While the window shows, its keep-chat-log switch is not taken.
  s.SaveChatMessage = false;
  ASSERT_TRUE(ReadSystemSettings(kOwnId, true, s));
  EXPECT_FALSE(s.SaveChatMessage);

  // Case, order and markers: keys are found anywhere, names in any case;
  // switch values other than 1 stay as read, flags read as on above 0.
  fixtures::TalkSettingsOptions moved = Complete();
  moved.Omit = {"[System]", "musicOn"};
  moved.Values["HumInfo3"] = "7";
  moved.Values["soundOn"] = "0";
  moved.Before = {"[Talk]", "FormSizeW=400", "MUSICON=1"};
  std::vector<std::string> lines = fixtures::SystemSettingsLines(moved);
  lines.push_back("[system]");
  Write(Main(), fixtures::SettingsFileText(lines));
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, s));
  EXPECT_EQ(s.MusicOn, 1);
  EXPECT_EQ(s.SoundOn, 0);
  EXPECT_TRUE(s.HumInfo[2]);

  // A complete file without the battle switch keeps the rest and sets it.
  fixtures::TalkSettingsOptions noBattle = Complete();
  noBattle.Omit = {"BattleSwitch", "AutoReConnect"};
  Write(Main(), Text(noBattle));
  s = MarkedSettings();
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, s));
  EXPECT_EQ(s.BattleSwitch, 1);
  EXPECT_TRUE(s.AutoReConnect);  // absent: unchanged
  EXPECT_EQ(s.SoundVolume, 9);
}

TEST_F(SystemSettingsFile, AnyGapGivesTheDefaults) {
  const std::string longLine(100'000, '7');
  struct Fault {
    const char* what;
    std::set<std::string> omit;
    std::map<std::string, std::string> values;
    int32_t user;
    bool humInfo9Read;  // HumInfo9 was taken before the gap
  } faults[] = {
      {"foreign user", {}, {}, int32_t(kOwnId) + 1, false},
      {"no User", {"User"}, {}, int32_t(kOwnId), false},
      {"no marker", {"[System]"}, {}, int32_t(kOwnId), false},
      {"short: ChannelColor3 missing", {"ChannelColor3"}, {}, int32_t(kOwnId), true},
      {"short: only the first key", {}, {}, int32_t(kOwnId), false},
      {"empty value", {}, {{"soundOn", ""}}, int32_t(kOwnId), false},
      {"not a number", {}, {{"HumInfo10", "1x"}}, int32_t(kOwnId), true},
      {"volume above 10", {}, {{"musicVolume", "11"}}, int32_t(kOwnId), false},
      {"negative switch", {}, {{"phonicoOn", "-1"}}, int32_t(kOwnId), false},
      {"switch beyond a byte", {}, {{"musicOn", "257"}}, int32_t(kOwnId), false},
      {"colour above 10", {}, {{"ChannelColor5", "12"}}, int32_t(kOwnId), true},
      {"long line", {}, {{"soundVolume", longLine}}, int32_t(kOwnId), false},
  };
  for (const Fault& f : faults) {
    fixtures::TalkSettingsOptions o = Complete();
    o.Omit = f.omit;
    if (std::string(f.what) == "short: only the first key") {
      for (const std::string& line : fixtures::SystemSettingsLines(o)) {
        const std::string name = line.substr(0, line.find('='));
        if (name != "User" && name != "[System]" && name != "musicOn") o.Omit.insert(name);
      }
    }
    for (const auto& [key, value] : f.values)
      o.Values[key] = value;
    o.User = f.user;
    Write(Main(), Text(o));
    SystemSettings s = MarkedSettings();
    EXPECT_FALSE(ReadSystemSettings(kOwnId, false, s)) << f.what;
    EXPECT_EQ(s.MusicOn, 1) << f.what;
    EXPECT_EQ(s.MusicVolume, 5) << f.what;
    EXPECT_TRUE(s.HumInfo[2]) << f.what;
    EXPECT_EQ(s.ChannelColor, (std::array<uint8_t, 6>{9, 10, 6, 4, 1, 2})) << f.what;
    EXPECT_EQ(s.HumInfo[8], !f.humInfo9Read) << f.what;
    EXPECT_EQ(s.BattleSwitch, 0) << f.what;
    EXPECT_FALSE(s.AutoReConnect) << f.what;
    EXPECT_FALSE(s.SaveChatMessage) << f.what;
    EXPECT_EQ(s.HighCompoundUse, 77) << f.what;
  }
  SystemSettings none = MarkedSettings();
  EXPECT_FALSE(ReadSystemSettings(999, false, none));  // no file
  EXPECT_EQ(none.SoundVolume, 5);
  EXPECT_EQ(none.ChannelColor[3], 4);
}

TEST_F(SystemSettingsFile, WriterKeepsOtherLines) {
  SystemSettings s;
  s.MusicOn = 0;
  s.MusicVolume = 8;
  s.HumInfo[4] = false;
  s.ChannelColor[5] = 0;
  s.AutoReConnect = true;
  s.MiddleCompoundUse = true;
  s.HighCompoundUse = 3;
  // No file: the first save already writes everything in order, and a
  // second one changes nothing.
  ASSERT_TRUE(WriteSystemSettings(kOwnId, s));
  const std::string first = Read(Main());
  ASSERT_TRUE(WriteSystemSettings(kOwnId, s));
  EXPECT_EQ(Read(Main()), first);
  EXPECT_EQ(Read(Main()),
            "User=4711\r\n[System]\r\nmusicOn=0\r\nsoundOn=1\r\nphonicoOn=1\r\nmusicVolume=8\r\n"
            "soundVolume=5\r\nHumInfo1=1\r\nHumInfo2=1\r\nHumInfo3=1\r\nHumInfo4=1\r\n"
            "HumInfo5=0\r\nHumInfo6=1\r\nHumInfo7=1\r\nHumInfo8=1\r\nHumInfo9=1\r\n"
            "HumInfo10=1\r\nHumInfo11=1\r\nChannelColor1=9\r\nChannelColor2=10\r\n"
            "ChannelColor3=6\r\nChannelColor4=5\r\nChannelColor5=1\r\nChannelColor6=0\r\n"
            "BattleSwitch=1\r\nAutoReConnect=1\r\nSaveChatMessage=0\r\nMiddleCompoundUse=1\r\n"
            "HighCompoundUse=3\r\n");
  SystemSettings back = MarkedSettings();
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, back));
  EXPECT_EQ(back.MusicOn, 0);
  EXPECT_EQ(back.MusicVolume, 8);
  EXPECT_FALSE(back.HumInfo[4]);
  EXPECT_EQ(back.ChannelColor[5], 0);

  // Another character's file is taken over; the chat layout, the emotion
  // keys and foreign lines stay in place, a key in other case is rewritten
  // in place with the writer's spelling.
  fixtures::TalkSettingsOptions talk;
  talk.User = 5;
  talk.Before = {"emotion3=12", "MUSICON=2", "; a note"};
  Write(Main(), fixtures::SettingsFileText(fixtures::TalkSettingsLines(talk)));
  ASSERT_TRUE(WriteSystemSettings(kOwnId, s));
  const std::string text = Read(Main());
  const std::string kept =
      "emotion3=12\r\nmusicOn=0\r\n; a note\r\nUser=4711\r\n[Talk]\r\nFormMode=1\r\n";
  EXPECT_EQ(text.substr(0, kept.size()), kept);
  EXPECT_NE(text.find("ReSizeY=2\r\nWorldMsg=0\r\n[System]\r\nsoundOn=1\r\n"), std::string::npos);
  EXPECT_EQ(text.find("musicOn"), text.rfind("musicOn"));
  TalkLayout layout;
  EXPECT_TRUE(ReadTalkLayout(kOwnId, false, layout));
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, back));

  // The chat layout writer keeps the section in turn.
  ASSERT_TRUE(WriteTalkLayout(kOwnId, false, layout));
  back = MarkedSettings();
  ASSERT_TRUE(ReadSystemSettings(kOwnId, false, back));
  EXPECT_EQ(back.MusicVolume, 8);
}

TEST_F(SystemSettingsFile, CompoundEmotionAndDeletion) {
  // The emotion writer alone creates a file with its lines.
  std::array<int32_t, 10> keys{};
  keys[0] = 5;
  keys[9] = -1;
  ASSERT_TRUE(WriteEmotionKeys(kOwnId, keys));
  const std::string emotions = Read(Main());
  EXPECT_EQ(emotions.substr(0, 22), "emotion0=5\r\nemotion1=0");
  EXPECT_NE(emotions.find("emotion9=-1\r\n"), std::string::npos);

  // The compound keys need the own "User", no marker; the writer touches
  // nothing else.
  bool middle = false;
  int32_t high = 0;
  EXPECT_FALSE(ReadCompoundSettings(kOwnId, middle, high));
  ASSERT_TRUE(WriteCompoundSettings(kOwnId, true, 4));
  EXPECT_EQ(Read(Main()), emotions + "MiddleCompoundUse=1\r\nHighCompoundUse=4\r\n");
  Write(Main(), "User=4711\r\n" + Read(Main()));
  ASSERT_TRUE(ReadCompoundSettings(kOwnId, middle, high));
  EXPECT_TRUE(middle);
  EXPECT_EQ(high, 4);

  // Deletion names the file from the id and the kind alone; the world
  // layout twin stays.
  constexpr uint32_t kDeleted = 123;
  const struct {
    uint8_t kind;
    uint32_t id, fileOf;
    bool removed;
  } cases[] = {
      {1, kDeleted, kDeleted, true},
      {2, kDeleted, kDeleted + 4'500'000, true},
      {3, kDeleted, kDeleted, false},
      {0, kDeleted, kDeleted, false},
      {1, 0, 0, false},
  };
  for (const auto& c : cases) {
    Write(Main(c.fileOf), "User=1\r\n");
    Write(PlayerSettingsName(c.fileOf, true), "User=1\r\n");
    EXPECT_EQ(DeleteSettingsFile(c.id, c.kind), c.removed) << int(c.kind);
    EXPECT_EQ(platform::FileExists(Main(c.fileOf)), !c.removed) << int(c.kind);
    EXPECT_TRUE(platform::FileExists(PlayerSettingsName(c.fileOf, true)));
  }
  EXPECT_FALSE(DeleteSettingsFile(555, 1));  // no file
}

// The settings window reads the file when shown and writes it when hidden;
// the values land where the sound, the chat archive and the battle readers
// take them.
TEST_F(SystemSettingsFile, SettingsWindowShowsAndHides) {
  fixtures::TalkSettingsOptions o = Complete();
  o.Values["musicVolume"] = "2";
  o.Values["phonicoOn"] = "2";
  Write(Main(), Text(o));
  TFq_SystemForm form;
  BattleSwitch = 1;
  form.LoadSettings();  // as on entering the world
  EXPECT_FALSE(form.MusicOn());
  EXPECT_FALSE(form.VoicesOn());
  EXPECT_EQ(form.Levels[0], 2);
  EXPECT_EQ(form.Levels[1], 9);
  EXPECT_EQ(form.ChannelColors[5], 7);
  EXPECT_FALSE(form.HumInfo[8]);
  EXPECT_EQ(form.AutoReconnect, 1);
  EXPECT_EQ(BattleSwitch, 0);
  EXPECT_EQ(player_->ChatArchive, 1);
  // The buttons show what was read.
  EXPECT_EQ(form.SwitchButtons[TFq_SystemForm::kMusicSwitch]->PictureName, "MiniBtn_Off_1");
  EXPECT_EQ(form.SwitchButtons[TFq_SystemForm::kEffectSwitch]->PictureName, "MiniBtn_On_1");
  EXPECT_EQ(form.BattleButton->PictureName, "Btn_On_1");

  form.Show();
  form.Levels[1] = 3;
  form.Switches[TFq_SystemForm::kMusicSwitch] = 1;
  player_->ChatArchive = 0;
  form.Hide();
  TFq_SystemForm again;
  again.LoadSettings();
  EXPECT_TRUE(again.MusicOn());
  EXPECT_EQ(again.Levels[1], 3);
  EXPECT_EQ(player_->ChatArchive, 0);
  BattleSwitch = 1;

  // Without a character nothing is read or written.
  LocalPlayer = nullptr;
  const std::string before = Read(Main());
  again.Levels[1] = 10;
  again.Hide();
  EXPECT_EQ(Read(Main()), before);
}
