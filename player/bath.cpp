// Getting into a bath: the actor takes its place by the bath's item, the
// facing of its picture and the place number, the local player's pet bathes
// beside it, and in two baths the pet's story may play once.
#include <array>
#include <optional>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "net/queues.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "player/furniture_internal.h"
#include "player/furniture_use.h"
#include "player/layouts.h"
#include "player/player.h"

namespace {

using namespace furniture;

// An all-zero offset means no shift: Dx and Dy are added to the bath's base point, Df to the frame
// set of its facing.
struct TBathOffset {
  int32_t Dx = 0;
  int32_t Dy = 0;
  int32_t Df = 0;
};

struct TBathPoint {
  int32_t Dx;
  int32_t Dy;
};

// A bath of the eight: its base and pet points by facing (even, odd), and its
// offsets by facing and place (p = 1, p = 2..4).
struct TBath {
  uint16_t Item;
  std::array<TBathPoint, 2> Base;
  std::array<TBathPoint, 2> Pet;
  std::array<std::array<TBathOffset, 2>, 2> Offsets;  // [even, odd][p = 1, p = 2..4]
};

// Item 39024 in an even picture at place 2 adds (24, 10) to the base (0, 15), so the actor is put
// at (24, 25) from the item, and its frame set is 71 - 4 = 67. The odd picture gives (-20, 25) and
// 69 + 4 = 73.
constexpr std::array<TBath, 8> kBaths{{
    {39024,
     {{{0, 15}, {0, 15}}},
     {{{35, 30}, {-30, 30}}},
     {{{{{-6, -2, 0}, {24, 10, -4}}}, {{{20, -15, 0}, {-20, 10, 4}}}}}},
    {39031,
     {{{-20, -10}, {15, 8}}},
     {{{15, 2}, {-10, 20}}},
     {{{{{-12, -8, 0}, {24, 6, -4}}}, {{{0, 0, 0}, {-25, 12, 4}}}}}},
    {39177,
     {{{25, -10}, {25, -10}}},
     {{{15, 10}, {-15, 10}}},
     {{{{{0, 0, 0}, {32, 15, -4}}}, {{{0, 0, 0}, {-38, 18, 4}}}}}},
    {39433,
     {{{-12, -18}, {20, -15}}},
     {{{19, -6}, {-14, -5}}},
     {{{{{0, 0, 0}, {31, 12, -4}}}, {{{0, 0, 0}, {-35, 10, 4}}}}}},
    {39470,
     {{{0, 15}, {30, 10}}},
     {{{35, 30}, {0, 30}}},
     {{{{{-6, -2, 0}, {24, 10, -4}}}, {{{15, -5, 0}, {-25, 15, 4}}}}}},
    {39564,
     {{{-10, -5}, {10, 5}}},
     {{{15, 10}, {-18, 20}}},
     {{{{{0, 0, 0}, {32, 15, -4}}}, {{{0, 0, 0}, {-28, 10, 4}}}}}},
    {39005,
     {{{-20, -10}, {20, -15}}},
     {{{15, 2}, {-10, 2}}},
     {{{{{-12, -8, 0}, {24, 6, -4}}}, {{{12, -8, 0}, {-24, 6, 4}}}}}},
    {39022,
     {{{-20, -10}, {20, -15}}},
     {{{15, 2}, {-10, 2}}},
     {{{{{-12, -8, 0}, {24, 6, -4}}}, {{{12, -8, 0}, {-24, 6, 4}}}}}},
}};

// A null result is not an error: EnterBath then tries the side bath. The pointer leads into the
// constant table, so it stays valid and nobody has to free it.
const TBath* BathOf(uint16_t item) {
  for (const TBath& bath : kBaths)
    if (bath.Item == item) return &bath;
  return nullptr;
}

// Place 0 and places above 4 get the zero offset, which puts the actor right on the base point.
// The bool picks the row: false is even, true is odd.
TBathOffset BathOffsetOf(const TBath& bath, bool odd, uint8_t place) {
  if (place == 1) return bath.Offsets[odd][0];
  if (place >= 2 && place <= 4) return bath.Offsets[odd][1];
  return {};
}

// Step 3 of a bath with a partner: who stays in sight.
void ApplyBathPartner(TBasePlayer& a, const TPlayer& local, uint32_t partner, uint8_t place) {
  // Without a partner the actor's visibility stays as it was.
  if (partner == 0) return;
  if (partner == local.TeamLeaderId) {
    // When the partner leads the team, this branch can hide the actor but never shows it again.
    // With the local player as partner, places 3 and up are hidden; with another leader, everyone
    // but the local player is.
    const bool partnerIsLocal = partner == local.CharId;
    if ((!partnerIsLocal && !IsLocal(a)) || (partnerIsLocal && place >= 3)) a.Visible = 0;
  } else {
    // Here visibility is set both ways: places 0..2 are shown and higher ones hidden.
    a.Visible = place < 3 ? 1 : 0;
  }
}

// The local player goes through LeaveFurniture, while for another actor clearing the field is
// enough. An actor on no furniture is left untouched.
void StandUpFromFurniture(TBasePlayer& a) {
  if (a.FurnitureInUse == 0) return;
  if (IsLocal(a))
    LeaveFurniture(*LocalPlayer);
  else
    a.FurnitureInUse = 0;  // another player's requests are its own client's
}

// The local player's current pet bathes beside it.
void PetBathes(TPlayer& local, const TFurnitureView& object, const TBath& bath, bool odd) {
  // A player in a team bathes without the pet, and so does one whose pet slot is out of range or
  // who has no figure to show it with.
  if (local.TeamRole != 0 || local.CurrentPetSlot > kMaxPetSlot || !local.TrainingFigure) return;
  const TFollowNpc* pet = local.CurrentPet();
  if (!pet) return;
  THuman& figure = *local.TrainingFigure;
  // The figure plays the pet's part, and the pet itself is only read. Assign runs before the
  // fields below are set, so nothing it takes from the pet can replace them.
  figure.Assign(*pet);
  figure.Bathing = 1;
  const TBathPoint& p = bath.Pet[odd];
  PlaceBy(figure, object, p.Dx, p.Dy);
  // These are the frame sets an actor gets at places 2..4 of the table's baths: 69 + 4 = 73 and 71
  // - 4 = 67.
  figure.FrameSet = odd ? 73 : 67;
  Emote(figure, 66);
}

// The pet's story, once per story mark, only in the player's own house and
// only from its file in the installation's "sty\" folder.
void PetStory(TPlayer& local, uint16_t item, uint8_t place) {
  if (item != 39024 && item != 39470) return;
  // Place 0 is the only one that may start the story; the numbered places 1..4 never do.
  if (LocalRecord().HouseOwnerId != local.CharId || place != 0 || ViewModeActive()) return;
  if (local.CurrentPetId == 0) return;
  // The pet's two table values count together, so 60 and 40 are just enough.
  if (local.PetTableValue(local.CurrentPetId, 4) + local.PetTableValue(local.CurrentPetId, 3) < 100)
    return;
  // Pet 12002 with body type 3 gives the name M12002001 and the file sty\M12002001.sty.
  const char* prefix = local.BodyType == 3 ? "M" : local.BodyType == 4 ? "W" : "";
  const std::string name = prefix + std::to_string(local.CurrentPetId) + "001";
  // The file is looked for before the mark is reported, because the report queues a message;
  // without this order a mark could be sent for a story that cannot play.
  if (!platform::FileExists(ExeDir + "sty\\" + name + ".sty")) return;
  if (local.ReportPetStoryMark()) links::Call(FurnitureLinks().PlayStoryMovie, name);
}

// This bath has one base point, (0, 13), for both facings. Place 2 in an odd picture lands at
// (-12, 13) with frame set 9 + 4 = 13, in an even one at (12, 13) with 15 - 4 = 11.
void SideBath(TBasePlayer& a, const TFurnitureView& object, bool odd, uint8_t place) {
  TBathOffset o;
  if (place == 1) o = odd ? TBathOffset{14, 8, 0} : TBathOffset{-14, 8, 0};
  if (place >= 2 && place <= 4) o = odd ? TBathOffset{-12, 0, 4} : TBathOffset{12, 0, -4};
  PlaceBy(a, object, o.Dx, 13 + o.Dy);
  a.FrameSet = uint8_t((odd ? 9 : 15) + o.Df);
  a.Action = 66;
  Emote(a, 8);
}

// The pet of each story mark.
constexpr std::array<std::array<uint32_t, 2>, 7> kStoryMarks{{{12002, 21083},
                                                              {12004, 21085},
                                                              {12007, 21089},
                                                              {12009, 16059},
                                                              {12015, 21091},
                                                              {12017, 21087},
                                                              {12052, 16057}}};

}  // namespace

// True means that the report was queued, and PetStory plays the movie only then. A pet without a
// mark, a mark missing from the table, a zero flag number or a flag already set all give false.
bool TPlayer::ReportPetStoryMark() {
  uint16_t mark = 0;
  for (const auto& [pet, id] : kStoryMarks)
    if (pet == CurrentPetId) mark = uint16_t(id);
  if (mark == 0 || !MarkTable || MarkTable->IndexOf(mark) == 0) return false;
  const uint16_t flag = MarkTable->RecordOf(mark).U16(tables::mark_field::Number);
  if (flag == 0 || TestFlagBit(flag) != 0) return false;
  // The mark goes low byte first: 21083 is sent as 91, 82. The length is passed along with the
  // bytes, so a zero byte would not cut the body short.
  const char body[5] = {24, 6, char(mark & 0xFF), char(mark >> 8), 1};
  net::Wk_AddSedQueue(std::string_view(body, sizeof body));
  return true;
}

// Standing up comes first and happens even when item or number is 0, so such a call only takes the
// actor off its furniture. After that the partner rule, the place, the pose and the bathing state
// follow in turn.
void EnterBath(TBasePlayer& a, uint16_t item, uint16_t number, uint32_t partner, uint8_t place) {
  StandUpFromFurniture(a);
  if (item == 0 || number == 0) return;
  TPlayer* local = LocalPlayer;
  if (local) ApplyBathPartner(a, *local, partner, place);
  const bool isLocal = IsLocal(a);
  // The local player's number waits in BathArea and reaches BathFurniture only once the player is
  // seated; another actor's is stored at once.
  if (isLocal)
    local->BathArea = number;
  else
    a.BathFurniture = number;
  const std::optional<TFurnitureView> object = Placed(number);
  // If no such furniture is placed, the number and the visibility set above remain, but the actor
  // is neither moved nor marked as bathing.
  if (!object) return;
  if (isLocal) CenterSceneView(object->X, object->Y);
  const bool odd = OddPicture(*object);
  // Both kinds of bath finish with this step, after the actor has its place and pose.
  const auto bathing = [&] {
    a.Bathing = 1;
    if (isLocal) local->BathFurniture = local->BathArea;
  };
  if (const TBath* bath = BathOf(item)) {
    const TBathOffset o = BathOffsetOf(*bath, odd, place);
    const TBathPoint& base = bath->Base[odd];
    PlaceBy(a, *object, base.Dx + o.Dx, base.Dy + o.Dy);
    a.FrameSet = uint8_t((odd ? 69 : 71) + o.Df);
    if (isLocal) PetBathes(*local, *object, *bath, odd);
    a.Action = 66;
    Emote(a, 66);
    bathing();
    // The story comes last, when the player is already placed and marked as bathing.
    if (isLocal) PetStory(*local, item, place);
  } else if (item == kSideBath) {
    SideBath(a, *object, odd, place);
    bathing();
  }
}
