#include "world/actor_click.h"

void ClickTargetActor(THuman&, bool) {}
