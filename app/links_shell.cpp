#include "app/links.h"

void WireShellLinks() {}
