#include <string_view>

#include "app/links.h"
#include "features/events/scene_change_messages.h"
#include "features/guild/guild_duty_form.h"
#include "features/guild/guild_form_links.h"
#include "features/guild/recruit_picker.h"
#include "hud/status_info_form.h"
#include "shell/world/game_control.h"

// The creation window screens the name through the game control; the
// status window's duties button opens the duty window; the recruit picker
// does not outlive its scene.
void WireGuildFormLinks() {
  GuildFormLinks().CheckNameText = [](std::string_view text) {
    return TFCtrl::CheckNameText(text);
  };
  GuildFormLinks().ContainsWord = [](std::string_view text, std::string_view word) {
    return TFCtrl::ContainsWord(text, word);
  };
  StatusInfoLinks().ToggleGuildDuty = [] {
    if (ArmyDuty) ArmyDuty->ToggleVisible();
  };
  SceneChangeLinks().HideArmyRecruit = [] {
    if (ArmyRecruit && ArmyRecruit->Visible) ArmyRecruit->Hide();
  };
}
