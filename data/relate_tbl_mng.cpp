/*
 * Scene doors are parsed from two text files into one door list per scene, and a depth-first
 * search over these lists finds a route between two scenes. A parsed line or group becomes a
 * TSceneDoorLink, which AddLink files under the index the scene table gives that scene, so the
 * scene table must be loaded before the doors. FindRoute runs ClearSearch, ResetTry and the
 * recursive SearchFrom, which share the visited and tried marks, VisitCount and RouteSteps. Block
 * 0, door 0 and step 0 are placeholders, so real entries count from 1.
 */
#include "data/relate_tbl_mng.h"

#include "platform/bytes.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "data/scene_table.h"
#include "data/text_helpers.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/registration.h"

TRelateTblMng* RelateTblMng = nullptr;

namespace {

// A decimal 32-bit number with optional surrounding blanks and sign; false for
// anything else (empty, other characters, too large).
bool DoorNumber(std::string_view text, int64_t& out) {
  // In front only spaces are trimmed, at the end tabs too; from_chars skips no blanks itself, so a
  // leading tab makes the number fail.
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  // from_chars accepts a minus but no plus, so "+12" needs its sign removed to give 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters: "12a" stops at the "a" and fails. On failure out
  // keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Checked before an id is narrowed to uint16_t, where 65536 would turn into 0.
bool DoorIdInRange(int64_t v) {
  return v >= 0 && v <= 65535;
}

// The file's lines without their line ends.
template <typename Fn>
void ForEachDoorLine(std::string_view text, Fn&& fn) {
  for (const std::string_view line : platform::TextLines(text))
    if (!fn(line)) return;
}

void LogDroppedDoor(std::string_view file, std::string_view why) {
  platform::DeveloperLogLine("scene doors: " + std::string(file) + ": " + std::string(why) +
                             ", record dropped");
}

// Takes the text before sep and removes it through sep.
std::string TakeDoorField(std::string& rest, std::string_view sep) {
  std::string value = TextBefore(rest, sep);
  DeleteUpTo(rest, sep);
  return value;
}

std::string_view ReadAllDoorFile(std::string_view path, std::vector<uint8_t>& bytes) {
  // The returned view points into bytes, so the caller's vector must outlive the parsing.
  if (!platform::ReadWholeFile(path, bytes)) return {};
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

// The address of the table pointer is kept, not its value, so a scene table created or replaced
// later is still found.
TRelateTblMng::TRelateTblMng(TFSceneData* const* scenes) : scenes_(scenes ? scenes : &SceneTable) {}

int32_t TRelateTblMng::BlockOf(uint16_t sceneId) const {
  const TFSceneData* table = *scenes_;
  if (!table) return 0;
  const int32_t index = table->IndexOf(sceneId);
  // The mark arrays have kMaxScenes + 1 entries, which makes 1500 the last usable index.
  return index > kMaxScenes ? 0 : index;
}

const TRelateTblMng::Block* TRelateTblMng::DoorsOf(int32_t index) const {
  // An index past the end is normal: blocks_ has grown only as far as the highest scene that was
  // given a door.
  return index > 0 && size_t(index) < blocks_.size() ? &blocks_[size_t(index)] : nullptr;
}

void TRelateTblMng::ClearDoors() {
  ClearSearch();
  blocks_.clear();
}

void TRelateTblMng::LoadDoorTables() {
  ClearDoors();
  ReadDoorFile("Data\\RelateSceneDoor.dat");
  ReadDoorFile2("Data\\RelateSceneDoor2.dat");
}

void TRelateTblMng::ReadDoorFile(std::string_view path) {
  std::vector<uint8_t> bytes;
  ReadDoorText(ReadAllDoorFile(path, bytes));
}

void TRelateTblMng::ReadDoorFile2(std::string_view path) {
  std::vector<uint8_t> bytes;
  ReadDoorText2(ReadAllDoorFile(path, bytes));
}

void TRelateTblMng::AddLink(uint16_t sceneId, const TSceneDoorLink& link) {
  const TFSceneData* table = *scenes_;
  const int32_t index = table ? table->IndexOf(sceneId) : 0;
  // An unknown scene is dropped without a log line, unlike one whose index is too high.
  if (index == 0) return;
  if (index > kMaxScenes) {
    LogDroppedDoor("scene " + std::to_string(sceneId), "scene index beyond the door table");
    return;
  }
  // A first door for index 7 creates blocks 0 to 7; those in between hold just their placeholder
  // and count 0 doors.
  if (size_t(index) >= blocks_.size()) blocks_.resize(size_t(index) + 1);
  Block& b = blocks_[size_t(index)];
  if (b.Count() >= kMaxLinks) return;
  // Links and Tried must grow together, because SearchFrom uses the same k for both.
  b.Links.push_back(link);
  b.Tried.push_back(0);
}

// Each line: scene "," n "," then n groups "(" tag "," x "," y "|" to ","
// tag1 "," tag2 ")". A non-numeric value ends the file; an empty one drops its
// group only.
void TRelateTblMng::ReadDoorText(std::string_view text) {
  constexpr std::string_view kFile = "RelateSceneDoor.dat";
  ForEachDoorLine(text, [&](std::string_view line) {
    if (line.find(',') == std::string_view::npos) return true;
    std::string rest(line);
    int64_t scene = 0, n = 0;
    if (!DoorNumber(TakeDoorField(rest, ","), scene)) return false;
    if (!DoorNumber(TakeDoorField(rest, ","), n)) return false;
    // Both numbers are parsed first, so a malformed one ends the file, while a well-formed scene
    // id out of range costs only this line.
    if (!DoorIdInRange(scene)) {
      LogDroppedDoor(kFile, "scene id " + std::to_string(scene) + " out of range");
      return true;
    }
    static constexpr const char* kSeps[6] = {",", ",", "|", ",", ",", ")"};
    // For "5,2,(1,10,20|6,0,0)(2,30,40|7,0,0)" the first pass fills v with 1, 10, 20, 6, 0, 0 and
    // adds a door at (10, 20) from scene 5 to scene 6; the second adds one at (30, 40) to scene 7.
    for (int64_t g = 0; g < n; ++g) {
      const size_t before = rest.size();
      DeleteUpTo(rest, "(");
      int64_t v[6] = {};
      bool complete = true;
      for (int f = 0; f < 6; ++f) {
        const std::string field = TakeDoorField(rest, kSeps[f]);
        if (field.empty()) {
          complete = false;
          break;
        }
        if (!DoorNumber(field, v[f])) return false;
      }
      if (complete) {
        // Only these two values are narrowed to 16 bits; coordinates and the other tags keep all
        // 32.
        if (!DoorIdInRange(v[0]) || !DoorIdInRange(v[3])) {
          LogDroppedDoor(kFile, "door of scene " + std::to_string(scene) + " out of range");
        } else {
          TSceneDoorLink link;
          link.FromScene = uint16_t(scene);
          link.Kind = 1;
          link.DoorTag = uint16_t(v[0]);
          link.DoorX = int32_t(v[1]);
          link.DoorY = int32_t(v[2]);
          link.ToScene = uint16_t(v[3]);
          link.ToTag1 = int32_t(v[4]);
          link.ToTag2 = int32_t(v[5]);
          AddLink(uint16_t(scene), link);
        }
      }
      // A group that consumed nothing leaves every later one the same.
      if (rest.size() == before) break;
    }
    return true;
  });
}

// A title line, then per line: scene "," x "," y "," to "|".
void TRelateTblMng::ReadDoorText2(std::string_view text) {
  constexpr std::string_view kFile = "RelateSceneDoor2.dat";
  bool first = true;
  ForEachDoorLine(text, [&](std::string_view line) {
    // The first line is skipped whatever it holds, so a file without a title loses its first door.
    if (first) {
      first = false;
      return true;
    }
    if (line.find(',') == std::string_view::npos) return true;
    std::string rest(line);
    int64_t v[4] = {};
    static constexpr const char* kSeps[4] = {",", ",", ",", "|"};
    for (int f = 0; f < 4; ++f) {
      // An empty field fails DoorNumber too, so here it ends the file, where ReadDoorText would
      // drop only the group.
      if (!DoorNumber(TakeDoorField(rest, kSeps[f]), v[f])) return false;
    }
    if (!DoorIdInRange(v[0]) || !DoorIdInRange(v[3])) {
      LogDroppedDoor(
          kFile, "door " + std::to_string(v[0]) + " -> " + std::to_string(v[3]) + " out of range");
      return true;
    }
    // This format carries no tags, so DoorTag, ToTag1 and ToTag2 stay 0.
    TSceneDoorLink link;
    link.FromScene = uint16_t(v[0]);
    link.Kind = 1;
    link.DoorX = int32_t(v[1]);
    link.DoorY = int32_t(v[2]);
    link.ToScene = uint16_t(v[3]);
    AddLink(uint16_t(v[0]), link);
    return true;
  });
}

int32_t TRelateTblMng::LinkCount(uint16_t sceneId) const {
  const Block* b = DoorsOf(BlockOf(sceneId));
  return b ? b->Count() : 0;
}

const TSceneDoorLink& TRelateTblMng::Link(uint16_t sceneId, int32_t k) const {
  static const TSceneDoorLink kNoDoor{};
  const Block* b = DoorsOf(BlockOf(sceneId));
  // The reference points into the block's vector, so it must not be kept across AddLink or
  // ClearDoors.
  return b && k >= 1 && k <= b->Count() ? b->Links[size_t(k)] : kNoDoor;
}

void TRelateTblMng::ClearSearch() {
  VisitCount = 0;
  RouteLength = 0;
  RouteSteps.fill(TSceneDoorLink{});
  // Only the scenes the last search entered are marked: a route costs what
  // it visits, not the size of the tables.
  for (int32_t i = 0; i < enteredCount_; ++i) {
    const size_t index = size_t(entered_[size_t(i)]);
    if (index < blocks_.size()) {
      std::vector<uint8_t>& tried = blocks_[index].Tried;
      std::fill(tried.begin(), tried.end(), uint8_t(0));
    }
    sceneVisited_[index] = false;
    sceneEntered_[index] = false;
  }
  enteredCount_ = 0;
}

// The steps past a try's depth are never read: each try writes its own.
void TRelateTblMng::ResetTry() {
  // Tried marks, VisitCount and the entered list survive on purpose: the next try has to avoid
  // used links, the visit budget covers all tries together, and ClearSearch still needs the list.
  for (int32_t i = 0; i < enteredCount_; ++i)
    sceneVisited_[size_t(entered_[size_t(i)])] = false;
}

// Depth first; a link is examined at most once per FindRoute call, over all
// its tries.
bool TRelateTblMng::SearchFrom(uint16_t fromScene, uint16_t toScene, int32_t depth) {
  if (fromScene == 0) return false;
  // Only FindRoute's own call can end here, since the loop below compares a link's target before
  // it recurses. RouteLength is then still the 0 set by ClearSearch.
  if (fromScene == toScene) return true;
  // depth counts the steps already taken; at 100 the next one would be step 101, past the end of
  // RouteSteps.
  if (depth + 1 > kMaxSteps) return false;
  if (VisitCount > kVisitBudget) return false;
  // Counted before the look-up, so scenes without doors or already visited use up the budget as
  // well.
  ++VisitCount;
  const int32_t index = BlockOf(fromScene);
  if (!DoorsOf(index)) return false;
  if (sceneVisited_[size_t(index)]) return false;
  // The mark stays set after backtracking, so a dead end is not entered twice in one try.
  sceneVisited_[size_t(index)] = true;
  // This mark lasts over all tries, so a scene enters the list once; otherwise repeated tries
  // could overrun entered_.
  if (!sceneEntered_[size_t(index)]) {
    sceneEntered_[size_t(index)] = true;
    entered_[size_t(enteredCount_++)] = int16_t(index);
  }
  ++depth;
  Block& b = blocks_[size_t(index)];
  std::vector<uint8_t>& tried = b.Tried;
  for (int32_t k = 1; k <= b.Count(); ++k) {
    if (tried[size_t(k)]) continue;
    tried[size_t(k)] = 1;
    const TSceneDoorLink& link = b.Links[size_t(k)];
    if (link.ToScene == 0) continue;
    // Steps 1 to depth are the current path; when a branch fails, the next link overwrites this
    // step.
    RouteSteps[size_t(depth)] = link;
    if (link.ToScene == toScene) {
      RouteLength = depth;
      return true;
    }
    if (SearchFrom(link.ToScene, toScene, depth)) return true;
  }
  return false;
}

// Up to three tries; each later one can only use links no earlier try
// examined, so it finds another way or none. The shortest wins, the earlier
// on a tie.
bool TRelateTblMng::FindRoute(uint16_t fromScene, uint16_t toScene) {
  best_.fill(TSceneDoorLink{});
  int32_t bestLength = 0;
  bool found = false;
  ClearSearch();
  for (int32_t attempt = 1; attempt <= 3; ++attempt) {
    ResetTry();
    // The first failing try ends the loop; a route found earlier is kept in best_.
    if (!SearchFrom(fromScene, toScene, 0)) break;
    // With lengths 5, 3 and 3, the second try replaces the first and the third fails the strict
    // comparison.
    if (!found || RouteLength < bestLength) {
      // Clears the tail of the longer route that is being replaced.
      best_.fill(TSceneDoorLink{});
      bestLength = RouteLength;
      for (int32_t k = 1; k <= bestLength; ++k)
        best_[size_t(k)] = RouteSteps[size_t(k)];
    }
    found = true;
  }
  if (!found) {
    // RouteSteps may still hold links of the failed search, so callers must go by RouteLength.
    RouteLength = 0;
    return false;
  }
  RouteSteps = best_;
  RouteLength = bestLength;
  return true;
}

void RegisterStartup_relateTblMng(registration::StartupRegistry& tables) {
  tables.RegisterCreate("TRelateTblMng", [] {
    if (!RelateTblMng) RelateTblMng = new TRelateTblMng();
    // Runs even when the object already exists, so a repeated start reads the doors afresh instead
    // of adding them twice.
    RelateTblMng->LoadDoorTables();
  });
  registration::RegisterDeleteOnFree(tables, "TRelateTblMng", RelateTblMng);
}
