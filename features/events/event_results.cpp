// The server's event steps: talk, choices, NPC moves and turns, music, movies,
// cut-scene commands and battles; and the answers of the step's boxes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "actors/box_speaker.h"
#include "actors/follow_npc.h"
#include "actors/map_npc.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "data/talk_table.h"
#include "features/events/avg_manage.h"
#include "features/events/event_links.h"
#include "features/events/event_manage.h"
#include "features/events/movie.h"
#include "features/social/partner_menus.h"
#include "features/social/team_manage.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "items/npc_shop.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "platform/arith_errors.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "platform/message_box.h"
#include "player/player.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "world/actor_set.h"
#include "world/fireworks.h"
#include "world/world_players.h"

namespace {

constexpr int32_t kItemNoticeMs = 1'000;
constexpr int32_t kPointsNoticeMs = 3'000;
// Equal to 65,535 seconds, the longest time RunInstantResult lets a step ask for.
constexpr uint32_t kLongTimedMs = 65'535'000;
constexpr uint8_t kStandAction = 8;
constexpr size_t kNodePoints = 11;
constexpr uint16_t kItemSecondPrice = 118;
constexpr uint8_t kMaxMenuEntries = 10;

// Answer codes of 20/9.
constexpr uint8_t kAnswerOk = 20;
constexpr uint8_t kAnswerCancel = 21;
// The choice's 0-based number is added to this, so ten choices use 30..39 and end just below the
// close code.
constexpr uint8_t kAnswerChoice = 30;
constexpr uint8_t kAnswerClose = 40;

// "^__^" + name + " joined" / "=__=" + name + " left", with their captions
// ("The dark forces grew..." / "The dark forces weakened...").
constexpr const char* kJoinedText = " \xa5\x5b\xa4\x4a";
constexpr const char* kJoinedCaption =
    "\xb6\xc2\xb7\x74\xaa\xba\xb6\xd5\xa4\x4f\xa4\x53\xbc\x57\xa5\x5b\xa4\x46...";
constexpr const char* kLeftText = " \xc2\xf7\xb6\x7d";
constexpr const char* kLeftCaption =
    "\xb6\xc2\xb7\x74\xaa\xba\xb6\xd5\xa4\x4f\xb0\x64\xae\x7a\xa4\x46...";

// The instruction's fields.
struct Step {
  // What a field means depends on Kind: Talk is a talk id for kind 1, the fight number for kind 3
  // and the menu slot for kind 6.
  uint8_t Kind, Sub, Type;
  uint16_t Operand, Talk;
  int32_t Value;
};

// The values are listed in the order of Step's members, not of the bytes: Operand sits at 6..7,
// Type at 8, Value at 9..12 and Talk at 13..14. Bytes 0..3 are not used here. The numbers are
// little-endian, so bytes 05 01 read as 261.
Step ReadStep(const std::array<uint8_t, 15>& b) {
  return Step{b[4],
              b[5],
              b[8],
              platform::LoadLE16(&b[6]),
              platform::LoadLE16(&b[13]),
              int32_t(platform::LoadLE32(&b[9]))};
}

// Direction 1..8 names the point 10 pixels away in that way; others none.
TPoint PointToward(int32_t x, int32_t y, uint32_t direction) {
  // Direction 1 lowers y, 3 raises x, and the numbers go round from there: from (100, 100),
  // direction 2 gives (110, 90). Entry 0 is the point itself.
  static constexpr int8_t kDx[9] = {0, 0, 10, 10, 10, 0, -10, -10, -10};
  static constexpr int8_t kDy[9] = {0, -10, -10, 0, 10, 10, 10, 0, -10};
  if (direction > 8) return {x, y};
  return {platform::Clamp32(int64_t(x) + kDx[direction]),
          platform::Clamp32(int64_t(y) + kDy[direction])};
}

// Map NPC by a server index: past the table is a range error.
TMapNpc* StepNpc(uint32_t index) {
  // Callers pass signed values cast to uint32_t, so a negative index turns into a huge one and is
  // refused too. The entry itself can be null, which each caller has to test.
  if (index > kMaxMapNpcs) throw ERangeError();
  return MapNpcs[index].get();
}

// Record 0 means the id is unknown; that and a missing table both give an empty text.
std::string TalkText(uint16_t id) {
  if (!TalkTable) return {};
  const uint16_t record = TalkTable->IndexOf(id);
  return record != 0 ? TalkTable->Text(record) : std::string();
}

std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// The item's price (0 for an unknown item) with the shop line's " $".
std::string ItemPriceText(uint16_t id, bool second) {
  // The second price is a single byte while the normal price is a 32-bit field. Both are widened
  // to int before printing, so the byte shows as a number and not as a character.
  const uint16_t record = ItemTable ? ItemTable->IndexOf(id) : 0;
  if (record == 0) return " $0";
  const tables::RecordView r = ItemTable->Record(record);
  return " $" + std::to_string(second ? r.U8(kItemSecondPrice) : r.I32(tables::item_field::Price));
}

// The value 8 counts as not riding, just like 0.
bool RidesMount(const THuman& h) {
  return h.OnHorse != 0 && h.OnHorse != 8;
}

// The speaker may be null. The callback runs later, when the player clicks, so it looks
// EventManage up again instead of keeping a pointer that may be gone by then.
void ShowStoryLine(const std::string& text, THuman* speaker, int32_t voice) {
  if (!StoryMsgBox) return;
  SetBoxSpeaker(*StoryMsgBox, speaker, 1, true);
  StoryMsgBox->ShowMessageCallback(
      text, 0,
      [] {
        if (EventManage) EventManage->ClickNpc();
      },
      false, false);
  PlayBoxVoice(*StoryMsgBox, voice);
}

// The pending flag is cleared at the end, so one notice is shown once however often this is
// called.
void TellPointsNotice(TPlayer& p) {
  if (!p.PointsNoticePending) return;
  const std::string text = "Points:" + std::to_string(p.PointsNoticeValue);
  ShowTimedMessage(text, kPointsNoticeMs);
  links::Call(WorldListLinks().AddMessage, 0u, text, uint8_t(0), uint8_t(255), uint8_t(0));
  p.PointsNoticePending = 0;
  p.PointsNoticeValue = 0;
}

}  // namespace

// Run before a talk step sets its own focus, so that a step which finds no NPC does not turn the
// one from the step before.
void TEventManage::ClearTalkFocus() {
  NpcTalkText.clear();
  PlayerTalkText.clear();
  FocusNpc = 0;
  TalkingNpc = 0;
  FocusX = FocusY = 0;
  TurnNpc = 0;
}

// Makes the NPC the one being talked to and the point to look at. A turn is granted only to an NPC
// that is not riding; it then takes an event slot and its own moving and talking are held. TurnNpc
// records the decision for the later FacePoint call.
void TEventManage::FocusOnNpc(uint16_t index, TMapNpc& npc, bool turn) {
  FocusX = npc.PosX;
  FocusY = npc.PosY;
  FocusNpc = index;
  TalkingNpc = index;
  TurnNpc = turn && !RidesMount(npc) ? 1 : 0;
  if (TurnNpc) {
    TakeEventNpcSlot(index);
    npc.HoldMove = 1;
    npc.HoldTalk = 1;
  }
}

// Runs the one step held in Instruction. Continue tells whether the event may go on at once: steps
// that only change something set it to 1, while talk and some cut-scene commands set it to 0 and
// wait for the box or the player of the cut-scene. A few kinds leave it alone, such as the fight,
// which sets Waiting instead.
void TEventManage::Inter_RunResults() {
  Running = 1;
  const Step s = ReadStep(Instruction);
  switch (s.Kind) {
    case 0:
      Continue = 1;
      RunInstantResult(s.Sub, s.Type, s.Operand, s.Value);
      break;
    case 1: {
      Continue = 0;
      ClearTalkFocus();
      if (Movie) Movie->EffectKind = 0;
      THuman* speaker = nullptr;
      if (s.Sub == 3) {
        TMapNpc* npc = StepNpc(s.Operand);
        // Without a valid NPC the focus stays cleared, but the text is still shown.
        if (s.Operand != 0 && npc) FocusOnNpc(s.Operand, *npc, s.Type == 1);
        speaker = npc;
      } else if (s.Sub == 7 && LocalPlayer) {
        speaker = LocalPlayer;
        // When the player speaks, Type picks what to look at: 1 the event's target NPC, 2 the NPC
        // named by Operand, 3 a direction given by Operand.
        if (s.Type == 1) {
          if (TMapNpc* t = StepNpc(TargetNpc)) FocusX = t->PosX, FocusY = t->PosY;
        } else if (s.Type == 2) {
          if (TMapNpc* t = StepNpc(s.Operand)) FocusX = t->PosX, FocusY = t->PosY;
        } else if (s.Type == 3) {
          const TPoint at = PointToward(LocalPlayer->X, LocalPlayer->Y, s.Operand);
          FocusX = at.X;
          FocusY = at.Y;
        }
      }
      // Has to follow the focus code above, since it turns the player to FocusX and FocusY. During
      // a tool action nobody is turned.
      if (LocalPlayer && !LocalPlayer->ToolAction) FacePoint(TurnNpc != 0);
      if (s.Sub == 3) {
        NpcTalkText = TalkText(s.Talk);
        ShowStoryLine(NpcTalkText, speaker, s.Talk);
      } else if (s.Sub == 7) {
        PlayerTalkText = TalkText(s.Talk);
        ShowStoryLine(PlayerTalkText, speaker, s.Talk);
      }
      break;
    }
    case 2:
      Continue = 1;
      TargetDoor = LastDoorWalkedIn;
      TargetDoorScene = SceneId;
      break;
    case 3:
      // The fight number is stored before the request 11/1 goes out, so it is already in place
      // when an answer arrives.
      PendingFight = s.Talk;
      Waiting = 1;
      if (FConnect) FConnect->Send(11, 1, 0);
      break;
    case 4:
      Continue = 1;
      TalkingNpc = 0;
      // Operand is the NPC, Type the way of moving and Value the number of the node to follow.
      if (s.Sub == 3) StartNodeMove(s.Operand, s.Type, s.Value);
      break;
    case 5:
      RunMovieResult(s.Type, s.Value);
      break;
    case 6:
      RunMenuResult();
      break;
    case 11: {
      Continue = 1;
      // This kind names its NPC in Sub; Value is the other NPC for type 2 and the direction for
      // type 3. An NPC that is not visible is left as it is.
      TMapNpc* npc = StepNpc(s.Sub);
      if (!npc || !npc->Visible) break;
      RemoveEventNpc(s.Sub);
      if (s.Type == 1 && LocalPlayer) {
        npc->FacePoint(LocalPlayer->X, LocalPlayer->Y);
      } else if (s.Type == 2) {
        if (const TMapNpc* other = StepNpc(uint32_t(s.Value)))
          npc->FacePoint(other->PosX, other->PosY);
      } else if (s.Type == 3) {
        const TPoint at = PointToward(npc->PosX, npc->PosY, uint32_t(s.Value));
        npc->FacePoint(at.X, at.Y);
      }
      break;
    }
    case 14:
      Continue = 1;
      if (!LocalPlayer) break;
      if (s.Sub == 1) {
        if (const TMapNpc* npc = StepNpc(s.Operand)) LocalPlayer->FacePoint(npc->PosX, npc->PosY);
      } else if (s.Sub == 2) {
        const TPoint at = PointToward(LocalPlayer->X, LocalPlayer->Y, s.Operand);
        LocalPlayer->FacePoint(at.X, at.Y);
      }
      break;
    case 15:
      Continue = 1;
      if (s.Sub == 1) {
        char name[24];
        // Pads the number to four digits, so 7 gives BGM0007. The buffer has room for the longest
        // int.
        std::snprintf(name, sizeof name, "BGM%04d", int(s.Value));
        EventMusic = name;
        RestartSceneMusic();
      } else if (s.Sub == 2) {
        EventMusic.clear();
        RestartSceneMusic();
      }
      break;
    case 24:
      Continue = 0;
      ClearTalkFocus();
      if (s.Sub == 1) {
        // In this form Operand is the talk id and Talk goes to the box as a speaker value; in the
        // second form Talk is the talk id again.
        if (s.Talk > 255) throw ERangeError();
        PlayerTalkText = TalkText(s.Operand);
        if (StoryMsgBox && LocalPlayer) StoryMsgBox->SetSpeaker(s.Talk, LocalPlayer->Id, 1);
        ShowStoryLine(PlayerTalkText, LocalPlayer, s.Operand);
      } else if (s.Sub == 2) {
        NpcTalkText = TalkText(s.Talk);
        if (StoryMsgBox) StoryMsgBox->SetSpeaker(s.Type, s.Operand, 3);
        ShowStoryLine(NpcTalkText, nullptr, s.Talk);
      }
      break;
    case 25:
      Continue = 1;
      // The timers and the actor shake hold the event until the CG player
      // lets it go; without the player it goes on at once.
      if (AvgManage && ((s.Operand == 8 && s.Type <= 2) || s.Operand == 9)) Continue = 0;
      if (AvgManage) AvgManage->RunCommand(Instruction);
      break;
    case 31:
      // Only type 1 does something. With a cut-scene player, Continue is not touched here; without
      // one the event goes straight on.
      if (s.Type != 1) break;
      if (AvgManage) {
        AvgManage->PlayCGEvent(uint32_t(s.Value));
      } else {
        Continue = 1;
      }
      break;
    default:
      break;
  }
}

// Sub picks the group of results and Type the action inside it. The caller has already set
// Continue to 1, so nothing here may need an answer from the player.
void TEventManage::RunInstantResult(uint8_t sub, uint8_t type, uint16_t operand, int32_t value) {
  switch (sub) {
    case 1:
      // The amount follows the name directly with its own sign, such as a name followed by 3 or by
      // -2.
      ShowTimedMessage(ItemName(operand) + std::to_string(value), kItemNoticeMs);
      break;
    case 2: {
      // The counters are numbered 0..200; a higher number is an error even when there is no
      // player.
      if (operand > 200) throw ERangeError();
      if (!LocalPlayer) break;
      uint8_t& count = LocalPlayer->MarkCounters[operand];
      // A change that would leave 0..255 is dropped as a whole, not clamped: 250 plus 10 stays
      // 250. Negative amounts are refused, so an addition cannot act as a subtraction. The 64-bit
      // sum keeps a very large amount from overflowing before the test.
      if (type == 1 && int64_t(count) + value <= 255 && value >= 0) {
        count = uint8_t(count + value);
      } else if (type == 2 && value >= 0 && count >= value) {
        count = uint8_t(count - value);
      }
      break;
    }
    case 3: {
      // The clamp keeps the product with 1000 below within 32 bits.
      const uint32_t seconds = uint32_t(std::clamp<int32_t>(value, 0, 65'535));
      switch (type) {
        case 1: {
          if (!LocalPlayer || !HumManage) break;
          // The NPC comes from the player's hover target, not from the step's operand. The offer
          // is made only when there is a free pet slot and that NPC is not already one of the
          // pets.
          const TTargetRecord& hover = HumManage->HoverTarget;
          if (!hover.Active || hover.Kind != kDepthNpc) break;
          const TMapNpc* npc = StepNpc(uint32_t(hover.Index));
          if (!npc || LocalPlayer->PetCount >= kMaxPetSlot) break;
          if (LocalPlayer->PetSlotById(npc->Id) != 0) break;
          OfferPartnerToJoin(hover.Index);
          break;
        }
        case 2: {
          TMapNpc* npc = StepNpc(operand);
          // The NPC's index is also its index in Roles, so it must be checked against the role
          // count before the speed is read.
          if (!npc || operand > Tables.RoleCount()) break;
          Chasing = 1;
          ChasingNpc = operand;
          npc->PathLength = 2;
          // Each point of role speed is worth half the player's speed: a player at 0.16 and a role
          // speed of 4 give 0.32. Without a player 0.16 is used.
          npc->Speed =
              (LocalPlayer ? LocalPlayer->Speed : 0.16) * 0.5 * Tables.Roles[operand].Speed;
          break;
        }
        case 3:
          if (TMapNpc* npc = StepNpc(operand)) npc->StartTimedState(seconds * 1000);
          break;
        case 4:
          if (TMapNpc* npc = StepNpc(operand)) npc->StartTimedShow(seconds * 1000);
          break;
        case 5: {
          // The same body the team reply 22/1 carries.
          const std::string body =
              net::Body(22, 1).u16(operand).u8(uint8_t(value)).take().substr(1);
          // The body is built here, loses its first byte and goes straight to the team code;
          // nothing is sent to the server.
          TWk_TeamManage::SetMapNpcState(body);
          break;
        }
        default:
          break;
      }
      break;
    }
    case 8: {
      if (type != 1 && type != 2) break;
      const TMapNpc* npc = StepNpc(operand);
      // The name is cut to 14 bytes; a missing NPC gives a box with an empty name.
      const std::string name = npc ? npc->Name.substr(0, 14) : std::string();
      if (type == 1) {
        platform::MessageBoxes().Show(kJoinedCaption, "^__^" + name + kJoinedText, {});
      } else {
        platform::MessageBoxes().Show(kLeftCaption, "=__=" + name + kLeftText, {});
      }
      break;
    }
    default:
      break;
  }
}

// Starts an NPC on one of its stored paths. Types 1 and 3 make it walk to the first point, type 2
// puts it there at once; other types do nothing. The entry added to the moving list is what
// StepMovingNpcs then carries from point to point.
void TEventManage::StartNodeMove(uint16_t index, uint8_t type, int32_t nodeNumber) {
  TMapNpc* npc = StepNpc(index);
  if (!npc || index > Tables.RoleCount()) return;
  if (nodeNumber < 0 || nodeNumber > 10) throw ERangeError();
  const TRole& role = Tables.Roles[index];
  const TParamNode& node = role.Nodes[size_t(nodeNumber)];
  // A zero in this byte marks a node without a path. Node 0 passes the range check above but is
  // never filled by ConvertNpc, so it ends here as well.
  if (node[1] == 0) return;
  const TPoint first = NodePoint(node, 1);
  if (type == 1 || type == 3) {
    npc->TargetX = npc->DestX = first.X;
    npc->TargetY = npc->DestY = first.Y;
    npc->FacePoint(first.X, first.Y);
    npc->Idle = 0;
    Moving = 1;
    AddMovingNpc(index, role.Speed, uint32_t(nodeNumber), type);
    // The walk runs at 0.2 whatever the role's speed; StepMovingNpcs sets a speed from the moving
    // entry once the path is done.
    npc->Speed = 10.0 / 8.0 * 0.16;
    npc->ShowStateMs = 0;
    npc->ShowStateStart = 0;
    npc->SetBlockCells();
  } else if (type == 2) {
    npc->SetBlockCells();
    npc->PlaceAt(first.X, first.Y);
    // Position and target are set to the same point, so no walk is left over from before the jump.
    npc->X = npc->TargetX = first.X;
    npc->Y = npc->TargetY = first.Y;
    Moving = 1;
    AddMovingNpc(index, role.Speed, uint32_t(nodeNumber), type);
    npc->Idle = 1;
  } else {
    return;
  }
}

// A node is a head of 4 bytes followed by 8 bytes per point, x then y. Point 1, the first one
// used, starts at byte 12 and point 10 at byte 84; higher numbers give (0, 0).
TPoint TEventManage::NodePoint(const TParamNode& node, size_t point) {
  if (point >= kNodePoints) return {};
  const uint8_t* at = node.data() + 4 + point * 8;
  return {int32_t(platform::LoadLE32(at)), int32_t(platform::LoadLE32(at + 4))};
}

// True when the given NPC's target is a map NPC that an event is moving now. Targets at or below
// kMapNpcBase are no map NPCs, and the test on index keeps them out of the cast to 16 bits.
bool TEventManage::LeadsNpc(const TMapNpc& npc) const {
  const int32_t index = npc.TargetId - kMapNpcBase;
  return index > 0 && FindMovingNpc(uint16_t(index)) != 0;
}

// Moves each entry on by at most one point per call: an NPC still on its way is left alone, one
// that has arrived gets the next point, and one at the last point is finished. Entry 0 is not
// used.
void TEventManage::StepMovingNpcs() {
  for (uint8_t e = 1; e < MovingNpcs.size(); ++e) {
    MovingNpc& m = MovingNpcs[e];
    if (!m.Used) continue;
    TMapNpc* npc = m.NpcIndex <= kMaxMapNpcs ? MapNpcs[m.NpcIndex].get() : nullptr;
    // Guards the lookups in Roles and Nodes below; an entry that can no longer be followed is
    // ended instead of being kept.
    if (!npc || m.NpcIndex > Tables.RoleCount() || m.Node > 10) {
      EndMovingEntry(e);
      continue;
    }
    npc->X = npc->PosX;
    npc->Y = npc->PosY;
    const TParamNode& node = Tables.Roles[m.NpcIndex].Nodes[m.Node];
    const TPoint target = NodePoint(node, m.CurrentPoint);
    // Arrival means exactly the point's coordinates, so being close is not enough.
    if (npc->PosX != target.X || npc->PosY != target.Y) continue;
    // Byte 3 of the node holds the number of its last point, limited here to 10. With 3 in it, the
    // NPC gets new targets at points 1 and 2 and stops at 3.
    if (m.CurrentPoint >= std::min<uint8_t>(node[3], kNodePoints - 1)) {
      // Replaces the walking speed of 0.2: an entry speed of 4 gives 0.08.
      npc->Speed = m.Speed / 8.0 * 0.16;
      npc->Idle = 1;
      if (m.MoveKind == 3) npc->StartTimedState(kLongTimedMs);
      EndMovingEntry(e);
      continue;
    }
    ++m.CurrentPoint;
    const TPoint next = NodePoint(node, m.CurrentPoint);
    npc->TargetX = npc->DestX = next.X;
    npc->TargetY = npc->DestY = next.Y;
    npc->FacePoint(next.X, next.Y);
    npc->Idle = 0;
  }
  // The flag covers the whole list, so it falls only when the last NPC has finished.
  if (MovingCount == 0) Moving = 0;
}

void TEventManage::RunMovieResult(uint8_t type, int32_t value) {
  if (!LocalPlayer || IsGameMasterKind(AccountKind(int32_t(LocalPlayer->Id)))) return;
  TEventLinks& hooks = EventLinks();
  uint8_t mode = 0;
  // Types 1 and 3 use view mode 1, types 2 and 4 view mode 4. For the first pair a pending points
  // notice is shown before the film.
  if (type == 1 || type == 3) {
    mode = 1;
    TellPointsNotice(*LocalPlayer);
  } else if (type == 2 || type == 4) {
    mode = 4;
  }
  // The cut-scene holds the event through the view mode; a type that names
  // no view mode plays nothing, so the event cannot stand still.
  Continue = 1;
  if (mode != 0) links::Call(hooks.SetMovieMode, mode);
  StopCenterLight();
  StopAmbient(-1, -1);
  Sleep(50);
  StopMusic();
  if (mode == 0) return;
  // Created on first use and kept for later films. The film's name is Value in decimal digits.
  if (!Movie) Movie = new TMovie();
  Movie->PlayMovie(MovieFilePath(std::to_string(value)));
}

// Shows a menu of the scene and waits for the player's choice. It picks a box, turns the speakers,
// gathers text, buttons and choices from the entries, and then opens either the store or the one
// box form that fits. The box's buttons come back through the Answer methods.
void TEventManage::RunMenuResult() {
  const Step s = ReadStep(Instruction);
  TEventLinks& hooks = EventLinks();
  MenuText.clear();
  MenuChoices.clear();
  if (AvgManage) AvgManage->KeptInstruction = Instruction;
  TalkingNpc = 0;

  // Values 2 and 3 name their box. For 0 and 1 it is MsgBox, unless a cut-scene presentation is
  // running, and any other value keeps MsgBox.
  TFq_TalkMsgFormPlus* box = MsgBox;
  if (s.Value == 0 || s.Value == 1) {
    if (AvgManage && AvgManage->Presentation) box = ChoiceMsgBox3;
  } else if (s.Value == 2) {
    box = ChoiceMsgBox;
  } else if (s.Value == 3) {
    box = ChoiceMsgBox3;
  }
  if (s.Type == 0) {
    Continue = 1;
    Dialog = 1;
  } else if (s.Type == 1) {
    Continue = 0;
    Dialog = 1;
  }

  TMapNpc* speakerNpc = nullptr;
  if (s.Sub == 3) {
    speakerNpc = StepNpc(s.Operand);
    // No such NPC: the server is asked to close the step, so the event
    // does not wait for an answer nobody can give.
    if (!speakerNpc) {
      SendAnswer(kAnswerClose);
      return;
    }
    FocusOnNpc(s.Operand, *speakerNpc, true);
  } else if (s.Sub == 7 && TargetNpc != 0) {
    // When the player speaks, the target NPC only gives the point to look at; it is not held or
    // given an event slot.
    if (TMapNpc* t = StepNpc(TargetNpc)) {
      FocusX = t->PosX;
      FocusY = t->PosY;
      FocusNpc = TargetNpc;
    }
  }
  // In a house map the player is left as he stands, unless an NPC is in focus.
  if (FocusNpc != 0 || (LocalPlayer && !IsHouseMap(LocalPlayer->SceneNumber)))
    FacePoint(TurnNpc != 0);

  // Unused slots below the highest one hold an empty menu, so they pass this test and give a box
  // without text.
  if (s.Talk >= Tables.Menus.size()) throw ERangeError();
  CurrentMenu = s.Talk;
  const TSurface& menu = Tables.Menus[s.Talk];
  // The form numbers its store types differently: menu kind 1 is type 1, menu kind 3 is type 2.
  if (menu.MenuKind == 1 && NpcStoreForm) NpcStoreForm->SetStoreType(1);
  if (menu.MenuKind == 3 && NpcStoreForm) NpcStoreForm->SetStoreType(2);
  const bool store = menu.MenuKind == 1 || menu.MenuKind == 3;

  uint8_t buttons = 0;
  uint8_t choices = 0;
  const uint8_t count = std::min<uint8_t>(menu.EntryCount, kMaxMenuEntries);
  for (uint8_t i = 1; i <= count; ++i) {
    const TSurfaceEntry& entry = Tables.Menus[s.Talk].Entries[i];
    // Ids are stored signed in the table; the cast brings back those above 32767, so -25536 is
    // 40000 again.
    const uint16_t value = uint16_t(entry.Value);
    switch (entry.EntryKind) {
      case 1:
        if (entry.ContentKind == 1) MenuText += TalkText(value);
        if (entry.ContentKind == 2) MenuText += ItemName(value) + ItemPriceText(value, false);
        Tables.Menus[s.Talk].Entries[i].Shown = 1;
        break;
      case 2:
        // The entries of this kind are only counted, and the number decides below between the
        // two-button and the three-button box.
        ++buttons;
        break;
      case 3:
        if (entry.ContentKind == 1) {
          // Each choice ends in a carriage return, and the box answers with the position in this
          // list. Skipping an entry here would shift the numbers of those after it.
          MenuChoices += TalkText(value) + "\r";
          ++choices;
        } else if (entry.ContentKind == 2) {
          if (store) {
            // In a store the item goes to the form and not to the list, so no choice is counted.
            if (NpcStoreForm) NpcStoreForm->AddGoods(value);
          } else {
            MenuChoices += ItemName(value) + ItemPriceText(value, false) + "     " +
                           ItemPriceText(value, true) + "\r";
            ++choices;
          }
        }
        break;
      default:
        break;
    }
  }
  // A store has its own form, so no box is opened even when the entries held text.
  if (store) {
    if (NpcStoreForm) NpcStoreForm->Show();
    return;
  }
  if (!box) return;
  // The cast gives both sides of the ?: the common type THuman*, which the compiler would not find
  // by itself.
  THuman* speaker = speakerNpc ? static_cast<THuman*>(speakerNpc) : LocalPlayer;
  SetBoxSpeaker(*box, speaker, 0, true);
  // Choices take priority over buttons. Without any, exactly two buttons give OK and Cancel, and
  // every other number, also none, gives the box with a third button to close.
  if (choices > 0) {
    // For an NPC's menu the hook gets the NPC's id and the list, and its answer replaces the list.
    if (speakerNpc)
      MenuChoices = links::Ask(hooks.CostMoneyChoices, MenuChoices, speakerNpc->Id, MenuChoices);
    box->AskChoice(
        MenuText, MenuChoices,
        [](int32_t n) {
          if (EventManage) EventManage->AnswerChoice(n);
        },
        [] {
          if (EventManage) EventManage->AnswerClose();
        },
        false, false);
  } else if (buttons == 2) {
    box->ShowMessageBox(
        MenuText, false,
        [] {
          if (EventManage) EventManage->AnswerOk();
        },
        [] {
          if (EventManage) EventManage->AnswerCancel();
        },
        false);
  } else {
    box->AskThree(
        MenuText, false,
        [] {
          if (EventManage) EventManage->AnswerOk();
        },
        [] {
          if (EventManage) EventManage->AnswerCancel();
        },
        [] {
          if (EventManage) EventManage->AnswerClose();
        },
        false);
  }
  // The voice is the value of the first entry, so an empty menu plays none.
  if (count >= 1) PlayBoxVoice(*box, Tables.Menus[s.Talk].Entries[1].Value);
}

// Turns the player and all his pets to the focus point and, when Turn is set, the NPC in focus
// back to the player. The focus must be set before the call.
void TEventManage::FacePoint(bool Turn) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  p.FrameSet = kStandAction;
  p.FacePoint(FocusX, FocusY);
  p.Action = kStandAction;
  for (int32_t slot = 1; slot <= kMaxPetSlot; ++slot) {
    TFollowNpc* pet = p.Pets[size_t(slot)].get();
    if (!pet) continue;
    pet->FrameSet = kStandAction;
    pet->FacePoint(FocusX, FocusY);
  }
  if (!Turn || FocusNpc == 0) return;
  TMapNpc* npc = StepNpc(FocusNpc);
  // An NPC in move mode 6 is never turned.
  if (!npc || npc->MoveMode == 6) return;
  // The index is tested first, so the record is read only for an NPC the table knows.
  const bool kind5 = NpcTable && NpcTable->IndexOf(npc->Id) != 0 &&
                     NpcTable->RecordOf(npc->Id).U8(tables::npc_field::Kind) == 5;
  // A kind-5 NPC keeps its pose and only turns.
  if (!kind5) npc->FrameSet = kStandAction;
  // The NPC looks at the player's own position and not at the focus point, which is usually where
  // it stands itself.
  npc->FacePoint(p.X, p.Y);
}

void TEventManage::AnswerOk() {
  SendAnswer(kAnswerOk);
}

void TEventManage::AnswerCancel() {
  SendAnswer(kAnswerCancel);
}

// The number is 0-based, so the third choice, n = 2, sends 32. Anything outside 0..9 is dropped,
// as it would run into the other codes.
void TEventManage::AnswerChoice(int32_t n) {
  if (n < 0 || n >= kMaxMenuEntries) return;
  // The hook counts choices from 1. When it takes the choice, no answer is sent from here.
  if (links::Ask(EventLinks().CostMoneyTakesChoice, false, n + 1)) return;
  SendAnswer(uint8_t(kAnswerChoice + n));
}

void TEventManage::AnswerClose() {
  SendAnswer(kAnswerClose);
}
