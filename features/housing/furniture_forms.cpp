/*
 * Defines the special-floor item pointer, null until its owner sets it.
 */
#include "features/housing/furniture_forms.h"

TGdThingInSpecFloor* SpecFloorThing = nullptr;
