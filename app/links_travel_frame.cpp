// The map frames' answers to the windows, messages and passes below them.
#include "app/links.h"
#include "battle/fighters/fight_hum_links.h"
#include "battle/flow/fight_manage.h"
#include "battle/presentation/battle_ground.h"
#include "features/events/activity_form.h"
#include "features/events/scene_change_messages.h"
#include "features/guild/castle_manage.h"
#include "features/travel/map_frame.h"
#include "features/travel/map_frame_links.h"
#include "gui/boxes/box_links.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "platform/dev_switches.h"
#include "platform/hook_calls.h"
#include "player/player_service_messages.h"
#include "player/route_walk.h"
#include "shell/input/input_links.h"
#include "world/house_pass.h"
#include "world/map.h"
#include "world/scene_pass.h"

namespace {

// The event icon's flashing strip: frames 22 pixels high.
constexpr int32_t kFlashFrameHeight = 22;
constexpr double kFlashPeriodMs = 300;

// The scene change attaches the world frame to the new map and shows it.
void AttachWorldFrame() {
  if (!MainMapFrame || !DevSwitches().ChkSmallMap) return;
  MainMapFrame->SetMap(SceneMap);
  MainMapFrame->Show();
}

}  // namespace

// The battle set-up prepared the battle map: the battle frame shows it.
void ShowPreparedFightMap() {
  if (FightMapFrame && FightMapFrame->SmallMap->BattleActive) FightMapFrame->Show();
}

void WireTravelFrameLinks() {
  FightManageLinks().ShowFightMap = [](const std::string&) {
    if (!FightMapFrame) return;
    FightMapFrame->SmallMap->ShowFightMap();
    ShowPreparedFightMap();
  };
  BattleGroundLinks().SetMiniMapPictures = [](int32_t, int32_t, int32_t farPic,
                                              std::string_view name) {
    if (!FightMapFrame) return;
    FightMapFrame->SmallMap->ShowFightPicture(std::string(name), farPic);
    ShowPreparedFightMap();
  };
  // The local player left the battle: the battle map's cache is kept and
  // the frame goes.
  FightHumLinks().HideBattleMapFrames = [] {
    if (!FightMapFrame) return;
    FightMapFrame->BattleMapOff = -1;
    FightMapFrame->SmallMap->FreeCells();
    FightMapFrame->ReleaseMap();
    FightMapFrame->Hide();
  };
  MapFrameLinks().InCastleWar = &TCastleManage::InCastleWar;
  BoxLinks().ShowMiniMapFrame = [](bool shown) {
    if (!MainMapFrame) return;
    if (shown) {
      MainMapFrame->Show();
    } else {
      MainMapFrame->Hide();
    }
  };
  GameUiLinks().ShowMiniMap = [] {
    if (MainMapFrame) MainMapFrame->Show();
  };
  SceneChangeLinks().ShowMiniMap = AttachWorldFrame;
  // A house floor's new ground picture: the map is attached again.
  HousePassLinks().AttachMiniMap = [] {
    if (MainMapFrame) MainMapFrame->SetMap(SceneMap);
  };
  ScenePassLinks().MarkMiniMapOverlay = [](int32_t column, int32_t row) {
    if (MainMapFrame) MainMapFrame->SmallMap->DrawSlotStructure(row, column, false);
  };
  // Request 88/1 carries the story quest the frame's guide chose.
  RouteWalkLinks().MapFrameValue = []() -> uint32_t {
    return MainMapFrame ? uint32_t(MainMapFrame->NextStoryQuest) : 0;
  };
  // The shared-victory answers: the state offers the button, the shown mark
  // puts up the icon of a victory already shared.
  ServiceLinks().SetShareState = [](uint8_t value) {
    if (FightMapFrame) FightMapFrame->ShareWinButtonShown = value;
  };
  ServiceLinks().SetShareShown = [](uint8_t value) {
    if (!FightMapFrame) return;
    FightMapFrame->ShareWinIconShown = value;
    if (value) FightMapFrame->ShareWinButtonShown = 0;
  };
  ActivityLinks().EventIconFlashing = [] {
    return MainMapFrame && MainMapFrame->ActivityBtn && MainMapFrame->ActivityBtn->Animating;
  };
  ActivityLinks().FlashEventIcon = [] {
    if (!MainMapFrame || !MainMapFrame->ActivityBtn) return;
    TFq_FixedButton& icon = *MainMapFrame->ActivityBtn;
    if (icon.Animating) return;
    icon.SetAnimation("Icon_ActivityFlash", 0, 0, icon.Width, kFlashFrameHeight, kFlashPeriodMs, 0,
                      0);
    icon.StartAnimation();
    icon.Left -= 2;
    icon.Top -= 2;
  };
}
