// The own city's slots: the city grid's cells for the lights, the local
// player's walk through the city and his jump onto a clicked cell.
#include <cstdint>
#include <string>

#include "actors/light.h"
#include "actors/path_build.h"
#include "app/links.h"
#include "battle/field/fight_field_links.h"
#include "battle/ui/soldier_orders.h"
#include "features/city/map/strategic_map.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/model/architecture_mng.h"
#include "features/city/model/city_walking.h"
#include "features/city/model/struct_manage.h"
#include "features/city/windows/struct_hot_key.h"
#include "features/city/windows/town_tactic_form.h"
#include "features/city/world/village_card_form.h"
#include "features/city/world/world_village_manage.h"
#include "features/guild/guild_links.h"
#include "items/item_use.h"
#include "minigames/sport_manage.h"
#include "player/walk_requests.h"
#include "world/world_links.h"

void WireCityLinks() {
  LightLinks().CityCellToScreen = [](int32_t column, int32_t row) {
    const TArchitectureMng* grid = PlayerCityGrid();
    const TPoint p = grid ? grid->CellToScreen({column, row}) : TPoint{-1, -1};
    return TLightPoint{p.X, p.Y};
  };
  pathbuild::PathBuildLinks().CityWalkPath = FindCityWalkPath;
  WalkLinks().PlaceOnClickedCell = JumpPlayerTo;
  ItemUseLinks().CityHasBuilding = [](uint16_t kind) {
    const TArchitectureMng* grid = PlayerCityGrid();
    return grid && kind != 0 && grid->FindSlotOfKind(kind) != 0;
  };
  // The world city registry's names and counts.
  FightFieldLinks().VillageName = [](uint32_t owner) {
    return WorldVillageManage ? WorldVillageManage->CityNameOfOwner(int32_t(owner)) : std::string();
  };
  GuildLinks().CountGuildCities = [](uint32_t guild) {
    return WorldVillageManage ? int32_t(WorldVillageManage->CountGuildCities(int32_t(guild))) : 0;
  };
  GuildLinks().RefreshAllianceFilters = [] {
    if (VillageStrategicMap) VillageStrategicMap->RefreshAllianceFilters();
  };
  ItemUseLinks().CityPendingItem = [](uint8_t command, uint8_t slot) {
    if (StructManage) StructManage->SetPendingItem(command, slot);
  };
  // The city keeps the item's slot; the map opens on the own city to move it.
  ItemUseLinks().CityMoveItem = [](uint8_t slot) {
    if (StructManage) StructManage->ItemSlot = slot;
    if (VillageStrategicMap) VillageStrategicMap->StartCityPlacement();
  };
  // The bag's city card goes to the card window.
  ItemUseLinks().UseCityCard = [](uint8_t slot) {
    if (VillageCardForm) VillageCardForm->UseCard(slot);
  };
  // The soldier-order buttons' Tactic button opens the tactics window.
  SoldierOrderLinks().ShowTownTactics = [] {
    if (TownTacticForm) TownTacticForm->Show();
  };
  // The building hot keys go while the view scrolls by key.
  world::WorldLinks().HideBuildingHotKeys = [] {
    if (StructChgHotKey && StructChgHotKey->Visible) StructChgHotKey->Hide();
  };
  StrategicMapLinks().MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
}
