/*
 * Writes the guild_messages inputs from bodies of major 39, stored from the minor on. One guild
 * record serves three seeds: whole, cut, and later grown to 101 slots. The small messages after it
 * reuse ids from that record.
 */
#include <string>
#include <vector>

#include "fixtures/frame_writer.h"
#include "fixtures/guild_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteGuildMessagesSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, const std::string& body) {
    const std::string payload = body.substr(1);
    WriteSeed(root, "guild_messages", name, fixtures::Bytes(payload.begin(), payload.end()));
  };
  fixtures::GuildInfo info;
  info.Name = "Meadow";
  info.ViceCount = 1;
  for (uint32_t k = 1; k <= 8; ++k) {
    fixtures::GuildBlock b;
    // Slots 3 to 5 get id 0 but keep a name, so the ids run 101, 102, 0, 0, 0, 106, 107, 108.
    b.Id = k == 3 || k == 4 || k == 5 ? 0 : 100 + k;
    b.Name = "M" + std::to_string(k);
    info.Slots.push_back(b);
  }
  const std::string full = fixtures::GuildFullInfoBody(info);
  seed("info", full);
  seed("info_cut", full.substr(0, full.size() - 9));
  info.ViceCount = 4;
  // The eight filled slots stay and 93 default ones follow. The body in full was built earlier and
  // does not change.
  info.Slots.resize(101);
  seed("info_101", fixtures::GuildFullInfoBody(info));
  seed("leader_mode_2", fixtures::BodyWriter(39, 14).u8(2).u32(106).take());
  seed("rights", fixtures::GuildRightsBody(106, {{2, 1}, {9, 1}}));
  seed("tags", fixtures::GuildTagsBody({{101, 7, "Meadow"}, {102, 8, "Wolves"}}));
  seed("left", fixtures::BodyWriter(39, 6).u32(102).take());
  seed("result", fixtures::BodyWriter(39, 15).u8(5).take());
  seed("leave", fixtures::BodyWriter(39, 7).u8(0).u32(101).take());
}

}  // namespace fuzzseeds
