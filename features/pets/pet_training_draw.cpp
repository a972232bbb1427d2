/*
 * Draws the numbers and the backdrop of the pet training windows and copies a pet into their
 * display figure. The value and per-cent functions leave the digit layout to the shared strip
 * helpers, while DrawTrainingLevel cuts its digits out of the strip itself.
 */
#include "features/pets/pet_training_draw.h"

#include <charconv>
#include <cmath>
#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "platform/bytes.h"

THuman* DisplayFigure2 = nullptr;
bool DisplayFigure2Busy = false;

namespace {

constexpr std::string_view kTrainingDigits = "Num_MainInfo";
constexpr std::string_view kTrainingLevelDigits = "Num_White3_1";
constexpr int32_t kPercentGlyph = 10;
constexpr int32_t kLevelGlyphs = 10;

}  // namespace

void DrawTrainingNumber(int32_t X, int32_t Y, int32_t Number) {
  DrawStripDigits(kTrainingDigits, Number, X, Y);
}

void DrawTrainingPercent(int32_t Left, int32_t Y, double Share) {
  // The share is capped at 1 and the fraction is cut off, so 0.375 gives 37 and 1.7 gives 100. A
  // negative share or NaN fails the comparison and gives 0.
  const int32_t percent = Share > 0 ? int32_t(std::min(Share, 1.0) * 100) : 0;
  const int32_t digits = DrawStripDigits(kTrainingDigits, percent, Left + 26, Y);
  if (digits == 0) return;
  const int64_t x = Left + 28 + int64_t(StripDigitStep(kTrainingDigits)) * digits;
  DrawStripRow(kTrainingDigits, kPercentGlyph, platform::Clamp32(x), Y);
}

void DrawTrainingLevel(int32_t X, int32_t Y, int32_t Level) {
  if (!PicDB || Level < 0) return;
  const int32_t strip = PicDB->IndexOfName(kTrainingLevelDigits);
  if (strip < 0) return;
  const int32_t w = PicDB->PicWidth(strip), h = PicDB->PicHeight(strip) / kLevelGlyphs;
  if (w <= 0 || h <= 0) return;
  char text[16];
  const int32_t len = int32_t(std::to_chars(text, text + sizeof text, Level).ptr - text);
  for (int32_t j = 1; j <= len; ++j) {
    const int32_t d = text[j - 1] - '0';
    // With a strip 9 pixels wide, level 12 puts the 1 at X + 16 and the 2 at X + 24. The sum is
    // 64-bit so that a large X can't overflow before the clamp.
    const int64_t x = X + int64_t(j + 1) * (w - 1);
    PicDB->DrawRect(strip, platform::Clamp32(x), Y, TRect{0, d * h, w, d * h + h}, true, 0);
  }
}

bool DrawTrainingBackdrop(std::string_view Name, int32_t X, int32_t Y) {
  if (!PicDB) return false;
  int32_t index = PicDB->IndexOfJpg(Name);
  if (index < 0) {
    PicDB->LoadFromPacks(Name, PackKindJpg, 0, false);
    index = PicDB->IndexOfJpg(Name);
  }
  if (index < 0) return false;
  PicDB->DrawJpg(index, X, Y, 0);
  return true;
}

void CopyPetToDisplayFigure2(const TFollowNpc& Pet) {
  if (!DisplayFigure2) return;
  DisplayFigure2->AssignBasicLook(Pet);
  // Written after the look, so the pet's own id and name stand whatever the look copy sets.
  DisplayFigure2->CharId = Pet.CharId;
  DisplayFigure2->Name = Pet.Name;
  DisplayFigure2Busy = false;
}
