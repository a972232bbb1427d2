// Seeds of the battle harness: every reply of major 11 whole, with and
// without a battle field, the sub-kinds that select nothing, and bodies cut
// short.
#include "fuzz/seeds/battle_messages_seeds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/battle_message_writers.h"
#include "fixtures/condition_writers.h"
#include "fixtures/demo_rules.h"
#include "fixtures/element_state_writers.h"
#include "fixtures/field_message_writers.h"
#include "fixtures/field_state_writers.h"
#include "fixtures/frame_writer.h"
#include "fixtures/round_message_writers.h"
#include "fixtures/weather_battle_writers.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

using fixtures::BodyWriter;
using fixtures::Bytes;

// The first field of a chunk is a mode, not a major. Modes 0 to 4 stand for majors 11, 50, 51, 52
// and 53, mode 6 for 81 and mode 7 for 86. This one carries two raw bytes instead of a message
// body, and the seeds that use it put it first.
constexpr uint8_t kState = 5;

// The mode already stands for the major, so the major byte is dropped and the chunk begins with
// the minor. A body of bytes 11, 7, 2, 200 becomes mode 0 with 7, 2, 200. A body must hold at
// least its major, since substr(1) throws on an empty string; one with the major alone gives an
// empty chunk.
SeedChunk Battle(BodyWriter body) {
  return {0, body.take().substr(1)};
}

// One body of each minor the battle uses, with plausible fields.
std::vector<SeedChunk> EveryMinor() {
  // The same list serves two seeds, once alone and once behind a state chunk, so nothing in it may
  // rely on a battle being open.
  std::vector<SeedChunk> out;
  out.push_back(Battle(BodyWriter(11, 0).u32(7).u16(2)));
  out.push_back(Battle(BodyWriter(11, 1).u8(10).u8(20)));
  out.push_back(Battle(BodyWriter(11, 3).u8(3)));
  out.push_back(Battle(BodyWriter(11, 4).u8(2).u32(7).u16(0).u8(1).u16(5)));
  out.push_back(Battle(BodyWriter(11, 5).u8(1).bytes(std::string(45, '\1'))));
  out.push_back(Battle(BodyWriter(11, 7).u8(2).u8(200)));
  out.push_back(Battle(BodyWriter(11, 7).u8(2).u8(100)));
  out.push_back(Battle(BodyWriter(11, 9).u8(3).u8(1)));
  out.push_back(Battle(BodyWriter(11, 9).u8(4).u8(2)));
  out.push_back(Battle(BodyWriter(11, 11).u32(7)));
  out.push_back(Battle(BodyWriter(11, 12).u8(1)));
  for (const uint8_t sub : {0, 1, 2, 3})
    out.push_back(Battle(BodyWriter(11, 13).u8(sub).u8(1).u8(2)));
  for (const uint8_t sub : {0, 1, 9, 10})
    out.push_back(Battle(BodyWriter(11, 14).u8(sub).u8(1).u8(2)));
  out.push_back(Battle(BodyWriter(11, 15).u8(1)));
  // Both minors are written in each pass, so they alternate in the input: 16, 17, 16, 17, 16, 17,
  // with the sub-kind rising by one after each pair.
  for (const uint8_t sub : {1, 2, 3}) {
    out.push_back(Battle(BodyWriter(11, 16).u8(sub).u8(4).u8(5)));
    out.push_back(Battle(BodyWriter(11, 17).u8(sub).u8(4).u8(5)));
  }
  out.push_back(Battle(BodyWriter(11, 18).u8(4).u8(5).u32(99)));
  out.push_back(Battle(BodyWriter(11, 19).u8(2).u8(1).u8(2).u8(3).u8(4)));
  out.push_back(Battle(BodyWriter(11, 20).u8(4).u8(5)));
  out.push_back(Battle(BodyWriter(11, 21).u8(1).u8(4).u8(5)));
  out.push_back(Battle(BodyWriter(11, 21).u8(2).u8(1).u8(4).u8(5)));
  out.push_back(Battle(BodyWriter(11, 22).u32(7)));
  out.push_back(Battle(BodyWriter(11, 23).u32(12)));
  // The same minor again with every bit of its 32-bit field set, which is -1 when read as signed.
  out.push_back(Battle(BodyWriter(11, 23).u32(0xFFFFFFFF)));
  out.push_back(Battle(BodyWriter(11, 24).u16(3)));
  out.push_back(Battle(BodyWriter(11, 25).u8(1).u8(2).u8(3).u8(4).u8(5)));
  out.push_back(Battle(BodyWriter(11, 230).u8(1).u16(2).bytes(std::string(42, '\2'))));
  out.push_back(Battle(BodyWriter(11, 246).u32(3)));
  out.push_back(Battle(BodyWriter(11, 247)));
  out.push_back(Battle(BodyWriter(11, 248).u8(1)));
  out.push_back(Battle(BodyWriter(11, 249).u8(1)));
  out.push_back(Battle(BodyWriter(11, 250).bytes(std::string(20, '\0'))));
  out.push_back(Battle(BodyWriter(11, 251).u8(1).bytes(std::string(20, '\0'))));
  out.push_back(Battle(BodyWriter(11, 252).u32(1).u16(2).u32(3).u32(4)));
  out.push_back(Battle(BodyWriter(11, 253).u8(200).u32(1).u8(2).u8(3)));
  return out;
}

// A battle opened with one record of each placement (the local player, a
// map NPC, a pet, a commanded player, an unknown kind), a join of two, the
// leave settings and the leaves; cut marks where each body is cut short.
std::vector<SeedChunk> BattleStartRun(bool cut) {
  using fixtures::BattleFighterRecord;
  // Only kind 3 gets a map slot and only kind 9 goes without an owner. So rec(3, 3001, 40, 7) has
  // slot 1 and owner 7, while rec(9, 9, 8, 8) has slot 0 and owner 0.
  const auto rec = [](uint8_t kind, uint32_t id, uint8_t x, uint8_t y) {
    BattleFighterRecord r;
    r.Kind = kind;
    r.Id = id;
    r.CellX = x;
    r.CellY = y;
    r.MapNpcSlot = kind == 3 ? 1 : 0;
    r.OwnerId = kind == 9 ? 0 : 7;
    return r;
  };
  // The last record stands at 255, 255, the largest values a cell byte can hold, while the other
  // four have ordinary cells.
  const std::vector<BattleFighterRecord> start = {rec(2, 0, 5, 6), rec(3, 3001, 40, 7),
                                                  rec(4, 71, 6, 9), rec(9, 9, 8, 8),
                                                  rec(5, 72, 255, 255)};
  const std::vector<BattleFighterRecord> join = {rec(6, 80, 42, 20), rec(24, 81, 43, 22)};
  // The offset counts from the major byte, because the callers drop that byte only after the cut.
  // The smallest offset used is 2, which leaves the minor alone in the chunk; an offset of 0 would
  // make substr(1) throw.
  const auto body = [cut](std::string whole, size_t at) {
    return fixtures::CutBody(std::move(whole), cut ? fixtures::BodyCut(at) : std::nullopt);
  };
  // Whole or cut, the run has the same seven chunks in the same order, so the two seeds differ
  // only in the length of the bodies. The sums come to 81 for the start and 58 for the join. After
  // the leaves a second start follows, with a single fighter at 255, 255.
  return {{0, body(fixtures::BattleStartBody({}, start), 15 + 46 + 20).substr(1)},
          {0, body(fixtures::FightersJoinBody(5, join), 3 + 45 + 10).substr(1)},
          {0, body(fixtures::LeaveTransitionBody(5), 2).substr(1)},
          {0, body(fixtures::LeaveModeBody(1), 2).substr(1)},
          {0, body(fixtures::LeaveBattleBody(9), 5).substr(1)},
          {0, body(fixtures::LeaveBattleBody(0), 7).substr(1)},
          {0, body(fixtures::BattleStartBody({}, {rec(2, 0, 255, 255)}), 14).substr(1)}};
}

// A battle with a player and an NPC standing, then round results whose
// target blocks hold the most entries, one too many, and blocks cut short
// inside their records.
std::vector<SeedChunk> TargetBlockRun() {
  using fixtures::ActionHit;
  using fixtures::ActionTarget;
  // The targets below name these fighters by cell, not by id: 5, 6 for the player and 40, 7 for
  // the NPC. Moving a fighter here means changing the cells of the targets too, or they point at
  // empty ground.
  fixtures::BattleFighterRecord player;
  player.Kind = 2;
  player.CellX = 5;
  player.CellY = 6;
  fixtures::BattleFighterRecord npc;
  npc.Kind = 3;
  npc.Id = 3001;
  npc.CellX = 40;
  npc.CellY = 7;
  npc.MapNpcSlot = 1;
  npc.OwnerId = 7;
  // Five hits are the most a target block holds, and the next target has six, one too many. The
  // third target, miss, names the player's cell and has a single hit.
  const ActionTarget five{40, 7, 1, 4, std::vector<ActionHit>(5, {25, 30, 101})};
  const ActionTarget six{40, 7, 1, 0, std::vector<ActionHit>(6, {221, 1, 1})};
  const ActionTarget miss{5, 6, 0, 1, {{25, 5, 1}}};
  // The short target comes first, so that a cut can be placed inside the longer one that follows
  // it.
  const fixtures::ActionRecord both{5, 6, 10001, 0, {miss, five}};
  const auto round = [](std::string records) -> SeedChunk {
    return {1, (fixtures::BodyWriter(50, 1).bytes(records).take()).substr(1)};
  };
  // Only the length of this string is used, to find where the second target of a record begins;
  // the six zero bytes stand in for the record's head. The cuts below then fall 3 and 18 bytes
  // into that second target. The last cut adds nothing, so it ends exactly on the border after the
  // first of three targets.
  const std::string headAndMiss = std::string(6, '\0') + fixtures::ActionTargetBytes(miss);
  return {{0, fixtures::BattleStartBody({}, {player, npc}).substr(1)},
          round(fixtures::ActionRecordBytes(both) +
                fixtures::ActionRecordBytes({40, 7, 60046, 0, {miss}})),
          round(fixtures::ActionRecordBytes({5, 6, 10001, 0, {miss, six, five}})),
          round(fixtures::ActionRecordBytesCut(both, headAndMiss.size() + 3)),
          round(fixtures::ActionRecordBytesCut(both, headAndMiss.size() + 5 + 13)),
          round(fixtures::ActionRecordBytesCut({5, 6, 10001, 0, {miss, miss, miss}},
                                               headAndMiss.size()))};
}

// A battle with a player and an NPC standing, then the single fighter
// changes and the notices: whole, cut short, off the grid, and the element
// shifts that end the list.
std::vector<SeedChunk> FighterChangesRun() {
  fixtures::BattleFighterRecord player;
  player.Kind = 2;
  player.CellX = 5;
  player.CellY = 6;
  fixtures::BattleFighterRecord npc;
  npc.Kind = 3;
  npc.Id = 3001;
  npc.CellX = 40;
  npc.CellY = 7;
  npc.MapNpcSlot = 1;
  // The mode is passed by hand and must agree with the major given to the writer: 0 for 11, 2 for
  // 51, 4 for 53. The major byte is dropped here, so a wrong pair would hand the minor to another
  // major without any error.
  const auto on = [](uint8_t mode, BodyWriter body) -> SeedChunk {
    return {mode, body.take().substr(1)};
  };
  // The order of the chunks counts. The start puts fighters on 5, 6 and 40, 7, the cells most
  // bodies name. The first 53/7 body carries 5, 6 and 20, 20, and the bodies after it use 20, 20
  // as a cell to look at, so they belong behind it.
  return {{0, fixtures::BattleStartBody({}, {player, npc}).substr(1)},
          on(2, BodyWriter(51, 1).u8(40).u8(7).u8(25).i32(0).u8(9)),
          on(2, BodyWriter(51, 1).u8(5).u8(6).u8(36).i32(-1).u8(51).u8(7).u8(25).i32(1)),
          on(4, BodyWriter(53, 1).u8(40).u8(7).u8(3).u16(10001)),
          on(4, BodyWriter(53, 1).u8(40).u8(7).u8(5).u16(10001).u8(7).u8(0)),
          on(4, BodyWriter(53, 1).u8(40).u8(7).u8(5).u16(10001).u8(200)),
          on(4, BodyWriter(53, 1).u8(40).u8(7).u8(6).u16(0)),
          on(4, BodyWriter(53, 4).u16(10001).u8(40).u8(7).u8(1).u8(2).u8(60).u8(1).u8(3)),
          on(4, BodyWriter(53, 5).u8(5).u8(6)),
          on(4, BodyWriter(53, 16).u32(7).u8(5)),
          on(4, BodyWriter(53, 18).u8(40).u8(7).u8(1)),
          on(4, BodyWriter(53, 8).u16(9)),
          on(4, BodyWriter(53, 15).u8(5).u8(6)),
          on(4, BodyWriter(53, 19).u16(1).u8(1).i32(0)),
          on(4, BodyWriter(53, 20).u8(3).u16(1).u8(1).i32(2).u16(1).u8(1).i32(128).u16(2)),
          on(4, BodyWriter(53, 7).u8(5).u8(6).u8(20).u8(20)),
          on(4, BodyWriter(53, 7).u8(20).u8(20).u8(51).u8(0)),
          on(4, BodyWriter(53, 3).u8(40).u8(7)),
          on(0, BodyWriter(11, 17).u8(1).u8(20).u8(20)),
          on(0, BodyWriter(11, 1).u8(40).u8(7)),
          on(0, BodyWriter(11, 1).u8(20).u8(20)),
          on(0, BodyWriter(11, 1).u8(20)),
          on(4, BodyWriter(53, 14).u8(0).i32(0).u32(3001).u8(3).u8(40).u8(7)),
          on(4, BodyWriter(53, 14).u8(0).i32(7).u32(3001).u8(2).u8(60).u8(7)),
          on(4, BodyWriter(53, 6).u8(1).i32(3001).u32(3001).u8(3)),
          on(4, BodyWriter(53, 6).u8(2).i32(7)),
          on(0, BodyWriter(11, 16).u8(1).u8(40).u8(7)),
          on(0, BodyWriter(11, 16).u8(2).u8(40).u8(7)),
          on(0, BodyWriter(11, 18).u8(40).u8(7).i32(-1)),
          on(0, BodyWriter(11, 11).u32(7)),
          on(0, BodyWriter(11, 22).u32(7))};
}

// A battle with a player and an NPC standing, then the field's messages:
// side turns, result marks, traps, moves, jumps (with and without the
// animate byte), movement points, the organised battle's events, owner,
// facings, talk close and "no conditions"; whole, with counts past their
// bodies, and with cells off the grid.
std::vector<SeedChunk> FieldMessagesRun() {
  using fixtures::FieldCell;
  fixtures::BattleFighterRecord player;
  player.Kind = 2;
  player.CellX = 5;
  player.CellY = 6;
  fixtures::BattleFighterRecord npc;
  npc.Kind = 3;
  npc.Id = 3001;
  npc.CellX = 40;
  npc.CellY = 7;
  npc.MapNpcSlot = 1;
  // This is the chunk mode that stands for major 86, not the major itself.
  constexpr uint8_t kMajor86 = 7;
  // The body must come with its major byte in front, and the mode must fit that major, because
  // only the mode is left to tell it.
  const auto on = [](uint8_t mode, const std::string& body) -> SeedChunk {
    return {mode, body.substr(1)};
  };
  // The moves form two chains, so the chunks can't be reordered freely. The player goes from 5, 6
  // to 7, 8; the next body aims at row 101, off the grid, and the jumps go on from 7, 8 to 9, 8
  // and 11, 8. The NPC goes from 40, 7 to 42, 9 and 44, 9, the cell the facings name later. Some
  // counts are larger than the list behind them, such as 9 for one cell, 5 for two traps and 4 for
  // two move-point entries.
  return {{0, fixtures::BattleStartBody({}, {player, npc}).substr(1)},
          on(0, fixtures::SideTurnBody(1)),
          on(0, fixtures::SideTurnBody(2)),
          on(0, fixtures::ExcludeFighterBody({40, 7})),
          on(0, fixtures::ExcludeFighterBody({51, 7})),
          on(0, fixtures::ShatterFighterBody({40, 7})),
          on(0, fixtures::ShatterFightersBody({{40, 7}, {60, 1}, {5, 6}})),
          on(0, fixtures::ShatterFightersBody({{40, 7}}, 9)),
          on(0, fixtures::FighterVariantsBody({40, 7}, {5, 6}, 2)),
          on(0, fixtures::MissionResultBody(1)),
          on(0, fixtures::MissionResultBody(2)),
          on(0, fixtures::TrapCellsBody({{20, 20}, {21, 21}}, 5)),
          on(0, fixtures::TrapCellsBody({{22, 22}, {51, 101}})),
          on(4, fixtures::FighterMovedBody({5, 6}, {7, 8})),
          on(4, fixtures::FighterMovedBody({7, 8}, {7, 101})),
          on(4, fixtures::MovePointsBody({{7, 8, 4}, {9, 9, 2}}, 4)),
          on(4, fixtures::FighterJumpedBody({40, 7}, {42, 9})),
          on(4, fixtures::FighterJumpedBody({42, 9}, {44, 9}, false)),
          on(4, fixtures::FighterJumpedBody({7, 8}, {9, 8}, false)),
          on(4, fixtures::FighterJumpedBody({9, 8}, {11, 8}, true)),
          on(kMajor86, fixtures::MissionOwnerBody(7)),
          on(kMajor86, fixtures::BattleEventBody({.Kind = 1, .Sub = 1, .P1 = 1})),
          on(kMajor86, fixtures::BattleEventBody({.Kind = 1, .Sub = 5, .P1 = 3001, .P2 = 2})),
          on(kMajor86, fixtures::BattleEventBody({.Kind = 2, .Sub = 3, .P1 = 3001, .P2 = 9})),
          on(kMajor86, fixtures::BattleEventBody({}).substr(0, 9)),
          on(kMajor86, fixtures::FighterFacingsBody({{44, 9, 3}, {60, 0, 2}}, 3)),
          on(kMajor86, fixtures::CloseBattleTalkBody()),
          on(kMajor86, fixtures::ConditionsNoneBody())};
}

// The whole battle of the end-to-end session in its order: the start with
// the pet joining, two rounds with their results, the fall, and the leave
// with the escape that ends it. Bodies of majors the harness does not hand
// on (the EXP's 8/5) are left out.
std::vector<SeedChunk> WholeBattleRun() {
  const fixtures::DemoWorld world = fixtures::BattleWorld();
  std::vector<std::string> bodies = {fixtures::BattleCommandStartBody(world),
                                     fixtures::BattleCommandJoinBody(world)};
  // The list is taken by value, so its strings can be moved out without touching the caller's.
  const auto add = [&bodies](std::vector<std::string> more) {
    for (std::string& b : more)
      bodies.push_back(std::move(b));
  };
  using Turn = fixtures::BattleTurnScene;
  add(fixtures::BattleTurnRoundBodies(Turn::kFirstCounter));
  add({fixtures::BattleRoundHitBody()});
  // The second round must use the next counter, one step above the first, and stands after the
  // first round's result.
  add(fixtures::BattleTurnRoundBodies(Turn::kFirstCounter + Turn::kCounterStep));
  add({fixtures::BattleRoundKillBody(), fixtures::ElderDownBody()});
  add(fixtures::WholeBattleEndBodies(world));
  // The position in this array is the chunk mode, so 52 at position 3 goes out as mode 3. The
  // bound of 5 in the loop below has to match its length. Mode 5 is no major, so a further major
  // can't simply be added at the end.
  constexpr uint8_t kHarnessMajors[] = {11, 50, 51, 52, 53};
  std::vector<SeedChunk> out;
  // A body goes out at most once, since the majors differ, and the order of the battle is kept. A
  // body whose first byte is not in the array, such as 8, matches no mode and is left out. The
  // test for an empty body comes first because the others read its first byte.
  for (const std::string& body : bodies)
    for (uint8_t mode = 0; mode < 5; ++mode)
      if (!body.empty() && uint8_t(body[0]) == kHarnessMajors[mode])
        out.push_back({mode, body.substr(1)});
  return out;
}

// A mission battle: the conditions of each sub-code of 86/3 and 86/7, whole,
// cut inside an item and with counts past the items, eleven of them, the
// hidden flag, a withdrawal whole and short, and items dropped (sixteen,
// off the grid, cut) and taken.
std::vector<SeedChunk> ConditionRun() {
  using fixtures::ConditionItem;
  // The mode for major 86. The conditions travel under it, while the start and the item messages
  // of the same battle use mode 0.
  constexpr uint8_t kOrgan = 7;
  const auto organ = [](std::string body) -> SeedChunk { return {kOrgan, body.substr(1)}; };
  const auto battle = [](std::string body) -> SeedChunk { return {0, body.substr(1)}; };
  fixtures::BattleFighterRecord player;
  player.CellX = 5;
  player.CellY = 6;
  fixtures::BattleFighterRecord npc;
  npc.Kind = 3;
  npc.Id = 3001;
  npc.CellX = 40;
  npc.CellY = 7;
  npc.MapNpcSlot = 1;
  const ConditionItem kill{.Kind = 2, .Sub = 2, .P1 = 1, .P2 = 3001};
  const ConditionItem reach{.Kind = 2, .Sub = 4, .P1 = 10, .P2 = 0};
  std::vector<ConditionItem> eleven;
  // Kind 3 falls on entries 0, 3, 6 and 9, and kind 2 on the rest. The sub-kind runs from 1 to 8
  // and then starts again, and the group alternates between 0 and 1. Entry 10 thus gets kind 2,
  // sub-kind 3 and group 0. P3 holds the index, so no two entries are equal.
  for (uint16_t i = 0; i < 11; ++i)
    eleven.push_back({.Kind = uint8_t(i % 3 == 0 ? 3 : 2),
                      .Sub = uint16_t(i % 8 + 1),
                      .P1 = 1,
                      .P2 = 3001,
                      .P3 = i,
                      .Group = uint8_t(i % 2)});
  // The first area is small and starts at the player's cell 5, 6. The second starts at 50, 100
  // with both of its last values at 255, so it reaches far past that cell.
  const std::vector<std::string> reaches = {
      fixtures::ReachConditionBytes({reach, 5, 6, 3, 3, 0}),
      fixtures::ReachConditionBytes({{.Kind = 11, .Sub = 4, .P2 = 1}, 50, 100, 255, 255})};
  const std::vector<std::string> fighters = {
      fixtures::FighterConditionBytes({kill, 3001, 2}),
      fixtures::FighterConditionBytes({{.Kind = 3, .Sub = 2, .P1 = 3}, 3001, 3})};
  const std::vector<std::string> areas = {
      fixtures::AreaConditionBytes({3001, 2, {.Kind = 3, .Sub = 3, .P1 = 8}, 200, 250, 4, 4})};
  const std::vector<std::string> counts = {
      fixtures::CountConditionBytes({3001, 3, {.Kind = 2, .Sub = 9, .P3 = 4}})};
  std::vector<fixtures::DroppedItem> sixteen(16, {1, 10, 20});
  // One of the sixteen equal items is moved off the grid, so a bad cell stands between good ones
  // and not at the end of the list.
  sixteen[3] = {1, 60, 200};
  // The battle start must come first, since conditions outside a battle are dropped. The cuts are
  // written as sums: 3 + 13 + 7 is 23, 3 + 17 + 20 is 40 and 3 + 6 * 2 + 3 is 18. Lists with a
  // lying count claim 40 or 9 items and hold one. The two bare 86 bodies shrink to their minor,
  // with no sub-code behind it. The items are taken from 10, 20 only after they were dropped
  // there.
  return {battle(fixtures::BattleStartBody({}, {player, npc})),
          organ(fixtures::ConditionsBody(3, eleven)),
          organ(fixtures::ConditionsBody(3, {kill, reach}, 3 + 13 + 7)),
          organ(fixtures::ConditionListBody(3, 1, {fixtures::ConditionItemBytes(kill)}, 40)),
          organ(fixtures::ConditionListBody(3, 2, reaches)),
          organ(fixtures::ConditionListBody(3, 2, reaches, {}, 3 + 17 + 20)),
          organ(fixtures::ConditionListBody(3, 3, fighters)),
          organ(fixtures::ConditionListBody(3, 4, areas)),
          organ(fixtures::ConditionListBody(3, 5, counts, 9)),
          organ(fixtures::ConditionsHiddenBody(3, true)),
          organ(fixtures::ConditionsBody(7, {reach})),
          organ(fixtures::ConditionListBody(7, 5, counts)),
          organ(fixtures::ConditionsHiddenBody(7, false)),
          organ(fixtures::RemoveConditionBody({.Kind = 11, .Sub = 4, .P2 = 1})),
          organ(fixtures::RemoveConditionBody(kill, 10)),
          organ(fixtures::BodyWriter(86, 3).take()),
          organ(fixtures::BodyWriter(86, 8).take()),
          battle(fixtures::ItemsDroppedBody(sixteen)),
          battle(fixtures::ItemsDroppedBody(sixteen, 200, 3 + 6 * 2 + 3)),
          battle(fixtures::ItemTakenBody(10, 20)),
          battle(fixtures::ItemTakenBody(10, 20, 4))};
}

// A battle with the player and a partner, then the field state messages
// and the partner's look changes: whole, with lying counts and cut short.
std::vector<SeedChunk> FieldStateRun() {
  fixtures::BattleFighterRecord player;
  player.Kind = 2;
  player.Id = 7;
  player.CellX = 5;
  player.CellY = 6;
  // The partner starts as a copy of the player, so it keeps row 6 and stands at 7, 6. Its owner is
  // the player's id 7, and the pair 7 and 12345 is how most of the partner bodies below name it.
  fixtures::BattleFighterRecord pup = player;
  pup.Kind = 4;
  pup.Id = 12345;
  pup.OwnerId = 7;
  pup.CellX = 7;
  const auto on = [](std::string body) -> SeedChunk { return {0, body.substr(1)}; };
  using fixtures::ElementEntry;
  // The first building is ordinary. The second has coordinates that don't fit in 16 bits, -40000
  // and 70000, and no durability. The third uses slot 0 at 50, 100.
  const std::vector<ElementEntry> buildings = {
      {.Slot = 1, .Number = 21001, .NpcId = 3001, .X = 10, .Y = 20, .Damage = 30},
      {.Slot = 200, .Number = 21001, .X = -40000, .Y = 70000, .Damage = 255, .MaxDurability = 0},
      {.Slot = 0, .Number = 21001, .X = 50, .Y = 100}};
  // The braces zero all seven markers, and only two are filled. Marker 1 names the partner by its
  // cell and id; marker 6, the last, lies off the grid.
  std::array<fixtures::FacingMarkerRecord, 7> markers{};
  markers[1] = {7, 6, 3, 12345, 1};
  markers[6] = {60, 200, 9, 1, 2};
  // The three buildings are sent with a true count of 3, with 255 and a cut at 36 bytes, and with
  // 2, which leaves one entry unclaimed. An empty list stands between them. The state changes
  // after that name slot 1 and slot 201, which no building has.
  return {{0, fixtures::BattleStartBody({}, {player, pup}).substr(1)},
          on(fixtures::FighterRolesBody({{2, 7, 1, 5}, {1, 8, 4, 0}}, 2 + 15)),
          on(fixtures::CellMarkersBody(true, 12345, markers)),
          on(fixtures::CellMarkersBody(true, 12345, markers, 40)),
          on(fixtures::ElementsBody(3, buildings)),
          on(fixtures::ElementsBody(255, buildings, 2 + 1 + 23 + 10)),
          on(fixtures::ElementsBody(0, {})),
          on(fixtures::ElementsBody(2, buildings)),
          on(fixtures::ElementNpcBody(21001, 5005, 10, 20)),
          on(fixtures::ElementNpcBody(21001, 5005, 10, 20, 12)),
          on(fixtures::ElementStateBody(1, 21001, 250, 1)),
          on(fixtures::ElementStateBody(201, 21001, 5, 0)),
          on(fixtures::ElementStateBody(1, 21001, 5, 0, 6)),
          on(fixtures::PartnerAccessoriesBody(false, 3, 7, 12345, {{501, 2}, {502, 13}})),
          on(fixtures::PartnerAccessoriesBody(true, 200, 7, 12345, {{501, 2}})),
          on(fixtures::PartnerAccessoryBody(7, 12345, 600, 12)),
          on(fixtures::PartnerAccessoryOffBody(7, 12345, 0)),
          on(fixtures::PartnerEquipmentBody(false, 2, 7, 12345, {{30001, 30002}, {0, 0}})),
          on(fixtures::PartnerEquipBody(7, 12345, 30001, 0, 9)),
          on(fixtures::PartnerUnequipBody(7, 12345, 7)),
          on(fixtures::CloneUnequipBody(7, 6, 3)),
          on(fixtures::CellEquipBody(60, 200, 12345, 1, 2)),
          on(fixtures::PartnerNameBody(true, 7, 12345, "Pup", 1, 2, 444444444)),
          on(fixtures::PartnerNameBody(false, 7, 12345, std::string(40, 'a'), 1, 2, 0, 20))};
}

// A battle with the player, a partner and buildings, then the buildings'
// animation states, the fighters' new looks and a forced fallback: whole,
// with lying counts, off the grid and cut short.
std::vector<SeedChunk> SceneChangeRun() {
  fixtures::BattleFighterRecord player;
  player.Kind = 2;
  player.Id = 7;
  player.CellX = 5;
  player.CellY = 6;
  fixtures::BattleFighterRecord pup = player;
  pup.Kind = 4;
  pup.Id = 12345;
  pup.OwnerId = 7;
  pup.CellX = 7;
  const auto on = [](std::string body) -> SeedChunk { return {0, body.substr(1)}; };
  fixtures::FighterLookEntry look{.X = 5, .Y = 6, .BodyKind = 2};
  look.Worn[0] = {30001, 30002};
  // The copy keeps the worn items but names the partner's cell 7, 6 and has a different body kind,
  // so one body holds looks for both fighters.
  fixtures::FighterLookEntry odd = look;
  odd.X = 7;
  odd.BodyKind = 9;
  // All six entries name the player's cell, so the same fighter gets its look six times in one
  // body.
  std::vector<fixtures::FighterLookEntry> six(6, look);
  // The buildings in slots 1 and 2 come before the animation bodies that name them; slot 200 is
  // never filled. The count of 255 stands over three entries, and the count of 200 over one look
  // that is also cut at 33 bytes.
  return {{0, fixtures::BattleStartBody({}, {player, pup}).substr(1)},
          on(fixtures::ElementsBody(2, {{.Slot = 1, .Number = 21001, .X = 10, .Y = 20},
                                        {.Slot = 2, .Number = 21001, .X = 12, .Y = 20}})),
          on(fixtures::ElementAnimationBody({1, 2, 0})),
          on(fixtures::ElementAnimationBody({200, 1, 3})),
          on(fixtures::ElementAnimationBody({2, 9, 3}, 3)),
          on(fixtures::ElementAnimationsBody(255, {{1, 3, 4}, {0, 1, 1}, {2, 5, 2}})),
          on(fixtures::FighterLooksBody(2, {look, odd})),
          on(fixtures::FighterLooksBody(6, six)),
          on(fixtures::FighterLooksBody(200, {look}, 2 + 1 + 30)),
          on(fixtures::ForcedFallbackBody(5, 6)),
          on(fixtures::ForcedFallbackBody(60, 200)),
          on(fixtures::ForcedFallbackBody(5, 6, 3))};
}

}  // namespace

void WriteBattleMessagesSeeds(const std::string& root) {
  const std::string t = "battle_messages";
  // The chunks of one call are packed into a single input and run one after another, so a later
  // chunk meets the state the earlier ones left.
  const auto seed = [&](const std::string& name, std::vector<SeedChunk> chunks) {
    WriteSeed(root, t, name, SeedInput(chunks));
  };
  seed("outside_battle", EveryMinor());
  std::vector<SeedChunk> inBattle = {{kState, std::string("\1\1", 2)}};
  // The temporary list lives until the loop ends, so its chunks can be moved out of it.
  for (SeedChunk& c : EveryMinor())
    inBattle.push_back(std::move(c));
  seed("in_battle", inBattle);
  seed("rounds", {{kState, std::string("\1\1", 2)},
                  {1, BodyWriter(50, 1).u8(1).u8(2).take().substr(1)},
                  {2, BodyWriter(51, 2).take().substr(1)},
                  {3, BodyWriter(52, 1).u8(1).take().substr(1)},
                  {4, BodyWriter(53, 12).u8(1).u8(2).u8(3).take().substr(1)}});
  // The battle clock starts, whole and cut short.
  seed("battle_clock", {{kState, std::string("\1\1", 2)},
                        {6, BodyWriter(81, 3).u8(1).take().substr(1)},
                        {6, BodyWriter(81, 3).take().substr(1)}});
  // A spectator of a scene-59003 battle learns the round from 11/246,
  // whole and cut short.
  seed("spectator_round", {{kState, std::string("\4\5", 2)},
                           Battle(BodyWriter(11, 246).u32(12)),
                           Battle(BodyWriter(11, 246).u32(0xFFFFFFFF)),
                           Battle(BodyWriter(11, 246).u16(3))});
  // The runs that begin with a battle start body need no state chunk in front of them.
  seed("battle_start", BattleStartRun(false));
  seed("battle_start_cut", BattleStartRun(true));
  seed("round_target_blocks", TargetBlockRun());
  seed("fighter_changes", FighterChangesRun());
  seed("whole_battle", WholeBattleRun());
  seed("conditions", ConditionRun());
  // The conditions outside a battle are dropped.
  seed("conditions_outside", {{7, fixtures::ConditionsBody(3, {{.Kind = 2, .Sub = 1}}).substr(1)},
                              {7, fixtures::RemoveConditionBody({.Kind = 11}).substr(1)}});
  seed("field_messages", FieldMessagesRun());
  seed("field_state", FieldStateRun());
  seed("scene_changes", SceneChangeRun());
  // The weather: a storm with a skill, the same kind again, a refused kind,
  // bodies cut short, off again; then a round start takes a level.
  {
    fixtures::BattleFighterRecord player;
    player.Kind = 2;
    player.CellX = 5;
    player.CellY = 6;
    // Mode 4 stands for major 53, so the weather bodies share it with the fighter changes.
    const auto weather = [](const std::string& body) -> SeedChunk { return {4, body.substr(1)}; };
    // The round start comes after the two cut bodies and before the last one, kind 0, so the level
    // is taken before that final change.
    seed("battle_weather", {{kState, std::string("\1\1", 2)},
                            {0, fixtures::BattleStartBody({}, {player}).substr(1)},
                            weather(fixtures::BattleWeatherBody(2, 10001, 3)),
                            weather(fixtures::BattleWeatherBody(2, 0, 1)),
                            weather(fixtures::BattleWeatherBody(3, 10001, 2)),
                            weather(fixtures::BattleWeatherBody(1, 0, 0, 3)),
                            weather(fixtures::BattleWeatherBody(1, 5, 5, 5)),
                            {3, fixtures::RoundStartBody(2).substr(1)},
                            weather(fixtures::BattleWeatherBody(0))});
  }
  // Each body lacks bytes that its full form in EveryMinor has: 11/7 carries one byte and not two,
  // 11/23 a 16-bit value and not a 32-bit one, 11/24 one byte and not two. The last has no minor
  // at all and gives an empty chunk.
  seed("short", {{kState, std::string("\1\1", 2)},
                 Battle(BodyWriter(11, 7).u8(2)),
                 Battle(BodyWriter(11, 9).u8(3)),
                 Battle(BodyWriter(11, 13)),
                 Battle(BodyWriter(11, 23).u16(12)),
                 Battle(BodyWriter(11, 24).u8(1)),
                 Battle(BodyWriter(11))});
  // A round: its start, the action list with targets and hits (whole, cut,
  // off the grid), and the other results.
  const auto major = [](uint8_t mode, std::string body) -> SeedChunk {
    return {mode, body.substr(1)};
  };
  const fixtures::ActionHit hit{1, 30, 101};
  // The three actions differ in shape: two targets with two hits and one, a target with no hits,
  // and an action at 50, 100 aimed at 0, 0, the far corner.
  const std::string actions = fixtures::ActionListBody(
      {{10, 20, 10001, 0, {{30, 40, 1, 0, {hit, hit}}, {31, 41, 0, 0, {hit}}}},
       {30, 40, 15172, 0, {{12, 13, 0, 0, {}}}},
       {50, 100, 25012, 0, {{0, 0, 0, 0, {}}}}});
  // The round start goes ahead of the results. The cut list loses its last three bytes, so
  // everything before the final target's end stays readable. The off-grid action stands at 51,
  // 101, one past the cell 50, 100 of the whole list in both directions.
  seed("round_results",
       {{kState, std::string("\1\1", 2)},
        major(3, fixtures::RoundStartBody(7)),
        major(1, actions),
        major(1, actions.substr(0, actions.size() - 3)),
        major(1, fixtures::ActionListBody({{51, 101, 10001, 0, {}}})),
        major(1, BodyWriter(50, 2).u8(1).u8(2).u16(3).u8(1).bytes(std::string(8, '\0')).take()),
        major(1, BodyWriter(50, 5).u8(2).u8(1).u8(101).take()),
        major(1, BodyWriter(50, 7).u8(5).bytes(std::string(10, '\1')).take()),
        major(1, BodyWriter(50, 8).u8(1).u8(1).u32(5).u32(9).u8(25).take()),
        major(3, BodyWriter(52, 1).u8(9).take())});
}

}  // namespace fuzzseeds
