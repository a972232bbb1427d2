#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/settings_writers.h"
#include "hud/talk_settings.h"
#include "platform/files.h"
#include "tests/hud/chat_fixture.h"

namespace {

constexpr uint32_t kId = 123;

class TalkSettings : public ChatTest {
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
  static std::string Main() { return PlayerSettingsName(kId, false); }
};

fixtures::TalkSettingsOptions Complete() {
  fixtures::TalkSettingsOptions o;
  o.User = int32_t(kId);
  o.Values = {{"FormMode", "0"},    {"FormPositionX", "10"}, {"FormPositionY", "300"},
              {"FormSizeW", "400"}, {"FormSizeH", "120"},    {"BackGroundNo", "2"},
              {"MsgChannel", "5"},  {"ReSizeX", "384"},      {"ReSizeY", "4"},
              {"WorldMsg", "1"}};
  return o;
}

std::string Text(const fixtures::TalkSettingsOptions& o) {
  return fixtures::SettingsFileText(fixtures::TalkSettingsLines(o));
}

}  // namespace

TEST_F(TalkSettings, FileNamesUseTheTransformedId) {
  EXPECT_EQ(PlayerSettingsName(kId, false),
            "user\\save" + std::to_string(kId ^ kSettingsIdKey) + ".dat");
  EXPECT_EQ(PlayerSettingsName(kId, true),
            "user\\save" + std::to_string(kId ^ kSettingsIdKey) + "_2.dat");
  EXPECT_EQ(PlayerSettingsName(0x80000000u, false),
            "user\\save" + std::to_string(int32_t(0x80000000u ^ kSettingsIdKey)) + ".dat");
}

TEST_F(TalkSettings, ReadsACompleteFileAndRejectsAnyGap) {
  Write(Main(), Text(Complete()));
  TalkLayout l;
  ASSERT_TRUE(ReadTalkLayout(kId, false, l));
  EXPECT_EQ(l.FormMode, 0);
  EXPECT_EQ(l.FormSizeW, 400);
  EXPECT_EQ(l.ReSizeX, 384);
  EXPECT_EQ(l.WorldMsg, 1);

  // Keys and markers match without regard to case, wherever they stand.
  fixtures::TalkSettingsOptions moved = Complete();
  moved.Omit = {"FormMode", "[Talk]"};
  moved.Before = {"formmode=2"};
  std::vector<std::string> lines = fixtures::TalkSettingsLines(moved);
  lines.push_back("[TALK]");
  Write(Main(), fixtures::SettingsFileText(lines));
  ASSERT_TRUE(ReadTalkLayout(kId, false, l));
  EXPECT_EQ(l.FormMode, 2);

  struct Fault {
    const char* what;
    std::set<std::string> omit;
    std::map<std::string, std::string> values;
    int32_t user;
  } faults[] = {
      {"foreign user", {}, {}, 124},
      {"no marker", {"[Talk]"}, {}, int32_t(kId)},
      {"no User", {"User"}, {}, int32_t(kId)},
      {"a key missing", {"ReSizeY"}, {}, int32_t(kId)},
      {"not a number", {}, {{"FormSizeH", "12a"}}, int32_t(kId)},
      {"empty value", {}, {{"BackGroundNo", ""}}, int32_t(kId)},
      {"too large", {}, {{"WorldMsg", "99999999999"}}, int32_t(kId)},
  };
  for (const Fault& f : faults) {
    fixtures::TalkSettingsOptions o = Complete();
    o.Omit = f.omit;
    for (const auto& [key, value] : f.values)
      o.Values[key] = value;
    o.User = f.user;
    Write(Main(), Text(o));
    TalkLayout got;
    got.FormSizeW = 7;
    EXPECT_FALSE(ReadTalkLayout(kId, false, got)) << f.what;
    EXPECT_EQ(got.FormSizeW, 520) << f.what;
    EXPECT_EQ(got.FormPositionY, 475) << f.what;
    EXPECT_EQ(got.ReSizeX, 496) << f.what;
  }
  TalkLayout none;
  EXPECT_FALSE(ReadTalkLayout(999, false, none));  // no file

  // The world file needs no "WorldMsg".
  fixtures::TalkSettingsOptions world = Complete();
  world.WorldLayout = true;
  Write(PlayerSettingsName(kId, true), Text(world));
  EXPECT_TRUE(ReadTalkLayout(kId, true, l));
}

TEST_F(TalkSettings, WritersKeepOtherLinesAndAppendDefaults) {
  TalkLayout mine;
  mine.FormSizeW = 312;
  mine.WorldMsg = 1;
  // No file: an empty one, and no keys this time.
  ASSERT_TRUE(WriteTalkLayout(kId, false, mine));
  EXPECT_EQ(Read(Main()), "");
  // Absent keys are appended with their defaults, not the window's values.
  ASSERT_TRUE(WriteTalkLayout(kId, false, mine));
  EXPECT_EQ(Read(Main()),
            "[Talk]\r\nUser=123\r\nFormMode=1\r\nFormPositionX=0\r\nFormPositionY=475\r\n"
            "FormSizeW=520\r\nFormSizeH=100\r\nBackGroundNo=0\r\nMsgChannel=2\r\nReSizeX=496\r\n"
            "ReSizeY=2\r\nWorldMsg=0\r\n");
  ASSERT_TRUE(WriteTalkLayout(kId, false, mine));
  TalkLayout back;
  ASSERT_TRUE(ReadTalkLayout(kId, false, back));
  EXPECT_EQ(back.FormSizeW, 312);
  EXPECT_EQ(back.WorldMsg, 1);

  // Another character's file is taken over in place; the lines of other
  // windows stay where they were.
  Write(Main(),
        fixtures::SettingsFileText({"musicOn=1", "User=77", "[System]", "formsizew=9", "note"}));
  ASSERT_TRUE(WriteTalkLayout(kId, false, mine));
  const std::string text = Read(Main());
  const std::string kept =
      "musicOn=1\r\nUser=123\r\n[System]\r\nFormSizeW=312\r\nnote\r\n[Talk]\r\nFormMode=1\r\n";
  EXPECT_EQ(text.substr(0, kept.size()), kept);
  EXPECT_EQ(text.find("WorldMsg"), text.rfind("WorldMsg"));
}
