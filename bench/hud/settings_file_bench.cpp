// The player settings file as the settings window and the chat log use it:
// a full file of both sections and another window's lines, read and written
// whole each time (no cache), the write going through a temporary file.
#include <benchmark/benchmark.h>

#include <string>

#include "fixtures/fixture_writers.h"
#include "fixtures/settings_writers.h"
#include "hud/talk_settings.h"
#include "platform/files.h"

namespace {

constexpr uint32_t kId = 4711;

class SettingsFolder {
 public:
  SettingsFolder() {
    platform::SetInstallRoot(dir_.Path());
    fixtures::TalkSettingsOptions o;
    o.User = int32_t(kId);
    o.Before = {"emotion0=3", "emotion1=9", "MiddleCompoundUse=1", "HighCompoundUse=2"};
    std::vector<std::string> lines = fixtures::TalkSettingsLines(o);
    o.Before.clear();
    o.Omit = {"User"};
    for (const std::string& line : fixtures::SystemSettingsLines(o))
      lines.push_back(line);
    dir_.Write("user/" + PlayerSettingsName(kId, false).substr(5),
               fixtures::SettingsFileText(lines));
  }

 private:
  fixtures::TempDir dir_;
};

void BM_SettingsFileRead(benchmark::State& state) {
  SettingsFolder folder;
  SystemSettings system;
  TalkLayout layout;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadSystemSettings(kId, false, system));
    benchmark::DoNotOptimize(ReadTalkLayout(kId, false, layout));
  }
}
BENCHMARK(BM_SettingsFileRead);

void BM_SettingsFileWrite(benchmark::State& state) {
  SettingsFolder folder;
  SystemSettings system;
  for (auto _ : state) {
    system.MusicVolume = uint8_t(system.MusicVolume % 10 + 1);
    benchmark::DoNotOptimize(WriteSystemSettings(kId, system));
  }
}
BENCHMARK(BM_SettingsFileWrite);

}  // namespace
