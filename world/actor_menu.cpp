// The right-click menu of an actor of the map.
#include "world/actor_set.h"

void THumManage::RightClickActor() {}
void THumManage::OpenActorMenu(THuman&) {}
