// Seeds of the event-file reader.
#include "fuzz/seeds/event_file_seeds.h"

#include "fixtures/event_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

void WriteEventFileSeeds(const std::string& root) {
  using fixtures::EventFile;
  const std::string t = "event_file";
  WriteSeed(root, t, "empty", fixtures::MakeEventFile({}));
  const EventFile sample = fixtures::SampleSceneEvents();
  const fixtures::Bytes whole = fixtures::MakeEventFile(sample);
  WriteSeed(root, t, "sample", whole);
  WriteSeed(root, t, "sample_cut", fixtures::Truncated(whole, whole.size() - 7));

  // Works on a copy, because the variants further down start again from the plain sample.
  EventFile full = sample;
  fixtures::EventNpcRecord wander;
  wander.Slot = 9;
  wander.MoveMode = 3;
  wander.Points = {{10, 10, 1}, {60, 40, 2}};
  // Only the first byte of the node is set; the buffer is used again below with 11 there, after
  // this file has been written.
  fixtures::Bytes node(92, 0);
  node[0] = 3;
  wander.Nodes = {node};
  wander.BuyFlags = 3;
  full.Npcs.push_back(wander);
  full.Mines = {{2, {}, 4, 4, 2, 33}};
  full.Goods = {{3, {}, 45001, 60, 1, 10}};
  full.Groups = {{1, "g", 1, 2, 3, 4, {{300, 5}, {301, 6}}, -1}};
  // Must follow the Groups assignment, or the lead list would get the sample's groups instead.
  full.LeadGroups = full.Groups;
  full.Conveys = {{1, "c", 10002, 100, 200, 5, 0}};
  full.Interacts = {{1, "m", 3, 0, {{0, 1, 1, 3}, {0, 2, 2, 3}}}};
  full.Battles = {{4, {}, 2, 1, 2, 3, 4, 5, 6}};
  // Needs at least one event in the sample. The extra condition goes on a copy, so the entry in
  // Eves keeps its own conditions.
  fixtures::EventRecord lead = full.Eves.front();
  lead.Conditions.push_back(
      {{2, 18, 1, 2, 3, 4, 5, 6, 7, {8, 9, 10, 11}}, {{1, 4, 1, 4, 1, 0, 0, 0, 2, {}}}});
  full.LeadEves = {lead};
  WriteSeed(root, t, "every_section", fixtures::MakeEventFile(full));

  EventFile version = sample;
  version.Version = 115;
  WriteSeed(root, t, "version115", fixtures::MakeEventFile(version));
  EventFile node11 = sample;
  node[0] = 11;
  // Replaces the nodes of the sample's first NPC, which must exist.
  node11.Npcs[0].Nodes = {node};
  WriteSeed(root, t, "node11", fixtures::MakeEventFile(node11));
  EventFile door = sample;
  // The largest signed 32-bit value: adding even 1 to it in that type overflows.
  door.Doors[0].Head.X = 2147483647;
  WriteSeed(root, t, "door_overflow", fixtures::MakeEventFile(door));
}

}  // namespace fuzzseeds
