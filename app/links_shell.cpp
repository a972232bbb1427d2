#include "app/links.h"

#include "actors/scratch_humans.h"
#include "battle/field/fight_field.h"
#include "features/pets/time_effect_status.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "hud/chat_input_bar.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "login/program_runner.h"
#include "platform/debug_log.h"
#include "platform/settings.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_items.h"
#include "shell/frame/auto_use_links.h"
#include "shell/frame/display_helpers.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/input_links.h"
#include "shell/loading/window_factories.h"
#include "shell/world/world_entry.h"

// The slots of the shell's tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireShellLinks() {
  shell::WorldEntryLinks().HideTimedEffectBar = [] {
    if (TimeEffectStatusForm) TimeEffectStatusForm->Hide();
  };
  shell::TLoadingLinks& loading = shell::LoadingLinks();
  loading.LoadNumberPictures = LoadNumberPictures;
  loading.LoadDigitTextPictures = LoadLetterPictures;
  loading.CreateScratchHumans = CreateScratchHumans;
  loading.CreateCursor = [] {
    if (!Cursor) Cursor = new Tux_Cursor();
  };
  shell::ShellLinks().UpdateCursor = [] {
    if (Cursor) Cursor->Update();
  };
  shell::InGameLinks().DragItem = []() -> TFq_GrBasic* { return DragItem; };
  // The bag is rebuilt before the windows draw, also in a frame that draws
  // only the marked windows, so the slot gate always reads this frame's bag.
  shell::InGameLinks().RefreshEquipGrid = [] {
    if (EquipForm) EquipForm->SyncFromInventory();
  };
  shell::ShortcutKeyTable().SetCtrlKey('I', [] {
    if (EquipForm) EquipForm->ToggleVisible();
  });
  shell::InGameLinks().SetCursor = [](int32_t kind) {
    if (Cursor) Cursor->SetCursor(kind);
  };
  // The world press leaves the kind alone while a battle field exists.
  shell::InputLinks().ShowingUseCursor = [] { return MouseInfo && MouseInfo->InBattle; };
  shell::InputLinks().BattleCellHeight = [](int32_t cellX, int32_t cellY) -> int32_t {
    const TFightField* field = FightField();
    const TFightCell* cell = field ? field->CellAt(cellX, cellY) : nullptr;
    return cell ? cell->Height : 0;
  };
  shell::InputLinks().BattleCamera = [](int32_t& x, int32_t& y) {
    if (const TFightField* field = FightField()) {
      x = field->CameraX;
      y = field->CameraY;
    }
  };
  // The web shop is a page in the user's browser, named by a setting (none
  // by default); the developer log records each request.
  shell::InputLinks().OpenWebShop = [] {
    const std::string url = platform::ClientSettings().Get("shop.url");
    platform::DeveloperLogLine("web shop: " + (url.empty() ? std::string("none") : url));
    OpenWebPage(url);
  };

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

  // The chat input bars.
  shell::TInputLinks& input = shell::InputLinks();
  input.ChannelMenuOpen = [] { return InputBar && InputBar->ChannelMenuOpen(); };
  input.InputBarClickAt = [](int32_t x, int32_t y) {
    if (InputBar) InputBar->EmoticonMouseDown(x, y);
  };
  input.InputBarReleaseAt = [](int32_t x, int32_t y) {
    if (InputBar) InputBar->EmoticonMouseUp(x, y);
  };
  input.DetachedRouterTakesChars = [] {
    return DetachedInputBar && InputDevice &&
           InputDevice->FFocusedObject == DetachedInputBar->TextBox;
  };
  use.InputBar = []() -> TFq_GrBasic* { return InputBar; };
  use.HotKeyBar = []() -> TFq_GrBasic* { return HotKeyForm; };
  // F1..F8 use the slots of the shown page, in every layout; the key goes on
  // to the rows after.
  for (uint16_t key = 112; key <= 119; ++key)
    shell::ShortcutKeyTable().Set(key, ssAlt, 0, [](uint16_t& k, uint8_t) {
      if (HotKeyForm && HotKeyForm->Visible) HotKeyForm->UseSlot(uint8_t(k - 111));
      return shell::KeyAnswer::Pass;
    });
  use.ChatInputBarTakesKey = [](uint16_t& key, uint8_t shift) {
    return TFq_InputBar::IsShortcutKey(key, (shift & ssAlt) != 0);
  };
}
