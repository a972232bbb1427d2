// Seeds of the GPS replies: points 1, 2 and 3 and one cut short, the other
// players' GPS mark, lists of 0, 7 and the special entries, one cut inside
// an entry and one whose count runs past its body, a group refusal, the
// service opening, and paging over the rows.
#include <string>
#include <vector>

#include "fixtures/gps_writers.h"
#include "fixtures/scene_exp_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

constexpr uint8_t kMajor74 = 0;
constexpr uint8_t kList = 1;
constexpr uint8_t kGroup = 2;
constexpr uint8_t kService = 3;
constexpr uint8_t kPaging = 4;
constexpr uint8_t kSceneExp = 5;
constexpr uint8_t kSpaStates = 6;

void Gps(const std::string& root, const std::string& name, const std::vector<SeedChunk>& chunks) {
  WriteSeed(root, "gps_messages", name, SeedInput(chunks));
}

// The body after the major (74) or after major and minor (88/12).
std::string After(const std::string& body, size_t n) {
  return body.substr(n);
}

}  // namespace

void WriteGpsMessagesSeeds(const std::string& root) {
  using fixtures::GpsListBody;
  using fixtures::GpsPointBody;
  Gps(root, "points",
      {{kMajor74, After(GpsPointBody(10001, 300, 400, 1), 1)},
       {kMajor74, After(GpsPointBody(10050, 7, 8, 2), 1)},
       {kMajor74, After(GpsPointBody(10060, 1, 1, 3), 1)},
       {kMajor74, After(GpsPointBody(10060, 1, 1, 1), 1).substr(0, 6)}});
  Gps(root, "player_mark", {{kMajor74, std::string("\x02\x04\x03\x02\x01", 5)}});
  std::vector<fixtures::GpsLocation> seven;
  for (int i = 1; i <= 7; ++i)
    seven.push_back({"Place" + std::to_string(i) + " Lv" + std::to_string(i), uint16_t(100 + i)});
  const std::string list = After(GpsListBody(seven), 2);
  Gps(root, "list_seven", {{kService, ""}, {kList, list}, {kPaging, "\x01\x82\x03\x04\x05"}});
  Gps(root, "list_empty", {{kList, After(GpsListBody({}), 2)}, {kPaging, "\x81\x01"}});
  Gps(root, "list_special",
      {{kList, After(GpsListBody({{"\xA6\xED\xA6\x76 home", 1},
                                  {"\xC4\xA5\xAA\xF8 ship", 2},
                                  {"\xA4\x4Cv Lv9", 3}}),
                     2)},
       {kPaging, "\x01\x02\x03"}});
  Gps(root, "list_cut", {{kList, list.substr(0, list.size() - 3)}, {kPaging, "\x05"}});
  Gps(root, "list_count_past_body",
      {{kList, After(GpsListBody({{"Port", 3}}, 65535), 2)}, {kPaging, "\x81\x81\x01"}});
  Gps(root, "group_refusal", {{kGroup, "\x01"}, {kGroup, std::string(1, '\0')}, {kGroup, ""}});
  using fixtures::SceneExpRow;
  const std::string page =
      After(fixtures::SceneExpPageBody(
                12, {SceneExpRow{1, 101, {"A", "", "B"}}, SceneExpRow{0, 105, {}}}),
            1);
  std::vector<SceneExpRow> six(6, SceneExpRow{1, 103, {"A", "B", "C"}});
  Gps(root, "scene_exp_pages",
      {{kList, list},
       {kSceneExp, page},
       {kSceneExp, After(fixtures::SceneExpPageBody(40, six), 1)},
       {kSceneExp, page.substr(0, page.size() - 2)}});
  Gps(root, "spa_states",
      {{kSpaStates, After(fixtures::SpaVisitStatesBody({0, 1, 9, 10, 11, 255, 0, 3}), 2)},
       {kSpaStates, "\x01\x02"}});
}

}  // namespace fuzzseeds
