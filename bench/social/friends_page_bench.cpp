// One frame of the Friends page with full data: fifty friends, the first
// page's five rows with their figures, states and mail marks, the friends
// in the world list, into a frame buffer with the picture database's
// drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/paint_screen.h"
#include "features/social/friend_list.h"
#include "features/social/friends_page.h"
#include "graphics/pic_db.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "world/world_players.h"

namespace {

void BM_FriendsPageFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  CreateWorldPlayers();
  TWHumManage worldList;
  WHumManage = &worldList;
  ClearFriendTable();
  WriteGmCentreEntry();
  for (int32_t i = 1; i <= kFriendLimit; ++i) {
    TFriendEntry& e = FriendTable[size_t(i)];
    e.Id = 7000u + uint32_t(i);
    e.Name = "Friend" + std::to_string(i);
    e.BodyType = 3;
    e.Head = uint8_t(i % 4);
    e.Job = uint8_t(7 + i % 4);
    e.Element = uint8_t(i % 5);
    e.Level = 40;
    e.MailMark = uint8_t(i % 2);
    e.Look1 = 123456789;
    e.Look5 = 987654321;
    e.Text1 = "first text";
    e.Text2 = "second text";
    auto& entry = WorldPlayers[size_t(worldList.FindWorldSlot(e.Id))];
    entry = std::make_unique<TWorldPlayer>();
    entry->Id = e.Id;
    entry->Name = e.Name;
  }
  FriendCount = kFriendLimit;
  TFq_FixedForm host;
  host.SetPicture("", 230, 40, 340, 510, false, 0, 0, 0, 0);
  TSocialFriendsPage page(host);
  host.Show();
  page.Open();
  for (auto _ : state) {
    screen.Clock.Advance(30);
    page.Paint();
    benchmark::ClobberMemory();
  }
  ClearFriendTable();
  FreeWorldPlayers();
  WHumManage = nullptr;
}
BENCHMARK(BM_FriendsPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
