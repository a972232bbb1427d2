// The instance and stage windows' slots: the overlay in battle and on the
// map, the queue list's hover, the scene change and the help mode closing
// them, the loading picture, the note screening and the quest windows
// hiding the stage.
#include "app/links.h"

#include <algorithm>

#include "battle/field/fight_field_links.h"
#include "features/events/event_links.h"
#include "features/events/mission_detail.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/dup_mis_links.h"
#include "features/travel/dup_order_list.h"
#include "features/travel/map_frame.h"
#include "features/travel/stage_aux_forms.h"
#include "features/travel/stage_form.h"
#include "features/travel/stage_mission_page.h"
#include "gui/base/gui_links.h"
#include "player/own_state_messages.h"
#include "shell/world/game_control.h"
#include "world/bottom_lines.h"

void WireTravelInstanceLinks() {
  // The overlay checks its own state: started, on an instance map.
  FightFieldLinks().DrawInstanceTimer = [] {
    if (DupMisForm) DupMisForm->DrawRoomTimer(9, 205);
  };
  BottomLineLinks().DrawInstanceNotice = [](int32_t x, int32_t y) {
    if (!DupMisForm) return;
    // With the small map up at the top right, the objectives go below its
    // shortcut bar instead of under the map.
    constexpr int32_t kShortcutBarHeight = 46;
    if (MainMapFrame && MainMapFrame->Visible)
      y = std::max(y, MainMapFrame->Bottom() + kShortcutBarHeight);
    DupMisForm->DrawRoomTimer(x, y);
  };
  GuiLinks().StopObjectSeen = [](TFq_GrBasic* stop) {
    if (DupMisForm && DupMisForm->QueueList && stop != DupMisForm->QueueList)
      DupMisForm->QueueList->Hovered = false;
  };
  EventLinks().BeforeSceneChange = [] {
    if (DupMisForm) DupMisForm->Hide();
    if (StageForm) StageForm->Hide();
    if (HelpModeForm) HelpModeForm->Hide();
  };
  EventLinks().HelpModeWindow = [](bool shown, int32_t x, int32_t y) {
    if (!HelpModeForm) return;
    if (shown)
      HelpModeForm->OpenWithLeaveAt(x, y);
    else
      HelpModeForm->Hide();
  };
  OwnStateLinks().HideStageLoading = [] { HideStageLoading(); };
  QuestDetailLinks().HideStageBrowser = [] {
    if (StageMissionPage) StageMissionPage->Hide();
    if (StageForm) StageForm->Hide();
  };
  DupMisLinks().IsTextClean = [](const std::string& text) { return TFCtrl::IsTextClean(text); };
}
