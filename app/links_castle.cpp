#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "actors/figure_links.h"
#include "actors/map_npc.h"
#include "app/links.h"
#include "data/lookups.h"
#include "features/guild/castle_manage.h"
#include "features/guild/fort_editor.h"
#include "features/guild/guild_manage.h"
#include "features/guild/join_war_form.h"
#include "features/guild/summon_mercenary_form.h"
#include "features/pets/time_effect_status.h"
#include "features/social/guild_page_links.h"
#include "gui/boxes/markup.h"
#include "world/actor_set.h"
#include "world/actor_texts.h"
#include "world/scene_element.h"
#include "world/scene_pass.h"
#include "world/world_links.h"

// The castle war's model answers the characters, the scene pass, the text
// pass and the windows below it; the guild model's emblem requests run
// every frame.
void WireCastleLinks() {
  FigureLinks().InCastleWar = &TCastleManage::InCastleWar;
  ActorSetLinks().InCastleWar = &TCastleManage::InCastleWar;
  TimeEffectLinks().InCastleWar = &TCastleManage::InCastleWar;
  ActorTextLinks().IsCastleNpc2 = &TCastleManage::IsCastleNpc2;
  ActorTextLinks().CastleListName = [](uint16_t map, int32_t n) {
    return CastleManage ? CastleManage->CastleListName(map, n) : std::string();
  };
  // The statues standing on the map, by map NPC number (at most four).
  ScenePassLinks().CastleNpcs = [] {
    std::array<int32_t, 4> found{};
    size_t k = 0;
    const int32_t count = MapNpcLoopCount();
    for (int32_t j = 1; j <= count && k < found.size(); ++j)
      if (MapNpcs[size_t(j)] && TCastleManage::IsCastleNpc(MapNpcs[size_t(j)]->CharId))
        found[k++] = j;
    return found;
  };
  ScenePassLinks().DrawCastleEnsign = [] {
    if (CastleManage) CastleManage->DrawOwnerEnsign();
  };
  // The join-war window's three figures: walked, drawn and clicked.
  ActorSetLinks().UpdateSiegeFigures = [](uint16_t map) {
    if (JoinWarForm) JoinWarForm->UpdateSiegeFigures(map);
  };
  ScenePassLinks().DrawSiegeFigures = [](uint16_t map) {
    if (JoinWarForm) JoinWarForm->DrawSiegeFigures(map);
  };
  ActorSetLinks().JoinWarFigure = [](int32_t figure) {
    return JoinWarForm ? JoinWarForm->Figure(figure) : nullptr;
  };
  GuildPageLinks().ToggleSummonMercenaries = &ToggleSummonMercenaryForm;
  GuildPageLinks().CastleWarPhase = [] {
    return CastleManage ? CastleManage->WarPhase : uint8_t(0);
  };
  MarkupSources().CastleGuild = []() -> std::optional<std::string> {
    if (!CastleManage || CastleManage->OwnerGuildName.empty()) return std::nullopt;
    return CastleManage->OwnerGuildName;
  };
  // The fort editor: its drag for the map's pan, its grid in the ground
  // pass, and the guild page's build button (mode 2, asked first).
  world::WorldLinks().CastleDrag = []() -> world::TCastleDrag* {
    return CastleEdit ? &CastleEdit->Drag : nullptr;
  };
  world::WorldLinks().CastleEditDrawPlacements = [] {
    if (CastleEdit) CastleEdit->DrawGrid();
  };
  GuildPageLinks().RequestBuildFort = [] {
    if (CastleEdit) CastleEdit->RequestBuildFort(2, true);
  };
  // The barricade's scene element comes from the element templates.
  SetElementIndexOfNumber(
      [](int32_t number) { return SwmData ? SwmData->IndexOfNumber(number) : int32_t(0); });
}
