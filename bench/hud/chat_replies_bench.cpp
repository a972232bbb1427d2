// The server's chat lines as a frame receives them: a burst of 50 replies of
// the chat channels through the dispatcher into logs holding 100 messages,
// so the first reply is the 101st, which cuts each store to 50 and rebuilds
// its display; every line is also mirrored into the detached log. Then the
// same frame with a width change of the main log first, which re-wraps its
// 100 stored messages.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/fixture_writers.h"
#include "fixtures/font_writers.h"
#include "fixtures/frame_writer.h"
#include "graphics/pic_db.h"
#include "hud/chat_lines.h"
#include "hud/chat_links.h"
#include "hud/chat_log.h"
#include "hud/chat_messages.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/draw_font.h"
#include "world/world_players.h"

namespace {

constexpr int kBurst = 50;

// The screen, the fonts, the local player, a world list naming the senders,
// both chat logs with their detached twins, and the chat replies registered.
class ChatWorld {
 public:
  ChatWorld() {
    platform::SetClock(&clock_);
    ScreenWidth = 800;
    ScreenHeight = 600;
    AllocateWorkBuffers();
    PicDB = new TFq_CachePicDB();
    PicDB->SetPixelBudget(15'728'640);
    PicDB->SetBuffer(FrameBuffer);
    fixtures::WriteFontFolder(dir_);
    DrawFont = new TDrawFont(dir_.Path() + "/Font");
    DrawFont->SetTarget(800, 600, FrameBuffer);
    player_.Id = 4711;
    player_.Name = "Me";
    LocalPlayer = &player_;
    CreateWorldPlayers();
    WHumManage = &list_;
    for (uint32_t id = 1; id <= kBurst; ++id) {
      auto& entry = WorldPlayers[size_t(list_.FindWorldSlot(id))];
      entry = std::make_unique<TWorldPlayer>();
      entry->Id = id;
      entry->Name = "Player" + std::to_string(id);
    }
    main_ = std::make_unique<TTalkMsgForm>();
    world_ = std::make_unique<TWorldMsgForm>();
    detachedMain_ = std::make_unique<TTalkMsgForm>();
    detachedWorld_ = std::make_unique<TTalkMsgForm>();
    TalkMsgForm = main_.get();
    WorldMsgForm = world_.get();
    DetachedTalkMsgForm = detachedMain_.get();
    DetachedWorldMsgForm = detachedWorld_.get();
    main_->Left = 0;
    main_->Top = 300;
    main_->Width = 512;
    main_->Height = 220;
    main_->LayoutControls();
    RegisterChatMessages(connect_.Handlers);
    // World, local, team and guild lines of 40 to 60 bytes, with emoticons.
    const uint8_t minors[] = {1, 2, 5, 6};
    for (int i = 0; i < kBurst; ++i) {
      std::string text = "line " + std::to_string(i) + " :) all is well at the gate :D";
      text.resize(size_t(40 + i % 21), '.');
      burst_.push_back(
          fixtures::BodyWriter(2, minors[i % 4]).u32(uint32_t(i + 1)).bytes(text).take());
    }
  }
  ~ChatWorld() {
    TalkMsgForm = nullptr;
    WorldMsgForm = nullptr;
    DetachedTalkMsgForm = nullptr;
    DetachedWorldMsgForm = nullptr;
    WHumManage = nullptr;
    FreeWorldPlayers();
    LocalPlayer = nullptr;
    delete DrawFont;
    DrawFont = nullptr;
    TDrawFont::ResetGlyphCaches();
    delete PicDB;
    PicDB = nullptr;
    FreeWorkBuffers();
    ResetChatLinks();
    ChatChannelSwitches() = {};
    platform::SetClock(nullptr);
  }

  // 100 messages in the main log and its mirror, none in the world logs.
  bool Fill() {
    for (TTalkMsgForm* log : {main_.get(), static_cast<TTalkMsgForm*>(world_.get()),
                              detachedMain_.get(), detachedWorld_.get()})
      log->ClearAll();
    Burst();
    Burst();
    return main_->ChatList->Store.size() == TFq_CharMsg::kMaxStored;
  }
  void Burst() {
    for (const std::string& body : burst_)
      connect_.DispatchBody(body);
  }
  TTalkMsgForm& Main() { return *main_; }

 private:
  fixtures::TempDir dir_;
  platform::SteppedClock clock_;
  TPlayer player_;
  TWHumManage list_;
  std::unique_ptr<TTalkMsgForm> main_;
  std::unique_ptr<TWorldMsgForm> world_;
  std::unique_ptr<TTalkMsgForm> detachedMain_;
  std::unique_ptr<TTalkMsgForm> detachedWorld_;
  TFConnect connect_;
  std::vector<std::string> burst_;
};

void BM_FiftyChatRepliesInOneFrame(benchmark::State& state) {
  ChatWorld world;
  for (auto _ : state) {
    state.PauseTiming();
    if (!world.Fill()) {
      state.SkipWithError("the main log does not hold 100 messages");
      break;
    }
    state.ResumeTiming();
    world.Burst();
    benchmark::DoNotOptimize(world.Main().ChatList->Count());
  }
}
BENCHMARK(BM_FiftyChatRepliesInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_WidthChangeAndFiftyChatReplies(benchmark::State& state) {
  ChatWorld world;
  bool wide = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (!world.Fill()) {
      state.SkipWithError("the main log does not hold 100 messages");
      break;
    }
    state.ResumeTiming();
    wide = !wide;
    world.Main().Width = wide ? 400 : 512;
    world.Main().LayoutControls();
    world.Burst();
    benchmark::DoNotOptimize(world.Main().ChatList->Count());
  }
}
BENCHMARK(BM_WidthChangeAndFiftyChatReplies)->Unit(benchmark::kMicrosecond);

}  // namespace
