#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFSceneData;
namespace registration {
class StartupRegistry;
}

// One door of the scene graph, and one step of a route: the door stands at
// (DoorX, DoorY) in FromScene and leads to ToScene (0: never followed). The
// tags are carried along for whoever reads them.
struct TSceneDoorLink {
  uint16_t FromScene = 0;
  uint8_t Kind = 0;
  uint16_t DoorTag = 0;
  int32_t DoorX = 0;
  int32_t DoorY = 0;
  uint16_t ToScene = 0;
  int32_t ToTag1 = 0;
  int32_t ToTag2 = 0;
  bool operator==(const TSceneDoorLink&) const = default;
};

// The doors between scenes, read once at start from "Data\RelateSceneDoor.dat"
// and "Data\RelateSceneDoor2.dat", and the search for the shortest way through
// them. The door lists grow with the doors read (an installation holds a few
// hundred, the fixed limits allow 600,000); a search allocates nothing. Scene
// ids become blocks through the scene table's index; scenes it does not know,
// and scenes indexed above kMaxScenes, have no doors.
class TRelateTblMng {
 public:
  static constexpr int32_t kMaxScenes = 1500;
  static constexpr int32_t kMaxLinks = 400;
  static constexpr int32_t kMaxSteps = 100;
  static constexpr int32_t kVisitBudget = 10000;

  // `scenes` names the pointer to the scene table, read at every look-up
  // (the global SceneTable unless a test gives its own).
  explicit TRelateTblMng(TFSceneData* const* scenes = nullptr);

  // Clears the doors, then reads both files of the installation; a missing
  // file adds nothing, a malformed line ends its own file only.
  void LoadDoorTables();
  void ClearDoors();
  // One file each, by game name; the texts alone for the fuzzer and tests.
  void ReadDoorFile(std::string_view path);
  void ReadDoorFile2(std::string_view path);
  void ReadDoorText(std::string_view text);
  void ReadDoorText2(std::string_view text);
  // Adds a door of a scene; dropped when the scene has no block or already
  // holds kMaxLinks doors.
  void AddLink(uint16_t sceneId, const TSceneDoorLink& link);

  void ClearSearch();
  // True when a way was found; it is then in RouteLength/RouteSteps (steps
  // 1..RouteLength), which the caller may read and change until the next
  // search. The same scene is reached with no step.
  bool FindRoute(uint16_t fromScene, uint16_t toScene);

  int32_t LinkCount(uint16_t sceneId) const;
  // Door 1..LinkCount of a scene; an empty door for any other k.
  const TSceneDoorLink& Link(uint16_t sceneId, int32_t k) const;

  int32_t VisitCount = 0;
  int32_t RouteLength = 0;
  std::array<TSceneDoorLink, kMaxSteps + 1> RouteSteps{};

 private:
  struct Block {
    // Doors 1..size-1; the first entry stands for "no door".
    std::vector<TSceneDoorLink> Links{TSceneDoorLink{}};
    // Whether this search examined each door, beside it.
    std::vector<uint8_t> Tried{0};
    int32_t Count() const { return int32_t(Links.size()) - 1; }
  };

  // The block of a scene id, 0 when it has none (unknown or indexed too high).
  int32_t BlockOf(uint16_t sceneId) const;
  // The doors of a block, nullptr when it was given none.
  const Block* DoorsOf(int32_t index) const;
  void ResetTry();
  bool SearchFrom(uint16_t fromScene, uint16_t toScene, int32_t depth);

  TFSceneData* const* scenes_;
  // Indexed by block, up to the highest block given a door.
  std::vector<Block> blocks_;
  std::array<bool, kMaxScenes + 1> sceneVisited_{};
  // The scenes entered since the last ClearSearch: it and each new try clear
  // their marks alone, not every door's mark for every route asked.
  std::array<bool, kMaxScenes + 1> sceneEntered_{};
  std::array<int16_t, kMaxScenes + 1> entered_{};
  int32_t enteredCount_ = 0;
  std::array<TSceneDoorLink, kMaxSteps + 1> best_{};
};

extern TRelateTblMng* RelateTblMng;

// Fills the start-up and free rows "TRelateTblMng".
void RegisterStartup_relateTblMng(registration::StartupRegistry& tables);
