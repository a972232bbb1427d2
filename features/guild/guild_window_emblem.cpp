// The guild window's Emblem page and weapon information entry points, left
// neutral: the emblem editor and the weapon information window take them
// over when they are joined to the guild window.
#include "features/guild/guild_window_emblem.h"

#include "gui/components/component.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_facade.h"

void GuildEmblemPageCreate(TFq_ArmyForm&) {}
void GuildEmblemPageSelected(TFq_ArmyForm&, bool, bool) {}
void GuildEmblemPageOpened(TFq_ArmyForm&) {}
void GuildEmblemPageClosed(TFq_ArmyForm&) {}
void GuildEmblemPagePaint(TFq_ArmyForm&) {}
void GuildEmblemPageRestore(TFq_ArmyForm&) {}
void GuildEmblemPageReset(TFq_ArmyForm&) {}

void ShowGuildWeaponInfo(uint8_t Kind) {
  gui::WindowFacade("TFq_ArmyWeaponInfo").Record("ShowKind", {Kind});
  if (TFq_Component* window = WindowOfClass("TFq_ArmyWeaponInfo")) window->Show();
}
