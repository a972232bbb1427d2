/*
 * Draws the texts that belong to actors: names, speech bubbles, camp labels and stall signs.
 * DrawActorTexts stops early while a box, mini game or quiz is up, hands certain house floors and
 * city maps to their own routines, and otherwise walks the depth list twice, so the list must be
 * filled beforehand. A TPass carries the map, the floor rule and a running castle number through
 * the entries, while the ActorTextLinks hooks supply the display modes. DrawGuildEmblemPass passes
 * the same list on for the emblems.
 */
#include "world/actor_texts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "actors/base_player.h"
#include "actors/follow_npc.h"
#include "actors/head_text.h"
#include "actors/map_npc.h"
#include "actors/players_array.h"
#include "data/map_rules.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/select_text.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "world/actor_set.h"
#include "world/camp_manage.h"
#include "world/city_pass.h"
#include "world/house_pass.h"
#include "world/world_players.h"

// Built on the first call, so it can be used from other static initialisers whatever their order.
TActorTextLinks& ActorTextLinks() {
  static TActorTextLinks links;
  return links;
}

namespace {

constexpr uint16_t kNpcsOnlyMap = 10136;
constexpr uint8_t kPetFloorHidden = 7;

bool Ask(const std::function<bool()>& hook) {
  return links::Ask(hook, false);
}

// An empty hook gives mode 1, which shows every name that passes the other tests.
uint8_t Mode(const std::function<uint8_t()>& hook) {
  return links::Ask(hook, uint8_t(1));
}

bool Shown(const TFq_TalkMsgFormPlus* box) {
  return box && box->Visible;
}

// The boxes that ask something; a notice at the top (TimedMsgBox) leaves
// the names where they are.
bool MessageBoxShown() {
  return Shown(MsgBox) || Shown(SystemMsgBox);
}

// What every entry of one pass reads.
struct TPass {
  THumManage& Actors;
  TPlayer& Local;
  uint16_t Map = 0;
  bool HouseFloors = false;  // a house map whose floors are told apart
  // Starts at 0 in each DrawActorTexts call and grows per castle figure, so the numbering follows
  // the depth list order.
  int32_t CastleCounter = 0;
};

// Silences other players and all pets on maps 10011..10020; the local player's own texts do not
// pass through this test.
bool NoPlayerTexts(uint16_t map) {
  return map >= 10011 && map <= 10020;
}

// Floors are compared only when HouseFloors is set; elsewhere a differing FloorKind hides nobody.
bool OtherFloor(const TPass& p, const TBasePlayer& player) {
  return p.HouseFloors && player.FloorKind != p.Local.FloorKind;
}

// Kind 2: the player in a slot, or null when its texts are skipped.
TPlayers* ListedPlayer(const TPass& p, uint32_t slot) {
  if (NoPlayerTexts(p.Map) || p.Actors.HighestSlot <= 0) return nullptr;
  TPlayers* player = PlayerInSlot(slot);
  if (!player || OtherFloor(p, *player)) return nullptr;
  return player;
}

// Modes 1 and 2 show everyone, 3 the hovered player, 4 adds the local player's team and 5 adds
// team leaders. The nonzero test on TeamLeaderId matters in mode 4: two players without a team
// both hold 0 and would otherwise count as teammates.
bool PlayerNameShown(const TPass& p, const TPlayers& player) {
  switch (Mode(ActorTextLinks().PlayerNameMode)) {
    case 1:
    case 2:
      return true;
    case 3:
      return player.MouseOver != 0;
    case 4:
      return player.MouseOver != 0 ||
             (player.TeamLeaderId != 0 && player.TeamLeaderId == p.Local.TeamLeaderId);
    case 5:
      return player.MouseOver != 0 ||
             (player.TeamLeaderId != 0 && player.TeamLeaderId == player.CharId);
    default:
      return false;
  }
}

void OwnPetTexts(const TPass& p, uint32_t slot) {
  const TActorTextLinks& links = ActorTextLinks();
  // Id 0 also arrives here from PetTexts and raises the error, even when the player has no pets.
  if (slot < 1 || slot > uint32_t(kMaxPetSlot)) throw ERangeError();
  TFollowNpc* pet = p.Local.Pets[slot].get();
  if (p.Local.PetCount == 0 || !pet) return;
  // The local variable does not hide the namespace: a name before :: is looked up among namespaces
  // and types only.
  if (!links::Ask(links.PetOnMap, true, *pet)) return;
  if (links::Ask(links.PetKind, uint8_t(0), *pet) == 2 && !p.Local.IsRobotStyle()) return;
  if (Ask(links.PetNamesBlocked)) return;
  const uint8_t mode = Mode(links.PetNameMode);
  // The modes differ from those for other players' pets: here 1 to 3 always show and 4 and 5 need
  // the mouse, while OtherPetTexts always shows in 1, needs the mouse in 3 and 4, and shows
  // nothing in 2 or 5.
  const bool shown = mode >= 1 && mode <= 3 ? true : (mode == 4 || mode == 5) && pet->MouseOver;
  if (shown) pet->DrawHeadTexts(0, 0, 0);
}

void OtherPetTexts(const TPass& p, uint32_t id) {
  // Ids of other players' pets are the owner's slot plus 10, so 17 means slot 7. The 64-bit
  // subtraction keeps large unsigned ids from turning negative.
  TPlayers* owner = PlayerInSlot(int64_t(id) - kMaxPetSlot);
  if (!owner || owner->CurrentPetId == 0 || OtherFloor(p, *owner)) return;
  TFollowNpc* pet = owner->Pets[1].get();
  if (!pet) return;
  const uint8_t mode = Mode(ActorTextLinks().PetNameMode);
  const bool shown = mode == 1 || ((mode == 3 || mode == 4) && pet->MouseOver);
  if (shown) pet->DrawHeadTexts(0, 0, 0);
}

void PetTexts(const TPass& p, uint32_t id) {
  if (NoPlayerTexts(p.Map) || IsMapNotAvailable(p.Map)) return;
  if (IsHouseMap(p.Map) && p.Local.FloorKind == kPetFloorHidden) return;
  if (id <= uint32_t(kMaxPetSlot))
    OwnPetTexts(p, id);
  else
    OtherPetTexts(p, id);
}

// Takes the pass by non-const reference because castle figures advance its counter.
void NpcTexts(TPass& p, uint32_t id) {
  const TActorTextLinks& links = ActorTextLinks();
  const int32_t count = MapNpcLoopCount();
  if (count <= 0 || id < 1 || id > uint32_t(count)) return;
  TMapNpc* npc = MapNpcs[id].get();
  if (!npc) return;
  if (Ask(links.IsCastleScene) && links::Ask(links.IsCastleNpc2, false, npc->CharId) &&
      npc->CastleFigureFlag == 1) {
    ++p.CastleCounter;
    // The list name goes in front for this drawing only.
    const std::string stored = npc->Name;
    const std::string prefix =
        links::Ask(links.CastleListName, std::string(), p.Map, p.CastleCounter);
    const std::string shown = prefix + stored;
    // The prefix counts towards the limit, so a long stored name loses its end, not the prefix.
    npc->Name = shown.substr(0, size_t(TFq_SelectText::CutLength(shown, kNameBytes)));
    // The name is put back on both paths; without the catch, a failed drawing would leave the
    // prefix in place and the next frame would add another.
    try {
      npc->DrawHeadTexts(0, 0, 0);
    } catch (...) {
      npc->Name = stored;
      throw;
    }
    npc->Name = stored;
    return;
  }
  npc->DrawHeadTexts(0, 0, 0);
  // A hovered NPC has its texts drawn a second time over the first.
  if (npc->MouseOver) npc->DrawHeadTexts(0, 0, 0);
}

void FirstLoopEntry(TPass& p, const TDepthEntry& entry) {
  const TActorTextLinks& links = ActorTextLinks();
  switch (entry.Kind) {
    case kDepthLocal:
      p.Local.DrawHeadTexts(0, 0, 0);
      links::Call(links.DrawHouseItemTexts);
      p.Local.DrawSpeechBubble();
      break;
    case kDepthPlayer:
      if (TPlayers* player = ListedPlayer(p, entry.Id)) {
        if (PlayerNameShown(p, *player)) player->DrawHeadTexts(0, 0, 0);
        // Outside the name test, so speech stays visible when the mode hides the name.
        player->DrawSpeechBubble();
      }
      break;
    case kDepthNpc:
      NpcTexts(p, entry.Id);
      break;
    case kDepthPet:
      PetTexts(p, entry.Id);
      break;
    case kDepthCamp:
      if (entry.Id >= 1 && entry.Id <= uint32_t(kMaxCamps) && !IsMapNotAvailable(p.Map))
        DrawCampLabelAt(int32_t(entry.Id));
      break;
    default:
      break;
  }
}

// Runs as a second loop so that the signs are drawn after the names and bubbles of every entry.
void StallSignEntry(TPass& p, const TDepthEntry& entry) {
  if (entry.Kind == kDepthLocal) p.Local.DrawStallSign();
  if (entry.Kind == kDepthPlayer)
    if (TPlayers* player = ListedPlayer(p, entry.Id)) player->DrawStallSign();
}

}  // namespace

void DrawActorTexts(THumManage& actors) {
  const TActorTextLinks& links = ActorTextLinks();
  if (!LocalPlayer) return;
  if (MessageBoxShown() || Ask(links.MiniGameRunning) || Ask(links.QuizShown) ||
      Ask(links.StarSkyActive))
    return;
  TPass p{actors, *LocalPlayer};
  p.Map = LocalPlayer->MapNo;
  // This and the city branch return before SceneReady and DepthCount are looked at, so those
  // routines run whatever state the depth list is in.
  if (IsHouseMap(p.Map) && IsKind0156(LocalPlayer->FloorKind)) {
    DrawHouseTexts(actors);
    return;
  }
  if (IsCityMap(p.Map)) {
    DrawCityTexts(actors);
    return;
  }
  if (Ask(links.StarSkySecondFlag) || !actors.SceneReady || actors.DepthCount == 0) return;
  // Entries are numbered from 1, so 6163 is the last valid count; 6164 would read past the end of
  // the array.
  if (actors.DepthCount >= kDepthListSize) throw ERangeError();
  p.HouseFloors = IsHouseMap(p.Map) && MapOfKind(LocalPlayer->FloorKind) != 0;
  const bool npcsOnly = p.Map == kNpcsOnlyMap;
  for (size_t i = 1; i <= actors.DepthCount; ++i) {
    const TDepthEntry entry = actors.DepthList[i];
    if (npcsOnly && entry.Kind != kDepthNpc) continue;
    FirstLoopEntry(p, entry);
  }
  if (npcsOnly) return;
  for (size_t i = 1; i <= actors.DepthCount; ++i)
    StallSignEntry(p, actors.DepthList[i]);
}

void DrawGuildEmblemPass(const THumManage& actors) {
  // An oversized count is cut here instead of raising an error: 7000 is read as 6163.
  const size_t count = std::min<size_t>(actors.DepthCount, kDepthListSize - 1);
  std::vector<TDrawListEntry> list;
  list.reserve(count);
  // Entry 1 of the depth list becomes element 0, with the drawing order kept.
  for (size_t i = 1; i <= count; ++i)
    list.push_back({int32_t(actors.DepthList[i].Id), actors.DepthList[i].Kind});
  DrawGuildEmblems(list);
}
