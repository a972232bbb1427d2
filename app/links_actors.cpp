#include "app/links.h"

void WireActorsLinks() {}
