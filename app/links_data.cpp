#include "app/links.h"

void WireDataLinks() {}
