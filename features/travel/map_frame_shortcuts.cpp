/*
 * Carries out clicks on the map frame's shortcut buttons, mostly by showing, hiding or toggling
 * windows that other features own. Where the spectator and interserver refusals apply they run
 * first; they show their own message and return true, so the handler only has to return. Windows
 * are reached through global pointers or by class name and are tested for null before use. The
 * story guide instead asks a question whose answers call back into the frame, and the bulletin
 * goes through the callbacks in MapFrameLinks.
 */
#include <initializer_list>
#include <string>

#include "features/events/activity_form.h"
#include "features/events/mission_list.h"
#include "features/events/mission_review.h"
#include "features/social/social_form.h"
#include "features/travel/create_dup_mis_form.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/map_frame.h"
#include "features/travel/map_frame_links.h"
#include "features/travel/stage_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"

// The static is built on the first call, so other translation units can fill the links without
// depending on the order of static initialisation.
TMapFrameLinks& MapFrameLinks() {
  static TMapFrameLinks links;
  return links;
}

namespace map_frame_shortcut_detail {

constexpr uint8_t kTeamMember = 2;

// The refusals every shortcut shares; true when one was shown.
bool RefusedInSpectatorSeat() {
  if (!links::Ask(MapFrameLinks().InCastleWar, false)) return false;
  ShowTimedMessage("Can't use in spectator mode", 1200);
  return true;
}

bool RefusedOnInterserver() {
  if (!PlayingOnInterserver()) return false;
  ShowTimedMessage("Doesn't work on Interserver", 2000);
  return true;
}

// Hides a shown window and shows a hidden one; a class that has not landed
// is left alone.
void ToggleWindowOfClass(const char* cls) {
  TFq_Component* w = WindowOfClass(cls);
  if (!w) return;
  if (w->Visible) {
    w->Hide();
  } else {
    w->Show();
  }
}

// A flashing icon stops and goes back to its place.
void StopFlashing(TFq_FixedButton* icon) {
  // The shift below is applied only while Animating is set. Without this test, each click would
  // push a still icon 2 pixels further right and down.
  if (!icon || !icon->Animating) return;
  icon->StopAnimation();
  icon->Left += 2;
  icon->Top += 2;
}

}  // namespace map_frame_shortcut_detail

using namespace map_frame_shortcut_detail;

void Tfq_MapFrame::StoryGuide() {
  // The short circuit limits this to one message: after a spectator refusal the interserver test
  // is not run.
  if (RefusedInSpectatorSeat() || RefusedOnInterserver()) return;
  // The player's event lock and quest flags are not kept yet; neither
  // refuses here.
  if (Hv_MissionList && Hv_MissionList->AllGroupQuestsDone()) {
    // The review only opens a window, so it is offered before the teleport and team checks, which
    // guard the trip to the next quest.
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Review story campaign?", false, [this] { ShowStoryReview(); }, [this] { HideHelp(); },
          false);
    return;
  }
  if (TeleportRefused()) return;
  if (LocalPlayer && LocalPlayer->TeamRole == kTeamMember) {
    ShowTimedMessage("Cant do in team", 1000);
    return;
  }
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Go to next story quest?", false, [this] { GoNextStoryQuest(); }, [this] { HideHelp(); },
        false);
}

void Tfq_MapFrame::GoNextStoryQuest() {
  // The quest number is stored before the request goes out. Without a mission list it is 0, and
  // the request is still sent.
  NextStoryQuest = Hv_MissionList ? Hv_MissionList->NextStoryQuest() : 0;
  if (FConnect) FConnect->Send(88, 1, 0);
}

void Tfq_MapFrame::ShowStoryReview() {
  if (Hv_MissionReviewForm) Hv_MissionReviewForm->Show();
}

void Tfq_MapFrame::ToggleBulletin() {
  links::Call(MapFrameLinks().ToggleBulletin);
}

void Tfq_MapFrame::OpenActivityForm() {
  if (RefusedOnInterserver()) return;
  if (!Hv_ActivityForm) return;
  Hv_ActivityForm->Show();
  // The icon keeps flashing while either slot is non-zero, even though the window is now open.
  if (Hv_ActivityForm->NearestSlot == 0 && Hv_ActivityForm->LuckyStarSlot == 0)
    StopFlashing(ActivityBtn);
}

void Tfq_MapFrame::OpenForum() {
  if (TFq_Component* forum = WindowOfClass("TIY_ForumForm")) forum->Show();
  // The icon stopped is the one on MainMapFrame, whichever frame was clicked, and it stops even if
  // no forum window was found.
  if (MainMapFrame) StopFlashing(MainMapFrame->ForumBtn);
}

void Tfq_MapFrame::ToggleTop100() {
  ToggleWindowOfClass("TOq_Top100Form");
}

void Tfq_MapFrame::ToggleAuction() {
  if (RefusedOnInterserver()) return;
  ToggleWindowOfClass("TOq_AuctionManage");
}

void Tfq_MapFrame::ToggleWinLose() {
  if (!BattleStageForm) return;
  // A visible stage window is closed whatever its mode, so a click while it is in instance mode
  // does not switch it to battle info.
  if (BattleStageForm->Visible) return BattleStageForm->Hide();
  BattleStageForm->Mode = THb_StageForm::kBattleInfo;
  BattleStageForm->ToggleVisible();
}

void Tfq_MapFrame::OpenStage() {
  if (RefusedInSpectatorSeat() || RefusedOnInterserver()) return;
  // The intro quest's flag is not kept yet: it refuses nothing here.
  if (!StageForm) return;
  // The four windows count as one group. With none open, the stage opens in instance mode; with
  // the stage or the group search open, the click turns to the instance tab; with only the
  // instance or creation window open, it closes the group.
  TFq_Component* lookForGroup = WindowOfClass("THv_LookForGroupForm");
  const bool stageShown = StageForm->Visible;
  const bool groupShown = lookForGroup && lookForGroup->Visible;
  const bool instanceShown = DupMisForm && DupMisForm->Visible;
  const bool creationShown = CreateDupMisForm && CreateDupMisForm->Visible;
  if (!stageShown && !groupShown && !instanceShown && !creationShown) {
    StageForm->Mode = THb_StageForm::kInstance;
    StageForm->ToggleVisible();
    StageForm->ShowInstanceTab();
  } else if (stageShown || groupShown) {
    StageForm->ShowInstanceTab();
  } else {
    // The element type is spelled out because the pointers have different classes, from which a
    // plain braced list could not deduce one.
    for (TFq_Component* w : std::initializer_list<TFq_Component*>{StageForm, DupMisForm,
                                                                  CreateDupMisForm, lookForGroup})
      if (w) w->Hide();
  }
}

void Tfq_MapFrame::ShowGameRequests() {
  if (RefusedInSpectatorSeat() || RefusedOnInterserver()) return;
  TFq_EmotiomForm* social = SocialFormIfCreated();
  if (!social) return;
  if (social->Visible)
    social->HideWindow();
  else
    social->ShowRequestTab();
}
