// Seeds of the world list harness: a player record first, then each message
// the list answers, whole and cut short.
#include "fuzz/seeds/world_list_seeds.h"

#include <cstdint>
#include <initializer_list>

#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

using fixtures::Bytes;

void U16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

void U32(Bytes& b, uint32_t v) {
  U16(b, v & 0xFFFF);
  U16(b, v >> 16);
}

void Str(Bytes& b, const std::string& t) {
  b.push_back(uint8_t(t.size()));
  b.insert(b.end(), t.begin(), t.end());
}

constexpr uint32_t kId = 500;

// A player record: id, looks, position, two worn items and a further part,
// the look digits, name, title and guild.
Bytes Record() {
  Bytes b;
  U32(b, kId);
  b.insert(b.end(), {1, 2, 55});
  U16(b, 10010);
  U16(b, 100);
  U16(b, 200);
  b.insert(b.end(), {36, 37, 38});
  U32(b, 111222333);
  U32(b, 444555666);
  b.push_back(2);
  U16(b, 1001);
  U16(b, 0);
  U16(b, 1002);
  U16(b, 0);
  b.push_back(1);
  U16(b, 3117);
  b.push_back(4);
  U16(b, 0x0102);
  b.insert(b.end(), {3, 2, 4, 8, 5});
  Str(b, "Alice");
  Str(b, "Hero");
  b.push_back(0);
  U32(b, 11);
  U32(b, 22);
  U32(b, uint32_t(-7));
  b.push_back(9);
  return b;
}

void Chunk(Bytes& out, uint8_t mode, const Bytes& bytes) {
  out.push_back(mode);
  out.push_back(uint8_t(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A body from the minor on: the minor, the player's id, then the fields.
Bytes Message(uint8_t minor, std::initializer_list<uint8_t> fields) {
  Bytes b{minor};
  U32(b, kId);
  b.insert(b.end(), fields);
  return b;
}

}  // namespace

void WriteWorldListSeeds(const std::string& root) {
  const std::string t = "world_list";
  struct Seed {
    const char* name;
    uint8_t mode;
    Bytes body;
  };
  const Seed seeds[] = {
      {"equip_on", 0, Message(2, {0xE9, 0x03, 0, 0})},
      {"equip_off", 0, Message(1, {0xE9, 0x03, 0, 0})},
      {"presence", 0, Message(8, {3})},
      {"part_on", 0, Message(30, {0x2D, 0x0C, 4})},
      {"part_off", 0, Message(29, {0x2D, 0x0C, 4})},
      {"equip_look", 0, Message(32, {2, 0x2D, 0x0C, 0, 0, 13, 1, 0, 0, 0})},
      {"arena_number", 1, Message(1, {7, 0})},
      {"arena_rank", 1, Message(2, {3})},
      {"arena_group", 1, Message(6, {4})},
      {"server_local", 2, Bytes{2, 1, 9, 0}},
  };
  for (const Seed& s : seeds) {
    Bytes whole;
    Chunk(whole, 3, Record());
    Chunk(whole, s.mode, s.body);
    WriteSeed(root, t, s.name, whole);
    Bytes cut;
    Chunk(cut, 3, Record());
    Chunk(cut, s.mode, Bytes(s.body.begin(), s.body.begin() + long(s.body.size() / 2)));
    WriteSeed(root, t, std::string(s.name) + "_short", cut);
  }
  // 103/2 names which player by its first byte, the id after it.
  Bytes server;
  Chunk(server, 3, Record());
  Bytes body{2, 2};
  U32(body, kId);
  U16(body, 42);
  Chunk(server, 2, body);
  WriteSeed(root, t, "server_number", server);
  WriteSeed(root, t, "record_short", Bytes{3, 5, 0xF4, 1, 0, 0, 1});
}

}  // namespace fuzzseeds
