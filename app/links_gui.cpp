#include "app/links.h"

void WireGuiLinks() {}
