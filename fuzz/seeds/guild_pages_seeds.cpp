/*
 * Writes the guild_pages inputs, each of which starts with a kind byte that tells the target how
 * to read the rest. Kind 0 holds message payloads from the minor on, kind 1 a raw emblem file and
 * kind 2 the guild data without its first byte. The helpers table and file add their kind and hand
 * over to seed, which puts the byte in front and stores the result.
 */
#include "fuzz/seeds/guild_pages_seeds.h"

#include <string>
#include <vector>

#include "fixtures/demo_guild_marriage.h"
#include "fixtures/ensign_writers.h"
#include "fixtures/guild_battle_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteGuildPagesSeeds(const std::string& root) {
  const auto seed = [&](const std::string& name, uint8_t kind, const std::string& bytes) {
    fixtures::Bytes input{kind};
    input.insert(input.end(), bytes.begin(), bytes.end());
    WriteSeed(root, "guild_pages", name, input);
  };
  std::vector<fixtures::GuildBattleRecord> five;
  for (uint32_t id = 1; id <= 5; ++id) {
    fixtures::GuildBattleRecord r;
    r.GuildId = id;
    r.GuildName = "Guild" + std::to_string(id);
    r.ContactName = std::string(14, 'c');
    five.push_back(r);
  }
  const auto table = [&](const std::string& name, const std::string& body) {
    seed(name, 0, body.substr(1));
  };
  table("table_five", fixtures::GuildBattleTableBody(five));
  table("table_cut", fixtures::GuildBattleTableBody(five, 2, 70));
  // One record goes with a count of 255, so the reader must stop at the end of the body.
  table("table_count_255", fixtures::GuildBattleTableBody({five[0]}, 255));
  // 0x27 is major 39 and 0x44 minor 68. The helper drops the major, which leaves the kind byte and
  // the minor alone.
  table("table_minor_only", std::string("\x27\x44", 2));
  const fixtures::DemoWorld world = fixtures::GuildMarriageWorld();
  const std::vector<fixtures::GuildMember> members = fixtures::GuildMarriageMembers(world);
  const std::string list = fixtures::GuildMemberTagsBody(members);
  table("members", list);
  table("members_cut", list.substr(0, list.size() - 3));
  table("member_states", fixtures::GuildMemberStatesBody({{world.OtherId, 0}, {7'004, 3}}));
  const std::string info = fixtures::GuildInfoBody(members);
  seed("guild_data", 2, info.substr(1));
  // The second argument of substr is a length, so this drops the first byte and the last four: of
  // 20 bytes, those at 1 to 15 remain.
  seed("guild_data_cut", 2, info.substr(1, info.size() - 5));
  // Files have no major byte, so unlike the messages they are stored whole. An empty file still
  // gives an input of one byte, the kind.
  const auto file = [&](const std::string& name, const fixtures::Bytes& bytes) {
    seed(name, 1, std::string(bytes.begin(), bytes.end()));
  };
  file("emblem_good", fixtures::SolidEnsignFile(6));
  file("emblem_short", fixtures::SolidEnsignFile(6, 100));
  file("emblem_long", fixtures::SolidEnsignFile(6, 300));
  file("emblem_empty", {});
}

}  // namespace fuzzseeds
