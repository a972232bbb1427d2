#include "app/links.h"

void WireEventsLinks() {}
