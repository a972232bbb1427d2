#include "app/links.h"
#include "hud/chat_links.h"
#include "tools/gm_form.h"
#include "tools/monitor_manager.h"
#include "world/map_enter_messages.h"

void WireToolsLinks() {
  ChatLinks().GmHeadsetOn = [] { return GmForm && GmForm->HeadsetCheck; };
  MapPresenceLinks().ShowWatchedPlayer = [](uint32_t id) {
    if (MonitorManager) MonitorManager->ShowWatchedPlayer(id);
  };
}
