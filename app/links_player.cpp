#include "app/links.h"

void WirePlayerLinks() {}
