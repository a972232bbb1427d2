#pragma once

// The windows that take items dropped on them come to the top of the main
// screen when a drag starts on an item icon, each only while its "raised"
// flag is clear; the flag is set then and the window clears it itself (when
// it opens). Until those windows land, the flags live on their facades.
void RaiseDropWindows();
