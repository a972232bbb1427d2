/*
 * Shows the local player's role as one large picture and clears the game bars out of its way. Show
 * copies the player's body type and look variant, LoadPicture turns them into picture names and
 * indexes, and Draw paints what was found. Hide hands control back to the star-sky screen through
 * the link slot and its exit window.
 */
#include "login/role_viewer.h"

#include <string>

#include "data/scene_table.h"
#include "graphics/pic_db.h"
#include "gui/manager/ui_handler.h"
#include "gui/widgets/fixed_button.h"
#include "hud/chat_input_bar.h"
#include "hud/chat_log.h"
#include "hud/hotkey_bar.h"
#include "hud/main_buttons.h"
#include "hud/main_status.h"
#include "login/tag_button.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/singletons.h"
#include "player/player.h"

TZi_SHowHumInfoForm* ShowHumInfoForm = nullptr;
// The value itself is unused; the initialiser is wanted for its effect, registering the pointer at
// start-up.
[[maybe_unused]] const bool kTrackedShowHumInfoForm =
    platform::TrackSingleton("ShowHumInfoForm", ShowHumInfoForm);

TRoleViewerLinks& RoleViewerLinks() {
  // Built on the first call, so a slot can be filled from another file's start-up code whatever
  // the initialisation order.
  static TRoleViewerLinks links;
  return links;
}

namespace {

// Byte 21 of a scene's record marks a scene whose world mini map gives way
// to the viewer.
constexpr uint32_t kSceneHidesWorldMap = 21;

bool SceneHidesWorldMap() {
  if (!SceneTable || !LocalPlayer) return false;
  const uint16_t scene = LocalPlayer->SceneNumber;
  // Index 0 counts as no record for the scene, so its byte is not consulted.
  return SceneTable->IndexOf(scene) != 0 &&
         SceneTable->RecordOf(scene).U8(kSceneHidesWorldMap) == 1;
}

bool IsOverlayLook(int32_t Model, int32_t Style) {
  return Model == 4 && Style == 3;
}

// Lead "JRole_" with model 4 and style 3 gives "JRole_4_3".
std::string RoleName(const char* Lead, int32_t Model, int32_t Style) {
  return std::string(Lead) + std::to_string(Model) + "_" + std::to_string(Style);
}

}  // namespace

TZi_SHowHumInfoForm::TZi_SHowHumInfoForm() {
  ClassTag = "TZi_SHowHumInfoForm";
  MinimiseButton = new TLoginButton(this);
  MinimiseButton->PictureName = "Btn_Minimize_1";
  MinimiseButton->SetPosition(780, 10);
  MinimiseButton->SetHint("Previous");
  MinimiseButton->OnLeftUp = [this] { Hide(); };
  Visible = false;
}

void TZi_SHowHumInfoForm::Show() {
  TFq_FixedForm::Show();
  // Both must be set before LoadPicture, which builds its names from them. Without a player they
  // are 0 and "JRole_0_0" is looked up.
  RoleModel = LocalPlayer ? LocalPlayer->BodyType : 0;
  RoleStyle = LocalPlayer ? LocalPlayer->LookVariant : 0;
  LoadPicture();
  for (TFq_GrBasic* bar :
       {static_cast<TFq_GrBasic*>(InputBar), static_cast<TFq_GrBasic*>(MainBtnForm),
        static_cast<TFq_GrBasic*>(FuncBtnForm), static_cast<TFq_GrBasic*>(MainStatus),
        static_cast<TFq_GrBasic*>(HotKeyForm), static_cast<TFq_GrBasic*>(TalkMsgForm)})
    if (bar) bar->Hide();
  // The low-memory mode never made the mini maps.
  if (MemoryMode == ShortMemory) return;
  if (TFq_Component* miniMap = WindowOfClass("Pv_TMiniMapForm")) miniMap->Hide();
  TFq_Component* worldMap = WindowOfClass("Pv_TMiniMapForm_World");
  // Unlike the small map, the world map goes only when it is open and the scene asks for it.
  if (worldMap && worldMap->Visible && SceneHidesWorldMap()) worldMap->Hide();
}

// Closing has to come through here: clearing Visible alone would leave the star-sky flag set and
// the exit window unshown.
void TZi_SHowHumInfoForm::Hide() {
  links::Call(RoleViewerLinks().ClearStarSkyViewerFlag);
  if (TFq_Component* exit = WindowOfClass("Pv_StarSysExit")) exit->Show();
  TFq_FixedForm::Hide();
}

void TZi_SHowHumInfoForm::LoadPicture() {
  // Reset first, so that a failed lookup draws nothing instead of the previous role's picture.
  LargePicture = -1;
  Overlay = -1;
  if (!PicDB) return;
  const std::string name = RoleName("JRole_", RoleModel, RoleStyle);
  LargePicture = PicDB->IndexOfJpg(name);
  // Packs are read only when the picture is not yet in PicDB; if they lack it too, the second
  // lookup leaves -1.
  if (LargePicture == -1) {
    PicDB->LoadFromPacks(name, PackKindJpg, 0, false);
    LargePicture = PicDB->IndexOfJpg(name);
  }
  if (!IsOverlayLook(RoleModel, RoleStyle)) return;
  const std::string overlay = RoleName("BRole_", RoleModel, RoleStyle);
  Overlay = PicDB->IndexOfName(overlay);
  if (Overlay == -1) {
    PicDB->LoadFromPacks(overlay, 0, 0, false);
    Overlay = PicDB->IndexOfName(overlay);
  }
}

void TZi_SHowHumInfoForm::Draw() {
  if (!PicDB) return;
  if (LargePicture != -1) PicDB->DrawJpg(LargePicture, 0, 0, 0);
  // The overlay belongs to the model 4 style 3 picture, shown to such a player.
  const bool ownLook =
      LocalPlayer && IsOverlayLook(LocalPlayer->BodyType, LocalPlayer->LookVariant);
  if (Overlay != -1 && IsOverlayLook(RoleModel, RoleStyle) && ownLook)
    PicDB->Draw(Overlay, 606, 78, true, 0);
}
