// Drawing of the camps: the figure in its design, the vessel's float with
// its shadow, and the owner's label.
#include <cmath>

#include "actors/figure_links.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "graphics/pic_db.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/map.h"
#include "world/slanted_view.h"
#include "world/world_players.h"

namespace {

constexpr uint16_t kSecondDrawingModeMap = 10122;
constexpr int32_t kVesselLook = 9001;
constexpr int32_t kPlainCampLook = 9083;
constexpr int32_t kTentLift = 70;
constexpr uint32_t kBobStepMs = 100;
constexpr int32_t kBobDepth = 10;
constexpr uint32_t kLabelColour = 0xFF00;
constexpr uint32_t kSecondLineColour = 0xFFFF00;
// Kept as the single-precision value it always was, not 100.
const double kLabelDivisor = double(100.21955f);

// Gives 0 when the table is not loaded or does not know the item. Draw falls back on this look
// only when no design look was found.
uint16_t Look1(uint16_t item) {
  if (!ItemTable || ItemTable->IndexOf(item) == 0) return 0;
  TFItem::TItemRecord rec{};
  ItemTable->GetRecord(item, rec);
  return platform::LoadLE16(&rec[tables::item_field::LookWord1]);
}

bool Flying() {
  return LocalPlayer && IsFlyingOnMap(LocalPlayer->SceneNumber, false, false);
}

bool Simplified() {
  return links::Ask(CampLinks().SimplifiedPlayers, false);
}

// Falls back to set "009", the one AddCamp loads its frames from, when no other set is selected
// for the look.
std::string_view SetOf(int32_t look) {
  const std::string_view member = RoleDrawer().SelectRoleShowPart(look, "009");
  return member.empty() ? std::string_view("009") : member;
}

void DrawLook(TGy_Camp& camp, int32_t look, uint8_t mode) {
  const TDrawParams p;
  RoleDrawer().DrawRole(SetOf(look), look, mode, camp.FrameCount, camp.FrameIndex, camp, p.Hit,
                        p.Selector, p.Blend, p.Alpha, p.Tint, 0, 0);
}

bool OwnCamp(const TGy_Camp& camp) {
  return LocalPlayer && camp.OwnerId == LocalPlayer->CharId;
}

}  // namespace

// Leaves ScreenX and ScreenY behind for CampLabelOf, so a camp has to be drawn before its label in
// the same frame. Another player's vessel returns before these are set, and CampLabelOf refuses it
// by the same test.
void TGy_Camp::Draw() {
  TPlayer* local = LocalPlayer;
  if (!local || local->InBattle()) return;
  const uint16_t item = ItemId();
  const bool own = OwnCamp(*this);
  if (item == kCampVessel && !own) return;
  const int32_t vx = SceneMap ? SceneMap->ViewX : 0;
  const int32_t vy = SceneMap ? SceneMap->ViewY : 0;
  ScreenX = PosX - vx;
  ScreenY = PosY - vy + (item == kCampTent && Design2 == 0 ? kTentLift : 0);
  const TCampLinks& slots = CampLinks();
  // The second design byte wins over the first. The vessel ignores both, and a design look of 0
  // falls through to the item's own look.
  int32_t design = Design2 != 0 ? links::Ask(slots.DesignLook, 0, Design2, uint8_t(2))
                                : links::Ask(slots.DesignLook, 0, Design1, uint8_t(1));
  if (item == kCampVessel) design = kVesselLook;
  const int32_t look = design != 0 ? design : Look1(item);
  // This comes after the screen point is set: on a castle map the figure is left out, but the
  // label still finds a current position.
  if (links::Ask(slots.OnCastleMap, false)) return;
  // Returning from this branch also skips the flight projection and Bob. With a design look of 500
  // another player's camp is drawn with look 501, and ScreenY is worked out again because the lift
  // here applies whatever Design2 holds.
  if (!own && !Simplified()) {
    // Others' camps stand plain and still.
    if (design > 0) {
      ScreenY = PosY - vy + kTentLift;
      DrawLook(*this, design + 1, 0);
    } else {
      DrawLook(*this, kPlainCampLook, 0);
    }
    return;
  }
  const uint8_t mode = local->SceneNumber == kSecondDrawingModeMap ? 2 : 0;
  if (Flying()) {
    // Keeps the unprojected point, which is put back after drawing. CampLabelOf projects ScreenX
    // and ScreenY itself, so leaving the projected values there would project them twice.
    const TPoint flat{ScreenX, ScreenY};
    if (flat.Y >= 0 && flat.Y <= 1000) {
      // The size grows with the distance down the screen: Y 0 gives 36 - 30 = 6 percent, Y 542
      // gives 100 - 30 = 70, and Y 1000 gives 154 - 30 = 124. Outside that range Scale keeps its
      // last value.
      Scale = int32_t(std::nearbyint(double(flat.Y + 299) / 29 * 100 / 29)) - 30;
      const TPoint seen = SlantedViewPoint(flat);
      ScreenX = seen.X;
      ScreenY = seen.Y - 20;
      if (ScreenY > 100) DrawLook(*this, look, mode);
    }
    ScreenX = flat.X;
    ScreenY = flat.Y;
  } else {
    DrawLook(*this, look, mode);
  }
  if (item != kCampTent) Bob();
}

// PosY itself moves, always together with BobOffset, so PosY - BobOffset stays the point where the
// camp was set up. The movement also shifts the depth key CampDepthEntry computes.
void TGy_Camp::Bob() {
  // Subtracting BobOffset keeps the shadow still while the figure floats: set up at 200 with
  // offset 4, the camp stands at 204 and the shadow is still measured from 200. It has to be drawn
  // before the step below, since ScreenY was taken from the old PosY.
  if (!Flying() && PicDB && HumManage && HumManage->MonsterShadowPicture >= 0)
    PicDB->DrawToBuffer(HumManage->MonsterShadowPicture, ScreenX - 47, ScreenY - BobOffset - 18,
                        FrameBuffer);
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps. A late frame makes one step
  // and does not catch up.
  if (now - LastBobTick < kBobStepMs) return;
  LastBobTick = now;
  if (BobDirection == 1) {
    // At either end one step is spent on turning round without moving, so a full cycle is 10 down,
    // 1 turn, 10 up and 1 turn: 22 steps, at least 2.2 seconds.
    if (BobOffset < kBobDepth) {
      ++PosY;
      ++BobOffset;
    } else {
      BobDirection = 2;
    }
  } else {
    if (BobOffset > 0) {
      --PosY;
      --BobOffset;
    } else {
      BobDirection = 1;
    }
  }
}

TCampLabel CampLabelOf(const TGy_Camp& camp) {
  TCampLabel out;
  const TPlayer* local = LocalPlayer;
  if (!local || local->InBattle()) return out;
  const uint16_t item = camp.ItemId();
  const bool own = OwnCamp(camp);
  if (item == kCampVessel && !own) return out;
  std::string label, second;
  if (own && item == kCampTent) {
    label = local->Name;
    second = local->DoorPlate;
  } else if (own) {
    label = "Battleship";
  } else if (const TWorldPlayer* owner =
                 WHumManage ? WHumManage->WorldPlayerById(camp.OwnerId) : nullptr) {
    label = owner->Name;
    second = owner->DoorPlate;
  }
  // An owner who is not among the known world players leaves the label empty, and the camp then
  // goes unlabelled.
  if (label.empty() || links::Ask(CampLinks().NamesHidden, false)) return out;
  TPoint anchor{camp.ScreenX, camp.ScreenY};
  int32_t scale = 100;
  if (Flying()) {
    anchor = SlantedViewPoint(anchor);
    scale = camp.Scale;
    if (anchor.Y < 130) return out;
  }
  const bool plain = !own && !Simplified();
  // Counts 8 pixels for each byte of the text: "Battleship" has 10 bytes and starts 40 pixels left
  // of the anchor.
  out.X = anchor.X - int32_t(label.size() * 8) / 2;
  // Lifts the text above the figure by its scaled height: with scale 100 and height 100 the
  // quotient rounds to 100, so the label lies 130 pixels above the anchor.
  out.Y = anchor.Y - int32_t(std::nearbyint(double(scale) * camp.Height / kLabelDivisor)) - 30;
  if (plain) out.Y += 77;
  if (item == kCampTent) label += "'s Home ";
  out.Large = label == local->Name;
  if (!out.Large && !Simplified()) out.Y += 40;
  out.Text = label;
  if (!second.empty()) {
    out.Second = second;
    out.SecondX = anchor.X - int32_t(second.size() * 8) / 2;
    out.SecondY = out.Y - 16;
  }
  return out;
}

void TGy_Camp::DrawLabel() {
  const TCampLabel label = CampLabelOf(*this);
  if (label.Text.empty()) return;
  if (label.Large)
    Tju_Chinese::DrawText(label.X, label.Y, 0, kLabelColour, 0, Tju_Chinese::kOneLine, 16,
                          label.Text);
  else
    Tju_Chinese::DrawText12(label.X, label.Y, 0, kLabelColour, 0, 0, 0, label.Text);
  if (!label.Second.empty())
    Tju_Chinese::DrawText(label.SecondX, label.SecondY, 0, kSecondLineColour, 0,
                          Tju_Chinese::kOneLine, 16, label.Second);
}
