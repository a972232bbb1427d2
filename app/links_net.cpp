#include "app/links.h"

#include "net/queues.h"
#include "shell/main_form.h"
#include "shell/world/game_control.h"

void WireNetLinks() {
  // A return to the server list waiting for the frame holds back the rest
  // of the received messages: they belong to the world being left.
  ReceiveQueueLinks().DispatchPaused = [] {
    return (FCtrl && FCtrl->DispatchPause != 0) ||
           (Form1 && Form1->DeferredAction == kDeferredReturnToServerList);
  };
}
