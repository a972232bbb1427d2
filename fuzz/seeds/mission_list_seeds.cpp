// Seeds of the quest list's layout files: the reader byte, then the file.
#include <string>

#include "fixtures/mission_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

// Puts a reader byte, 0 to 3, in front of each file, so one target can be fed all four kinds of
// input.
void WriteMissionListSeeds(const std::string& root) {
  const std::string t = "mission_list";
  const auto seed = [&](const std::string& name, uint8_t reader, const fixtures::Bytes& file) {
    fixtures::Bytes b{reader};
    b.insert(b.end(), file.begin(), file.end());
    WriteSeed(root, t, name, b);
  };
  // MakeMissionList's text has to be turned into bytes first; the result of MakeMissionLines is
  // passed to seed as it is.
  const auto text = [](const std::string& s) { return fixtures::Bytes(s.begin(), s.end()); };
  fixtures::MissionListRow a;
  a.QuestId = 21'001;
  a.PageComment = "story";
  a.Prerequisites = {21'003, 0, 0, 0};
  a.Level = 12;
  fixtures::MissionListRow bad;
  bad.QuestId = 21'005;
  bad.DropLastTab = true;
  // The same row twice, so quest id 21001 occurs two times in one list.
  seed("story", 0, text(fixtures::MakeMissionList({a, a}, true)));
  seed("mission", 1, text(fixtures::MakeMissionList({a, bad}, false)));
  seed("mini", 2, text(fixtures::MakeMissionList({a}, false)));
  seed("lines", 3, fixtures::MakeMissionLines({{9, 3, 10, 20, 1, 1}, {0}, {10, 2, -4, 7, 2, 3}}));
}

}  // namespace fuzzseeds
