// One frame of the guild member list with a full guild and a full world
// list: its paint counts the members online (each looked up in the world
// list) and draws the page's five rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/paint_screen.h"
#include "features/guild/guild_manage.h"
#include "features/guild/guild_member_list.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_window.h"
#include "player/local_player.h"
#include "player/player.h"
#include "world/world_players.h"

namespace {

void BM_GuildMemberListFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TPlayer me;
  me.CharId = 9001;
  LocalPlayer = &me;
  TWk_OrganManage organ;
  OrganManage = &organ;
  TWHumManage world;
  WHumManage = &world;
  ResetGuildMembers();
  GuildMemberCount = kGuildMemberSlots;
  for (int32_t s = 1; s <= kGuildMemberSlots; ++s) {
    TGuildMemberRec& m = GuildMembers[size_t(s)];
    m.Id = s == 1 ? 9001u : 8000u + uint32_t(s);
    m.Name = "Member" + std::to_string(s);
    m.Level = 40;
  }
  organ.GuildLeaderId = 9001;
  organ.OfficerIds[1] = 9001;
  // Every slot of the world list taken; the members online sit at its end.
  for (int32_t w = 1; w <= kMaxWorldSlot; ++w) {
    auto e = std::make_unique<TWorldPlayer>();
    e->Id = w > kMaxWorldSlot - 50 ? 8000u + uint32_t(kMaxWorldSlot - w + 2) : 20000u + uint32_t(w);
    WorldPlayers[size_t(w)] = std::move(e);
  }
  TFq_ArmyList list;
  list.Show();
  list.NextPage();
  for (auto _ : state) {
    screen.Clock.Advance(30);
    list.Paint();
    benchmark::DoNotOptimize(OnlineMemberCount);
  }
  FreeWorldPlayers();
  ResetGuildMembers();
  WHumManage = nullptr;
  OrganManage = nullptr;
  LocalPlayer = nullptr;
}
BENCHMARK(BM_GuildMemberListFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
