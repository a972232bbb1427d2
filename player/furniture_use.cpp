// Using the furniture of a house: the poses on seats, beds and benches, the
// music furniture, the piano, partner training and the teleport pad, and
// standing up again.
#include "player/furniture_use.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "actors/actor_context.h"
#include "actors/base_player.h"
#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/furniture_internal.h"
#include "player/layouts.h"
#include "player/player.h"
#include "sound/music.h"

// The static is built on the first call, so a slot can be filled from any start-up order, and
// every caller shares this one set.
TFurnitureLinks& FurnitureLinks() {
  static TFurnitureLinks links;
  return links;
}

namespace furniture {

void Send(uint8_t major, uint8_t minor, uint32_t arg) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

// Compares addresses, not ids; false for everyone while there is no local player.
bool IsLocal(const THuman& actor) {
  return LocalPlayer && &actor == LocalPlayer;
}

TBasePlayer* ActorById(uint32_t id) {
  if (LocalPlayer && LocalPlayer->CharId == id) return LocalPlayer;
  return PlayerInSlot(PlayerSlotById(id));
}

std::optional<TFurnitureView> Placed(uint16_t number) {
  return links::Ask(FigureLinks().Furniture, std::optional<TFurnitureView>(), uint32_t(number));
}

// The last character of the picture's name decides: a name ending in 7 is odd, one ending in 4 is
// even. A missing picture, an empty name or one that ends in no digit counts as even.
bool OddPicture(const TFurnitureView& object) {
  if (!PicDB || object.Picture < 0) return false;
  const std::string name = PicDB->PicName(object.Picture);
  if (name.empty() || name.back() < '0' || name.back() > '9') return false;
  return (name.back() - '0') % 2 == 1;
}

// The sum is made in 64 bits, so an offset near the edge of the int32 range cannot overflow before
// ClampCoord narrows it.
void PlaceBy(THuman& actor, const TFurnitureView& object, int32_t dx, int32_t dy) {
  actor.PlaceAt(platform::ClampCoord(int64_t(object.X) + dx),
                platform::ClampCoord(int64_t(object.Y) + dy));
}

void Emote(THuman& actor, uint8_t code) {
  actor.PlayEmote(code, 255);
}

}  // namespace furniture

namespace {

using namespace furniture;

constexpr int32_t kTeamRefusalMs = 2000;
constexpr int32_t kTrainingRefusalMs = 1000;

// A pose of one side: offset from the object and frame set.
struct TSeatPose {
  int32_t Dx;
  int32_t Dy;
  uint8_t Set;
};

// One use of an object: who, which object, and the side its picture faces.
struct TFurnitureUse {
  // Both are references: the object view must outlive the use, which holds because UseFurniture
  // keeps it on its stack until ApplyRows returns.
  TBasePlayer& Actor;
  const TFurnitureView& Object;
  uint8_t Seat;
  bool Odd;
  bool Local;
};

bool IsAmong(uint16_t id, std::initializer_list<uint16_t> ids) {
  for (const uint16_t each : ids)
    if (each == id) return true;
  return false;
}

// The odd side comes first in every pose pair of this file; swapping the two arguments would seat
// the actor on the wrong side of the piece.
void Pose(const TFurnitureUse& u, const TSeatPose& odd, const TSeatPose& even) {
  const TSeatPose& p = u.Odd ? odd : even;
  PlaceBy(u.Actor, u.Object, p.Dx, p.Dy);
  u.Actor.FrameSet = p.Set;
}

// Two-seat pieces: seat 2 has its own poses, every other seat takes seat 1's.
void SeatPose(const TFurnitureUse& u, const std::array<TSeatPose, 2>& odd,
              const std::array<TSeatPose, 2>& even) {
  const size_t s = u.Seat == 2 ? 1 : 0;
  Pose(u, odd[s], even[s]);
}

// Off the ridden pet; only the local player asks the server.
void Dismount(const TFurnitureUse& u) {
  // The flag is cleared below, so a second matching row for the same item neither sends 15/12
  // again nor replays emote 8.
  if (u.Actor.RidingPet != 1) return;
  if (u.Local) Send(15, 12);
  u.Actor.RidingPet = 0;
  u.Actor.Action = 8;
  Emote(u.Actor, 8);
}

void ShowLocal(const TFurnitureUse& u, const char* text, int32_t ms) {
  if (u.Local) ShowTimedMessage(text, ms);
}

bool TeamMemberTransformed(const TBasePlayer& leader) {
  // Members count from index 1, bounded by both the team size and the array. A member that
  // PlayerInSlot does not find is passed over and so cannot block the use.
  for (int32_t i = 1; i <= leader.TeamSize && i < int32_t(leader.TeamMembers.size()); ++i) {
    const TPlayers* member = PlayerInSlot(leader.TeamMembers[size_t(i)].TargetId);
    if (member && member->TransformNpcId != 0) return true;
  }
  return false;
}

// A copy of a pet beside the object, in its own pose.
void ShowTrainingCopy(const TFurnitureUse& u, const THuman& pet, const TSeatPose& odd,
                      const TSeatPose& even, uint8_t emote) {
  if (!u.Actor.TrainingFigure) return;
  THuman& figure = *u.Actor.TrainingFigure;
  // The pet is taken over first; place, frame set and emote then give the copy its own pose
  // without touching the pet itself.
  figure.Assign(pet);
  const TSeatPose& p = u.Odd ? odd : even;
  PlaceBy(figure, u.Object, p.Dx, p.Dy);
  figure.FrameSet = p.Set;
  Emote(figure, emote);
}

// The pet to train: the current pet among slots 1..10 when its NPC record
// allows training (its body byte set, no mercenary word).
const TFollowNpc* TrainablePet(const TBasePlayer& a) {
  if (a.CurrentPetId == 0 || !NpcTable) return nullptr;
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    const TFollowNpc* pet = a.Pets[size_t(slot)].get();
    if (!pet || pet->CharId != a.CurrentPetId) continue;
    const tables::RecordView record = NpcTable->RecordOf(pet->CharId);
    // A pet that fails here does not end the search: a later slot with the same id may still
    // qualify.
    if (!record.Data || record.U8(tables::npc_field::BodyType) == 0 ||
        record.U16(tables::npc_field::Mercenary) != 0)
      continue;
    return pet;
  }
  return nullptr;
}

bool TrainPartner(const TFurnitureUse& u) {
  TBasePlayer& a = u.Actor;
  // A refusal ends the use at once: the local player also tells the server with 23/72 and sees the
  // text, while another player only loses the number in use. Returning false keeps the row from
  // counting as a pose.
  const auto refuse = [&](const char* text) {
    if (u.Local) Send(23, 72);
    ShowLocal(u, text, kTrainingRefusalMs);
    a.FurnitureInUse = 0;
    return false;
  };
  if (a.CurrentPetSlot == 0) return refuse("No partner to train");
  const TFollowNpc* pet = TrainablePet(a);
  if (!pet) return refuse("Can't use, nothing to train");
  // Only the pet's copy is placed at the object. The actor keeps its own spot, gets off its pet
  // and turns towards the object below.
  ShowTrainingCopy(u, *pet, {16, 8, 1}, {-13, 8, 7}, 0);
  if (a.RidingPet == 1) {
    if (u.Local) Send(15, 12);
    a.RidingPet = 0;
  }
  Emote(a, 8);
  a.FacePoint(u.Object.X, u.Object.Y);
  Emote(a, 46);
  return true;
}

void Teleport(const TFurnitureUse& u) {
  // Taken before the pose moves the player onto the pad.
  const bool arrival = u.Local && u.Actor.PosX != int64_t(u.Object.X) + 5 &&
                       u.Actor.PosY != int64_t(u.Object.Y) + 35;
  // Both sides share one pose, so the picture's number makes no difference on the pad.
  Pose(u, {5, 35, 11}, {5, 35, 11});
  if (u.Local) links::Call(FurnitureLinks().ShowTransmitForm, arrival);
  Emote(u.Actor, 8);
}

// Every row of the table that the item matches applies, in order.
bool ApplyRows(const TFurnitureUse& u, uint16_t item) {
  // The rows are not exclusive: an item may match a row by its number and another by its kind, and
  // the later pose then replaces the earlier one. The result is true as soon as one row took a
  // pose.
  TBasePlayer& a = u.Actor;
  bool posed = false;
  // Getting off the pet comes first because it plays emote 8; the seat's own emote must be the
  // last one played.
  const auto seated = [&](const TSeatPose& odd, const TSeatPose& even, uint8_t emote) {
    Dismount(u);
    Pose(u, odd, even);
    Emote(a, emote);
    posed = true;
  };
  if (item == 39046) seated({0, 0, 49}, {0, 0, 51}, 46);
  if (IsAmong(item, {39116, 39158, 39159, 39161, 39171, 39239, 39268, 39269, 39271, 39395, 39404,
                     39457, 39464, 39479}))
    seated({0, 10, 49}, {0, 10, 51}, 46);
  const auto twoSeats = [&](const std::array<TSeatPose, 2>& odd,
                            const std::array<TSeatPose, 2>& even) {
    Dismount(u);
    SeatPose(u, odd, even);
    Emote(a, 46);
    posed = true;
  };
  // With the object at (600, 400), seat 2 on an odd picture puts the actor at (630, 416) with
  // frame set 49, and on an even one at (572, 416) with set 51.
  if (item == 39133) twoSeats({{{2, 5, 49}, {30, 16, 49}}}, {{{2, 5, 51}, {-28, 16, 51}}});
  if (item == 39480) twoSeats({{{2, 9, 51}, {-30, 28, 51}}}, {{{-3, 10, 49}, {29, 25, 49}}});
  if (item == 39482) seated({15, 30, 49}, {-15, 30, 51}, 46);
  if (item == 39511) seated({0, 9, 49}, {-8, 8, 51}, 46);
  if (item == 39568) twoSeats({{{7, 5, 51}, {-30, 18, 51}}}, {{{-5, 3, 49}, {25, 20, 49}}});
  if (item == kMusicFurniture) {
    Dismount(u);
    Pose(u, {-10, 5, 21}, {10, 5, 23});
    // The tune starts at once; nothing waits on the main thread.
    PlayMusic(ExeDir + "Sound\\BGM0040.wav", false);
    Emote(a, 18);
    posed = true;
  }
  if (item == 39060) seated({0, 0, 51}, {0, 0, 49}, 46);
  if (item == 39190 || item == 39427) seated({20, 20, 51}, {-20, 20, 49}, 46);

  // The answer is a kind number, not a yes or no: 1 to 4 select the rows below, and without an
  // item table kind 0 selects none.
  const uint8_t kind = ItemTable ? ItemTable->IsContainerFurniture(item) : 0;
  const auto kindPose = [&](const TSeatPose& odd, const TSeatPose& even) {
    Dismount(u);
    Pose(u, odd, even);
    // For these kinds the frame set doubles as the emote code: kind 2 on an odd picture uses 26
    // for both.
    Emote(a, u.Odd ? odd.Set : even.Set);
    posed = true;
  };
  // Kind 1 has no pose of its own: the actor gets off its pet and stays where it is, yet the use
  // counts as taken.
  if (kind == 1) {
    Dismount(u);
    posed = true;
  }
  if (kind == 2) kindPose({10, 10, 26}, {-9, 11, 27});
  if (kind == 3) {
    kindPose({18, 14, 26}, {-11, 6, 27});
    // The current pet's copy shares the piece: on an odd picture the actor is at (+18, +14) and
    // the copy at (-6, +23), both with set 26.
    if (const TFollowNpc* pet = a.CurrentPet())
      ShowTrainingCopy(u, *pet, {-6, 23, 26}, {10, 15, 27}, u.Odd ? 26 : 27);
  }
  if (kind == 4) kindPose({25, 30, 26}, {-25, 30, 27});
  // Only the pose is set here; RecvFurnitureUsed raises PianoPlaying after UseFurniture returns.
  if (item == kPianoFurniture) {
    Pose(u, {-45, 20, 51}, {45, 20, 49});
    Emote(a, 46);
    posed = true;
  }
  if (item == kTrainingFurniture && TrainPartner(u)) posed = true;
  if (IsAmong(item, {39166, 39167, 39276, 39277, 39416, 39419, 39431, 39432, 39472, 39473, 39474,
                     39475, 39537, 39546, 39556}))
    seated({0, -10, 49}, {0, -10, 51}, 46);
  if (item == kTeleportFurniture) {
    Teleport(u);
    posed = true;
  }
  return posed;
}

// The scene's own music, from its record, at once (nothing waits).
void PlaySceneMusicAgain(const TPlayer& player) {
  // Index 0 means the table has no row for the scene; then, as with an empty music name, whatever
  // is playing goes on.
  if (!SceneTable || SceneTable->IndexOf(player.SceneNumber) == 0) return;
  const std::string music =
      SceneTable->RecordOf(player.SceneNumber)
          .Str(tables::scene_field::Music, tables::scene_field::MusicCapacity);
  if (!music.empty()) PlayMusic(ExeDir + "Sound\\" + music + ".wav", false);
}

}  // namespace

bool UseFurniture(TBasePlayer& actor, uint16_t number, uint8_t seat) {
  TPlayer* local = LocalPlayer;
  // Done ahead of every check, so it also happens when the use is refused.
  if (local && local->TrainingFigure) local->TrainingFigure->Bathing = 0;
  if (local && local->TransformNpcId != 0) return false;
  if (local && local->TeamRole == 1 && TeamMemberTransformed(*local)) return false;
  const bool isLocal = IsLocal(actor);
  // Only a bath in progress ends; otherwise no 23/56 is due.
  if (isLocal && local->BathFurniture != 0 && local->Bathing != 0) local->StopFurnitureItemUse();
  // Stored before the lookup: a number that is not placed returns false but stays recorded as in
  // use. Number 0 has cleared both fields by the time it returns.
  actor.FurnitureInUse = number;
  actor.FurnitureSeat = seat;
  if (number == 0) return false;
  if (actor.TeamRole != 0) {
    actor.FurnitureInUse = 0;
    actor.FurnitureSeat = 0;
    if (isLocal) ShowTimedMessage("Can't use in team", kTeamRefusalMs);
    return false;
  }
  const std::optional<TFurnitureView> object = Placed(number);
  if (!object) return false;
  // The two training pieces leave the view where it is.
  if (isLocal && object->ItemId != kTrainingFurniture && object->ItemId != kTrainingFurniture2)
    CenterSceneView(object->X, object->Y);
  const TFurnitureUse use{actor, *object, seat, OddPicture(*object), isLocal};
  return ApplyRows(use, object->ItemId);
}

void LeaveFurniture(TPlayer& player) {
  // Kept in a local because the field is cleared before the piece is looked up.
  const uint16_t number = player.FurnitureInUse;
  Send(23, 72);
  player.FurnitureInUse = 0;
  player.StopPianoPlaying();
  const std::optional<TFurnitureView> object = number ? Placed(number) : std::nullopt;
  if (!object) return;
  if (object->ItemId == kMusicFurniture) PlaySceneMusicAgain(player);
  TFurnitureLinks& h = FurnitureLinks();
  if (object->ItemId == kBedFurniture && links::Ask(h.OwnFurnitureState, uint8_t(0), number) == 1) {
    // The number must be set before the request goes out: BuildMarkedBed reads it back through
    // PendingFurniture to fill the body of 62/66.
    links::Call(h.SetPendingFurniture, number);
    Send(62, 66);
  }
}

void TPlayer::UpdateHomeItemFlags() {
  // The flags of all layout entries are merged with OR once and then kept, so a changed layout
  // shows only after HomeItemFlagsReady is cleared. Without a layout or item table the kept result
  // is 0.
  if (HomeItemFlagsReady) return;
  uint8_t flags = 0;
  if (HomeLayout && ItemTable)
    for (int32_t n = 1; n <= TGY_FurnitureMng::kEntries; ++n)
      flags |= ItemTable->GetFlag39053(HomeLayout->ItemOf(uint32_t(n)));
  HomeItemFlags = flags;
  HomeItemFlagsReady = true;
}
