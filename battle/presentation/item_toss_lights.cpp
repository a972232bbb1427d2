/*
 * Throws items across the battle field as lights that fly between the ground pixels of two cells.
 * TossItem adds a light to the list only after it has started, Update steps the lights and erases
 * those whose Number has become 0, and Draw paints them relative to the camera. The list owns its
 * lights, so erasing an entry frees it.
 */
#include "battle/presentation/item_toss_lights.h"

#include <exception>
#include <string>

#include "actors/light.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"

namespace {
std::string TossPicture(int32_t itemId) {
  if (ItemTable && PicDB && itemId > 0 && itemId <= 0xFFFF) {
    const uint16_t record = ItemTable->IndexOf(uint16_t(itemId));
    if (record != 0) {
      const std::string name = std::to_string(ItemPictureNumber(record, 0));
      if (PicDB->IndexOfName(name) >= 0) return name;
    }
  }
  return "1000";
}
}  // namespace

// Defined here because the header only declares TLight, and unique_ptr needs the full type to
// delete it.
TItemTossLights::TItemTossLights() = default;
TItemTossLights::~TItemTossLights() = default;

void TItemTossLights::TossItem(uint8_t fromX, uint8_t fromY, int32_t itemId, uint8_t toY,
                               uint8_t toX, const CellToScreen& cellToScreen) {
  auto light = std::make_unique<TLight>();
  try {
    const TPoint from = cellToScreen(fromX, fromY);
    TPoint to = cellToScreen(toX, toY);
    if (fromX == toX && fromY == toY) to.Y -= 100;
    light->Start(TossPicture(itemId), 10, 1, 1, 1, 4, from.X, from.Y, 255, false, 0, to.X, to.Y,
                 0.36);
  } catch (const std::exception&) {
    return;  // the light is freed
  }
  FLights.push_back(std::move(light));
}

void TItemTossLights::Update() {
  // Running backwards, an erase shifts only lights that were already stepped, so none is skipped.
  for (size_t i = FLights.size(); i-- > 0;) {
    FLights[i]->Update();
    if (FLights[i]->Number == 0) FLights.erase(FLights.begin() + std::ptrdiff_t(i));
  }
}

void TItemTossLights::Draw(int32_t cameraX, int32_t cameraY) {
  for (const auto& light : FLights) {
    // The field position is put back after drawing; otherwise the camera would be subtracted again
    // on every frame.
    const int32_t x = light->X;
    const int32_t y = light->Y;
    light->X = x - cameraX;
    light->Y = y - cameraY;
    light->Draw(false);
    light->X = x;
    light->Y = y;
  }
}
