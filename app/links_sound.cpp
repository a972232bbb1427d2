#include "app/links.h"

void WireSoundLinks() {}
