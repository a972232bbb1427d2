#include "app/links.h"

void WireGraphicsLinks() {}
