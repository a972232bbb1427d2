#include "app/links.h"

#include "features/events/event_manage.h"
#include "hud/chat_log.h"
#include "items/drop_windows.h"
#include "items/equip_form.h"
#include "items/equip_messages.h"
#include "items/inventory_messages.h"
#include "items/item_icon.h"
#include "items/item_window_links.h"
#include "minigames/sport_manage.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

// The slots of the items' tables whose owner has landed; the rest wait on
// app/links_allowed_empty.txt.
void WireItemsLinks() {
  TInventoryMessageLinks& messages = InventoryMessageLinks();
  messages.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  messages.MiniGameNumber = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  messages.AddChatLine = [](const std::string& text, uint8_t flag) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, flag);
  };
  EquipMessageLinks().PlaySceneMusic = [] {
    if (EventManage) EventManage->PlaySceneMusic();
  };
  ItemImageLinks().RaiseDropWindows = RaiseDropWindows;
  ItemImageLinks().EquipFormOnPage1 = [] { return EquipForm && EquipForm->DisplayMode == 1; };
  ItemWindowLinks().SetupMouse = [](uint8_t mode) {
    if (Form1) Form1->SetupMouse(mode);
  };
}
