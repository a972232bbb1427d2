// The loaders of the scene, building, recipe, skill menu, robot and talk
// tables through the shared table reader, then a sweep of lookups over
// whatever they indexed. The first byte chooses the table; the rest is the
// file.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "data/building_table.h"
#include "data/compound_table.h"
#include "data/dup_mis_manage.h"
#include "data/place_manage.h"
#include "data/robot_table.h"
#include "data/scene_table.h"
#include "data/skill_menu_table.h"
#include "data/table_file.h"
#include "data/talk_table.h"

namespace {

// The seeds are scrambled with these (tests/support's table writers).
constexpr tables::TableKeys kSeedKeys{0x5A, 0xA55A, 0x12345678, 3};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Scenes(std::span<const uint8_t> bytes, const tables::TableKeys& keys) {
  // The scene table lives on from input to input, while the two lists below are new in each call.
  static auto* scenes = new TFSceneData();
  TDupMisManage dupMis;
  TPlaceManage places;
  // Both globals are set before the load and point at locals of this call. They have to be cleared
  // before returning, or they would dangle.
  DupMisList = &dupMis;
  PlaceManage = &places;
  tables::ListNoticeSink notices;
  scenes->ReadBytes(bytes, keys, notices);
  Check(scenes->Count() <= TFSceneData::kCapacity);
  for (uint32_t n = 1; n <= scenes->Count(); ++n) {
    const uint16_t id = scenes->Record(n).U16(0);
    const uint16_t found = scenes->IndexOf(id);
    // An index of 0 counts as not found and passes. Any other index must lead to a record with the
    // same id, though not necessarily record n, so duplicate ids are allowed.
    Check(found == 0 || scenes->Record(found).U16(0) == id);
    (void)scenes->GetSceneType(id);
    (void)scenes->GetRestrictFlags(id);
  }
  // Both ends are included, 251 map numbers in all. The check goes one way: a map with a scene
  // must be an instance map, but an instance map may have scene 0.
  for (uint32_t map = 63000; map <= 63250; ++map) {
    const uint16_t scene = dupMis.SceneOfMap(uint16_t(map));
    Check(scene == 0 || dupMis.IsInstanceMap(uint16_t(map)));
  }
  Check(places.Count() <= TPlaceManage::kMaxPlaces);
  DupMisList = nullptr;
  PlaceManage = nullptr;
}

void Buildings(std::span<const uint8_t> bytes, const tables::TableKeys& keys) {
  static auto* buildings = new TFBuilding();
  tables::ListNoticeSink notices;
  buildings->LoadFromBytes(bytes, keys, notices);
  for (uint32_t n = 1; n <= buildings->Count(); ++n) {
    const uint16_t id = buildings->Record(n).U16(15);
    // Costs run through checked arithmetic: a wild factor may raise.
    try {
      // The try block encloses the whole loop, so if kind 2 raises, kinds 3 to 5 are skipped for
      // this building; the two lookups after it still run.
      for (uint8_t kind = 1; kind <= 5; ++kind)
        (void)buildings->GetCost(kind, id, 3, 2);
    } catch (const std::exception&) {
    }
    (void)buildings->GetLevelValue(id, 7);
    (void)buildings->FindByWord35(id, 0);
  }
}

void Recipes(std::span<const uint8_t> bytes, const tables::TableKeys& keys) {
  static auto* recipes = new TFCompound2();
  tables::ListNoticeSink notices;
  recipes->LoadFromBytes(bytes, keys, notices);
  Check(recipes->Count() <= TFCompound2::kCapacity);
  // At most the first 20 records are looked up, however many were loaded; the capacity check above
  // covers the full count.
  for (uint32_t n = 1; n <= recipes->Count() && n <= 20; ++n) {
    const tables::RecordView r = recipes->Record(n);
    (void)recipes->FindRecipe(r.U16(0), r.U16(5));
    (void)recipes->GroupOfId(r.U16(2));
    (void)recipes->FindById(r.U16(5), 0);
  }
}

void SkillMenu(std::span<const uint8_t> bytes, const tables::TableKeys& keys) {
  static auto* menu = new TFSkillMenu();
  tables::ListNoticeSink notices;
  menu->LoadFromBytes(bytes, keys, notices);
  // The menu list is built after the load, so it works on this pass's records. The global count it
  // is checked against must not exceed them.
  menu->BuildMenuList();
  Check(SkillMenuCount <= menu->Count());
  for (uint32_t n = 1; n <= menu->Count(); ++n)
    (void)menu->IndexOfKey(menu->Record(n).U16(0));
}

void Robots(std::span<const uint8_t> bytes, const tables::TableKeys& keys) {
  static auto* robots = new TFRobot();
  tables::ListNoticeSink notices;
  robots->LoadFromBytes(bytes, keys, notices);
  for (uint32_t n = 1; n <= robots->Count(); ++n) {
    const tables::RecordView r = robots->Record(n);
    TFRobot::TRobotRecord record;
    // A new record for each robot, so nothing copied for the previous one is carried over.
    robots->GetRecord(r.U16(16), record);
    (void)robots->HasWord48(r.U16(16));
    (void)robots->IndexOfKey(r.U16(18));
  }
}

void Talks(std::span<const uint8_t> bytes, const tables::TableKeys& keys) {
  static auto* talk = new TFTalk();
  tables::ListNoticeSink notices;
  talk->LoadFromBytes(bytes, keys, notices);
  // The text is fetched through the index found for the record's key, not through n, so the key
  // lookup is exercised too. The limit of 254 applies to the size of the text it returns.
  for (uint32_t n = 1; n <= talk->Count(); ++n)
    Check(talk->Text(talk->IndexOf(talk->Record(n).U16(0))).size() <= 254);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  // The choice depends only on the first byte, so both passes go to the same table, first with the
  // seeds' keys and then with the default ones. A first byte of 11 gives 11 % 6 = 5 and reaches
  // Talks through the default case.
  for (const tables::TableKeys& keys : {kSeedKeys, tables::TableKeys{}}) {
    switch (data[0] % 6) {
      case 0:
        Scenes(bytes, keys);
        break;
      case 1:
        Buildings(bytes, keys);
        break;
      case 2:
        Recipes(bytes, keys);
        break;
      case 3:
        SkillMenu(bytes, keys);
        break;
      case 4:
        Robots(bytes, keys);
        break;
      default:
        Talks(bytes, keys);
        break;
    }
  }
  return 0;
}
