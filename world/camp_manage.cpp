#include "world/camp_manage.h"

#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "platform/singletons.h"
#include "player/player.h"

TGy_CampManage* CampManage = nullptr;
[[maybe_unused]] const bool kTrackedCampManage = platform::TrackSingleton("CampManage", CampManage);

void TGy_CampManage::RequestOpen(uint32_t OwnerId, uint16_t ItemId) {
  if (const TPlayer* p = LocalPlayer) {
    if (p->Fishing != 0) return ShowTimedMessage("Fishing now", 2000);
    if (p->ToolAction != 0) return ShowTimedMessage("Collecting now", 2000);
    if (p->Gathering != 0) return ShowTimedMessage("Mining now", 2000);
  }
  OpenOwnerId = OwnerId;
  OpenItemId = ItemId;
  if (FConnect) FConnect->Send(65, 1, 0);
}
