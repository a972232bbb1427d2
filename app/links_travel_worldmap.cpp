// The world map and magic map items: the bag's item use and the hot-key bar
// open their windows.
#include "app/links.h"
#include "features/travel/magic_map.h"
#include "features/travel/world_map.h"
#include "hud/hotkey_links.h"
#include "items/item_use.h"

void WireTravelWorldmapLinks() {
  const auto useWorldMap = [](uint8_t slot) {
    if (WorldMapForm) WorldMapForm->UseMapItem(slot);
  };
  HotKeyLinks().UseMapItem = useWorldMap;
  ItemUseLinks().UseWorldMapItem = useWorldMap;
  ItemUseLinks().UseMagicMap = [](uint8_t slot, uint8_t kind) {
    if (MagicMap) MagicMap->UseItem(slot, kind);
  };
}
