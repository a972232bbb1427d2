#include "app/links.h"

#include "net/queues.h"
#include "shell/world/game_control.h"

void WireNetLinks() {
  ReceiveQueueLinks().DispatchPaused = [] { return FCtrl && FCtrl->DispatchPause != 0; };
}
