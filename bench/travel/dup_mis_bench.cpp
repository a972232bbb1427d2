// The instance window's per-frame overlay (the time and a full objective
// list) and its replies with full member and room lists, per message.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/dup_mis_manage.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_order_list.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/table_writers.h"
#include "graphics/pic_db.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/draw_font.h"

namespace {

constexpr uint16_t kRoom = 63001;

// Holds all that the instance window needs to draw and to receive messages, and points the globals
// at it. Each benchmark builds one before its timed loop, then either draws through Form or sends
// payloads through Dispatch.
class InstanceRoom {
 public:
  InstanceRoom() {
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    // The picture database and the font are both handed FrameBuffer, so the work buffers are
    // allocated before either is set up.
    PicDB->SetBuffer(FrameBuffer);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);

    namespace sf = tables::scene_field;
    fixtures::TableFileWriter scenes(tables::kSceneLayout);
    scenes.Add().U16(sf::Id, 10000).Str(sf::Name, sf::NameCapacity, "House").U8(sf::SceneType, 5);
    scenes.Add()
        .U16(sf::Id, 20001)
        .Str(sf::Name, sf::NameCapacity, "Cave")
        .U8(sf::InstanceMarker, 5)
        .U16(sf::ListOrder, 30)
        .U16(sf::ListValue, 60);
    DupMisList = &dupMis_;
    tables::ListNoticeSink notices;
    scenes_.ReadBytes(scenes.Write(), {}, notices);
    SceneTable = &scenes_;
    namespace nf = tables::npc_field;
    fixtures::TableFileWriter npcs(tables::kNpcLayout);
    // Ids run from 3001 to 3012: the eleven objectives below use 3001 to 3011 and the boss 3012,
    // so each has a row with a name.
    for (uint16_t i = 1; i <= 12; ++i)
      npcs.Add()
          .U16(nf::Id, uint16_t(3000 + i))
          .Str(nf::Name, nf::NameCapacity, "Ogre" + std::to_string(i));
    npcs_.LoadFromBytes(npcs.Write(), {}, notices);
    NpcTable = &npcs_;

    player_.CharId = 1;
    player_.SceneNumber = kRoom;
    player_.DupState = 2;
    LocalPlayer = &player_;
    form_ = std::make_unique<TDupMisForm>();
    DupMisForm = form_.get();
    TDupRoomStatus& s = form_->RoomStatus;
    s.Room = kRoom;
    s.RemainingMinutes = 75;
    s.ClearPrefix = "and also";
    // Objectives are filled from slot 1; slot 0 is left as it was. The second value cycles through
    // 2, 3, 1 as slot goes 1, 2, 3.
    for (size_t slot = 1; slot <= 11; ++slot)
      s.Objectives[slot] = {int16_t(3000 + slot), uint16_t(slot % 3 + 1), 0};
    s.BossNpc = 3012;
    // Dispatch reaches the window only through the handlers registered here.
    RegisterDupMisMessages(handlers_, builders_);
  }
  // The form goes while the globals it was built with are still set. The work buffers are freed
  // last, since the font and the picture database were given a pointer into them.
  ~InstanceRoom() {
    form_.reset();
    DupMisForm = nullptr;
    LocalPlayer = nullptr;
    NpcTable = nullptr;
    SceneTable = nullptr;
    DupMisList = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
  }
  InstanceRoom(const InstanceRoom&) = delete;
  InstanceRoom& operator=(const InstanceRoom&) = delete;

  TDupMisForm& Form() { return *form_; }
  // The major number, 85, is passed apart, so a payload begins with the minor.
  void Dispatch(const std::string& payload) { handlers_.DispatchMessage(85, payload); }

 private:
  fixtures::TempDir dir_;
  TDupMisManage dupMis_;
  TFSceneData scenes_;
  TFNpc npcs_;
  TPlayer player_;
  std::unique_ptr<TDupMisForm> form_;
  net::Dispatcher handlers_;
  net::Composer builders_;
};

// Low byte first: 63001 is F619 in hex and gives the bytes 19 F6.
std::string U16(uint16_t v) {
  return {char(v & 0xFF), char(v >> 8)};
}
// Low byte first: 100001 gives A1 86 01 00.
std::string U32(uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

void BM_DupMisOverlay(benchmark::State& state) {
  InstanceRoom room;
  for (auto _ : state) {
    room.Form().DrawRoomTimer(600, 50);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DupMisOverlay);

// 85/6 with 255 member ids.
void BM_DupMisMemberList(benchmark::State& state) {
  InstanceRoom room;
  // The minor comes first, and the closing 255 matches the number of ids appended. With four bytes
  // an id, the payload is 5 + 255 * 4 = 1,025 bytes.
  std::string payload = {char(6), char(51), char(1), char(255), char(255)};
  for (uint32_t id = 1; id <= 255; ++id)
    payload += U32(100000 + id);
  for (auto _ : state) {
    room.Dispatch(payload);
    benchmark::DoNotOptimize(room.Form().MemberIds.data());
  }
}
BENCHMARK(BM_DupMisMemberList);

// 85/7 and 85/12 against a full member list: the id search and the row update.
void BM_DupMisMemberJoinLeave(benchmark::State& state) {
  InstanceRoom room;
  // One short of 255, so that the join below brings the list to the most a one-byte count can
  // express.
  std::string list = {char(6), char(51), char(1), char(254), char(254)};
  for (uint32_t id = 1; id <= 254; ++id)
    list += U32(100000 + id);
  // Sent once, outside the timing; the loop measures only the join and leave pair.
  room.Dispatch(list);
  const std::string join = std::string{char(7), char(51), char(255)} + U32(200000) + U16(kRoom);
  const std::string leave = std::string{char(12), char(254)} + U32(200000) + U16(kRoom) + char(0);
  for (auto _ : state) {
    room.Dispatch(join);
    room.Dispatch(leave);
    // Takes the last entry off by hand after each pair, so the list does not grow from one
    // iteration to the next.
    room.Form().MemberIds.pop_back();
  }
}
BENCHMARK(BM_DupMisMemberJoinLeave);

// 85/1 with 255 rooms.
void BM_DupMisRoomList(benchmark::State& state) {
  InstanceRoom room;
  std::string payload = {char(1), char(51), char(1), char(255)};
  // Room numbers repeat every ten, from 63001 to 63010. Each text follows a byte with its length,
  // 5 and 8, which must change with the text. A record is 18 bytes, the whole payload 4 + 255 * 18
  // = 4,594.
  for (int32_t i = 0; i < 255; ++i)
    payload += U16(uint16_t(kRoom + i % 10)) + char(5) + "Maker" + char(8) + "Join us!" + char(3);
  for (auto _ : state) {
    room.Dispatch(payload);
    benchmark::DoNotOptimize(room.Form().QueueList->Count());
  }
}
BENCHMARK(BM_DupMisRoomList);

}  // namespace
