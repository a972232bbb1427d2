// The crafting-time panel of a house crafting job: one routine for the local
// player and its working pet.
#include "actors/craft_panel.h"

#include <cmath>
#include <string_view>

#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "data/compound_table.h"
#include "data/recipe_menu_layouts.h"
#include "data/skill_table.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/rect.h"

TCraftPanelLinks& CraftPanelLinks() {
  static TCraftPanelLinks links;
  return links;
}

namespace {

constexpr uint16_t kCraftSpeedSkill = 15901;
constexpr int32_t kCraftBarWidth = 47;
constexpr double kMsPerDay = 86'400'000.0;

// A picture not found is loaded from the packs and looked up once more. The result can still be
// negative; the caller then skips that picture but computes the times.
int32_t CraftPanelPicture(std::string_view name) {
  TFigurePictures& pics = FigurePictures();
  int32_t index = pics.IndexOfName(name);
  if (index < 0) {
    pics.LoadFromPacks(name);
    index = pics.IndexOfName(name);
  }
  return index;
}

int32_t CraftSkillLevel(const TSkillBook* skills) {
  // Missing skills, a missing table, key 0 or a key beyond the grades all count as level 0, which
  // means no speed-up.
  if (!skills || !SkillTable) return 0;
  const uint16_t key = SkillTable->GetKey(kCraftSpeedSkill);
  return key >= 1 && key < skills->SkillGrades.size() ? skills->SkillGrades[key] : 0;
}

// Milliseconds since the date-time, rounded up; a start in the future or a
// date-time that is not a number counts as no time.
int64_t CraftMsSince(double start) {
  const double ms = std::ceil((Now() - start) * kMsPerDay);
  // The negated test also catches a value that is not a number, which a test for ms <= 0 would let
  // through to the cast.
  if (!(ms > 0)) return 0;
  // Half the range leaves room for the earlier run time that DrawCraftPanel adds.
  return ms >= double(INT64_MAX / 2) ? INT64_MAX / 2 : int64_t(ms);
}

}  // namespace

TCraftPanelResult DrawCraftPanel(const TCraftJobInputs& in, int32_t x, int32_t y, bool hidden) {
  if (in.Job < 1 || in.Job > 5) return {};
  const std::optional<TCraftJobView> job =
      links::Ask(CraftPanelLinks().Job, std::optional<TCraftJobView>(), in.Job);
  if (!job || job->ItemId == 0 || !job->Active || !Compound2Table) return {};
  const uint16_t recipe = Compound2Table->FindRecipe(job->ItemId, job->Key);
  if (recipe == 0) return {};

  const int32_t form = CraftPanelPicture("Panel_makeThingTimeForm_1");
  const int32_t bar = CraftPanelPicture("Panel_makeThingTime_1");
  if (!hidden && form >= 0) FigurePictures().DrawToBuffer(form, x - 25, y + 20);

  // A CraftTime of 10 and a Count of 2 give 600 seconds; the status bit cuts that to 60, and skill
  // level 5 to 60 * 80 / 100 = 48.
  const int64_t base = Compound2Table->Record(recipe).U16(tables::compound_field::CraftTime);
  int64_t total = base * 30 * int64_t(job->Count);
  // Integer division throughout, for the player's panel and the pet's alike.
  if (links::Ask(CraftPanelLinks().HasStatusBit, false, in.Job)) total = total * 10 / 100;
  if (const int32_t level = CraftSkillLevel(in.Skills); level > 0)
    total = total * (100 - 4 * int64_t(level)) / 100;
  // Skill level 25 alone brings the total to 0, and the bar width below divides by it.
  if (total < 1) total = 1;

  const int64_t elapsed = (CraftMsSince(in.Start) + job->ElapsedMs) / 1000;
  TCraftPanelResult result;
  result.Shown = true;
  result.Total = platform::Clamp32(total);
  result.Remaining = platform::Clamp32(total - elapsed);

  // After 12 of 48 seconds the bar is 47 * 12 / 48 = 11 pixels wide; a finished job stays at the
  // full 47.
  int64_t width = elapsed >= total ? kCraftBarWidth : kCraftBarWidth * elapsed / total;
  if (width < 0) width = 0;
  if (!hidden && bar >= 0 && width > 0)
    FigurePictures().DrawRectToBuffer(bar, x - 24, y + 21, TRect{0, 0, int32_t(width), 3});
  return result;
}
