/*
 * Builds message bodies with the fixture writers and saves each as its own input under the
 * alliance_messages target. The three guild records feed both the whole list and the shortened
 * one, so those two seeds agree in their first 30 bytes. Bodies are saved with the major byte
 * still in front.
 */
#include "fuzz/seeds/alliance_messages_seeds.h"

#include <string>
#include <vector>

#include "fixtures/alliance_writers.h"
#include "fixtures/frame_writer.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteAllianceMessagesSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const std::string& body) {
    WriteSeed(root, "alliance_messages", name, fixtures::Bytes(body.begin(), body.end()));
  };
  // The last record has a zero first field and an empty name among ordinary ones.
  const std::vector<fixtures::AllianceGuildRecord> three = {
      {900, 10, 7, "Ann", "Alpha", 8, 5, 7, 100, 1, 0},
      {900, 20, 8, "Ben", "Beta", 12, 3, 9, 200, 2, 10146},
      {0, 30, 9, "", "Gamma", 4, 1, 2, 300, 1, 0}};
  const std::string list = fixtures::AllianceListBody(three);
  seed("list_three", list);
  seed("list_cut", list.substr(0, 30));
  seed("list_negative", fixtures::AllianceListBody({{-1, 10, 7, "A", "B", 1, 1, 1, 1, 1, 0}}));
  seed("invite", fixtures::AllianceInviteBody(20, 8, 20));
  seed("join", fixtures::AllianceJoinBody(1, 20, 901));
  seed("quit_one", fixtures::BodyWriter(43, 3).u8(0).u8(1).i32(20).take());
  seed("values", fixtures::BodyWriter(43, 8).i32(20).u8(3).u32(5).u8(2).u16(10146).take());
  seed("stronghold", fixtures::BodyWriter(39, 65).u8(1).u8(1).u16(10146).take());
}

}  // namespace fuzzseeds
