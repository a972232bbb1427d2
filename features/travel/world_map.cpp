/*
 * Shows the picture of the scene a bag item belongs to and draws the local player's figure on it.
 * UseMapItem checks the slot, sets the scales and enters state 1; ToggleMinimise swaps between
 * that and the icon of state 2. The scene is not stored but looked up from the remembered slot,
 * and both paint methods check it first, so a changed item or scene closes the window at the next
 * drawing. Hide also runs Clear, so state, slot and scales do not outlast a closing.
 */
#include "features/travel/world_map.h"

#include "features/travel/magic_map.h"

#include <cmath>

#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/scratch_humans.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "items/thing_manage.h"
#include "platform/display_globals.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/helpers.h"
#include "world/map.h"

TKz_WorldMapForm* WorldMapForm = nullptr;

namespace world_map_detail {

constexpr int32_t kFirstSlot = 1;
constexpr int32_t kLastSlot = 50;
constexpr int32_t kRightGap = 11;
constexpr int32_t kTopGap = 45;
constexpr int32_t kButtonWidth = 19;
constexpr int32_t kButtonHeight = 18;
constexpr int32_t kIconWidth = 39;
constexpr int32_t kIconHeight = 38;
constexpr int32_t kIconButtonPlace = 10;
constexpr uint16_t kWorldMapScene = 58001;
constexpr int32_t kBandSize = 2000;
constexpr int32_t kBands = 6;
// Where the middle of each band falls on the picture: the first entry belongs to map coordinate
// 1000, the second to 3000.
constexpr int32_t kBandOffsetX[kBands] = {14, 43, 71, 100, 128, 157};
constexpr int32_t kBandOffsetY[kBands] = {15, 45, 75, 105, 135, 165};
constexpr uint8_t kFigureFacing = 4;

bool SlotInBag(int32_t slot) {
  return slot >= kFirstSlot && slot <= kLastSlot;
}

uint16_t PlayerScene() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}

// A transformed figure is shown in its own look: the copy gets back what the
// transformation saved.
void UndoBodyChange(THuman& figure, const THuman& source) {
  // Only the copy is changed; the saved look is read from the source, which stays as it is.
  if (figure.TransformNpcId == 0) return;
  figure.TransformNpcId = 0;
  figure.BodyType = source.SavedBodyType;
  figure.BodyPicture = source.SavedBodyPicture;
  figure.PattDigits = source.PattDigits2;
}

}  // namespace world_map_detail

TKz_WorldMapForm::TKz_WorldMapForm() {
  ClassTag = "TKz_WorldMapForm";
  // Its picture comes when the window opens.
  MinimiseButton = NewPictureButton(this, "", 0, 0, 0, 0);
  Visible = false;
}

std::string TKz_WorldMapForm::PictureOf(uint16_t Scene) {
  return std::to_string(Scene) + "_Mini_Form";
}

bool TKz_WorldMapForm::Band(int32_t Coordinate, int32_t& Base, int32_t& OffsetX, int32_t& OffsetY) {
  using namespace world_map_detail;
  if (Coordinate < 1 || Coordinate > kBands * kBandSize) return false;
  // Subtracting 1 keeps 2000 in band 0 and 12000 in band 5, the last entry of the tables. A
  // coordinate of 4500 gives band 2, base 5000 and the offsets 71 and 75.
  const int32_t band = (Coordinate - 1) / kBandSize;
  Base = band * kBandSize + kBandSize / 2;
  OffsetX = kBandOffsetX[band];
  OffsetY = kBandOffsetY[band];
  return true;
}

uint16_t TKz_WorldMapForm::SceneOfSlot() const {
  // The slot test must come before the bag is indexed, as ItemSlot is 0 while the window is
  // closed.
  if (!LocalPlayer || !world_map_detail::SlotInBag(ItemSlot)) return 0;
  return TFItem::IsWorldMapItem(LocalPlayer->Inventory[size_t(ItemSlot)].ItemId);
}

int32_t TKz_WorldMapForm::ScenePicture(uint16_t Scene) {
  const int32_t index = PicDB ? PicDB->IndexOrLoad(PictureOf(Scene)) : -1;
  if (index >= 0) return index;
  PictureIndex = -1;
  PictureName.clear();
  MinimiseButton->PictureIndex = -1;
  MinimiseButton->PictureName.clear();
  ScaleX = ScaleY = 0;
  // Hide also resets ItemSlot and State, so callers must stop on -1 and not go on to set up the
  // window.
  Hide();
  return -1;
}

void TKz_WorldMapForm::ButtonLook(const char* Picture, int32_t ALeft, int32_t ATop,
                                  const char* AHint) {
  using namespace world_map_detail;
  MinimiseButton->SetPicture(Picture, ALeft, ATop, kButtonWidth, kButtonHeight, true, 0, 0,
                             kButtonWidth, kButtonHeight);
  MinimiseButton->SetHint(AHint);
}

void TKz_WorldMapForm::UseMapItem(int32_t Slot) {
  using namespace world_map_detail;
  // While the window is visible, even minimised, using another map item does nothing.
  if (Visible || !LocalPlayer) return;
  // The slot indexes the bag below: nothing outside it is used.
  if (!SlotInBag(Slot)) return;
  // A busy slot ends the use silently, while a locked one tells the player.
  if (ThingManage && ThingManage->SlotBusyState(Slot, true, 0) != 0) return;
  if (ThingManage && !ThingManage->CanUseSlot(Slot)) {
    ShowTimedMessage("Locked, can't use item", 2000);
    return;
  }
  const uint16_t scene = TFItem::IsWorldMapItem(LocalPlayer->Inventory[size_t(Slot)].ItemId);
  if (scene == 0) return;
  ScaleX = ScaleY = 0;
  // An item works only in its own scene; a mismatch stays silent unless the item belongs to
  // kWorldMapScene.
  if (LocalPlayer->SceneNumber != scene) {
    if (scene == kWorldMapScene) ShowTimedMessage("Can be used only at Worldmap", 1500);
    return;
  }
  // Must be set before Show, since painting looks the scene up through this slot and would hide
  // the window at slot 0.
  ItemSlot = Slot;
  const int32_t picture = ScenePicture(scene);
  if (picture < 0) return;
  const int32_t w = PicDB->PicWidth(picture);
  const int32_t h = PicDB->PicHeight(picture);
  SetPicture(PictureOf(scene), ScreenWidth - w - kRightGap, kTopGap + MinimiseButton->Top, w, h,
             true, 0, 0, w, h);
  // Both scales divide by the picture's width; a picture too narrow to give
  // a positive scale shows no figure.
  const int32_t mapWidth = SceneMap ? SceneMap->Width : 0;
  const int32_t mapHeight = SceneMap ? SceneMap->Height : 0;
  // Map 12000 pixels wide, picture 204 wide: 12000 / 200 = 60 map pixels to one picture pixel.
  ScaleX = w > 4 ? double(mapWidth) / double(w - 4) : 0;
  ScaleY = w > 3 ? double(mapHeight) / double(w - 3) : 0;
  ButtonLook("Btn_Minimize_1", Width - kButtonWidth, 0, "Minimize map");
  MinimiseButton->OnLeftUp = [this] { ToggleMinimise(); };
  State = 1;
  Show();
}

void TKz_WorldMapForm::ToggleMinimise() {
  using namespace world_map_detail;
  // Taken before SetPicture moves the form, because both branches place the new picture by the
  // button's old screen position.
  const TPoint p = AbsolutePos();
  const TFq_FixedButton& b = *MinimiseButton;
  if (State == 1) {
    // Centres the icon on the button: (39 - 19) / 2 = 10 to the left and (38 - 18) / 2 = 10 up.
    // Placing the button at (10, 10) inside the icon then keeps it at the same screen spot.
    SetPicture("Form_HotKey_Mini", p.X + b.Left - (kIconWidth - b.Width) / 2,
               p.Y + b.Top - (kIconHeight - b.Height) / 2, kIconWidth, kIconHeight, true, 0, 0,
               kIconWidth, kIconHeight);
    ButtonLook("Btn_Window_1", kIconButtonPlace, kIconButtonPlace, "Expand map");
    State = 2;
    return;
  }
  if (State != 2) return;
  const uint16_t scene = SceneOfSlot();
  const int32_t picture = ScenePicture(scene);
  if (picture < 0) return;
  const int32_t w = PicDB->PicWidth(picture);
  const int32_t h = PicDB->PicHeight(picture);
  // The picture's top right corner goes to the button's top right corner, so the button again
  // stays under the mouse.
  SetPicture(PictureOf(scene), p.X + b.Right() - w, p.Y + b.Top, w, h, true, 0, 0, w, h);
  ButtonLook("Btn_Minimize_1", Width - kButtonWidth, 0, "Minimize map");
  State = 1;
}

void TKz_WorldMapForm::Clear() {
  State = 0;
  ItemSlot = 0;
  ScaleX = ScaleY = 0;
}

void TKz_WorldMapForm::Hide() {
  TFq_Form::Hide();
  Clear();
}

bool TKz_WorldMapForm::StillShown() {
  if (!world_map_detail::SlotInBag(ItemSlot) || SceneOfSlot() != world_map_detail::PlayerScene()) {
    Hide();
    return false;
  }
  return true;
}

void TKz_WorldMapForm::Paint() {
  if (!StillShown()) return;
  if (State == 1 || State == 2) TFq_panel::Paint();
}

void TKz_WorldMapForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible || !StillShown()) return;
  TFq_Form::PaintTree(Device);
  // Painting the tree can itself hide the window through Paint, so Visible is tested again before
  // the figure is drawn.
  if (Visible) DrawPlayerMark();
}

void TKz_WorldMapForm::DrawPlayerMark() {
  using namespace world_map_detail;
  if (State != 1 || !LocalPlayer || SceneOfSlot() != LocalPlayer->SceneNumber) return;
  // The scales are 0 when there is no scene map or the picture is too narrow, and the divisions
  // below need them positive.
  if (!(ScaleX > 0) || !(ScaleY > 0)) return;
  CreateScratchHuman();
  THuman& figure = *ScratchHuman;
  // Position, look and frame are changed on a scratch copy, so the live player is not disturbed by
  // this drawing.
  figure.Assign(*LocalPlayer);
  UndoBodyChange(figure, *LocalPlayer);
  if (CommandCode(figure.BodyType, figure.LookVariant) == 0) return;
  int32_t baseX = 0;
  int32_t baseY = 0;
  int32_t offsetX = 0;
  int32_t offsetY = 0;
  int32_t unused = 0;
  // Band returns the offsets of both axes for one coordinate; each call keeps the one for its own
  // axis. A player outside the bands on either axis gets no figure.
  if (!Band(LocalPlayer->X, baseX, offsetX, unused)) return;
  if (!Band(LocalPlayer->Y, baseY, unused, offsetY)) return;
  const TPoint at = AbsolutePos();
  // With X 4500 and scale 60: (4500 - 5000) / 60 + 71 = 62.67, rounded to 63, plus 2 puts the
  // figure 65 pixels from the window's left edge.
  figure.ScreenX = RoundHalfUp(double(LocalPlayer->X - baseX) / ScaleX + offsetX) + at.X + 2;
  figure.ScreenY = RoundHalfUp(double(LocalPlayer->Y - baseY) / ScaleY + offsetY) + at.Y + 1;
  figure.FrameSet = kFigureFacing;
  figure.FrameIndex = 0;
  figure.FrameCount = 0;
  figure.FrameTick = 0;
  figure.TargetId = -2;
  const bool man = figure.BodyType == 3;
  // Only body types 3 and 4 have a figure here. The look variant is added to the base number, so
  // type 3 with variant 2 draws 4603.
  if (!man && figure.BodyType != 4) return;
  RoleDrawer().DrawRole(man ? "004f" : "005f", (man ? 4601 : 5601) + int32_t(figure.LookVariant),
                        kFigureFacing, figure.FrameCount, figure.FrameIndex, figure, 0, 0, 1, 255,
                        0, 0, 0);
}

// --- Registration --------------------------------------------------------------------

void RegisterWindowClasses_worldmap(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_WorldMapForm", registration::WindowClass<TKz_WorldMapForm>(
                                              "features/travel", {&WorldMapForm}));
  Factories.AddWindow("TMagicMap",
                      registration::WindowClass<TMagicMap>("features/travel", {&MagicMap}));
}

void RegisterWorldMapEntry(registration::StepRegistry& Entry) {
  Entry.Register("WorldMapWindow", [] {
    // The window is looked up by class name when the step runs; if there is none, nothing happens.
    if (TFq_Component* w = WindowOfClass("Pv_TMiniMapForm_World")) w->Visible = false;
  });
}
