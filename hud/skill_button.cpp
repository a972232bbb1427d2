/*
 * Draws and drives the small icon buttons of skills and items, and the hot-key slots built on
 * them. A press sets Pressed and the pressed look, and PaintTree then corrects the look in every
 * frame from the selection, the disabled state and the mouse. A hot-key slot adds its own Clicked
 * flag, and its Click passes the use on to the bar that is its parent.
 */
#include "hud/skill_button.h"

#include <string>

#include "actors/base_player.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "hud/hotkey_bar.h"
#include "items/drag_item.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "text/chinese.h"

namespace {

constexpr int32_t kCountX = 2, kCountY = 20, kCountLineStep = 15;

// Without a local player this counts as not being in battle.
bool InBattle() {
  return LocalPlayer && LocalPlayerBase()->BattleState != 0;
}

}  // namespace

// --- Tfq_SkillButton ---------------------------------------------------------------------

Tfq_SkillButton::Tfq_SkillButton(TFq_GrBasic* AParent) : TFq_ItemImage(AParent) {
  ClassTag = "Tfq_SkillButton";
  PopupRole = TPopupRole::SkillButton;
  // -1 means no look strip; PaintLook then draws nothing.
  AltPicture = -1;
}

void Tfq_SkillButton::Hide() {
  TFq_ItemImage::Hide();
}

void Tfq_SkillButton::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  if (PictureIndex == -1) return;
  if (Disabled) {
    ShowTimedMessage("Can't use this", 2000);
    return;
  }
  TFq_ItemImage::LeftButtonDown(Shift, X, Y);
  // The drag item is shared, so it is changed only when this button is the source of the drag. It
  // is set after the base call, which starts the drag.
  if (DragItem && DragItem->Source == this) DragItem->BackPicture = AltPicture;
  if (!Selected && !IsBlockedByModal() && HitTest(X, Y)) {
    Pressed = true;
    LookState = 2;
  }
}

void Tfq_SkillButton::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  // Either picture is enough for a release, while a press needs PictureIndex.
  if (PictureIndex == -1 && AltPicture == -1) return;
  if (IsBlockedByModal() || !Pressed) return;
  TFq_ItemImage::LeftButtonUp(Shift, X, Y);
  if (!Selected && !Disabled) LookState = 1;
}

void Tfq_SkillButton::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_ItemImage::PaintTree(Device);
  // The order sets the priority: selected wins over disabled, and disabled wins over the mouse.
  if (Selected) {
    LookState = 2;
  } else if (Disabled) {
    LookState = 3;
  } else if (Device.FStopObject != this || IsBlockedByModal()) {
    LookState = 0;
    // Leaving the button while it is held cancels the press, so a later release here fires
    // nothing.
    Pressed = false;
  } else if (LookState != 2) {
    // A pressed look is kept while the mouse stays on the button; otherwise it becomes the hover
    // look.
    LookState = 1;
  }
}

void Tfq_SkillButton::PaintLook(int32_t X, int32_t Y) {
  if (AltPicture < 0 || !PicDB) return;
  // Row LookState of the strip: with SrcY 0 and SrcH 24, the pressed look 2 takes rows 48 to 72.
  const int32_t y = SrcY + LookState * SrcH;
  PicDB->DrawRect(AltPicture, X, Y, Rect(SrcX, y, SrcX + SrcW, y + SrcH), true, 0);
}

void Tfq_SkillButton::PaintCountText(int32_t X, int32_t Y) {
  if (Count <= 0) return;
  Tju_Chinese::DrawText(X + kCountX, Y + kCountY, 0, Color, 0, Width, kCountLineStep,
                        std::to_string(Count));
}

void Tfq_SkillButton::Paint() {
  if (!Visible || !HasPicture() || !PicDB) return;
  const TPoint p = AbsolutePos();
  if (UseSrcRect) {
    PicDB->DrawRect(PictureIndex, p.X, p.Y, Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH), true, 0);
    // The look strip is laid over the icon only in source rectangle mode; a picture drawn whole
    // has no look.
    PaintLook(p.X, p.Y);
  } else {
    PicDB->Draw(PictureIndex, p.X, p.Y, true, 0);
  }
  PaintCountText(p.X, p.Y);
}

// --- THotKeyImage ------------------------------------------------------------------------

THotKeyImage::THotKeyImage(TFq_GrBasic* AParent) : Tfq_SkillButton(AParent) {
  ClassTag = "HotKey";
  PixelHitTest = false;
  OnLeftDown = [this] { Clicked = true; };
  OnLeftUp = [this] { Clicked = false; };
  if (PicDB) ForbidPicture = PicDB->IndexOfName("Icon_Forbid_2");
}

void THotKeyImage::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  Tfq_SkillButton::LeftButtonDown(Shift, X, Y);
  // Set whatever the base call did, so a disabled or empty slot still hands its click to the bar.
  Clicked = true;
}

void THotKeyImage::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  Tfq_SkillButton::LeftButtonUp(Shift, X, Y);
  Clicked = false;
}

void THotKeyImage::Click() {
  // LeftButtonUp clears Clicked, so the click has to arrive before the release is handled.
  if (Clicked) Use();
}

void THotKeyImage::RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  // Calls TFq_Component directly, passing over right-button handling in the icon classes between.
  TFq_Component::RightButtonDown(Shift, X, Y);
}

bool THotKeyImage::Use() {
  auto* bar = dynamic_cast<TFq_HotKeyForm*>(Parent);
  // The slot number is this control's Tag. A parent that is not the hot-key bar gives false.
  return bar && bar->UseSlot(uint8_t(Tag));
}

void THotKeyImage::Paint() {
  if (!Visible) return;
  const auto* bar = dynamic_cast<const TFq_HotKeyForm*>(Parent);
  // Layout 3 of the bar shows its slots in battle alone.
  if (!InBattle() && bar && bar->Layout == 3) return;
  if (!HasPicture() || !PicDB) return;
  const TPoint p = AbsolutePos();
  // For an item with source origin 0, 0 and size 24 the cut is x 4 to 28 and y 3 to 27. Kind 0
  // draws no icon here, but the look and the count still follow.
  if (UseSrcRect) {
    // A larger item picture shows its middle part in the 24 x 24 slot.
    if (Kind == 1)
      PicDB->DrawRect(PictureIndex, p.X, p.Y,
                      Rect(SrcX + 4, SrcY + 3, SrcX + 4 + SrcW, SrcY + 3 + SrcH), true, 0);
    else if (Kind == 2)
      PicDB->DrawRect(PictureIndex, p.X, p.Y, Rect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH), true, 0);
    PaintLook(p.X, p.Y);
  } else {
    PicDB->Draw(PictureIndex, p.X, p.Y, true, 0);
  }
  PaintCountText(p.X, p.Y);
  if (!Forbidden) return;
  // Looked up again while still negative, because the picture store may have been missing at
  // construction.
  if (ForbidPicture < 0) ForbidPicture = PicDB->IndexOfName("Icon_Forbid_2");
  if (ForbidPicture >= 0) PicDB->Draw(ForbidPicture, p.X + 4, p.Y + 4, true, 0);
}

void THotKeyImage::DrawHint() {
  if (Kind == 1) {
    TFq_ItemImage::DrawHint();
    return;
  }
  TFq_Component::DrawHint();
}
