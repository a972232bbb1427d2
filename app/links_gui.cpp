/*
 * Fills the base interface's table and the dialogue boxes' table with handlers that reach the
 * player, the cut-scene manager, the mini-games and the chat. State is read through global
 * pointers at call time, and a null one yields a neutral answer such as false or 0. The one piece
 * of logic beyond forwarding brings the chat log back beneath the windows already open.
 */
#include "actors/base_player.h"
#include "app/links.h"

#include <vector>

#include "actors/box_speaker.h"
#include "features/events/avg_manage.h"
#include "features/events/movie.h"
#include "gui/base/gui_links.h"
#include "gui/boxes/box_links.h"
#include "gui/lists/select_text.h"
#include "gui/manager/ui_handler.h"
#include "hud/chat_log.h"
#include "hud/chat_window.h"
#include "items/drag_item.h"
#include "items/thing_manage.h"
#include "minigames/sport_manage.h"
#include "player/attr_percent_text.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_walk_state.h"
#include "shell/world/game_control.h"

namespace {

// Shows a window that comes back by itself (the chat log after a talk that
// hid it) under every window already open, so it never covers one the
// player left open.
void ShowUnderOpenWindows(TFq_Component& window) {
  // The open windows are copied first because MoveToIndex reorders the handler's list, which must
  // not happen while looping over it. Moving each to the last index in the copied order keeps
  // their order: A, B, log becomes B, log, A and then log, A, B.
  std::vector<TFq_Component*> open;
  if (UIHandler)
    for (TFq_Component* w : UIHandler->Windows)
      if (w && w != &window && w->Visible) open.push_back(w);
  window.Show();
  if (!UIHandler) return;
  // Visible is tested again so that a window hidden since the copy is not raised.
  for (TFq_Component* w : open)
    if (w->Visible) UIHandler->MoveToIndex(w, int32_t(UIHandler->Windows.size()) - 1);
}

// The dialogue boxes' table, declared in gui/boxes.
void WireBoxLinks() {
  TBoxLinks& boxes = BoxLinks();
  boxes.InWorld = [] { return FCtrl && FCtrl->InWorld != 0; };
  boxes.ViewModeActive = [] { return FCtrl && FCtrl->IsViewModeActive(); };
  boxes.DrawSpeaker = DrawBoxSpeaker;
  boxes.DrawFullSpeaker = DrawBoxFullFigure;
  boxes.ViewMode = [] { return FCtrl ? FCtrl->ViewMode : uint8_t(0); };
  boxes.MovieJrp = [] { return MovieJrpFlag != 0; };
  boxes.ClearMovieJrp = [] { MovieJrpFlag = 0; };
  boxes.MovieRolePose = MovieHasPoseRole;
  boxes.MiniGameRunning = [] { return SportManage && SportManage->GameType != 0; };
  // The CG player's stage: its presentation, talk frames and faces.
  boxes.CutSceneRunning = CgPresentationOn;
  boxes.DrawDialogueActors = [](int32_t X, int32_t Y, bool Story) {
    if (AvgManage) AvgManage->DrawTalkFrames(X, Y, Story);
  };
  boxes.SetActorState = [](uint32_t Id, uint8_t Kind, uint8_t Face) {
    if (AvgManage) AvgManage->SetActorState(Id, Kind, Face);
  };
  // Without the manager the answer is 255, the top of the byte's range, not 0.
  boxes.DialogueAlpha = [] { return AvgManage ? AvgManage->TalkFrameAlpha : uint8_t(255); };
  boxes.ShowChatLog = [](bool Shown) {
    if (!TalkMsgForm) return;
    if (Shown) {
      // Back after a talk: under the windows left open through it.
      ShowUnderOpenWindows(*TalkMsgForm);
    } else {
      TalkMsgForm->Hide();
    }
  };
}

}  // namespace

void WireGuiLinks() {
  TGuiLinks& gui = GuiLinks();
  // Asking uses up the mark: once SkipNextMouseUp is set, the first call returns true and the next
  // false, so call it only when the release is really being skipped.
  gui.ConsumeSkipRelease = [] {
    if (!ThingManage || !ThingManage->SkipNextMouseUp) return false;
    ThingManage->SkipNextMouseUp = false;
    return true;
  };
  // A static slot shared by the whole class, so source tells which list the drag began in.
  TFq_SelectText::StartIconDrag = [](TFq_SelectText& source, int32_t picture, int32_t value,
                                     int32_t x, int32_t y) {
    StartListIconDrag(source, picture, value, x, y);
  };
  gui.LocalPlayerInBattleRole = [] { return LocalPlayer && LocalPlayerBase()->BattleState != 0; };
  // An id of 0 stands for no player, as does scene 0 below.
  gui.LocalPlayerId = [] { return LocalPlayer ? LocalPlayerBase()->CharId : 0u; };
  gui.LocalPlayerScene = [] {
    return LocalPlayer ? LocalPlayerWalkState()->SceneNumber : uint16_t(0);
  };
  gui.PercentText = AttrPercentText;
  gui.ChatDisplay = [] { return Form6 ? Form6->DXDraw2 : nullptr; };
  gui.ChatWindowActive = [] { return Form6 && Form6->Active; };
  // WireBoxLinks is local to this unit, so this call is what fills the boxes' table.
  WireBoxLinks();
  WirePopupLinks();
}
