#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "actors/item_object.h"
#include "platform/rect.h"

class TFq_HInputDevice;

// What a placed object reads of its furniture record in the house layout
// (by its furniture number): cell and level, rotation, the piece it stands
// on (0 the floor), its floor, the state byte and the switch byte.
struct TUtensilRecordView {
  uint16_t ItemId = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Level = 0;
  uint8_t Rotation = 0;
  uint16_t StandsOn = 0;
  uint8_t Floor = 0;
  uint8_t State = 0;
  uint8_t Switch = 0;
};

// The record of furniture number 1..130 of the house on view; false (and a
// neutral view) for any other number or an empty entry.
bool UtensilRecordOf(uint32_t number, TUtensilRecordView& out);
// Writes the switch byte of record 1..130; other numbers change nothing.
void SetUtensilSwitch(uint32_t number, uint8_t value);
// Writes the state byte (the uses counted by some pieces) of record 1..130.
void SetUtensilState(uint32_t number, uint8_t value);

// One piece of furniture standing in the house on view: a map object with
// its anchor, picture, machine animation, hover and drag state and the
// goods it shows. The furniture manager keeps 131 of them and reuses them.
class TGdUtensil : public TFq_itemObject {
 public:
  // The strip drawn for a slice of the footprint is this wide (60 on the
  // anchor cell's diagonal) and the pictures this tall.
  static constexpr int32_t kStrip = 30;
  static constexpr int32_t kStripHeight = 300;
  static constexpr int32_t kStripOrigin = 120;
  // Farthest the player may stand from the anchor for the menu (x and y).
  static constexpr int32_t kReach = 170;

  TGdUtensil() : TGdUtensil(-1) {}
  explicit TGdUtensil(int32_t ASlot);
  ~TGdUtensil() override;

  uint16_t ItemId = 0;  // 0: an empty object
  int32_t Slot = -1;    // own slot 1..130 in the manager; -1 the spare
  uint8_t Shown = 1;
  int32_t ScreenX = 0;  // anchor on the screen (map anchor less the scroll)
  int32_t ScreenY = 0;
  int32_t MapX = 0;  // anchor in map pixels: the screen point of the cell
  int32_t MapY = 0;
  uint16_t FurnitureNo = 0;  // 1..130
  // Per content slot 1..10 the goods object shown there (0 empty).
  std::array<uint8_t, 11> Contents{};
  TPoint GrabOffset{};
  uint8_t StackLevel = 0;  // pieces on this one; 200 when it stands on another
  int32_t EggPrice = 0;
  uint8_t EggCount = 0;
  TPoint PressPoint{};
  int32_t AltPicture = -1;
  TPoint StackOffset{};
  // The working-machine frames of a crafting machine.
  uint8_t AnimMode = 0;
  int32_t AnimPhase = 0;  // 1 frames 1..3, 2 frames 4..6
  int32_t AnimFrame = 1;
  std::array<int32_t, 8> AnimFrames{};  // 1..7 used; -1 none
  double AnimTick = 0;                  // ms; 0 not started
  int32_t AnimPeriod = 0;
  // The overlay strip of an animated machine.
  int32_t OverlayPicture = -1;
  uint8_t OverlayFrame = 0;
  double OverlayTime = 0;  // date-time of the last step
  // 0 idle, 1 running once, 2 looping, 3 ready, 4 running once then ready.
  uint8_t MachineState = 0;
  int32_t OverlayX = 0;
  int32_t OverlayY = 0;
  uint8_t OverlayFrameCount = 0;
  int16_t OverlayFrameWidth = 0;
  int16_t OverlayFrameHeight = 0;

  // Empties the object for reuse; the slot stays.
  void Reset();
  // The picture shown, with the control's size and source rectangle.
  void UsePicture(int32_t Index);
  void SetStackLevel(uint8_t Level) { StackLevel = Level; }
  void DoNothing() {}

  // The screen anchor of this frame (the map anchor less the scroll) and
  // the control centred on it; the drawing does it, and the hover pass for
  // a piece it tests without drawing.
  void PlaceOnScreen();
  // Centres the control on its anchor and hit-tests its pixels.
  void PaintTree(TFq_HInputDevice& Device) override;
  // The piece whole (0, 0), or the 30-pixel strip of slice (a, b) of its
  // footprint, with its overlay, see-through, highlight and goods.
  void DrawFurniture(uint8_t A, uint8_t B);
  // The machine overlay strip and the picture cycles of animated pieces.
  void DrawOverlay(uint8_t A, uint8_t B);
  // The running job's product icons beside the machine at (X, Y): one, two
  // or three as the job gets on (from 10, 41 and 71 per cent).
  static void DrawCraftIcons(uint16_t Product, int32_t X, int32_t Y);
  // The name over the hovered piece, green; the uses left for the pieces
  // that count them.
  void DrawName();
  // The text DrawName draws, and where (screen pixels); empty when nothing
  // is drawn.
  std::string NameText(int32_t& X, int32_t& Y) const;

  // Seats, the piano, machines, doors and the small windows of the pieces.
  void Click() override;
  // A press loads the drag item with this piece; the drop opens or moves it.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // The furniture menu: rotate or gather, or the recycling refusals.
  void RightButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  // The source rectangle and screen x of strip (a, b) of a picture Width
  // wide centred on ScreenX.
  static TRect StripRect(uint16_t Item, uint8_t A, uint8_t B);

 private:
  // The picture cycles of animated pieces (every 300 ms, 39503 every
  // 200 ms while it runs).
  void CyclePicture(uint8_t Rotation);
  bool DraggedHere() const;
  bool SeeThrough(int32_t Levels);
  // Whether the player's own house, and whether some player other than
  // the local one uses this piece.
  bool OwnHouse() const;
  bool OtherUser() const;
  bool OwnerHolds() const;
  bool VisitorMayPress() const;
};
