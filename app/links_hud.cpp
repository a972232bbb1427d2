#include "app/links.h"

void WireHudLinks() {}
