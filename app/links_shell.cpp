#include "app/links.h"

// Every slot of the shell's tables waits for an owner that has not landed
// (app/links_allowed_empty.txt); the shell calls the landed ones directly.
void WireShellLinks() {}
