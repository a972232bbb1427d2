#include "app/links.h"

void WireNetLinks() {}
