// The event manager's displays: treasure lights, the treasure opening hop,
// the outcome notices of 20/42 and the scene titles.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor_context.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_table.h"
#include "data/place_manage.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "data/talk_table.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player_parts.h"
#include "player/player.h"
#include "player/player_scene_state.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "text/codepage.h"
#include "world/actor_set.h"
#include "world/fireworks.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kOutcomeNoticeMs = 2000;
constexpr int32_t kHouseTitleMs = 3000;
// "軍團據點", the words after a stronghold owner's name.
constexpr std::string_view kPlaceTitleWords = "\xAD\x78\xB9\xCE\xBE\xDA\xC2\x49";
constexpr int32_t kChestLightDrop = 40;  // a chest light shows this far below its point
constexpr const char* kGuildTitleWord = "\xAD\x78\xB9\xCE";
constexpr const char* kOutcomeLevelSound = "sound\\wav0153.wav";

// Without the timed box the notice is dropped; callers need not test for it.
void OutcomeNotice(const std::string& text) {
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, kOutcomeNoticeMs, false, false);
}

// Slots are numbered from 1. Both 0 and a number above kMaxMapNpcs give null, as does an empty
// slot, so callers have one test to make.
TMapNpc* HopNpc(uint16_t index) {
  if (index == 0 || index > kMaxMapNpcs) return nullptr;
  return MapNpcs[index].get();
}

// Tells the server that the hop is over. Both ways a hop can end in TreasureOpenStep go through
// here.
void SendHopDone() {
  if (FConnect) FConnect->Send(20, 6, 0);
}

}  // namespace

// --- Treasure lights ------------------------------------------------------------------

bool TEventManage::TreasureLight::Running() const {
  // A slot whose light was never created counts as free, the same as one whose light has finished.
  return Light && Light->Number > 0;
}

// Kind 0 is the light over a chest, fixed to a point of the map. Kind 1 is an item's picture that
// goes from x, y to the local player.
void TEventManage::ShowTreasureLight(int32_t x, int32_t y, uint8_t kind, uint16_t itemId) {
  if (kind != 0 && kind != 1) return;
  // An unknown item is refused before a slot is chosen, so it cannot push out a light that is
  // still running.
  if (kind == 1 && (!ItemTable || ItemTable->IndexOf(itemId) == 0)) return;
  // 0 means that no free slot was found, which works because entry 0 of the array is not used.
  size_t slot = 0;
  for (size_t i = 1; i < TreasureLights.size() && slot == 0; ++i)
    if (!TreasureLights[i].Running()) slot = i;
  if (slot == 0) {
    // All six run: the one furthest through its frames gives way.
    slot = 1;
    // Every slot is running at this point, so each Light exists and can be read without a test.
    for (size_t i = 2; i < TreasureLights.size(); ++i)
      if (TreasureLights[i].Light->FrameCounter > TreasureLights[slot].Light->FrameCounter)
        slot = i;
    TreasureLights[slot].Light->Number = 0;
  }
  TreasureLight& entry = TreasureLights[slot];
  // The light object is made on first use and then reused by later lights in the same slot.
  if (!entry.Light) entry.Light = std::make_unique<TLight>();
  entry.Kind = kind;
  if (kind == 0) {
    // The chest light's picture may lie loose in the skill-light folder.
    entry.Light->StartSkillLight("S10061", 70, 1, 11, 11, 2, 0, 0, 30, true, 0, 0, 0, 0.36);
    // Kept as map coordinates; DrawEventLights works out the screen position again for each frame.
    entry.MapX = x;
    entry.MapY = y;
    return;
  }
  const std::string picture = std::to_string(ItemPictureNumber(ItemTable->IndexOf(itemId), 0));
  int32_t toX = 0, toY = 0;
  if (LocalPlayer) {
    toX = LocalPlayer->ScreenX;
    // The target lies a fifth of HeadOffset above the player's screen position: ScreenY 300 and
    // HeadOffset 80 give 300 - 16 = 284. Without a local player it stays at 0, 0.
    toY = LocalPlayer->ScreenY - LocalPlayer->HeadOffset / 5;
  }
  entry.Light->Start(picture, 10, 1, 1, 1, 4, x, y, 255, false, 0, toX, toY, 0.24);
}

void TEventManage::DrawEventLights() {
  const TViewFrame view = CurrentViewFrame();
  for (size_t i = 1; i < TreasureLights.size(); ++i) {
    TreasureLight& entry = TreasureLights[i];
    if (!entry.Running()) continue;
    if (entry.Kind == 0) {
      // Following the view keeps the chest light on its spot while the map scrolls. With MapX 900
      // and ViewX 400 it is drawn at 500; with MapY 700 and ViewY 300 at 700 - 300 + 40 = 440. The
      // sums are done in 64 bits and clamped, so extreme coordinates cannot overflow.
      entry.Light->X = platform::Clamp32(int64_t(entry.MapX) - view.ViewX);
      entry.Light->Y = platform::Clamp32(int64_t(entry.MapY) - view.ViewY + kChestLightDrop);
    }
    entry.Light->UpdateAndDraw(true);
  }
}

// --- The treasure opening hop ---------------------------------------------------------

void TEventManage::StartTreasureOpen(uint8_t state, uint16_t npcIndex) {
  // A hop under way is not restarted. State 1 is the one that TreasureOpenStep moves; other values
  // are stored but start nothing.
  if (TreasureOpening == 1) return;
  TreasureOpening = state;
  TreasureNpc = npcIndex;
  TreasureCount = 0;
  TreasureOffset = 0;
  TreasureStart = GetTickCount();
}

// Does one frame of the hop and returns true when there was one to handle, the last frame
// included.
bool TEventManage::TreasureOpenStep() {
  if (TreasureOpening != 1) return false;
  TMapNpc* npc = HopNpc(TreasureNpc);
  // Without its NPC the hop ends at once, so the event goes on.
  if (!npc) {
    TreasureOpening = 0;
    TreasureCount = 0;
    SendHopDone();
    return true;
  }
  ++TreasureCount;
  // Up 10 pixels a frame for five frames, then down ever faster.
  if (TreasureCount <= 5) {
    TreasureOffset = -10 * TreasureCount;
  } else {
    // After five frames the offset is -50. Frame 6 gives -50 + 10 = -40, frame 7 gives -40 + 20 =
    // -20, and frame 8 would give -20 + 30 = 10, past the ground, so the hop ends there.
    const int32_t next = TreasureOffset - (50 - 10 * TreasureCount);
    if (next <= 0) {
      TreasureOffset = next;
    } else {
      TreasureOffset = 0;
      TreasureOpening = 0;
      TreasureCount = 0;
      // The NPC is put back on the ground here, since the line that normally sets Lift is not
      // reached on the last frame.
      npc->Lift = 0;
      SendHopDone();
      ShowTreasureLight(npc->PosX, npc->PosY, 0, 0);
      return true;
    }
  }
  // Offsets are negative going up while Lift is positive: -50 becomes a lift of 50.
  npc->Lift = int16_t(-TreasureOffset);
  return true;
}

// --- Outcome notices (20/42) ----------------------------------------------------------

void TEventManage::ShowOutcome(std::string_view payload) {
  net::Reader in(payload);
  const uint8_t sub = in.u8();
  // Every sub-code is followed by this number, including those whose text does not use it.
  const uint32_t number = in.u32();
  const std::string n = std::to_string(number);
  // The result codes below look at the low byte alone, so 258 counts as 2.
  const uint8_t low = uint8_t(number & 0xFF);
  TPlayer* player = LocalPlayer;
  switch (sub) {
    case 1:
      OutcomeNotice("EXP gained " + n + "pts");
      if (player) player->Say("ExpUP", 0);
      break;
    case 2: {
      static constexpr const char* kRegister[] = {"Reg. success",
                                                  "Teammate already registered for the contest",
                                                  "Please apply in team of 4 people",
                                                  "Reg. failed",
                                                  "Reg. failed",
                                                  "Server is busy, try again"};
      // Codes beyond the table get the general failure text instead of reading past its end.
      OutcomeNotice(low < 6 ? kRegister[low] : "Reg. failed");
      break;
    }
    case 3: {
      static constexpr const char* kCancel[] = {
          "Canceled", "Teammate has not registered for the contest",
          "Please apply in team of 4 people", "Can't cancel, unlike prev member",
          "Server is busy, try again"};
      OutcomeNotice(low < 5 ? kCancel[low] : "Cancel deal");
      break;
    }
    case 4:
      OutcomeNotice("Contest register ended");
      break;
    case 5:
      if (!player) break;
      OutcomeNotice(player->Name + " leveled to LV " + n);
      player->Say("LevelUP", 0);
      PlaySoundByName(ExeDir + kOutcomeLevelSound);
      break;
    case 6:
      OutcomeNotice("Max LV reached");
      break;
    case 7: {
      // Concerns the pet currently out; without one there is neither notice nor sound.
      TFollowNpc* partner = player ? player->CurrentPet() : nullptr;
      if (!partner) break;
      OutcomeNotice(partner->Name + " leveled to LV " + n);
      partner->Say("LevelUP", 0);
      PlaySoundByName(ExeDir + kOutcomeLevelSound);
      break;
    }
    case 8:
      OutcomeNotice("Got Exploit " + n + "pts");
      if (player) player->Say("ExploitUP", 0);
      break;
    case 9: {
      // The slot byte is read and checked even when there is no local player, so a malformed
      // message is treated the same either way.
      const size_t slot = CheckedIndex(in.u8(), 0, kPetSlots - 1);
      if (!player) break;
      const TFollowNpc* partner = player->Pets[slot].get();
      // An empty pet slot still gives the notice, just without a name.
      OutcomeNotice((partner ? partner->Name : std::string()) + "Got Exploit" + " " + n + "pts");
      player->Say("ExploitUP", 0);
      break;
    }
    case 10:
      OutcomeNotice(std::string(kGuildTitleWord) + "Got Exploit " + " " + n + "pts");
      if (player) player->Say("ExploitUP", 0);
      break;
    default:
      break;
  }
}

// --- Scene titles ---------------------------------------------------------------------

std::string TEventManage::HouseTitle(const std::string& owner, uint32_t houseKind) {
  // The kind picks the words after the owner's name: Ann with kind 5 gives "Ann's Home Floor 1".
  // Unknown kinds get the plain home title.
  switch (houseKind) {
    case 2:
      return owner + " of " + "Sakura grass";
    case 3:
      return owner + " of " + "beach";
    case 4:
      return owner + " of " + "Hatch";
    case 0:
      return owner + "room" + "Floor 1";
    case 1:
      return owner + "room" + "2F";
    case 5:
      return owner + "'s Home " + "Floor 1";
    case 6:
      return owner + "'s Home " + "Loft";
    case 7:
      return owner + " of " + "Love Room";
    default:
      return owner + "'s Home ";
  }
}

void TEventManage::ShowSceneTitle(uint16_t scene) {
  StopCenterLight();
  if (scene == 0) scene = PendingScene;
  // Saved before TitledScene changes, because the title depends on the area the player comes from.
  const uint16_t previous = TitledScene;
  TitledScene = scene;
  // An unknown scene shows no title but is already remembered as the last one.
  if (!SceneTable || SceneTable->IndexOf(scene) == 0) return;
  namespace f = tables::scene_field;
  const tables::RecordView record = SceneTable->RecordOf(scene);
  const uint16_t group = record.U16(f::AreaNumber);
  const uint16_t number = record.U16(f::TitleMode);
  if (group != 0 || number != 0) {
    uint16_t previousGroup = 0;
    uint8_t previousType = 0;
    // A previous scene that is not in the table counts as area 0 and type 0.
    if (SceneTable->IndexOf(previous) != 0) {
      const tables::RecordView before = SceneTable->RecordOf(previous);
      previousGroup = before.U16(f::AreaNumber);
      previousType = before.U8(f::SceneType);
    }
    // Moving about within one area does not repeat its title.
    if (previousGroup == group) return;
    if (record.U8(f::SceneType) == 2 && previousType == 3) return;
    // The area's own picture is used when the scene has no title number: area 12 shows "T12".
    if (number == 0) {
      ShowCenterLight("T" + std::to_string(group), 50);
      return;
    }
    if (!CenterLight) return;
    const int32_t x = ScreenWidth / 2;
    int32_t y = ScreenHeight / 2;
    // A player standing exactly in the middle would be covered, so the title moves up: on a screen
    // 600 high from 300 to 100.
    if (LocalPlayer && LocalPlayer->ScreenX == x) y -= 200;
    CenterLight->Start("T" + std::to_string(number), x, y);
    return;
  }
  if (PlaceManage && PlaceManage->IsPlaceId(scene)) {
    const std::string text = links::Ask(EventLinks().PlaceOwnerName, std::string(), scene) +
                             std::string(kPlaceTitleWords);
    if (HumManage) HumManage->MapName = text;
    SceneTitleText = text;
    return;
  }
  if (!LocalPlayer || !IsHouseMap(scene)) return;
  const uint32_t ownerId = LocalRecord().HouseOwnerId;
  std::string owner;
  // The player's own name needs no lookup. An owner id of 0 is kept from matching, so it cannot be
  // taken for the local player.
  if (ownerId != 0 && ownerId == LocalPlayer->CharId)
    owner = LocalPlayer->Name;
  else if (WHumManage)
    owner = WHumManage->NameById(ownerId);
  if (owner.empty()) owner = "Someone";
  const TPlayerSceneState* state = LocalPlayerSceneState();
  // Without a scene state the house counts as kind 0.
  const std::string text = HouseTitle(owner, state ? state->HouseKind : 0);
  if (TimedMsgBox) TimedMsgBox->ShowMessage(text, kHouseTitleMs, false, false);
  if (HumManage) HumManage->MapName = text;
  SceneTitleText = text;
  StopCenterLight();
}

// --- The event talk bubble ------------------------------------------------------------

std::vector<std::string> TEventManage::TextBlockLines(const std::string& name,
                                                      const std::string& text, int32_t width) {
  // A name as long as the width would leave no room: a line holds at least
  // one character.
  const size_t per = size_t(std::max<int64_t>(1, int64_t(width) - int64_t(name.size())));
  std::vector<std::string> lines;
  // The loop body runs at least once, so even an empty text gives one line and DrawTextBlock can
  // rely on lines[0].
  size_t pos = 0;
  do {
    const size_t limit = pos + std::min(per, text.size() - pos);
    // A Big5 pair is never split: it goes whole to the next line, or to
    // this one when the line holds nothing else.
    size_t end = pos;
    while (end < limit) {
      const bool pair = end + 1 < text.size() && IsBig5CharP(text.data() + end);
      const size_t step = pair ? 2 : 1;
      // The second test guarantees progress: if a line has room for one byte and a pair comes
      // first, the pair is taken whole and the line holds two bytes.
      if (end + step > limit && end > pos) break;
      end += step;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
  } while (pos < text.size());
  return lines;
}

void TEventManage::DrawTextBlock(const std::string& name, const std::string& text, int32_t y,
                                 int32_t x, int32_t lineHeight, int32_t width) {
  const std::vector<std::string> lines = TextBlockLines(name, text, width);
  // Later lines start 12 pixels further right for each byte of the name, so a name of 8 bytes
  // indents them by 96.
  const int32_t indent = 12 * int32_t(name.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n == 0)
      Tju_Chinese::DrawText(x, y + 1, 0, 0xFFFFFF, 0, Tju_Chinese::kOneLine, lineHeight,
                            name + ": " + lines[0]);
    else
      Tju_Chinese::DrawText(x + indent, y + int32_t(n) * lineHeight + 1, 0, 0xFFFFFF, 0,
                            Tju_Chinese::kOneLine, lineHeight, lines[n]);
  }
}

void TEventManage::DrawEventBubble() {
  EventTalkRecord& talk = EventTalk;
  if (!talk.Running || talk.Done) return;
  const uint32_t now = GetTickCount();
  if (!talk.Stamped) {
    // The clock starts at the first draw, so the bubble gets its full three seconds even when it
    // was set up earlier.
    talk.Stamped = true;
    talk.Start = now;
  }
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it is
  // 512.
  if (uint32_t(now - talk.Start) >= 3000) {
    talk.Done = 1;
    return;
  }
  const std::string text =
      TalkTable ? TalkTable->Text(TalkTable->IndexOf(talk.TalkId)) : std::string();
  const std::string name = NpcTable ? NpcTable->GetName(talk.NpcId) : std::string();
  // With a width of 58, a name of 8 bytes leaves 50 bytes of text for each line.
  DrawTextBlock(name, text, ScreenHeight - 110, 20, 25, 58);
}

// --- Developer overlays ---------------------------------------------------------------

TEventManage::DeveloperAreas TEventManage::EventAreas() const {
  DeveloperAreas areas;
  const auto zone = [](const TZone& z) {
    return Rect(z.X, z.Y, platform::Clamp32(int64_t(z.X) + z.Width),
                platform::Clamp32(int64_t(z.Y) + z.Height));
  };
  // Entry 0 is skipped in all three tables.
  for (size_t i = 1; i < Tables.Doors.size(); ++i)
    areas.Doors.push_back(zone(Tables.Doors[i]));
  for (size_t i = 1; i < Tables.Mines.size(); ++i)
    areas.Mines.push_back(zone(Tables.Mines[i]));
  // A role and its NPC share the same index, and the second bound keeps that index within MapNpcs.
  for (size_t i = 1; i < Tables.Roles.size() && i <= kMaxMapNpcs; ++i) {
    const TRole& role = Tables.Roles[i];
    const TMapNpc* npc = MapNpcs[i].get();
    if (!npc || (role.ApproachWidth == 0 && role.ApproachHeight == 0)) continue;
    // The sizes reach out to both sides of the NPC: PosX 500 with width 40 covers 460 to 540.
    // Widening them first makes the sums 64-bit before they are clamped.
    const int64_t w = role.ApproachWidth, h = role.ApproachHeight;
    areas.Approaches.push_back(
        Rect(platform::Clamp32(npc->PosX - w), platform::Clamp32(npc->PosY - h),
             platform::Clamp32(npc->PosX + w), platform::Clamp32(npc->PosY + h)));
  }
  return areas;
}
