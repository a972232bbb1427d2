// The markers only the local player's own figure shows under its head
// texts: the running guild jobs with their level, experience and a progress
// bar, and feather making.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/figure_links.h"
#include "data/calculator.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/rect.h"
#include "player/player.h"
#include "text/chinese.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0;
constexpr int32_t kLineStep = 12;
constexpr int32_t kWrapPerByte = 8;
constexpr int32_t kBarSteps = 22;
constexpr int32_t kStepWidth = 3;
constexpr int32_t kBarHeight = 11;
constexpr double kCycleMs = 120'000;
constexpr size_t kLevelByte = 8;
constexpr const char* kBarFrame = "Panel_JobBarFrame_1";
constexpr const char* kBarFill = "Panel_JobBar_1";
constexpr std::array<const char*, 6> kJobsA = {"",        "Claim",   "Logging",
                                               "Animals", "Farming", "build"};
constexpr std::array<const char*, 3> kJobsB = {"", "Recruit", "Make"};

void Text(int32_t x, int32_t y, std::string_view text) {
  Tju_Chinese::DrawText(x, y, 1, kWhite, kBlack, kWrapPerByte * int32_t(text.size()), kLineStep,
                        text);
}

int32_t Picture(std::string_view name) {
  TFigurePictures& pics = FigurePictures();
  int32_t index = pics.IndexOfName(name);
  if (index < 0) {
    pics.LoadFromPacks(name);
    index = pics.IndexOfName(name);
  }
  return index;
}

void Bar(int32_t x, int32_t y, int32_t steps) {
  TFigurePictures& pics = FigurePictures();
  const int32_t frame = Picture(kBarFrame), fill = Picture(kBarFill);
  if (frame >= 0) pics.DrawToBuffer(frame, x, y);
  if (fill >= 0 && steps > 0)
    pics.DrawRectToBuffer(fill, x, y, TRect{0, 0, kStepWidth * steps, kBarHeight});
}

// The level from the record's experience, stored back in the record, with
// the label and "e/n": the experience into the level and the level's span.
void JobLines(TJobSkill& record, const char* label, int32_t x, int32_t y) {
  const uint32_t exp = platform::LoadLE32(record.data());
  uint8_t level = record[kLevelByte];
  if (Calculator) {
    level = uint8_t(std::clamp(Calculator->MasteryLevelOf(exp, 0), 0, 255));
    record[kLevelByte] = level;
  }
  Text(x - 15, y - 15, label + std::to_string(level));
  const uint32_t cur = Calculator ? Calculator->MasteryTotal(level) : 0;
  const uint32_t next = Calculator ? Calculator->MasteryTotal(uint16_t(level + 1)) : 0;
  Text(x - 15, y, std::to_string(exp - cur) + "/" + std::to_string(next - cur));
}

}  // namespace

int32_t TPlayer::JobBarSteps(bool withCycles) const {
  // A cycle of no length shows an empty bar.
  if (JobDuration == 0) return 0;
  const double elapsed = double(GetTickCount() - JobStartTick);
  int64_t v = RoundEvenSaturated(kBarSteps * elapsed / JobDuration);
  if (withCycles) v += RoundEvenSaturated(kBarSteps * kCycleMs * JobDoneCount / JobDuration);
  return int32_t(std::clamp<int64_t>(v, 0, kBarSteps));
}

void TPlayer::DrawHeadTexts(int32_t dx, int32_t dy, int32_t side) {
  TBasePlayer::DrawHeadTexts(dx, dy, side);
  // The copies the windows show of the figure carry no markers.
  if (this != LocalPlayer || ItemStallOpen) return;
  if (GuildStateA >= 1 && GuildStateA < kJobsA.size()) {
    TJobSkill& record = JobSkillsA[GuildStateA - 1];
    JobLines(record, kJobsA[GuildStateA], ScreenX, ScreenY);
    const int32_t v = JobBarSteps(false);
    Bar(ScreenX - 15, ScreenY + 15, v);
    // A full bar of a job at level 0 starts the next cycle.
    if (v == kBarSteps && record[kLevelByte] == 0) JobStartTick = GetTickCount();
  }
  if (GuildStateB >= 1 && GuildStateB < kJobsB.size()) {
    JobLines(JobSkillsB[GuildStateB - 1], kJobsB[GuildStateB], ScreenX, ScreenY);
    Bar(ScreenX - 15, ScreenY + 15, JobBarSteps(true));
  }
  if (FeatherMaking) {
    Text(ScreenX - 15, ScreenY, "Make feather");
    Bar(ScreenX - 15, ScreenY + 15, JobBarSteps(true));
  }
}
