/*
 * Builds small data tables in memory and writes them as files under the Data folder. Each builder
 * starts a writer from a compiled layout, adds rows field by field and hands the writer back by
 * value, not yet turned into bytes. WriteSampleSceneCityTables is where the builders meet the
 * disk: it calls Write on each result and passes the bytes to WriteTable. The builders share no
 * state, so they can be called in any order and as often as needed.
 */
#include "tests/support/scene_city_writers.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "data/building_layout.h"
#include "data/recipe_menu_layouts.h"
#include "data/robot_talk_layouts.h"
#include "data/scene_layout.h"

namespace fixtures {
namespace {

// Creates Data when it is absent and replaces an earlier file of the same name. Binary mode keeps
// the bytes from newline translation.
void WriteTable(const std::string& folder, const char* name, const Bytes& bytes) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(folder) / "Data");
  std::ofstream out(fs::path(folder) / "Data" / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The double's bytes in the host's own order, for the fields that are set through Raw.
Bytes DoubleBytes(double value) {
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

}  // namespace

TableFileWriter SampleSceneTable() {
  namespace f = tables::scene_field;
  TableFileWriter w(tables::kSceneLayout);
  struct Scene {
    uint16_t Id;
    const char* Name;
    uint8_t Type;
    const char* Music;
    uint8_t Restrict;
  };
  // No two rows share an Id, type, music name or restrict value, so a value read from the wrong
  // row shows up. The restrict values are zero or one single bit.
  const Scene scenes[] = {
      {100, "Meadow", 1, "m100", 0},         {200, "Old Town", 2, "m200", 2},
      {10000, "Home", 5, "home", 64},        {10500, "City", 7, "city", 4},
      {11197, "Guild Base", 9, "guild", 16}, {20001, "Caverns", 3, "cave", 1},
  };
  for (const Scene& s : scenes) {
    w.Add()
        .U16(f::Id, s.Id)
        .Str(f::Name, f::NameCapacity, s.Name)
        .U8(f::SceneType, s.Type)
        .Str(f::Music, f::MusicCapacity, s.Music)
        .U8(f::RestrictFlags, s.Restrict);
  }
  // The instance fields are set by row number, outside the loop, because Scene has no members for
  // them. A scene inserted before the Caverns means changing the 6.
  w.At(6).U8(f::InstanceMarker, 1).U8(f::InstanceShown, 1).U16(f::ListOrder, 1);
  return w;
}

TableFileWriter SampleBuildingTable() {
  namespace f = tables::building_field;
  TableFileWriter w(tables::kBuildingLayout);
  struct Building {
    uint16_t Id;
    const char* Name;
    uint16_t Gold, Duration, Prereq;
  };
  // The last column names a building that must come first: the Farm and the Wall need 100, the
  // Town Hall, and 0 means none.
  const Building buildings[] = {
      {100, "Town Hall", 200, 30, 0}, {101, "Farm", 80, 10, 100}, {120, "Wall", 50, 20, 100}};
  for (const Building& b : buildings) {
    // Some fields are derived: ore is half the gold (the Farm costs 80 gold and 40 ore), and the
    // prerequisite level is 1 only where a prerequisite is given.
    w.Add()
        .Str(f::Name, f::NameCapacity, b.Name)
        .U16(f::Id, b.Id)
        .U8(f::MaxLevel, 10)
        .U16(f::LevelBase, 100)
        .Raw(f::LevelFactor, DoubleBytes(0.5))
        .U16(f::Prereq1, b.Prereq)
        .U8(f::Prereq1Level, b.Prereq ? 1 : 0)
        .U16(f::CostGold, b.Gold)
        .U16(f::CostOre, uint16_t(b.Gold / 2))
        .U16(f::Duration, b.Duration)
        .Raw(f::CostFactor, DoubleBytes(1.0))
        .Raw(f::CostExponent, DoubleBytes(1.5))
        .Str(f::Description, f::DescriptionCapacity, "A building of the sample city.")
        .U8(f::MaxPerCity, 1);
  }
  return w;
}

TableFileWriter SampleSkillMenuTable() {
  namespace f = tables::skill_menu_field;
  TableFileWriter w(tables::kSkillMenuLayout);
  for (uint16_t i = 1; i <= 3; ++i) {
    // Three skills, 100, 200 and 300, stand below each other in rows 1 to 3 of the same column and
    // page.
    w.Add()
        .U16(f::SkillId, uint16_t(100 * i))
        .U8(f::Row, uint8_t(i))
        .U8(f::Column, 1)
        .U8(f::Page, 1)
        .U8(f::CharType, 1)
        .U16(f::MenuValue, i);
  }
  return w;
}

TableFileWriter SampleRobotTable() {
  namespace f = tables::robot_field;
  TableFileWriter w(tables::kRobotLayout);
  w.Add()
      .Str(f::Name, f::NameCapacity, "Iron Walker")
      .U16(f::Id, 1)
      .U16(f::Figure, 5001)
      .U8(f::DrawFlag, 1);
  return w;
}

TableFileWriter SampleTalkTable() {
  namespace f = tables::talk_field;
  TableFileWriter w(tables::kTalkLayout);
  w.Add().U16(f::Id, 1).Str(f::Text, f::TextCapacity, "Welcome, traveller.");
  // Unlike the first text, this one carries a marked number, so both plain and marked text can be
  // tried.
  w.Add().U16(f::Id, 2).Str(f::Text, f::TextCapacity, "The toll is #P 0050 /#P gold.");
  return w;
}

void WriteSampleSceneCityTables(const std::string& Folder) {
  WriteTable(Folder, "SceneData.Dat", SampleSceneTable().Write());
  WriteTable(Folder, "Building.Dat", SampleBuildingTable().Write());
  WriteTable(Folder, "Compound2.Dat", TableFileWriter(tables::kCompoundLayout).Write());
  WriteTable(Folder, "SkMenu.Dat", SampleSkillMenuTable().Write());
  WriteTable(Folder, "Robot.Dat", SampleRobotTable().Write());
  WriteTable(Folder, "Talk.Dat", SampleTalkTable().Write());
}

}  // namespace fixtures
