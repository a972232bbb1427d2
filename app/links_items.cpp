#include "app/links.h"

#include "hud/chat_log.h"
#include "items/inventory_messages.h"
#include "minigames/sport_manage.h"
#include "shell/world/game_control.h"

// The extra bag windows' slots (ExtraBagLinks) wait for those windows and
// stay empty until they land.
void WireItemsLinks() {
  TInventoryMessageLinks& messages = InventoryMessageLinks();
  messages.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  messages.MiniGameNumber = [] { return SportManage ? SportManage->GameType : uint8_t(0); };
  messages.AddChatLine = [](const std::string& text, uint8_t flag) {
    if (TalkMsgForm) TalkMsgForm->AddMessage(0, text, 0, 255, flag);
  };
}
