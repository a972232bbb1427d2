// Seeds of the instance replies with their windows: the queue with its
// pages, rows added, joined, left and closed; the own room in each state
// sub-code; members joined and left and kicked; objectives of each sub-code
// with slots 0, 11, 12 and 255; the timer and the results; a room's details
// and joining it; the creation window's pages, rows and note prompt; bodies
// cut short, counts that run past their bodies, and a member list pushed
// past what a count names.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/demo_instance.h"
#include "fixtures/frame_writer.h"
#include "fixtures/sample_instance.h"
#include "fuzz/seeds/seeds.h"

namespace fuzzseeds {

namespace {

constexpr uint8_t kBody = 0;
constexpr uint8_t kOps = 1;

// The window operations of the target: low four bits the operation, high
// four its argument.
enum Op : uint8_t {
  kQueuePaging,   // odd: back
  kMemberPaging,  // odd: back
  kSelectPage,    // page arg % 5
  kDrawPage,      // bit 0: hovered; hover row (arg >> 1) - 1
  kDrawTimer,     // at (40 arg, 30 arg)
  kTick,          // (arg + 1) x 15 s, then the minute tick
  kCreateShow,    // odd: show, even: hide
  kCreatePaging,  // odd: back
  kCreateSelect,  // row arg - 2, then paint
  kPrompt,        // note arg % 4; bit 2: confirm, else close
  kDetail,        // bit 0: scroll down, else up; bit 1: join; then paint
  kPlayerState,   // state arg % 3; from 8: follows a leader
  kPlayerScene,   // arg % 4: town, own room, 63001 + arg, details' room; from 8: in battle
  kJoinRow,       // row button arg - 2
  kInstanceShow,  // arg % 4: show, hide, reset, open from group
  kKick,          // slot arg - 2
};

char O(Op op, uint8_t arg = 0) {
  return char(uint8_t(op) | uint8_t(arg << 4));
}

using fixtures::BodyWriter;
using Scene = fixtures::InstanceScene;
using Sample = fixtures::SampleInstances;

constexpr uint32_t kOwn = 1000, kBen = 1001;
const uint16_t kRoom = fixtures::SampleInstanceFirstRoom(0) + 2;

// A body from the minor on.
SeedChunk B(const std::string& body) {
  return {kBody, body.substr(1)};
}
SeedChunk Ops(std::initializer_list<char> ops) {
  return {kOps, std::string(ops)};
}

void Write(const std::string& root, const std::string& name, const std::vector<SeedChunk>& chunks) {
  WriteSeed(root, "instance_messages", name, SeedInput(chunks));
}

std::string RoomAdded(uint8_t pages, uint16_t room, const std::string& creator) {
  return BodyWriter(85, 8).u8(pages).u16(room).pstr(creator).pstr("New room").u8(1).take();
}

std::string Hidden(const std::vector<uint16_t>& scenes, uint8_t count) {
  BodyWriter b(85, 20);
  b.u8(count);
  for (const uint16_t s : scenes)
    b.u16(s);
  return b.take();
}

}  // namespace

void WriteInstanceMessagesSeeds(const std::string& root) {
  using namespace fixtures;
  const std::vector<uint8_t> members = InstanceQueueMembers();
  const uint16_t queued = Scene::kQueue[0].Room;

  Write(root, "queue",
        {B(InstanceHiddenBody()), B(InstanceStartCountBody(Scene::kStartCount)),
         B(InstanceRoomListBody(1, members)),
         Ops({O(kInstanceShow, 0), O(kDrawPage, 3), O(kDrawPage, 11), O(kDrawPage, 15),
              O(kQueuePaging, 0)}),
         B(InstanceRoomListBody(2, members)),
         Ops({O(kDrawPage, 1), O(kJoinRow, 3), O(kJoinRow, 2), O(kJoinRow, 8), O(kQueuePaging, 1),
              O(kQueuePaging, 1)}),
         B(InstanceRoomListBody(1, members)),
         B(RoomAdded(1, fixtures::SampleInstanceFirstRoom(5) + 3, "Quin")),
         B(RoomAdded(1, queued, "Dora")), B(RoomAdded(1, 100, "Town")),
         B(InstanceMemberJoinedBody(3, 7'020, queued)),
         B(InstanceMemberLeftBody(1, 7'003, queued, true)), Ops({O(kDrawPage, 3)}),
         B(InstanceRoomClosedBody(1, queued)), Ops({O(kDrawPage, 0)})});
  Write(root, "queue_empty_opens_creation",
        {Ops({O(kInstanceShow, 0)}), B(InstanceStartCountBody(0)), B(InstanceRoomListBody(1, {})),
         Ops({O(kInstanceShow, 0), O(kInstanceShow, 3), O(kCreateSelect, 3)})});

  Write(root, "room_states",
        {B(InstanceRoomStateBody(1, kRoom, 2, "Ann", kOwn)),
         Ops({O(kSelectPage, 1), O(kDrawPage), O(kSelectPage, 2), O(kDrawPage), O(kSelectPage, 0),
              O(kSelectPage, 4), O(kSelectPage, 3), O(kDrawPage)}),
         B(InstanceStartedBody()),
         B(InstanceTimerBody(30)),
         Ops({O(kPlayerScene, 1), O(kDrawTimer, 2), O(kTick, 15), O(kTick, 3), O(kDrawTimer),
              O(kPlayerScene, 9), O(kDrawTimer, 5), O(kSelectPage, 1), O(kDrawPage)}),
         {kBody, std::string("\x09\x02", 2)},
         B(InstanceLeftBody()),
         B(InstanceRoomStateBody(1, kRoom, 1, "Ann", kOwn)),
         {kBody, std::string("\x05\x04", 2)},
         B(InstanceRoomStateBody(2, kRoom, 3, "Ben", kBen)),
         B(InstanceRoomStateBody(1, 100, 1, "Ann", kOwn)),
         B(InstanceRoomStateBody(2, 65'535, 1, "Ann", kOwn)),
         {kBody, std::string("\x05\x09", 2)},
         Ops({O(kDrawPage), O(kDrawTimer)})});

  std::vector<SeedChunk> team = {
      B(InstanceRoomStateBody(1, kRoom, 2, "Ann", kOwn)),
      B(InstanceMemberListBody({kOwn, kBen, 0, 77})),
      B(InstanceMemberJoinedBody(3, kBen, kRoom)),
      B(InstanceMemberJoinedBody(3, 1'002, kRoom)),
      B(InstanceMemberJoinedBody(4, 1'003, kRoom + 1)),
      Ops({O(kPlayerState, 1), O(kSelectPage, 2), O(kDrawPage), O(kKick, 3), O(kKick, 4),
           O(kKick, 9), O(kKick, 0), O(kMemberPaging, 0), O(kMemberPaging, 1)}),
      B(InstanceMemberLeftBody(2, kBen, kRoom, false)),
      B(InstanceMemberLeftBody(1, kOwn, kRoom, true)),
      Ops({O(kDrawPage), O(kKick, 3)}),
      B(InstanceMemberListBody({kOwn, kBen, 1'002, 1'003, 1'004, 1'005, 1'006, 1'007, 1'008})),
      Ops({O(kDrawPage)})};
  Write(root, "members", team);

  const uint16_t slime = Sample::kSlimeNpc, guard = Sample::kGuardNpc, boss = Sample::kBossNpc;
  Write(root, "objectives",
        {B(InstanceRoomStateBody(2, kRoom, 2, "Ann", kOwn)),
         B(InstanceTimerBody(45)),
         B(InstanceObjectiveBody(1, 3, slime)),
         B(InstanceObjectiveBody(2, 1, guard)),
         B(InstanceObjectiveBody(11, 2, slime)),
         B(InstanceObjectiveBody(0, 1, guard)),
         B(InstanceObjectiveBody(12, 1, guard)),
         B(InstanceObjectiveBody(255, 9, boss)),
         B(InstanceProgressBody(12, 1, "Ann")),
         B(InstanceProgressBody(255, 1, "Ann")),
         B(InstanceBossBody(boss)),
         Ops({O(kPlayerScene, 1), O(kDrawTimer, 1), O(kSelectPage, 1), O(kDrawPage)}),
         B(InstanceProgressBody(1, 1, "Ann")),
         B(InstanceProgressBody(1, 5, "Ann, Ben")),
         B(InstanceProgressBody(2, 1, "")),
         B(InstanceProgressBody(0, 1, "Ann")),
         Ops({O(kDrawTimer, 1), O(kDrawPage)}),
         B(InstanceBossBeatenBody("Ann")),
         B(InstanceBossBeatenBody("")),
         {kBody, std::string("\x0A\x09", 2)},
         Ops({O(kDrawTimer, 9), O(kPlayerScene, 9), O(kDrawTimer, 3), O(kDrawPage)})});

  std::vector<SeedChunk> results = {B(InstanceRoomStateBody(1, kRoom, 1, "Ann", kOwn)),
                                    Ops({O(kPlayerScene, 1), O(kInstanceShow, 0)})};
  for (int code = 0; code <= 18; ++code)
    results.push_back(B(InstanceResultBody(uint8_t(code))));
  results.push_back(B(InstanceResultBody(255)));
  results.push_back(Ops({O(kSelectPage, 1), O(kDrawPage), O(kDrawTimer)}));
  for (int code = 0; code <= 16; ++code)
    results.push_back(B(InstanceJoinResultBody(uint8_t(code))));
  results.push_back(B(InstanceJoinResultBody(255)));
  results.push_back(B(BodyWriter(85, 14).pstr("Ben").take()));
  results.push_back(B(BodyWriter(85, 15).take()));
  Write(root, "results", results);

  const uint16_t detailRoom = Scene::kQueue[2].Room;
  Write(root, "details_join",
        {B(InstanceRoomListBody(1, members)),
         B(InstanceRoomDetailsBody(detailRoom, {{"Gus", 7'006}, {"Hana", 7'007}, {"Ivo", 7'008}})),
         Ops({O(kDetail), O(kDetail, 1), O(kDetail, 1)}),
         B(InstanceMemberJoinedBody(4, kBen, detailRoom)),
         B(InstanceMemberJoinedBody(5, 9'999, detailRoom)),
         B(InstanceMemberJoinedBody(5, kOwn, detailRoom)),
         B(InstanceMemberLeftBody(4, 7'006, detailRoom, true)),
         Ops({O(kDetail, 3)}),
         Ops({O(kPlayerState, 1), O(kDetail, 2), O(kPlayerState, 0), O(kPlayerScene, 3)}),
         B(InstanceRoomClosedBody(1, detailRoom)),
         B(InstanceRoomDetailsBody(100, {{"Town", 1}})),
         Ops({O(kDetail, 2)}),
         {kBody, InstanceRoomDetailsBody(queued, {}).substr(1, 3)},
         B(InstanceRoomClosedBody(2, queued)),
         B(InstanceRoomDetailsBody(queued, {{"Dora", 7'003}})),
         B(InstanceJoinResultBody(3)),
         Ops({O(kDetail, 2)})});

  Write(root, "creation",
        {B(Hidden({Sample::kInstances[1].Scene, Sample::kInstances[4].Scene}, 2)),
         Ops({O(kCreateShow, 1), O(kCreateSelect, 2), O(kCreatePaging, 0), O(kCreateSelect, 5),
              O(kCreatePaging, 0), O(kCreatePaging, 0), O(kCreateSelect, 12), O(kCreatePaging, 1),
              O(kCreatePaging, 1), O(kCreatePaging, 1), O(kCreateSelect, 0)}),
         Ops({O(kPrompt, 4), O(kCreateSelect, 3), O(kPrompt, 5), O(kCreateSelect, 3), O(kPrompt, 7),
              O(kCreateSelect, 3), O(kPrompt, 6), O(kPrompt, 1)}),
         Ops({O(kPlayerState, 8), O(kCreateSelect, 3), O(kPrompt, 5), O(kPlayerState, 1),
              O(kPrompt, 5), O(kCreateSelect, 3), O(kPlayerState, 0)}),
         B(Hidden({}, 0)), Ops({O(kCreateShow, 1), O(kCreatePaging, 0), O(kCreateSelect, 11)}),
         B(Hidden({Sample::kInstances[0].Scene, 0, 65'535}, 3)),
         Ops({O(kCreateShow, 1), O(kCreateShow, 0), O(kCreateShow, 1), O(kCreateSelect, 2)})});

  // Every body cut after 1, 2, half and all but one of its bytes.
  const std::vector<std::string> whole = {
      InstanceRoomListBody(1, members),
      InstanceRoomStateBody(1, kRoom, 2, "Ann", kOwn),
      InstanceMemberListBody({kOwn, kBen}),
      InstanceMemberJoinedBody(2, kBen, kRoom),
      RoomAdded(1, queued, "Dora"),
      InstanceTimerBody(30),
      InstanceObjectiveBody(1, 3, slime),
      InstanceProgressBody(1, 1, "Ann"),
      InstanceBossBody(boss),
      InstanceBossBeatenBody("Ann"),
      InstanceRoomClosedBody(1, queued),
      InstanceMemberLeftBody(1, kBen, kRoom, true),
      InstanceStartCountBody(4),
      InstanceRoomDetailsBody(queued, {{"Dora", 7'003}, {"Eli", 7'004}}),
      Hidden({Sample::kInstances[2].Scene}, 1),
      BodyWriter(85, 14).pstr("Ben").take(),
  };
  std::vector<SeedChunk> cut = {B(InstanceRoomStateBody(1, kRoom, 2, "Ann", kOwn))};
  for (const std::string& body : whole)
    for (const size_t keep : {size_t(2), size_t(3), body.size() / 2 + 1, body.size() - 1})
      if (keep > 1 && keep < body.size()) cut.push_back({kBody, body.substr(1, keep - 1)});
  cut.push_back(Ops({O(kSelectPage, 1), O(kDrawPage), O(kSelectPage, 3), O(kDrawPage)}));
  Write(root, "cut_bodies", cut);

  std::string listPast = BodyWriter(85, 1).u8(1).u8(1).u8(200).take();
  listPast += BodyWriter(85).u16(queued).pstr("Dora").pstr("Hi").u8(1).take().substr(1);
  std::string membersPast = BodyWriter(85, 6).u8(1).u8(1).u8(2).u8(255).u32(kOwn).u32(kBen).take();
  std::string detailsPast = BodyWriter(85, 4).u16(queued).u8(255).pstr("Dora").u32(7'003).take();
  Write(root, "count_past_body",
        {B(InstanceRoomStateBody(1, kRoom, 2, "Ann", kOwn)), B(listPast), B(membersPast),
         B(detailsPast), B(Hidden({Sample::kInstances[3].Scene}, 255)),
         Ops({O(kDrawPage), O(kSelectPage, 2), O(kDrawPage), O(kDetail), O(kCreateShow, 1),
              O(kCreateSelect, 2)})});

  // More members join than a count names: the list stops at its last row.
  std::vector<SeedChunk> crowd = {B(InstanceRoomStateBody(1, kRoom, 2, "Ann", kOwn))};
  for (uint32_t k = 0; k < 260; ++k)
    crowd.push_back(B(InstanceMemberJoinedBody(uint8_t(k), 2'000 + k, kRoom)));
  crowd.push_back(Ops({O(kSelectPage, 2), O(kDrawPage), O(kMemberPaging, 0)}));
  Write(root, "member_crowd", crowd);
}

}  // namespace fuzzseeds
