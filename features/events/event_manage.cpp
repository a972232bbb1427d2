#include "features/events/event_manage.h"

TEventManage* EventManage = nullptr;
