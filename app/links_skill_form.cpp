// The skill window as the map clicks, the battle start, the command phase
// and the attribute setter reach it, and the main window's pointer mode as
// the skill window sets it.
#include "actors/attribute_links.h"
#include "app/links.h"
#include "battle/field/command_phase.h"
#include "battle/flow/battle_start.h"
#include "features/skills/skill_form.h"
#include "shell/main_form.h"
#include "world/actor_click.h"

void WireSkillFormLinks() {
  SkillFormLinks().SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
  TActorClickLinks& click = ActorClickLinks();
  click.SkillWaiting = [] { return SkillForm && SkillForm->SkillPending(); };
  click.UseSkillOnTarget = [](uint8_t kind, uint32_t id, uint32_t owner) {
    if (SkillForm) SkillForm->UseSkillOnTarget(kind, id, owner);
  };
  click.CancelSkillTarget = [] {
    if (SkillForm) SkillForm->CancelSkillTarget();
  };
  BattleStartLinks().CancelSkillTarget = [] {
    if (SkillForm) SkillForm->CancelSkillTarget();
  };
  // The field decides when (not under remote control); this only hides.
  CommandPhaseLinks().HideSkillWindows = [] {
    if (SkillForm && SkillForm->Visible) SkillForm->Hide();
  };
  AttributeLinks().SkillFormShown = [] { return SkillForm && SkillForm->Visible; };
  AttributeLinks().RebuildSkillPage = [] {
    if (SkillForm) SkillForm->RebuildPage(SkillForm->Page);
  };
}
