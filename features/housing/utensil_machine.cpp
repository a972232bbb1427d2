// Machines of the house: the overlay set-up of each animated piece, the
// chime, firecracker and switch messages, and the crafting frames.
#include "features/housing/utensil_machine.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/housing/gd_utensil.h"
#include "features/housing/utensil_manage.h"
#include "graphics/pic_db.h"
#include "net/field_codec.h"
#include "platform/clock.h"
#include "player/player.h"
#include "sound/sound_player.h"

namespace {
namespace utensil_machine_detail {

// One row per animated item. The Left name and offset serve each rotation except 1, which takes
// the Right ones; frame count, frame size and starting state are shared by both views.
struct TMachine {
  uint16_t Item;
  const char* Left;
  int16_t LeftX, LeftY;
  const char* Right;
  int16_t RightX, RightY;
  uint8_t Frames;
  int16_t W, H;
  uint8_t State;
};

constexpr std::array<TMachine, 5> kMachines{{
    {39126, "Fire_LB", 9, 2, "Fire_RB", -39, 2, 4, 30, 25, 2},
    {39176, "GuGuClock_L", -45, -55, "GuGuClock_R", -25, -55, 4, 78, 82, 0},
    {39125, "OvenAct_L", -24, -38, "OvenAct_R", -56, -38, 4, 80, 80, 0},
    {39388, "Pumpkin", -19, -17, "Pumpkin", -19, -17, 6, 41, 41, 2},
    {39449, "BianPao_LB", -8, -44, "BianPao_RB", -43, -40, 8, 54, 82, 3},
}};

constexpr uint16_t kCuckooClock = 39176;
constexpr uint16_t kFirecrackers = 39449;
constexpr uint16_t kFirecrackerString = 39503;
constexpr uint16_t kLampSwitch = 39486;
constexpr uint16_t kQuietSwitch = 39509;
constexpr uint16_t kGlowPiece = 39540;

// Looks the name up, loads it from the packs on a miss and looks again. The result is -1 without a
// picture database or when the name is still unknown after loading.
int32_t Picture(const char* name) {
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfName(name);
  if (index == -1) {
    PicDB->LoadFromPacks(name, 0, 0, true);
    index = PicDB->IndexOfName(name);
  }
  return index;
}

// The byte at k of a body; RangeError past its end.
uint8_t At(std::string_view body, size_t k) {
  if (k >= body.size()) throw net::RangeError("house machine message too short");
  return uint8_t(body[k]);
}

// The object of furniture number n when it stands on the player's floor;
// nullptr otherwise (n outside 1..130 included).
TGdUtensil* OnPlayerFloor(TUtensilManage& m, uint8_t floor, uint8_t n) {
  // The number is checked here because a message supplies it, and LocalPlayer must be tested
  // before its floor is read.
  if (!LocalPlayer || floor != LocalPlayer->FloorKind || n < 1 || n > TUtensilManage::kSlots)
    return nullptr;
  // A number that no object holds gives slot 0, which At turns into nullptr, so callers have a
  // single test to make.
  return m.At(m.IndexOfUtensil(n));
}

}  // namespace utensil_machine_detail
}  // namespace

namespace utensil_machine {

const char* TwoStatePicture(uint16_t Item, uint8_t Rotation, uint8_t State) {
  // Both values index the four-entry tables below, so anything above 1 has to be turned away
  // first.
  if (Rotation > 1 || State > 1) return nullptr;
  static constexpr std::array<const char*, 4> kLamp{"7077", "7079", "7076", "7078"};
  static constexpr std::array<const char*, 4> kQuiet{"7144", "7146", "7145", "7147"};
  // The rotation picks a pair and the state an entry in it: rotation 1 with state 0 gives index 2,
  // "7076" for the lamp switch.
  const size_t i = size_t(Rotation) * 2 + State;
  if (Item == utensil_machine_detail::kLampSwitch) return kLamp[i];
  if (Item == utensil_machine_detail::kQuietSwitch) return kQuiet[i];
  return nullptr;
}

void SetupMachine(TGdUtensil& Object, uint8_t Rotation, uint8_t Switch) {
  namespace d = utensil_machine_detail;
  // Cleared before the search, so an object whose item has no row ends up without an overlay.
  Object.OverlayPicture = -1;
  for (const d::TMachine& m : d::kMachines) {
    if (m.Item != Object.ItemId) continue;
    const bool right = Rotation == 1;
    Object.OverlayX = right ? m.RightX : m.LeftX;
    Object.OverlayY = right ? m.RightY : m.LeftY;
    Object.OverlayFrameCount = m.Frames;
    Object.OverlayFrameWidth = m.W;
    Object.OverlayFrameHeight = m.H;
    Object.MachineState = m.State;
    Object.OverlayFrame = 0;
    Object.OverlayTime = Now();
    Object.OverlayPicture = d::Picture(right ? m.Right : m.Left);
  }
  // The name is null for other items and for a rotation or switch value above 1; the main picture
  // then stays as it was.
  if (const char* name = TwoStatePicture(Object.ItemId, Rotation, Switch)) {
    if (PicDB) Object.UsePicture(PicDB->IndexOrLoad(name));
  }
  if (Object.ItemId == d::kCuckooClock) {
    Object.MachineState = 0;
    Object.OverlayFrame = 0;
  }
}

void RecvClockChime(TUtensilManage& Manage, std::string_view Body) {
  namespace d = utensil_machine_detail;
  // Byte 1 is the sub-code, byte 2 the floor and byte 3 the furniture number. Another sub-code
  // returns before the later bytes are read, so its body may be shorter without raising
  // RangeError.
  if (d::At(Body, 1) != 1) return;
  const TGdUtensil* o = d::OnPlayerFloor(Manage, d::At(Body, 2), d::At(Body, 3));
  if (o && o->ItemId == d::kCuckooClock) PlaySoundByName("sound\\wav1510.wav");
}

void RecvFirecracker(TUtensilManage& Manage, std::string_view Body) {
  namespace d = utensil_machine_detail;
  if (d::At(Body, 1) != 1) return;
  TGdUtensil* o = d::OnPlayerFloor(Manage, d::At(Body, 2), d::At(Body, 3));
  if (!o || (o->ItemId != d::kFirecrackers && o->ItemId != d::kFirecrackerString)) return;
  // State 4 replaces the 3 that SetupMachine gives item 39449. Item 39503 has no row in kMachines,
  // so it gets no overlay there and only its state changes here.
  o->MachineState = 4;
  Sleep(50);
  PlaySoundByName("sound\\SEB0017.wav");
}

void RecvSwitchState(TUtensilManage& Manage, std::string_view Body) {
  namespace d = utensil_machine_detail;
  // There is no sub-code in this body. All three bytes are read before anything changes, so a body
  // under four bytes throws and leaves the piece untouched.
  const uint8_t floor = d::At(Body, 1), n = d::At(Body, 2), state = d::At(Body, 3);
  TGdUtensil* o = d::OnPlayerFloor(Manage, floor, n);
  if (!o || (o->ItemId != d::kLampSwitch && o->ItemId != d::kQuietSwitch)) return;
  // The state is handed on before the picture is chosen. The record fetched next supplies the
  // rotation, which the message does not carry.
  SetUtensilSwitch(n, state);
  TUtensilRecordView record;
  UtensilRecordOf(n, record);
  if (const char* name = TwoStatePicture(o->ItemId, record.Rotation, state))
    if (PicDB) o->UsePicture(PicDB->IndexOrLoad(name));
  // The quiet switch stops here: its picture changes, but neither the pause nor the sound follows.
  if (o->ItemId != d::kLampSwitch) return;
  Sleep(50);
  PlaySoundByName("sound\\wav1610.wav");
}

void LoadMachineFrames(TUtensilManage& Manage, int32_t Slot, uint8_t Set) {
  TGdUtensil* o = Manage.At(Slot);
  if (!o || Slot < 1 || !ItemTable || !PicDB) return;
  TUtensilRecordView record;
  UtensilRecordOf(o->FurnitureNo, record);
  const uint16_t index = ItemTable->IndexOf(o->ItemId);
  uint16_t number = 0;
  // The item's table record holds one picture number per view: PlaceWord1 for rotation 0,
  // PlaceWord2 for rotation 1.
  if (index != 0 && record.Rotation == 0)
    number = ItemTable->Record(index).U16(tables::item_field::PlaceWord1);
  if (index != 0 && record.Rotation == 1)
    number = ItemTable->Record(index).U16(tables::item_field::PlaceWord2);
  const int32_t first = Set == 2 ? 4 : 1, last = Set == 1 ? 3 : 6;
  if (Set < 1 || Set > 3) return;
  for (int32_t f = first; f <= last; ++f) {
    // Number 812 and frame 4 would give "812-04". The fixed zero is enough because f stays within
    // 1 to 6.
    const std::string name = std::to_string(number) + "-0" + std::to_string(f);
    // The frame number is also the array index, so loading set 1 leaves entries 4 to 6 alone. A
    // picture that cannot be found stores -1.
    o->AnimFrames[size_t(f)] = utensil_machine_detail::Picture(name.c_str());
  }
}

uint8_t HasItem39540(const TUtensilManage& Manage, uint8_t Value) {
  if (Value != 2) return 0;
  // The scan covers every slot and does not look at the floor a piece stands on.
  for (int32_t s = 1; s <= TUtensilManage::kSlots; ++s)
    if (Manage.Objects[size_t(s)].ItemId == utensil_machine_detail::kGlowPiece) return Value;
  return 0;
}

}  // namespace utensil_machine
