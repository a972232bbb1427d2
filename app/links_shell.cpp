#include "app/links.h"

#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "items/drag_item.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "login/program_runner.h"
#include "platform/debug_log.h"
#include "platform/settings.h"
#include "shell/frame/auto_use_links.h"
#include "shell/frame/display_helpers.h"
#include "shell/frame/in_game_links.h"
#include "shell/frame/shell_links.h"
#include "shell/input/input_links.h"
#include "shell/loading/window_factories.h"

// The slots of the shell's tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireShellLinks() {
  shell::TLoadingLinks& loading = shell::LoadingLinks();
  loading.LoadNumberPictures = LoadNumberPictures;
  loading.LoadDigitTextPictures = LoadLetterPictures;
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
  // What the automatic item routine reads of a slot: the inventory icon's.
  shell::AutoUseLinks().SlotItemId = [](int32_t slot) -> uint16_t {
    if (!EquipForm || slot < 1 || slot > TGy_ItemGridForm::kSlots) return 0;
    return uint16_t(EquipForm->Icons[size_t(slot)]->ItemId);
  };
  shell::AutoUseLinks().SlotCount = [](int32_t slot) -> int32_t {
    if (!EquipForm || slot < 1 || slot > TGy_ItemGridForm::kSlots) return 0;
    return EquipForm->Icons[size_t(slot)]->Count;
  };
  shell::InGameLinks().SetCursor = [](int32_t kind) {
    if (Cursor) Cursor->SetCursor(kind);
  };
  // The world press leaves the kind alone while a battle field exists.
  shell::InputLinks().ShowingUseCursor = [] { return MouseInfo && MouseInfo->InBattle; };
  // The web shop is a page in the user's browser, named by a setting (none
  // by default); the developer log records each request.
  shell::InputLinks().OpenWebShop = [] {
    const std::string url = platform::ClientSettings().Get("shop.url");
    platform::DeveloperLogLine("web shop: " + (url.empty() ? std::string("none") : url));
    OpenWebPage(url);
  };
}
