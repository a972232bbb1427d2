#include "app/links.h"

void WireLoginLinks() {}
