#include "app/links.h"

// The items tables: the extra bag windows' slots (ExtraBagLinks) wait for
// those windows and stay empty until they land.
void WireItemsLinks() {}
