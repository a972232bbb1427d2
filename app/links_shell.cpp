#include "app/links.h"

#include "battle/flow/fight_manage.h"
#include "features/pets/time_effect_status.h"
#include "hud/chat_input_bar.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "items/thing_manage.h"
#include "login/create_character.h"
#include "login/password_window.h"
#include "login/program_runner.h"
#include "platform/debug_log.h"
#include "platform/settings.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_items.h"
#include "shell/frame/auto_use_links.h"
#include "shell/input/input_links.h"
#include "shell/net/socket_events.h"

// The slots of the shell's tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireShellLinks() {
  // The automatic use reads the inventory slots through the slot gate,
  // silently: it only picks candidates.
  shell::TAutoUseLinks& use = shell::AutoUseLinks();
  use.TimeEffectBarDue = [] {
    return TimeEffectStatusForm && TimeEffectStatusForm->SuppliesOutDue();
  };
  use.SetTimeEffectMode = [](uint8_t mode) {
    if (TimeEffectStatusForm) TimeEffectStatusForm->BonusExpMode = mode;
  };
  use.SlotItemId = [](int32_t slot) {
    return LocalPlayer && slot >= 1 && slot <= 50
               ? LocalPlayerItems()->Inventory[size_t(slot)].ItemId
               : uint16_t(0);
  };
  use.SlotCount = [](int32_t slot) {
    return LocalPlayer && slot >= 1 && slot <= 50
               ? int32_t(LocalPlayerItems()->Inventory[size_t(slot)].Count)
               : 0;
  };
  use.SlotBusyState = [](int32_t slot) {
    return ThingManage ? ThingManage->SlotBusyState(slot, false, 0) : uint8_t(0);
  };
  use.CanUseSlot = [](int32_t slot) { return ThingManage && ThingManage->CanUseSlot(slot); };
  // Its use: the kind is the request's extra byte, the mode the alternate
  // request, the target the partner's place in the list.
  use.UseItem = [](int32_t slot, int32_t count, int32_t mode, int32_t kind, int32_t target) {
    if (ThingManage)
      ThingManage->UseItem(uint8_t(slot), uint8_t(count), uint8_t(target), uint8_t(kind),
                           uint8_t(mode));
  };

  // The resize lays both button bars out again in their current modes.
  use.LayoutFuncButtons = [] {
    if (FuncBtnForm) FuncBtnForm->LayoutButtons(FuncBtnForm->LayoutMode);
  };
  use.LayoutMainButtons = [] {
    if (MainBtnForm) MainBtnForm->LayoutButtons(MainBtnForm->LayoutMode);
  };

  use.InputBar = []() -> TFq_GrBasic* { return InputBar; };
  use.HotKeyBar = []() -> TFq_GrBasic* { return HotKeyForm; };
  use.ChatInputBarTakesKey = [](uint16_t& key, uint8_t shift) {
    return TFq_InputBar::IsShortcutKey(key, (shift & ssAlt) != 0);
  };

  // A double click on the battle scene goes to the battle manager.
  shell::InputLinks().BattleBarDblClick = [] {
    if (FightManage) FightManage->DblClick();
  };
  // The socket handlers close the login windows a lost connection leaves.
  auto loginWindow = [](shell::ConnectionWindow w) -> TFq_FixedForm* {
    if (w == shell::ConnectionWindow::CreateCharacter) return CreateCharacterForm;
    return InputPwAndDarkPw;
  };
  shell::ConnectionLinks().IsVisible = [loginWindow](shell::ConnectionWindow w) {
    const TFq_FixedForm* form = loginWindow(w);
    return form && form->Visible;
  };
  shell::ConnectionLinks().Hide = [loginWindow](shell::ConnectionWindow w) {
    if (TFq_FixedForm* form = loginWindow(w)) form->Hide();
  };
}
