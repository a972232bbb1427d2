/*
 * Defines the platform wiring step with an empty body, setting no slots.
 */
#include "app/links.h"

void WirePlatformLinks() {}
