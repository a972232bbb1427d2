// The marker pictures of the battle field's cells: one picture per marker
// kind, drawn at a field pixel less the camera.
#include <cstddef>

#include "battle/field/field_parts.h"
#include "battle/field/field_view.h"
#include "graphics/pic_db.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"

namespace {

// By marker kind; nullptr: the kind has no picture.
constexpr const char* kChipNames[TShowChip::kKinds] = {
    "none",  "move",  "MeEnter",   "EnemyEnter", "CenterEnter", "Escape", "river",      nullptr,
    nullptr, "Erase", "NpcBottom", "Target",     nullptr,       "Pilot",  "TargetGrid",
};

}  // namespace

TShowChip::TShowChip() {
  Pictures.fill(-1);
  if (!PicDB) return;
  for (size_t kind = 0; kind < Pictures.size(); ++kind) {
    const char* name = kChipNames[kind];
    if (!name) continue;
    Pictures[kind] = PicDB->IndexOrLoad(name);
  }
}

void TShowChip::DrawPicture(int32_t x, int32_t y, int32_t picture) const {
  const TFieldView* field = FightFieldView();
  if (!field || picture < 0 || !PicDB) return;
  PicDB->DrawToBuffer(picture, platform::Clamp32(int64_t(x) - field->CameraX),
                      platform::Clamp32(int64_t(y) - field->CameraY), FrameBuffer);
}

void TShowChip::DrawChip(int32_t x, int32_t y, uint8_t kind) const {
  DrawPicture(x, y, Picture(kind));
}
