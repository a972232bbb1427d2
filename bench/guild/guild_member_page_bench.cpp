// One frame of the guild member page with a full guild: a hundred members
// listed, the first page's five rows with their figures, states, class icons
// and mail marks, into a frame buffer with the picture database's drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/paint_screen.h"
#include "features/guild/guild_members.h"
#include "features/guild/guild_page.h"
#include "graphics/pic_db.h"
#include "gui/forms/fixed_form.h"
#include "gui/input/input_device.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/player.h"

namespace {

void BM_GuildMemberPageFrame(benchmark::State& state) {
  benchsupport::PaintScreen screen;
  TPlayer me;
  me.CharId = 9001;
  me.GuildId = 5;
  LocalPlayer = &me;
  ResetGuildMembers();
  GuildMemberCount = kGuildMemberSlots;
  for (int32_t s = 1; s <= kGuildMemberSlots; ++s) {
    TGuildMemberRec& m = GuildMembers[size_t(s)];
    m.Id = s == 1 ? 9001u : 8000u + uint32_t(s);
    m.Name = "Member" + std::to_string(s);
    m.Job = uint8_t(7 + s % 4);
    m.Look1 = uint8_t(s % 5);
    m.Level = 40;
    m.Look2 = 3;
    m.LookCode1 = 123456789;
    m.LookCode2 = 987654321;
    m.MailWaiting = uint8_t(s % 2);
    m.Presence = uint8_t(s % 4);
  }
  TFq_FixedForm host;
  host.SetPicture("", 230, 40, 334, 538, false, 0, 0, 0, 0);
  TSocialGuildPage page(host);
  host.Show();
  page.ShowGuildMemberPage();
  for (auto _ : state) {
    screen.Clock.Advance(30);
    page.Paint();
    benchmark::ClobberMemory();
  }
  ResetGuildMembers();
  LocalPlayer = nullptr;
}
BENCHMARK(BM_GuildMemberPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
