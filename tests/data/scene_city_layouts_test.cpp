// The field lists of the scene, building, recipe, skill menu, robot and talk
// tables, checked two ways: they tile their records, and files written byte
// by byte here (not by the shared writer) read back as computed by hand.
#include <gtest/gtest.h>
#include <iconv.h>
#include <algorithm>

#include <string>
#include <utility>
#include <vector>

#include "data/building_layout.h"
#include "data/building_table.h"
#include "data/compound_table.h"
#include "data/dup_mis_manage.h"
#include "data/recipe_menu_layouts.h"
#include "data/robot_table.h"
#include "data/robot_talk_layouts.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "data/skill_menu_table.h"
#include "data/talk_table.h"
#include "fixtures/sample_instance.h"
#include "fixtures/scene_city_writers.h"
#include "platform/files.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Patches = std::vector<std::pair<size_t, Bytes>>;

TEST(SceneCityLayouts, FieldsTileEachRecord) {
  const std::pair<const tables::TableLayout*, uint16_t> layouts[] = {
      {&tables::kSceneLayout, 131},   {&tables::kBuildingLayout, 365},
      {&tables::kCompoundLayout, 65}, {&tables::kSkillMenuLayout, 53},
      {&tables::kRobotLayout, 78},    {&tables::kTalkLayout, 292},
  };
  for (const auto& [layout, size] : layouts) {
    EXPECT_EQ(tables::CheckLayout(*layout), "") << layout->FileName;
    EXPECT_EQ(layout->RecordSize, size) << layout->FileName;
  }
}

// Stored = (value + 1) xor key, so an all-zero stored record decodes to
// 0x10 in every byte field, 0x2221 in every word and 0x33333332 in every
// double word; plain bytes stay 0.
constexpr tables::TableKeys kCityKeys{0x11, 0x2222, 0x33333333, 1};

// A header with the version patched in, then one data record of zeros with
// patches.
Bytes RawFile(size_t recordSize, const Patches& header, const Patches& record) {
  // Record 0 is the header and record 1 the data, so offsets in the second patch list count from
  // recordSize: offset 16 in a 78-byte record lands at byte 94. The copies do no bounds check, so
  // each patch has to end within its own record.
  Bytes bytes(recordSize * 2, 0);
  for (const auto& [at, patch] : header)
    std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(at));
  for (const auto& [at, patch] : record)
    std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(recordSize + at));
  return bytes;
}

// (7 + 1) xor 0x2222, low byte first.
const Bytes kStoredId7 = {0x2A, 0x22};

// The string takes bytes 0 to 14: its length, then 14 characters stored last to first. The first
// character therefore sits at 14 and the second at 13, which is why the patch writes 'B' before
// 'A'. The header keeps its version at offset 23, where a data record has an ordinary double word.
TEST(SceneCityLayouts, GoldenBytesRobot) {
  // "AB" in string[14]: length 2, the 14 characters reversed.
  const Bytes file =
      RawFile(78, {{23, {1, 0, 0, 0}}}, {{0, {2}}, {13, {'B', 'A'}}, {16, kStoredId7}});
  tables::ListNoticeSink notices;
  TFRobot robots;
  robots.LoadFromBytes(file, kCityKeys, notices);
  ASSERT_TRUE(notices.Notices.empty());
  ASSERT_EQ(robots.IndexOf(7), 1);
  const tables::RecordView r = robots.Record(1);
  EXPECT_EQ(r.Str(0, 14), "AB");
  EXPECT_EQ(r.U8(15), 0x10);
  EXPECT_EQ(r.U16(18), 0x2221);
  EXPECT_EQ(r.I32(23), 0x33333332);
  EXPECT_EQ(robots.GetWord37(7), 0x2221);
  EXPECT_EQ(robots.GetByte43(7), 0x10);
  // Offset 74 is the last double word of the 78 bytes, so a wrong record stride would show here.
  // The other golden tests end on their record's last four bytes in the same way.
  EXPECT_EQ(r.I32(74), 0x33333332);
}

// The text's length is at 2 and its characters fill 3 to 256. Reversed, the first character lies
// at 256 and the second at 255.
TEST(SceneCityLayouts, GoldenBytesTalk) {
  const Bytes file = RawFile(292, {{0, {3, 0}}}, {{0, kStoredId7}, {2, {2}}, {255, {'B', 'A'}}});
  tables::ListNoticeSink notices;
  TFTalk talk;
  talk.LoadFromBytes(file, kCityKeys, notices);
  ASSERT_TRUE(notices.Notices.empty());
  ASSERT_EQ(talk.IndexOf(7), 1);
  EXPECT_EQ(talk.Text(1), "AB");
  const tables::RecordView r = talk.Record(1);
  EXPECT_EQ(r.U8(261), 0x10);
  EXPECT_EQ(r.U16(270), 0x2221);
  EXPECT_EQ(r.I32(288), 0x33333332);
}

// Plain and scrambled fields alternate in this record, and zeros tell them apart: a plain byte
// stays 0 while a scrambled one decodes to 0x10. A field given the wrong kind in the layout would
// show the other value.
TEST(SceneCityLayouts, GoldenBytesBuilding) {
  // The description is stored plain and not reversed.
  const Bytes file = RawFile(365, {{25, {2, 0}}},
                             {{0, {2}}, {13, {'B', 'A'}}, {15, kStoredId7}, {75, {2, 'A', 'B'}}});
  tables::ListNoticeSink notices;
  TFBuilding buildings;
  buildings.LoadFromBytes(file, kCityKeys, notices);
  ASSERT_TRUE(notices.Notices.empty());
  ASSERT_EQ(buildings.IndexOf(7), 1);
  const tables::RecordView r = buildings.Record(1);
  EXPECT_EQ(r.Str(0, 14), "AB");
  EXPECT_EQ(r.Str(75, 254), "AB");
  EXPECT_EQ(r.U16(25), 0x2221);
  EXPECT_EQ(r.U8(38), 0) << "plain";
  EXPECT_EQ(r.U8(27), 0) << "the doubles are plain";
  EXPECT_EQ(r.U8(46), 0x10);
  EXPECT_EQ(r.U16(73), 0x2221);
  EXPECT_EQ(buildings.GetByte334(7), 0x10);
  EXPECT_EQ(r.I32(361), 0x33333332);
}

TEST(SceneCityLayouts, GoldenBytesRecipe) {
  const Bytes file = RawFile(65, {{0, {6, 0}}}, {{0, kStoredId7}});
  tables::ListNoticeSink notices;
  TFCompound2 recipes;
  recipes.LoadFromBytes(file, kCityKeys, notices);
  ASSERT_TRUE(notices.Notices.empty());
  ASSERT_EQ(recipes.FindRecipe(7, 0), 1);
  const tables::RecordView r = recipes.Record(1);
  EXPECT_EQ(r.U8(4), 0x10);
  EXPECT_EQ(r.U16(5), 0x2221);
  EXPECT_EQ(r.U8(9), 0) << "plain";
  EXPECT_EQ(r.U8(25), 0x10);
  EXPECT_EQ(r.U16(27), 0x2221);
  EXPECT_EQ(r.I32(61), 0x33333332);
}

TEST(SceneCityLayouts, GoldenBytesSkillMenu) {
  // Byte 18 stored as (0 + 1) xor 0x11: a visible position.
  const Bytes file = RawFile(53, {{4, {1}}}, {{0, kStoredId7}, {18, {0x10}}});
  tables::ListNoticeSink notices;
  TFSkillMenu menu;
  menu.LoadFromBytes(file, kCityKeys, notices);
  ASSERT_TRUE(notices.Notices.empty());
  ASSERT_EQ(menu.IndexOf(7), 1);
  // The answer is not the record number, which is 1, but what a stored word of zeros decodes to:
  // the method returns a value kept in the record found by id.
  EXPECT_EQ(menu.IndexOfKey(7), 0x2221);
  const tables::RecordView r = menu.Record(1);
  EXPECT_EQ(r.U8(15), 0x10);
  EXPECT_EQ(r.U16(16), 0x2221);
  EXPECT_EQ(r.I32(49), 0x33333332);
}

// The id is 10000 because a table without that scene is refused. Both strings are reversed within
// their capacity: the one at 2 ends at byte 22 and the one at 25 at byte 32, so their first
// characters go there.
TEST(SceneCityLayouts, GoldenBytesScene) {
  // Scene 10000: (10000 + 1) xor 0x2222 = 0x0533. "AB" in string[20] and
  // "M" in string[7].
  const Bytes file = RawFile(
      131, {{0, {4, 0}}}, {{0, {0x33, 0x05}}, {2, {2}}, {21, {'B', 'A'}}, {25, {1}}, {32, {'M'}}});
  tables::ListNoticeSink notices;
  TFSceneData scenes;
  ASSERT_TRUE(scenes.ReadBytes(file, kCityKeys, notices));
  ASSERT_EQ(scenes.IndexOf(10000), 1);
  const tables::RecordView r = scenes.Record(1);
  EXPECT_EQ(r.Str(2, 20), "AB");
  EXPECT_EQ(r.Str(25, 7), "M");
  EXPECT_EQ(scenes.GetSceneType(10000), 0x10);
  EXPECT_EQ(scenes.GetRestrictFlags(10000), 0x10);
  for (uint16_t plain : {36, 37, 58, 59, 80, 81})
    EXPECT_EQ(r.U8(plain), 0) << plain;
  EXPECT_EQ(r.U16(38), 0x2221);
  EXPECT_EQ(r.U16(82), 0x2221);
  EXPECT_EQ(r.U8(100), 0x10);
  EXPECT_EQ(r.U16(109), 0x2221);
  EXPECT_EQ(r.I32(127), 0x33333332);
}

TEST(SceneCityLayouts, SampleTablesLoadWithTheDefaultKeys) {
  fixtures::TempDir dir;
  platform::SetInstallRoot(dir.Path());
  fixtures::WriteSampleSceneCityTables(dir.Path());
  // File lookups use remembered directory listings. They are dropped once the files are written,
  // or an older listing could hide them.
  platform::ForgetDirectoryCache();
  tables::ListNoticeSink notices;
  TDupMisManage dupMis;
  // Loading the scenes fills the object behind this global. It is a local here, so the pointer
  // goes back to null right after the load and cannot outlive it.
  DupMisList = &dupMis;
  TFSceneData scenes;
  EXPECT_TRUE(scenes.ReadFile(platform::InstallRoot() + "Data\\SceneData.Dat", {}, notices));
  DupMisList = nullptr;
  EXPECT_EQ(dupMis.Count(), fixtures::SampleInstances::kInstances.size());
  EXPECT_EQ(scenes.GetSceneType(61001), 7);
  TFBuilding buildings;
  buildings.LoadFromFile({}, notices);
  EXPECT_EQ(buildings.GetCost49(100, 4), 1600);  // 4^1.5 x 200
  TFCompound2 recipes;
  recipes.LoadFromFile({}, notices);
  // The work bench's two, the sword's restore, the lamp's blueprint recipe,
  // the craft bench's bowl, the four fixed.
  EXPECT_EQ(recipes.Count(), 9);
  TFSkillMenu menu;
  menu.Reload({}, notices);
  EXPECT_EQ(menu.IndexOfKey(300), 3);
  TFRobot robots;
  robots.LoadFromFile({}, notices);
  EXPECT_EQ(robots.IndexOfKey(5001), 1);
  TFTalk talk;
  talk.LoadFromFile({}, notices);
  EXPECT_EQ(talk.Text(talk.IndexOf(2)), "The toll is 50 gold.");
  EXPECT_TRUE(notices.Notices.empty());
  SkillMenuList = {};
  SkillMenuCount = 0;
  platform::ForgetDirectoryCache();
}

// On failure the result is a bracketed text that cannot equal the expected Chinese, so a missing
// converter or a bad byte fails the comparison with its cause on show.
std::string Big5ToUtf8(std::string_view big5) {
  iconv_t cd = iconv_open("UTF-8", "BIG5");
  if (cd == iconv_t(-1)) return "<no converter>";
  // iconv wants a writable input pointer, hence the copy. Four output bytes per input byte leave
  // room to spare for Big5, so the conversion cannot run out of space.
  std::string in(big5), out(big5.size() * 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == size_t(-1)) return "<bad Big5>";
  // iconv lowers outLeft by what it wrote. Four Chinese characters are 8 bytes of Big5, so out
  // starts at 32 bytes; they fill 12, leave 20, and the string is cut to 12.
  out.resize(out.size() - outLeft);
  return out;
}

TEST(SceneCityLayouts, Big5TextsMatchTheirChinese) {
  EXPECT_EQ(Big5ToUtf8(kGuildBaseName), "軍團據點");
  EXPECT_EQ(Big5ToUtf8(TFTalk::Texts().Version), "Talk.dat 版本不符, 請立刻更新");
  EXPECT_EQ(Big5ToUtf8(TFCompound2::Texts().Version), "Compound2.dat 版本不符, 請立刻更新");
}

}  // namespace
