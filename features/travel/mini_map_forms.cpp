/*
 * Builds and paints the mini-map frame and its world-map counterpart, hides them on request and
 * registers both classes along with the addresses of their global pointers. The frame keeps the
 * size of its picture and draws the instance room timer through DupMisForm; the world window
 * paints nothing. The hiding functions accept null pointers, so they can be called before either
 * window is made.
 */
#include "features/travel/mini_map_forms.h"

#include "data/scene_table.h"
#include "features/travel/dup_mis_form.h"
#include "features/travel/map_frame.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "player/local_player.h"
#include "player/player.h"

Pv_TMiniMapForm* MiniMapForm = nullptr;
Pv_TMiniMapForm_World* MiniMapFormWorld = nullptr;

namespace mini_map_forms {

constexpr const char* kFramePicture = "MiniMapForm";
constexpr int32_t kLeft = 574;
constexpr int32_t kTop = 38;
constexpr int32_t kTimerX = 600;
constexpr int32_t kTimerY = 50;

}  // namespace mini_map_forms

Pv_TMiniMapForm::Pv_TMiniMapForm() {
  using namespace mini_map_forms;
  ClassTag = "Pv_TMiniMapForm";
  EscRole = TEscRole::BlocksEsc;
  if (PicDB) {
    const int32_t index = PicDB->IndexOrLoad(kFramePicture);
    // A negative index leaves both sizes at 0, and the window is then set up 0 by 0.
    if (index >= 0) {
      FrameWidth = PicDB->PicWidth(index);
      FrameHeight = PicDB->PicHeight(index);
    }
  }
  SetPicture(kFramePicture, kLeft, kTop, FrameWidth, FrameHeight, true, 0, 0, FrameWidth,
             FrameHeight);
}

void Pv_TMiniMapForm::Paint() {
  if (!Visible) return;
  // A drag or a skin change may have resized it; the frame keeps its size.
  Width = FrameWidth;
  Height = FrameHeight;
  TFq_panel::Paint();
  // The timer is drawn after the base class has painted, so that it lies on top of the frame
  // picture. Any BattleRole other than 0 leaves it out.
  if (LocalPlayer && LocalPlayer->BattleRole == 0)
    DrawInstanceRoomTimer(mini_map_forms::kTimerX, mini_map_forms::kTimerY);
}

void Pv_TMiniMapForm::Show() {
  if (LocalPlayer && LocalPlayer->SceneNumber == kHiddenScene) {
    // Clearing Visible, rather than only returning, also closes a frame that was already open when
    // Show is called in this scene.
    Visible = false;
    return;
  }
  TFq_Form::Show();
}

void Pv_TMiniMapForm::RightButtonUp(TShiftState, int32_t, int32_t) {}

void Pv_TMiniMapForm::DrawInstanceRoomTimer(int32_t X, int32_t Y) {
  if (DupMisForm) DupMisForm->DrawRoomTimer(X, Y);
}

Pv_TMiniMapForm_World::Pv_TMiniMapForm_World() {
  ClassTag = "Pv_TMiniMapForm_World";
  PictureIndex = -1;
  ShowWhenRestricted = true;
  // A bare child as the window has always had; it draws and does nothing.
  new TFq_FixedButton(this);
}

void Pv_TMiniMapForm_World::Paint() {}

void Pv_TMiniMapForm_World::RightButtonUp(TShiftState, int32_t, int32_t) {}

void HideMarkedMiniMaps(uint16_t Map, bool alsoSecondFrame) {
  // No map file carries the map's own mini-map mark, so only the scene
  // table's world-map mark counts.
  if (SceneTypeOf(Map) != 1) return;
  if (MiniMapFormWorld && MiniMapFormWorld->Visible) MiniMapFormWorld->Hide();
  if (alsoSecondFrame && FightMapFrame && FightMapFrame->Visible) FightMapFrame->Hide();
}

void HideMiniMapWindows() {
  if (MiniMapFormWorld) MiniMapFormWorld->SetVisible(false);
  if (MiniMapForm) MiniMapForm->SetVisible(false);
}

void RegisterWindowClasses_travelMiniMaps(registration::WindowRegistry& Factories) {
  Factories.AddWindow("Pv_TMiniMapForm", registration::WindowClass<Pv_TMiniMapForm>(
                                             "features/travel", {&MiniMapForm}));
  Factories.AddWindow("Pv_TMiniMapForm_World", registration::WindowClass<Pv_TMiniMapForm_World>(
                                                   "features/travel", {&MiniMapFormWorld}));
}
