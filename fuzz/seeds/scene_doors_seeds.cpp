// Seeds of the scene-door files: a small graph in both files, a lying group
// count, a group without its "|", values out of range, files cut short.
#include <string>

#include "fixtures/scene_door_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteSceneDoorsSeeds(const std::string& root) {
  auto seed = [&](const std::string& name, const std::string& first, const std::string& second) {
    std::string bytes = first;
    bytes.push_back('\0');
    bytes += second;
    WriteSeed(root, "scene_doors", name, fixtures::Bytes(bytes.begin(), bytes.end()));
  };
  using fixtures::DoorGroup;
  const std::string first = fixtures::DoorFileText(
      {{1, {DoorGroup{1, 100, 200, 2, 0, 0}, DoorGroup{2, 300, 40, 3, 5, 6}}},
       {2, {DoorGroup{1, 10, 20, 7, 0, 0}}},
       {3, {DoorGroup{0, 1, 1, 1001, 0, 0}, DoorGroup{0, 2, 2, 0, 0, 0}}},
       {1001, {DoorGroup{0, 5, 5, 1040, 0, 0}}}});
  const std::string second =
      fixtures::Door2FileText({{7, 1, 2, 40}, {40, 3, 4, 1}, {1040, 9, 9, 500}});
  seed("graph", first, second);
  fixtures::DoorSceneLine lying{1, {DoorGroup{0, 1, 1, 2, 0, 0}}};
  lying.DeclaredCount = 2000000000;
  DoorGroup noBar{0, 1, 1, 3, 0, 0};
  noBar.MissingBar = true;
  seed("lying_count_and_missing_bar",
       fixtures::DoorFileText({lying, {2, {noBar, DoorGroup{0, 1, 1, 1, 0, 0}}}}), "t\r\n");
  seed("out_of_range",
       fixtures::DoorFileText(
           {{70000, {DoorGroup{0, 1, 1, 2, 0, 0}}}, {1, {DoorGroup{-1, 1, 1, 99999, 0, 0}}}}),
       fixtures::Door2FileText({{1, 99999999999, 1, 2}, {2, 1, 1, 70000}}));
  seed("cut_short", fixtures::CutText(first, first.size() / 2),
       fixtures::CutText(second, second.size() - 3));
}

}  // namespace fuzzseeds
