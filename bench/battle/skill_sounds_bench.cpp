// A skill start with 10 targets, as far as its sounds go: the actor's
// channel from a motion of 50 sound records and each target's reaction
// channel, every name looked up in an installation with a few hundred waves
// under "sound" and "voice" and a voice archive. Each start makes about 120
// file-existence tests per fighter, most of them for files that are absent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/presentation/fight_channel.h"
#include "battle/rules/motion_skill.h"
#include "data/skill_layout.h"
#include "data/skill_table.h"
#include "data/table_file.h"
#include "fixtures/fixture_writers.h"
#include "fixtures/motion_writers.h"
#include "fixtures/sound_writers.h"
#include "fixtures/table_writers.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "sound/archive.h"

namespace {

constexpr uint16_t kBenchSkill = 10001;
constexpr uint16_t kBenchMotion = 500;

void BM_SkillStartSoundsTenTargets(benchmark::State& state) {
  fixtures::TempDir dir;
  // Every third number has a wave; a few have a second one under "voice".
  for (int n = 1; n <= 600; n += 3) {
    char name[32];
    std::snprintf(name, sizeof name, "sound/SEB%.4d.WAV", n);
    dir.Write(name, fixtures::Bytes{'R'});
    if (n % 30 == 1) {
      std::snprintf(name, sizeof name, "voice/seb%.4d.wav", n);
      dir.Write(name, fixtures::Bytes{'R'});
    }
  }
  dir.Write("voice/Voice.dat",
            fixtures::MakeTrailingIndexArchive({{"km_0287.ogg", {1}}, {"1001_bt12.ogg", {1}}}));
  dir.Write("Data/readme.txt", fixtures::Bytes{'x'});
  // An installation's folders have not changed for a while: a name missing
  // from a listing costs one look at the folder's time, no new listing.
  for (const char* folder : {"", "/sound", "/voice", "/Data"})
    std::filesystem::last_write_time(
        dir.Path() + folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  platform::SetInstallRoot(dir.Path());
  ExeDir = platform::InstallRoot();
  platform::ForgetDirectoryCache();
  CreateArchives();
  platform::SteppedClock clock;
  platform::SetClock(&clock);

  fixtures::TableFileWriter skills(tables::kSkillLayout);
  skills.Add()
      .U16(tables::skill_field::Id, kBenchSkill)
      .U16(tables::skill_field::Motion2, kBenchMotion)
      .U8(tables::skill_field::ActionKind, 1);
  tables::ListNoticeSink notices;
  TFSkill skillTable;
  skillTable.LoadFromBytes(skills.Write(), {}, notices);
  SkillTable = &skillTable;

  fixtures::MotionEntry e;
  for (int32_t i = 0; i < 50; ++i)
    e.Sounds.push_back({uint16_t(i % 10 == 9 ? 40287 : 10000 + i * 7 + 1), 10 + i});
  for (auto& row : e.VoiceCodes)
    for (size_t c = 1; c <= 5; ++c)
      row[c] = uint16_t(10000 + 11 * c);
  for (auto& row : e.WeaponSounds)
    for (size_t c = 1; c <= 5; ++c)
      row[c] = uint16_t(10000 + 13 * c);
  const fixtures::Bytes block = fixtures::MotionEntryBlock(e);
  Pv_TMotionInfo_RunTime motion;
  ReadMotionEntry(block.data(), block.size(), motion);
  Pv_TMotionSkill motions;
  motions.AddMotion(kBenchMotion, motion);
  MotionSkill = &motions;
  const uint16_t index = motions.MotionOfSkill(kBenchMotion);

  TFightField& field = *OpenFightField(0, 0, 0);
  for (int32_t slot = 1; slot <= 11; ++slot) {
    TFightHum& f = *field.Fighter(slot);
    f.CharId = uint32_t(slot);
    f.Kind = 1;
    f.BodyType = uint8_t(slot % 4 + 1);
    f.FSide = slot == 1 ? 1 : 2;
    f.FShown = 1;
    f.FAttackerSlot = 1;
    f.StoreAttribute(25, 100);
  }
  for (auto _ : state) {
    TGY_Skill skill(1, 2, kBenchSkill);
    for (uint32_t target = 2; target <= 11; ++target)
      skill.PrepareReactionSounds(target, index);
    benchmark::DoNotOptimize(field.Fighter(11)->Channel(1).Sound.FEffectCount);
  }
  state.counters["lookups_per_start"] =
      benchmark::Counter(double(platform::LookupCount()), benchmark::Counter::kAvgIterations);
  CloseFightField();
  MotionSkill = nullptr;
  SkillTable = nullptr;
  FreeArchives();
  platform::SetClock(nullptr);
}
BENCHMARK(BM_SkillStartSoundsTenTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
