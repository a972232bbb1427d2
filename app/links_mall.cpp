#include "app/links.h"
#include "features/mall/mall_links.h"
#include "minigames/sport_manage.h"

// The mall asks the mini-game frame which game runs.
void WireMallLinks() {
  MallLinks().MiniGameType = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
}
