/*
 * Holds the one table of links for the dialogue boxes and combines its entries into a permission
 * check and a group show or hide.
 */
#include "gui/boxes/box_links.h"

#include "platform/hook_calls.h"

TBoxLinks& BoxLinks() {
  static TBoxLinks links;
  return links;
}

void ResetBoxLinks() {
  BoxLinks() = TBoxLinks{};
}

bool BoxesMayTouchInterface() {
  const TBoxLinks& h = BoxLinks();
  return links::Ask(h.InWorld, false) && !links::Ask(h.CutSceneRunning, false) &&
         !links::Ask(h.ViewModeActive, false);
}

void ShowWorldInterface(bool Shown, bool Effects, bool MapFrame) {
  const TBoxLinks& h = BoxLinks();
  links::Call(h.ShowButtonBar, Shown);
  links::Call(h.ShowChatLog, Shown);
  links::Call(h.ShowInputBar, Shown);
  // A false flag leaves that window as it is; it does not hide it.
  if (Effects) links::Call(h.ShowTimedEffectBar, Shown);
  if (MapFrame) links::Call(h.ShowMiniMapFrame, Shown);
}
