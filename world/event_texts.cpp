// The world list's handlers of the server's event notices.
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/fixed_actions.h"
#include "data/scene_layout.h"
#include "data/scene_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "net/field_reader.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "text/offer_flags.h"
#include "world/event_text_table.h"
#include "world/world_players.h"

namespace {

constexpr uint8_t kSystemKind = 0;
constexpr uint8_t kSystemColour = 255;
constexpr uint8_t kBouquetFlag = 10;
constexpr uint8_t kBlessingEventKind = 50;
constexpr int32_t kLowOnGoldMs = 1500;
constexpr uint32_t kHighestSceneId = 0xFFFF;

// Text alone gives a plain system line. The bouquet handlers also pass flag 10, and the team
// ranking passes the local player's id as sender. Note that the hook takes the sender first, the
// reverse of the order here.
void EventChatLine(std::string_view text, uint8_t flag = 0, uint32_t sender = 0) {
  links::Call(WorldListLinks().AddMessage, sender, std::string(text), kSystemKind, kSystemColour,
              flag);
}

// An empty Text is how the tables answer an unlisted code, so it must stop here; otherwise an
// unknown code would write a blank line.
void ShowEventNotice(const event_texts::TNotice& notice) {
  if (notice.Text.empty()) return;
  if (notice.Box)
    ShowTimedMessage(notice.Text, notice.Ms);
  else
    EventChatLine(notice.Text);
}

// The scene is stored only while the calendar's current event kind is 50; under another kind the
// call changes nothing.
void SetBlessingScene(uint32_t scene) {
  if (links::Ask(WorldListLinks().CalendarEventKind, uint8_t(0)) == kBlessingEventKind)
    links::Call(WorldListLinks().SetCalendarScene, scene);
}

// The scene's name; empty when the id names no scene.
std::string EventSceneName(uint32_t id) {
  // The range test has to come before the cast: id 65537 would narrow to 1 and name the wrong
  // scene. Index 0 counts as not found.
  if (id > kHighestSceneId || !SceneTable || SceneTable->IndexOf(uint16_t(id)) == 0) return {};
  return SceneTable->RecordOf(uint16_t(id))
      .Str(tables::scene_field::Name, tables::scene_field::NameCapacity);
}

// Codes 59 and 60: the blessing scene's name twice; an unknown scene
// writes nothing and changes nothing.
void RevBlessingNotice(uint8_t code, net::Reader& body) {
  const uint32_t scene = body.u32();
  const std::string name = EventSceneName(scene);
  // The name is also empty when the scene table is not loaded. Leaving here keeps the calendar
  // untouched as well as the chat.
  if (name.empty()) return;
  const event_texts::TBlessingText t = event_texts::BlessingText(code);
  EventChatLine(std::string(t.Head) + name + std::string(t.Middle) + name + std::string(t.Tail));
  // Code 59 only announces the scene; code 60 also enters it in the calendar.
  if (code == 60) SetBlessingScene(scene);
}

// Code 100, the general switch.
void RevEventSwitch(net::Reader& body) {
  // The fields must be read in this order, since each read moves the reader on. Only state 1 means
  // on, yet ActionText gets the raw state and so can tell the other values apart.
  const uint8_t state = body.u8();
  const uint8_t kind = body.u8();
  const uint16_t key = body.u16();
  const uint8_t selector = body.u8();
  const bool on = state == 1;
  // Text and switch do not depend on each other: with no action manager or no text the line is
  // left out, but the switch below still happens.
  const std::string text = FixedActionMgr ? FixedActionMgr->ActionText(state, key) : std::string();
  if (!text.empty()) EventChatLine(text);
  switch (kind) {
    case 3:
      links::Call(WorldListLinks().SetTrainingDiscount, on);
      break;
    case 4:
      links::Call(WorldListLinks().SetBagDiscount, on);
      break;
    case 7:
      // Kind 7 is shared by three flags and the selector picks one; another selector changes
      // nothing.
      if (selector == 6) SwitchSpecFlagAtByte(16, on);
      if (selector == 30) SwitchSpecFlagAtByte(15, on);
      if (selector == 37) SwitchSpecFlagAtByte(17, on);
      break;
    case 8:
      SwitchSpecFlagAtByte(12, on);
      break;
    case 10:
      SwitchSpecFlagAtByte(11, on);
      break;
    default:
      break;
  }
}

// What a festival code switches after its text.
void ApplyFestivalEffect(uint8_t code) {
  TWorldListLinks& hooks = WorldListLinks();
  switch (code) {
    case 25:
    case 26:
      // The flag is stored before the music hook is called, so the hook finds the new value. The
      // hook is called even without a local player.
      if (LocalPlayer) LocalPlayer->ChristmasEvent = code == 25 ? 1 : 0;
      links::Call(hooks.PlaySceneMusic);
      break;
    case 46:
      // Turns off what code 45 turns on; that half sits in RevFestivalEvent because it has to come
      // before the text.
      SwitchSpecFlagAtByte(11, false);
      break;
    case 49:
    case 55:
      SwitchSpecFlagAtByte(12, true);
      break;
    case 50:
    case 56:
      SwitchSpecFlagAtByte(12, false);
      break;
    case 69:
    case 205:
      SwitchSpecFlagAtByte(15, true);
      break;
    case 70:
    case 206:
      SwitchSpecFlagAtByte(15, false);
      break;
    case 71:
    case 72:
      // The comparison supplies the state: 71 switches on and 72 off. The pairs 207/208, 75/76 and
      // 77/78 work the same way.
      SwitchSpecFlagAtByte(10, code == 71);
      break;
    case 207:
    case 208:
      SwitchSpecFlagAtByte(17, code == 207);
      break;
    case 61:
    case 62:
      // Scene 0 takes the place of the one code 60 stored, under the same event kind condition.
      SetBlessingScene(0);
      break;
    case 75:
    case 76:
      links::Call(hooks.SetTrainingDiscount, code == 75);
      break;
    case 77:
    case 78:
      links::Call(hooks.SetBagDiscount, code == 77);
      break;
    default:
      break;
  }
}

}  // namespace

void TWHumManage::RevFestivalEvent(std::string_view payload) {
  net::Reader body(payload);
  const uint8_t code = body.u8();
  // These codes carry further fields, so the reader is handed on standing just behind the code
  // byte. They return early and never reach the festival lines or effects.
  if (code == 59 || code == 60) return RevBlessingNotice(code, body);
  if (code == 100) return RevEventSwitch(body);
  if (code == 45) SwitchSpecFlagAtByte(11, true);
  for (std::string_view line : event_texts::FestivalLines(code))
    EventChatLine(line);
  ApplyFestivalEffect(code);
}

void TWHumManage::RevBouquetResult(std::string_view payload) {
  net::Reader body(payload);
  switch (body.u8()) {
    case 1:
      EventChatLine("Bouquet delivered", kBouquetFlag);
      break;
    case 2:
      EventChatLine("Target inv full", kBouquetFlag);
      break;
    case 3:
      ShowTimedMessage("Low on gold", kLowOnGoldMs);
      break;
    default:
      break;
  }
}

void TWHumManage::RevBouquet(std::string_view payload) {
  net::Reader body(payload);
  // The payload holds only an id, so the sender must be in the world list to be named; otherwise
  // no line is written.
  const TWorldPlayer* sender = WorldPlayerById(body.u32());
  if (!sender) return;
  EventChatLine(std::string(event_texts::kBouquetFrom) + CutBig5Text(sender->Name, kNameBytes) +
                    std::string(event_texts::kBouquetSent),
                kBouquetFlag);
}

void TWHumManage::RevArenaEvent(std::string_view payload) {
  net::Reader body(payload);
  const std::string_view text = event_texts::ArenaText(body.u8());
  if (!text.empty()) EventChatLine(text);
}

void TWHumManage::RevTeamRanking(std::string_view payload) {
  net::Reader body(payload);
  const uint32_t own = LocalPlayer ? LocalPlayer->Id : 0;
  // Counts beyond the body stop at its end.
  for (int32_t list = 1; list <= 3; ++list) {
    // Three lists follow one another, each a count and then that many team numbers. A count of 0
    // or less writes no line, but its four bytes are consumed, so the next list still starts in
    // the right place.
    const int32_t count = body.i32();
    if (count <= 0) continue;
    std::string line = "Rank " + std::to_string(list) + ":";
    // The count comes from the payload and may be too large: a count of 1000 with 8 bytes left
    // adds two teams and stops.
    for (int32_t k = 0; k < count && body.remaining() >= 4; ++k)
      line += "  Team " + std::to_string(body.i32());
    EventChatLine(line, 0, own);
  }
}

void TWHumManage::RevWinners(std::string_view payload) {
  net::Reader body(payload);
  EventChatLine("Congrats to winners: " + body.rest());
}

void TWHumManage::RevPvpEvent(std::string_view payload) {
  net::Reader body(payload);
  const uint8_t code = body.u8();
  ShowEventNotice(event_texts::PvpNotice(code));
  // Depends on the code alone, so it is set whether or not the table has a notice for 67.
  if (code == 67 && LocalPlayer) LocalPlayer->InterserverPvpEnded = 1;
}

void TWHumManage::RevPrizeList(std::string_view payload) {
  static constexpr std::string_view kPlaces[] = {
      "First place: ", "Second place: ", "Third place: "};
  net::Reader body(payload);
  for (std::string_view place : kPlaces) {
    const int32_t count = body.i32();
    std::string line(place);
    // A negative or zero count reads no names, but unlike in the team ranking the line is still
    // written.
    for (int32_t k = 0; k < count && !body.atEnd(); ++k) {
      // The length takes four bytes in the payload: a value of 261 (0x105) reads a name of 5
      // bytes.
      const uint8_t length = uint8_t(body.u32());  // only the low byte counts
      line += body.bytes(length) + ",";
    }
    EventChatLine(line + "(" + std::to_string(count) + " ");
  }
}

void TWHumManage::RevFourPlayerChallenge(std::string_view payload) {
  net::Reader body(payload);
  ShowEventNotice(event_texts::ChallengeNotice(body.u8()));
}
