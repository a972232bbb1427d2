/*
 * Runs the stall of a player: opening and closing it, the sign over the figure with the stall's
 * name, and the double click that leads to the stall windows. Three flags on the player tell which
 * stalls are open, but name, style and sign are shared, so the latest opening decides what is
 * shown. TVenderItem is the clickable sign, owned by the player through StallSign and drawn by
 * DrawStallSign. Windows and sign tables are reached through StallLinks, the messages to the
 * server go through FConnect.
 */
#include "actors/stall_sign.h"

#include <algorithm>
#include <memory>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/players_array.h"
#include "gui/input/input_device.h"
#include "gui/lists/select_text.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"

// One instance for the whole program, made on the first call; whoever fills in a link changes it
// for all users.
TStallLinks& StallLinks() {
  static TStallLinks links;
  return links;
}

namespace {

constexpr int32_t kStallNameBytes = 13;
constexpr uint32_t kStallNameColour = 0xFF0000;
constexpr int32_t kStallNameCharWidth = 8;
constexpr int32_t kStallNameLineStep = 12;
constexpr int32_t kStallSignLeft = 60;   // left of the actor's x
constexpr int32_t kStallSignAbove = 30;  // above the top of the figure
constexpr int32_t kStallNameAbove = 28;

bool StallViewerShown() {
  return links::Ask(FigureLinks().ViewerShown, false);
}

// Half of a size limited to a byte: 600 gives 300 and is stored as 255 instead of wrapping to 44.
uint8_t HalfByte(int32_t size) {
  return uint8_t(std::clamp(size / 2, 0, 255));
}

}  // namespace

// --- The sign -----------------------------------------------------------------------

TVenderItem::TVenderItem() {
  ClassTag = "TVenderItem";
  PictureIndex = -1;
}

TVenderItem::~TVenderItem() {
  // The input device keeps a plain pointer to the focused object, which would dangle once the sign
  // is destroyed.
  if (InputDevice && InputDevice->FFocusedObject == this) InputDevice->FFocusedObject = nullptr;
}

// Can be repeated on an existing sign, as each opening does. If the picture is not found, the
// index becomes -1 and the earlier sizes stay.
void TVenderItem::Setup(const std::string& name, uint32_t ownerId) {
  Name = name;
  PictureName = kPictureName;
  TFigurePictures& pics = FigurePictures();
  PictureIndex = pics.IndexOfName(kPictureName);
  if (PictureIndex != -1) {
    Width = pics.PicWidth(PictureIndex);
    Height = pics.PicHeight(PictureIndex);
    HalfWidth = HalfByte(Width);
    HalfHeight = HalfByte(Height);
  }
  OwnerId = ownerId;
}

void TVenderItem::Paint() {
  if (StallViewerShown()) return;
  FigurePictures().DrawToBuffer(PictureIndex, Left, Top);
}

// Hit testing happens while painting, so the sign has to be at its final position by now. Hovering
// makes it the stop object of the device.
void TVenderItem::PaintTree(TFq_HInputDevice& Device) {
  if (StallViewerShown()) return;
  Hovered = HitTest(Device.MouseX, Device.MouseY);
  if (Hovered) Device.FStopObject = this;
  Focused = Device.FFocusedObject == this;
  Paint();
}

void TVenderItem::DblClick() {
  TFq_GrBasic::DblClick();
  const TBasePlayer* local = LocalActor();
  // A click on one's own sign opens the local windows and sends nothing.
  if (local && OwnerId == local->CharId) {
    links::Call(StallLinks().ShowOwnStallWindows, local->ItemStallOpen != 0,
                local->PetStallOpen != 0, local->SecondStallOpen != 0);
    return;
  }
  if (links::Ask(StallLinks().TradeLocked, false)) return;
  // The owner is recorded before the look-up below, so it is set even if that player is no longer
  // found.
  links::Call(StallLinks().SetStallOwner, OwnerId);
  const TBasePlayer* owner = PlayerInSlot(PlayerSlotById(OwnerId));
  if (!owner || !FConnect) return;
  // Each open stall has its own request, so one click can send up to three.
  if (owner->ItemStallOpen) FConnect->Send(23, 32, OwnerId);
  if (owner->PetStallOpen) FConnect->Send(23, 62, OwnerId);
  if (owner->SecondStallOpen) FConnect->Send(23, 67, OwnerId);
}

// --- The stall on the actor ------------------------------------------------------------

namespace {

// What every opening shares: the name, the sign picture and style, the sign.
void OpenStallCommon(TBasePlayer& p, const std::string& name, int32_t picture, uint8_t style) {
  // CutLength chooses the cut within 13 bytes, and the sign is given the shortened name too.
  p.StallName = name.substr(0, size_t(TFq_SelectText::CutLength(name, kStallNameBytes)));
  p.StallSignPicture = picture;
  p.StallStyle = style;
  // An existing sign is reused, which keeps its address, and any focus on it, unchanged.
  if (!p.StallSign) p.StallSign = std::make_unique<TVenderItem>();
  p.StallSign->Setup(p.StallName, p.CharId);
}

int32_t ItemSignPicture(int32_t style) {
  return links::Ask(StallLinks().ItemStallSignPicture, int32_t(-1), style);
}

}  // namespace

void TBasePlayer::OpenItemStall(const std::string& name, uint8_t style) {
  ItemStallOpen = 1;
  OpenStallCommon(*this, name, ItemSignPicture(style), style);
}

void TBasePlayer::OpenPetStall(const std::string& name, uint8_t style) {
  const int32_t picture = links::Ask(StallLinks().PetStallSignPicture, int32_t(-1), int32_t(style));
  OpenStallCommon(*this, name, picture, style);
  PetStallOpen = 1;
}

void TBasePlayer::OpenSecondStall(const std::string& name, uint8_t style) {
  // Furniture stalls use the odd (left-hand) signs of the item stall table;
  // a style whose number leaves the byte raises ERangeError before anything
  // changes.
  const uint8_t shown = CheckedByte(2 * int64_t(style) - 1);
  // The shown style is twice the given one less 1: style 3 shows as 5 and 128 as 255, while 0
  // would give -1 and 129 would give 257, both outside a byte.
  SecondStallOpen = 1;
  OpenStallCommon(*this, name, ItemSignPicture(shown), shown);
}

namespace {

// Leaves the open flags to the caller. Resetting StallSign destroys the sign, and its destructor
// gives up the focus.
void ClearStallLook(TBasePlayer& p) {
  p.StallName.clear();
  p.StallSignPicture = -1;
  p.StallStyle = 0;
  p.StallSign.reset();
}

}  // namespace

void TBasePlayer::CloseStall() {
  ItemStallOpen = 0;
  ClearStallLook(*this);
}

void TBasePlayer::CloseSecondStall() {
  SecondStallOpen = 0;
  ClearStallLook(*this);
}

void TBasePlayer::DrawStallSign() {
  if (StallViewerShown()) return;
  const TBasePlayer* local = LocalActor();
  if (local && local->GuideBookOpen) return;
  if (!ItemStallOpen && !PetStallOpen && !SecondStallOpen) return;
  if (!StallSign) return;
  const int32_t top = ScreenY - int32_t(HeadOffset);
  // The position must be set before PaintTree, which tests the mouse against it.
  StallSign->SetPosition(ScreenX - kStallSignLeft, top - kStallSignAbove);
  if (InputDevice)
    StallSign->PaintTree(*InputDevice);
  else
    StallSign->Paint();
  const int32_t length = int32_t(StallName.size());
  // Centres the name on the actor at 8 pixels a byte: 13 bytes are 104 wide and start 52 left of
  // ScreenX. It is drawn after the sign so that it lies on top.
  FigurePictures().DrawBackText(ScreenX - length * kStallNameCharWidth / 2, top - kStallNameAbove,
                                StallName, kStallNameColour, 0, 0, kStallNameLineStep,
                                kStallNameCharWidth * length);
}
