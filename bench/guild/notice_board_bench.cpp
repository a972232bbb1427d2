// The guild notice page's author lookup, which runs every frame: seven rows
// searched in a full member table of 101 records, the worst case being
// authors who left (every record is read).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "features/guild/guild_members.h"
#include "features/guild/notice_board.h"

namespace {

void BM_NoticeMatchAuthors(benchmark::State& state) {
  ResetGuildMembers();
  for (size_t s = 1; s < GuildMembers.size(); ++s)
    GuildMembers[s].Id = 8000u + uint32_t(s);
  TOrgNoticeForm board;
  // Half the rows by members near the end of the table, the rest by
  // authors no longer in the guild.
  for (size_t row = 0; row < board.AuthorIndexes.size(); ++row)
    board.Entries[row].AuthorId = row % 2 == 0 ? int32_t(8090 + row) : int32_t(99'000 + row);
  for (auto _ : state) {
    board.MatchAuthors();
    benchmark::DoNotOptimize(board.AuthorIndexes.data());
  }
  ResetGuildMembers();
}
BENCHMARK(BM_NoticeMatchAuthors);

}  // namespace
