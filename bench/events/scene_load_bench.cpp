// Reading and converting the largest scene's events: 100 NPCs with 50 path
// points and 10 nodes each, 150 events of 30 conditions with 30 results each
// (135,000 results), as every scene change does. The manager's waits are not
// part of it.
#include <benchmark/benchmark.h>

#include "features/events/event_file.h"
#include "features/events/event_objects.h"
#include "fixtures/event_writers.h"
#include "platform/message_box.h"

namespace {

// Builds the scene in memory from loop counters alone, so both benchmarks below read identical
// bytes.
fixtures::Bytes LargestScene() {
  fixtures::EventFile f;
  for (uint16_t n = 1; n <= 100; ++n) {
    fixtures::EventNpcRecord npc;
    npc.Slot = n;
    npc.NpcId = 10000 + n;
    npc.Head.X = n * 20;
    npc.Head.Y = n * 10;
    npc.Head.Events = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    npc.MoveMode = 2;
    for (int32_t p = 1; p <= 50; ++p)
      npc.Points.push_back({p * 3, p * 2, uint32_t(p)});
    for (uint8_t k = 1; k <= 10; ++k) {
      // Each node is 92 bytes long, and its first byte holds its number, 1 to 10.
      fixtures::Bytes node(92, k);
      node[0] = k;
      npc.Nodes.push_back(node);
    }
    npc.BuyFlags = 3;
    f.Npcs.push_back(npc);
  }
  for (uint16_t e = 1; e <= 150; ++e) {
    fixtures::EventRecord eve;
    eve.Slot = e;
    for (uint8_t c = 1; c <= 30; ++c) {
      // A fresh condition per pass starts with no results, so each one ends up with exactly 30.
      fixtures::EventCondition cdn;
      // The remainders plus one cycle through ranges that start at 1: the second field takes all
      // of 1 to 25, with c = 24 giving 25, c = 25 giving 1 and c = 30 giving 6.
      cdn.Body = {c, uint8_t(c % 25 + 1), uint16_t(c % 4 + 1), uint16_t(c % 10 + 1), 2, 3, 4, 0, 1,
                  {}};
      for (uint8_t r = 1; r <= 30; ++r)
        cdn.Results.push_back({r,
                               uint8_t(r % 23 + 1),
                               uint16_t(r % 15 + 1),
                               uint16_t(r % 11 + 1),
                               1,
                               0,
                               -5,
                               c,
                               2,
                               {}});
      eve.Conditions.push_back(cdn);
    }
    f.Eves.push_back(eve);
  }
  return fixtures::MakeEventFile(f);
}

void BM_ReadLargestEventFile(benchmark::State& state) {
  platform::RecordingMessageBox boxes;
  // The service holds a pointer to this local, so it is reset before the function returns.
  platform::SetMessageBoxService(&boxes);
  // Built once ahead of the loop, so making the file is not timed.
  const fixtures::Bytes bytes = LargestScene();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadEventFile(bytes));
  // The size of one file in bytes, not a rate over the iterations.
  state.counters["bytes"] = double(bytes.size());
  platform::SetMessageBoxService(nullptr);
}
BENCHMARK(BM_ReadLargestEventFile)->Unit(benchmark::kMillisecond);

// Times the read together with the conversion; the difference from the benchmark above
// approximates the conversion's share.
void BM_ReadAndConvertLargestScene(benchmark::State& state) {
  platform::RecordingMessageBox boxes;
  platform::SetMessageBoxService(&boxes);
  const fixtures::Bytes bytes = LargestScene();
  // The tables live across iterations, so each conversion after the first starts with what the
  // previous one left in them.
  TEventTables tables;
  for (auto _ : state) {
    auto scene = ReadEventFile(bytes);
    // The result is dereferenced without a check, so the built file has to stay readable by
    // ReadEventFile.
    ConvertScene(*scene, tables, {});
    benchmark::DoNotOptimize(tables.Events.data());
  }
  platform::SetMessageBoxService(nullptr);
}
BENCHMARK(BM_ReadAndConvertLargestScene)->Unit(benchmark::kMillisecond);

}  // namespace
