/*
 * Wires nothing: the text step is an empty function.
 */
#include "app/links.h"

void WireTextLinks() {}
