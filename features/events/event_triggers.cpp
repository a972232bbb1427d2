// The five ways an event starts: an NPC click, a door click, a door walk-in,
// coming near an NPC and stepping into an NPC's area; and the chasing NPC.
#include "features/events/event_manage.h"

void TEventManage::ClickNpc() {}

bool TEventManage::ClickDoor() {
  return false;
}

void TEventManage::CheckTriggers() {}

bool TEventManage::PlayerInTriggerArea() const {
  return false;
}

void TEventManage::CheckAreaTriggers() {}
void TEventManage::CheckApproach() {}
void TEventManage::CheckNpcAreas() {}
void TEventManage::ChaseStep() {}
