// The moving parts of a placed piece: its machine overlay strip, the
// picture cycles of animated pieces, and the name shown over it.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/gd_utensil.h"
#include "graphics/pic_db.h"
#include "platform/clock.h"
#include "text/chinese.h"
#include "world/map.h"

namespace {
namespace gd_utensil_draw {

constexpr uint16_t kFire = 39126;
constexpr uint16_t kPumpkin = 39388;
constexpr uint16_t kCuckooClock = 39176;
constexpr uint16_t kNoOverlayHighlight = 39014;
constexpr uint16_t kFirecrackerString = 39503;
constexpr uint16_t kWideStripPiece = 37202;
constexpr uint8_t kHoverLevel = 15;
constexpr double kMsPerDay = 86'400'000.0;
constexpr uint32_t kNameColour = 0x00FF00;
// The item bytes that name the strip (a, b) the overlay is drawn with.
constexpr uint16_t kOverlayStripA = 419;
constexpr uint16_t kOverlayStripB = 420;

// Now() counts in days, so half a day comes out as 43,200,000 milliseconds.
double MsSince(double dateTime) {
  return (Now() - dateTime) * kMsPerDay;
}

// The whole name must be a decimal number: "7101" gives 7101, while "7101a" or an empty name gives
// -1, which CyclePicture takes as a picture it must leave alone.
int32_t NameNumber(int32_t picture) {
  if (!PicDB || picture < 0) return -1;
  const std::string name = PicDB->PicName(picture);
  int32_t n = -1;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() ? n : -1;
}

struct TCycle {
  uint16_t Item;
  std::array<int16_t, 4> Left;  // picture numbers, rotation 0; 0 ends
  std::array<int16_t, 4> Right;
};

constexpr std::array<TCycle, 5> kCycles{{
    {39489, {7101, 7103, 7105, 7107}, {7100, 7102, 7104, 7106}},
    {39490, {7093, 7095, 7097, 7098}, {7092, 7094, 7096, 7099}},
    {39492, {7108, 7110, 7111, 0}, {7108, 7110, 7111, 0}},
    {39538, {7184, 7186, 7188, 0}, {7185, 7187, 7189, 0}},
    {39540, {7206, 7208, 0, 0}, {7207, 7209, 0, 0}},
}};

// The next picture number of a listed cycle; -1 when the current one is
// not in it.
int32_t NextInCycle(const std::array<int16_t, 4>& steps, int32_t current) {
  for (size_t i = 0; i < steps.size() && steps[i] != 0; ++i) {
    if (steps[i] != current) continue;
    // After the last step, or before a 0, the run starts over: in {7108, 7110, 7111, 0} the 7111
    // at i = 2 is followed by 0, so 7108 comes next. The size test stands first to keep a full run
    // of four from reading past the array.
    const size_t next = i + 1 < steps.size() && steps[i + 1] != 0 ? i + 1 : 0;
    return steps[next];
  }
  return -1;
}

}  // namespace gd_utensil_draw
}  // namespace

void TGdUtensil::DrawOverlay(uint8_t A, uint8_t B) {
  namespace d = gd_utensil_draw;
  TUtensilRecordView record;
  UtensilRecordOf(FurnitureNo, record);
  const bool dragged = DraggedHere();
  if (OverlayPicture != -1 && MachineState != 0 &&
      !((ItemId == d::kFire || ItemId == d::kPumpkin) && dragged)) {
    uint8_t f = 0, g = 0;
    if (ItemTable && ItemTable->IndexOf(ItemId) != 0) {
      const tables::RecordView r = ItemTable->Record(ItemTable->IndexOf(ItemId));
      f = r.U8(d::kOverlayStripA);
      g = r.U8(d::kOverlayStripB);
    }
    if (record.Rotation == 1) {
      f = 1;
      if (ItemId == d::kFire) g = 2;
    }
    // With both bytes below 2 the overlay is drawn whatever A and B are. Otherwise just the call
    // whose A and B match draws and advances it, such as A = 1, B = 2 for the turned fire.
    if ((f < 2 && g < 2) || (A == f && B == g)) {
      // At the end of the strip state 1 stops at 0, and state 4 falls to 3, the state from which a
      // click can start piece 39449 again. The first frame is still drawn in this call, because
      // the state was tested before.
      if (OverlayFrameCount == 0 || OverlayFrame >= OverlayFrameCount - 1) {
        OverlayFrame = 0;
        if (MachineState == 1) MachineState = 0;
        if (MachineState == 4) MachineState = 3;
      }
      const int32_t w = ItemId == d::kCuckooClock ? 65 : OverlayFrameWidth;
      const int32_t h = OverlayFrameHeight;
      // The frames lie one below the other: frame 2 at height 40 takes rows 80 to 120.
      const TRect src{0, OverlayFrame * h, w, OverlayFrame * h + h};
      const int32_t x = ScreenX + OverlayX, y = ScreenY + OverlayY;
      if (PicDB) {
        PicDB->DrawRectToBuffer(OverlayPicture, x, y, src, nullptr);
        if (Hovered && ItemId != d::kNoOverlayHighlight)
          PicDB->DrawAddRectFast(OverlayPicture, x, y, src, d::kHoverLevel);
      }
      if (d::MsSince(OverlayTime) >= 200) {
        if (MachineState != 0 && MachineState != 3) ++OverlayFrame;
        OverlayTime = Now();
      }
    }
  }
  CyclePicture(record.Rotation);
}

// No step counter is kept: the number in the current picture's name tells where the run stands.
// OverlayTime is shared with the strip in DrawOverlay, so a step of either restarts the wait of
// both.
void TGdUtensil::CyclePicture(uint8_t Rotation) {
  namespace d = gd_utensil_draw;
  if (!PicDB) return;
  const int32_t current = d::NameNumber(PictureIndex);
  if (current < 0) return;
  int32_t next = -1;
  if (ItemId == d::kFirecrackerString) {
    if (MachineState != 4 || d::MsSince(OverlayTime) < 200) return;
    OverlayTime = Now();
    // Unturned runs 7116, 7118 and on to 7130, turned 7117 to 7131; adding 2 stays within one
    // rotation's pictures. The end restores the first picture and state 0, from which a click can
    // start it again.
    if (current == (Rotation == 1 ? 7131 : 7130)) {
      next = Rotation == 1 ? 7117 : 7116;
      MachineState = 0;
    } else {
      next = current + 2;
    }
  } else {
    if (d::MsSince(OverlayTime) < 300) return;
    for (const d::TCycle& c : d::kCycles)
      if (c.Item == ItemId) next = d::NextInCycle(Rotation == 1 ? c.Right : c.Left, current);
    if (ItemId == 39569) {
      const int32_t last = Rotation == 1 ? 7265 : 7264;
      next = current >= last ? (Rotation == 1 ? 7262 : 7261) : current + 2;
    }
    // A piece without a run leaves before OverlayTime is touched, so the timing of its strip is
    // not disturbed.
    if (next < 0) return;
    OverlayTime = Now();
  }
  const int32_t picture = PicDB->IndexOrLoad(std::to_string(next));
  if (picture >= 0) UsePicture(picture);
}

// An empty result means nothing is to be shown, and DrawName then skips the drawing.
std::string TGdUtensil::NameText(int32_t& X, int32_t& Y) const {
  namespace d = gd_utensil_draw;
  X = Y = 0;
  if (!Hovered || ItemId == 0 || !ItemTable) return {};
  const uint16_t index = ItemTable->IndexOf(ItemId);
  if (index == 0) return {};
  const tables::RecordView r = ItemTable->Record(index);
  TUtensilRecordView record;
  UtensilRecordOf(FurnitureNo, record);
  int32_t w = r.U8(tables::item_field::PlaceByte2);
  int32_t dpt = r.U8(tables::item_field::PlaceByte1);
  if (record.Rotation == 1) std::swap(w, dpt);
  const int32_t h = r.U8(tables::item_field::PlaceByte3);
  std::string text = ItemTable->GetName(ItemId);
  const int32_t n = int32_t(text.size());
  const int32_t viewX = SceneMap ? SceneMap->ViewX : 0;
  const int32_t viewY = SceneMap ? SceneMap->ViewY : 0;
  // Centres the name, at 8 pixels a byte, between w cells left of the anchor and dpt cells right
  // of it. With w = 2, dpt = 1 and 10 bytes this is MapX - 60 + (90 - 80) / 2 = MapX - 55, less
  // the view.
  X = MapX - w * 30 + (w * 30 + dpt * 30 - n * 8) / 2 - viewX;
  Y = MapY - viewY - h * 30 - 16;
  if (ItemId == d::kWideStripPiece) {
    X -= 20;
    Y += 40;  // + 24 instead of - 16
  }
  if (ItemTable->IsItem39074Or39097(ItemId)) {
    // With a divisor of 5 one use costs 250 / 5 = 50, so a State of 100 leaves 150 / 50 = 3 uses.
    const int32_t divisor = r.U16(tables::item_field::UseCount);
    // A divisor above 250 gives no whole use: the uses are left out rather
    // than divided by zero.
    if (divisor != 0 && 250 / divisor != 0)
      text += "(Remains: " + std::to_string((250 - record.State) / (250 / divisor)) + "use)";
  }
  return text;
}

void TGdUtensil::DrawName() {
  int32_t x = 0, y = 0;
  const std::string text = NameText(x, y);
  if (text.empty()) return;
  Tju_Chinese::DrawText(x, y, 0, gd_utensil_draw::kNameColour, 0, Tju_Chinese::kOneLine, 16, text);
}
