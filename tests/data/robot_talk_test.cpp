/*
 * Checks the robot and talk tables: lookups by id or figure, the answers for unknown ids, and the
 * notices and remaining contents after a failed load. Robots() and Talks() build file images that
 * the tests load as they are or damage first. Record numbers start at 1, and an index of 0 means
 * not found. Talk texts have their number tag rewritten during loading, and that step is also
 * tested on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/robot_table.h"
#include "data/robot_talk_layouts.h"
#include "data/talk_table.h"
#include "fixtures/table_writers.h"
#include "platform/files.h"

namespace {

using fixtures::Bytes;
using fixtures::TableFileWriter;
using Notices = std::vector<std::string>;

constexpr tables::TableKeys kRobotKeys{0x3C, 0xC33C, 0x0F0F00FF, 5};

namespace R = tables::robot_field;
namespace T = tables::talk_field;

fixtures::TableRecord& AddRobot(TableFileWriter& w, uint16_t id, uint16_t figure) {
  return w.Add().Str(R::Name, R::NameCapacity, "Mech").U16(R::Id, id).U16(R::Figure, figure);
}

// Builds records 1 to 3 for ids 7, 8 and 9. Robots 7 and 9 share figure 500, and robots 8 and 9
// each have a single extra part of a different kind; several tests rely on these differences.
TableFileWriter Robots() {
  TableFileWriter w(tables::kRobotLayout, kRobotKeys);
  AddRobot(w, 7, 500).U16(R::RobotClass, 3).U8(R::DrawFlag, 0);
  AddRobot(w, 8, 600).U16(R::ThirdPart, 44).U8(R::DrawFlag, 2).I32(R::PartHeight, 200);
  AddRobot(w, 9, 500).U16(R::SecondPart, 43);
  return w;
}

TEST(RobotTable, LooksUpByIdAndFigure) {
  tables::ListNoticeSink notices;
  TFRobot robots;
  robots.LoadFromBytes(Robots().Write(), kRobotKeys, notices);
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(robots.IndexOf(8), 2);
  EXPECT_EQ(robots.GetWord37(7), 3);
  EXPECT_EQ(robots.GetByte43(7), 0);
  EXPECT_EQ(robots.GetByte43(8), 2);
  EXPECT_EQ(robots.Record(2).I32(R::PartHeight), 200);
  // Either extra part is enough for true: robot 8 has just the third, robot 9 just the second, and
  // robot 7 has neither.
  EXPECT_FALSE(robots.HasWord48(7));
  EXPECT_TRUE(robots.HasWord48(8)) << "word 50 alone counts";
  EXPECT_TRUE(robots.HasWord48(9));
  EXPECT_EQ(robots.IndexOfKey(500), 1) << "the first of two robots with the figure";
  EXPECT_EQ(robots.IndexOfKey(600), 2);
  EXPECT_EQ(robots.IndexOfKey(0), 0);
  EXPECT_EQ(robots.IndexOfKey(601), 0);

  TFRobot::TRobotRecord record{};
  robots.GetRecord(8, record);
  EXPECT_EQ(record[R::Id], 8);
  // The buffer still holds robot 8, so reading id 0 afterwards shows that an unknown id overwrites
  // the record.
  robots.GetRecord(99, record);
  EXPECT_EQ(record[R::Id], 0);
  const tables::RecordView view{record.data(), TFRobot::kRecordSize};
  EXPECT_EQ(view.I32(R::Version), 0) << "record 0 with its version cleared";
}

TEST(RobotTable, UnknownIdsAnswerTheirNeutralValues) {
  tables::ListNoticeSink notices;
  TFRobot robots;
  robots.LoadFromBytes(Robots().Write(), kRobotKeys, notices);
  EXPECT_EQ(robots.IndexOf(99), 0);
  EXPECT_EQ(robots.GetWord37(99), 0);
  // The fallback here is 1, unlike the 0 of the other lookups, because 0 is a value a known robot
  // can store, as robot 7 does.
  EXPECT_EQ(robots.GetByte43(99), 1);
  EXPECT_FALSE(robots.HasWord48(99));
}

TEST(RobotTable, FailuresShowTheirTexts) {
  TableFileWriter wrongVersion = Robots();
  wrongVersion.SetVersion(2);
  TableFileWriter duplicate = Robots();
  // The fourth record repeats id 8. The number in the expected notice is the position of the
  // repeating record, not the id.
  AddRobot(duplicate, 8, 700);
  // Record 2 stored as zeros but for an id equal to the key, which decodes
  // below 0.
  TableFileWriter badWord = Robots();
  badWord.StoreRaw(2);
  badWord.At(2) = fixtures::TableRecord(78);
  badWord.At(2).U16(R::Id, kRobotKeys.K16);
  struct Case {
    const char* what;
    Bytes bytes;
    Notices notices;
    uint16_t idOf7;
    uint16_t idOf9;
  };
  // The failures differ in what survives. A duplicate is reported but the records before it stay
  // findable, 7 at 1 and 9 at 3; a bad version or an out-of-range value leaves even robot 7, which
  // precedes the bad record, unfound.
  const Case cases[] = {
      {"empty", {}, {"Range check error<Error Robot.Dat>"}, 0, 0},
      {"header only", TableFileWriter(tables::kRobotLayout, kRobotKeys).Write(), {}, 0, 0},
      {"wrong version",
       wrongVersion.Write(),
       {"Robot.dat wrong ver. Update now<Error Robot.Dat>"},
       0,
       0},
      {"duplicate id",
       duplicate.Write(),
       {"Failed to read Robot.Dat, dupe in Key 4Fix this!"},
       1,
       3},
      {"value out of range", badWord.Write(), {"Range check error<Error Robot.Dat>"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tables::ListNoticeSink notices;
    TFRobot robots;
    robots.LoadFromBytes(c.bytes, kRobotKeys, notices);
    EXPECT_EQ(notices.Notices, c.notices);
    EXPECT_EQ(robots.IndexOf(7), c.idOf7);
    EXPECT_EQ(robots.IndexOf(9), c.idOf9);
  }
}

TEST(RobotTable, ReadsTheFileFromTheInstallation) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  tables::ListNoticeSink notices;
  TFRobot robots;
  robots.LoadFromFile(kRobotKeys, notices);
  EXPECT_EQ(notices.Notices, Notices{"Robot.Dat missing"});
  // The path is spelled in other letter case than the name in the notice, so this also checks that
  // the file is found regardless of case.
  dir.Write("data/ROBOT.DAT", Robots().Write());
  // The load above already looked into this directory while it was empty; a cached listing could
  // hide the new file.
  platform::ForgetDirectoryCache();
  notices.Notices.clear();
  robots.LoadFromFile(kRobotKeys, notices);
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(robots.IndexOf(9), 3);
  platform::ForgetDirectoryCache();
}

// Records are added in list order, so the position in the list is the index a lookup returns.
TableFileWriter Talks(std::initializer_list<std::pair<uint16_t, const char*>> texts) {
  TableFileWriter w(tables::kTalkLayout, kRobotKeys);
  for (const auto& [id, text] : texts)
    w.Add().U16(T::Id, id).Str(T::Text, T::TextCapacity, text);
  return w;
}

TEST(TalkTable, LoadsTextsByIdAndNormalisesTheNumberTag) {
  tables::ListNoticeSink notices;
  TFTalk talk;
  talk.LoadFromBytes(Talks({{10, "Hello"}, {39019, "Pay #P 0050 /#P gold"}, {12, "AB"}}).Write(),
                     kRobotKeys, notices);
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_EQ(talk.Text(talk.IndexOf(10)), "Hello");
  EXPECT_EQ(talk.Text(talk.IndexOf(39019)), "Pay 50 gold");
  EXPECT_EQ(talk.Text(talk.IndexOf(12)), "AB") << "a short text reads back exactly";
  EXPECT_EQ(talk.IndexOf(11), 0);
  EXPECT_EQ(talk.Record(0).U16(0), 0) << "version cleared";
}

TEST(TalkTable, NumberTagCases) {
  struct Case {
    const char* text;
    const char* normalised;
  };
  // The first opening tag and the closing tag after it are replaced, along with what stands
  // between them, by a plain decimal number: spaces, leading zeros and a plus sign go, so " 0050 "
  // becomes 50. Text that is no number, nothing at all, or 99999999999, which exceeds 32 bits,
  // becomes 0. A second pair stays as written, and so does a text whose tags are unpaired or in
  // reverse order.
  const Case cases[] = {
      {"Pay #P 0050 /#P gold", "Pay 50 gold"},
      {"#P-7/#P", "-7"},
      {"#P+7/#P", "7"},
      {"Pay #Pabc/#P gold", "Pay 0 gold"},
      {"Pay #P/#P gold", "Pay 0 gold"},
      {"Pay #P 99999999999 /#P", "Pay 0"},
      {"#P1/#P and #P2/#P", "1 and #P2/#P"},
      {"Pay #P 50 gold", "Pay #P 50 gold"},
      {"Pay 50 /#P gold", "Pay 50 /#P gold"},
      {"a /#P b #P 5", "a /#P b #P 5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TFTalk::NormalizeNumberTag(c.text), c.normalised) << c.text;
}

TEST(TalkTable, FailuresShowTheirTexts) {
  TableFileWriter wrongVersion = Talks({{10, "Hello"}});
  wrongVersion.SetVersion(4);
  const std::string versionText = tables::VersionMismatchText("Talk.dat") + "<Error Talk.Dat>";
  struct Case {
    const char* what;
    Bytes bytes;
    Notices notices;
    uint16_t idOf10;
  };
  // In the duplicate case the third record repeats id 10, hence the 3 in the notice; the lookup
  // keeps answering with record 1, the first holder of the id.
  const Case cases[] = {
      {"empty", {}, {"Range check error<Error Talk.Dat>"}, 0},
      {"wrong version", wrongVersion.Write(), {versionText}, 0},
      {"duplicate id",
       Talks({{10, "a"}, {11, "b"}, {10, "c"}}).Write(),
       {"Failed to read Talk.Dat, dupe in ID 3Fix this!"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tables::ListNoticeSink notices;
    TFTalk talk;
    talk.LoadFromBytes(c.bytes, kRobotKeys, notices);
    EXPECT_EQ(notices.Notices, c.notices);
    EXPECT_EQ(talk.IndexOf(10), c.idOf10);
  }
}

}  // namespace
