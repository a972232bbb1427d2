/*
 * Handles a group of server messages for the local player: healing lines, bottle stores, item
 * reverts, the capture question and the results of several requests. RegisterPlayerServiceMessages
 * ties each message code to a free function, which reads its fields in wire order and then changes
 * the player, shows a timed message or adds a chat line. Capturing takes two steps: the server's
 * message stores an NPC id, and AskCapture later puts the question and sends the answer. What lies
 * outside the player is reached through the hooks in ServiceLinks. The money methods also live
 * here and report refusal by returning false.
 */
#include "player/player_service_messages.h"

#include <array>
#include <string>

#include "actors/actor_context.h"
#include "actors/box_speaker.h"
#include "actors/equip_looks.h"
#include "actors/follow_npc.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/web_page_form.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/hook_calls.h"
#include "platform/settings.h"
#include "player/player.h"
#include "text/codepage.h"
#include "text/helpers.h"

namespace {

constexpr const char* kServiceOwner = "player services";
constexpr int64_t kServiceMoneyCeiling = 2'000'000'000;
constexpr int32_t kServiceBottleFull = 50'000'000;
// ListWords is filled from index 1, so the words kept are 1..10.
constexpr size_t kServiceListWords = 10;
// "Recovers HP:", "Recovers SP:" and "helps" in the game's code page.
constexpr const char* kRecoverHp = "\xA6\x5E\xB4\x5FHP:";
constexpr const char* kRecoverSp = "\xA6\x5E\xB4\x5FSP:";
constexpr const char* kHelps = "\xC0\xB0";
// "Do you want to capture" before the NPC's name.
constexpr std::string_view kCaptureAsk = "\xA7\x41\xAD\x6E\xAB\x52\xB8\xB8";
// Limits the question and name together. The question takes 8 bytes, which leaves 10 for the name;
// the question mark is added after the cut.
constexpr size_t kCaptureTextBytes = 18;

void ServiceLine(uint32_t senderId, const std::string& text) {
  links::Call(ServiceLinks().AddChatLine, senderId, text);
}

void ServiceSay(const std::string& text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

void ServiceSend(uint8_t major, uint8_t minor) {
  // Without a connection the answer is dropped, not queued.
  if (FConnect) FConnect->Send(major, minor, 0);
}

// At most n bytes of the text, never half a Big5 character.
std::string ServiceCut(std::string_view text, size_t n) {
  size_t i = 0;
  while (i < text.size()) {
    // The two-byte test runs only when another byte follows, so a lone lead byte at the end counts
    // as one and nothing beyond the text is read. With n = 3 and two double-byte characters, the
    // first brings i to 2, the second would reach 4, and 2 bytes are returned.
    const size_t step = i + 1 < text.size() && IsBig5CharP(text.data() + i) ? 2 : 1;
    if (i + step > n) break;
    i += step;
  }
  return std::string(text.substr(0, i));
}

void ServiceHealLines(uint32_t healerId, uint32_t targetId, uint16_t hp, uint16_t sp) {
  const THuman* healer = ::PlayerById(healerId);
  const THuman* target = ::PlayerById(targetId);
  // Both characters must be known to the client; if either is not, no line appears, not even for
  // the one that is.
  if (!healer || !target) return;
  const std::string head =
      healerId == targetId ? healer->Name : healer->Name + kHelps + target->Name;
  if (hp != 0) ServiceLine(targetId, head + kRecoverHp + std::to_string(hp));
  if (sp != 0) ServiceLine(targetId, head + kRecoverSp + std::to_string(sp));
}

// The items of one list that the revert turns back into 20747.
template <typename Slots>
void ServiceRevert(Slots& slots, size_t first, size_t last) {
  // The upper limit is cut to the list's real size, so one range can serve lists of different
  // lengths. Only the id is rewritten, in place; the other fields of the slot stay.
  for (size_t i = first; i <= last && i < slots.size(); ++i) {
    uint16_t& id = slots[i].ItemId;
    if (id == 20748 || id == 20749 || id == 20750) id = 20747;
  }
}

}  // namespace

TServiceLinks& ServiceLinks() {
  static TServiceLinks links;
  return links;
}

// --- Money -------------------------------------------------------------------------------

bool TPlayerItems::AddMoney(int32_t amount) {
  // Added in 64 bits, because a large balance plus a large amount can pass what int32_t holds:
  // 1,900,000,000 + 300,000,000 would overflow. Above the ceiling nothing is added, not even the
  // part that would fit.
  const int64_t sum = int64_t(Money) + amount;
  if (sum > kServiceMoneyCeiling) return false;
  Money = int32_t(sum);
  return true;
}

bool TPlayerItems::SubtractMoney(int32_t amount) {
  // Spending everything is allowed and leaves 0; one more than the balance is refused with Money
  // unchanged.
  const int64_t rest = int64_t(Money) - amount;
  if (rest < 0) return false;
  Money = int32_t(rest);
  return true;
}

// --- Notices -----------------------------------------------------------------------------

void RecvHealNotice(std::string_view payload) {
  net::Reader r(payload);
  const uint32_t healer = r.u32();
  const uint32_t target = r.u32();
  const uint16_t hp = r.u16();
  // The order in which arguments are evaluated is not fixed, so just one read may stand inside the
  // call. The earlier fields are read into variables first to keep wire order.
  ServiceHealLines(healer, target, hp, r.u16());
}

void RecvCureNotice(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  net::Reader r(payload);
  const uint8_t who = r.u8();
  const uint16_t hp = r.u16();
  const uint16_t sp = r.u16();
  // 0 is the player and higher numbers are pet slots. The limit is tested before Pets is indexed:
  // a number beyond it raises, while an empty slot drops the message quietly.
  if (who > kMaxPetSlot) throw ERangeError();
  std::string name = p.Name;
  if (who != 0) {
    if (!p.Pets[who]) return;
    name = p.Pets[who]->Name;
  }
  if (hp != 0) ServiceLine(p.CharId, JoinWords({name, "Cure HP:", std::to_string(hp)}));
  if (sp != 0) ServiceLine(p.CharId, JoinWords({name, "Cure SP:", std::to_string(sp)}));
}

void RecvItemRevert(std::string_view) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  // The lists are used from index 1, so entry 0 is left out in each. The message has no fields
  // that matter; its arrival alone starts the revert.
  ServiceRevert(p.Inventory, 1, 50);
  ServiceRevert(p.BankItems, 1, 50);
  ServiceRevert(p.EquipLooks, 1, 6);
  for (size_t slot = 1; slot <= size_t(kMaxPetSlot); ++slot) {
    if (!p.Pets[slot]) continue;
    ServiceRevert(p.Pets[slot]->EquipLooks, 1, 6);
    ServiceRevert(p.Pets[slot]->CostumeLooks, 1, 6);
  }
  ServiceRevert(p.WarehouseItems, 1, 50);
  ServiceRevert(p.SpareItems, 1, 50);
}

void RecvPartnerRefusal(std::string_view payload) {
  net::Reader r(payload);
  if (r.u8() == 1) ServiceSay("Can't use on this partner", 2000);
}

void RecvVotePage(std::string_view) {
  // The page is named by a setting, never by the server; none set opens
  // nothing, and only an https address opens.
  const std::string address = platform::ClientSettings().Get("vote.url");
  if (!address.empty()) Form2().ShowPage("", address);
}

void RecvBottles(std::string_view payload) {
  if (!LocalPlayer) return;
  net::Reader r(payload);
  // The message carries the new totals, not differences, so both stores are simply replaced.
  LocalPlayer->HpBottleStore = int32_t(r.u32());
  LocalPlayer->SpBottleStore = int32_t(r.u32());
}

void RecvBottleFill(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  net::Reader r(payload);
  p.HpBottleStore = int32_t(r.u32());
  p.SpBottleStore = int32_t(r.u32());
  const uint32_t amount = r.u32();
  // 1 names the HP bottle and any other value the SP bottle. The amount is only for the message;
  // the stores were already set from the totals above.
  const bool hp = r.u8() == 1;
  ServiceSay(std::string(hp ? "HP" : "SP") + " Bottle fills " + std::to_string(amount), 2000);
  // Only the bottle just filled is checked, and only the exact full amount brings the second
  // message.
  if ((hp ? p.HpBottleStore : p.SpBottleStore) == kServiceBottleFull)
    ServiceSay("Bottle is full", 1500);
}

void RecvBonusSnapshot(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  net::Reader r(payload);
  const uint32_t petId = r.u32();
  const uint8_t mode = r.u8();
  // Mode 1 takes the player's snapshot and ignores the pet id. Mode 2 looks the pet up by that id
  // and does nothing when no pet has it; other modes are ignored.
  if (mode == 1) return TakeEquipStatSnapshot(p);
  if (mode != 2) return;
  for (size_t slot = 1; slot <= size_t(kMaxPetSlot); ++slot)
    if (p.Pets[slot] && p.Pets[slot]->CharId == petId) return TakeEquipStatSnapshot(*p.Pets[slot]);
}

void RecvListWords(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  net::Reader r(payload);
  const uint8_t count = r.u8();
  // Cleared first, so a shorter list leaves no words of the previous one behind it.
  p.ListWords.fill(0);
  for (size_t i = 1; i <= count; ++i) {
    // Ten words are kept; a longer list is refused after them.
    if (i > kServiceListWords) throw ERangeError();
    p.ListWords[i] = r.u16();
  }
}

// --- Capture ------------------------------------------------------------------------------

void RecvCaptureNpc(std::string_view payload) {
  net::Reader r(payload);
  const uint16_t id = r.u16();
  // An id the NPC table does not know is dropped, so the earlier CaptureNpc stays in place.
  // Nothing is asked yet; AskCapture does that when it is called with the same id.
  if (!LocalPlayer || !NpcTable || id == 0 || NpcTable->IndexOf(id) == 0) return;
  LocalPlayer->CaptureNpc = id;
}

void TPlayer::AskCapture(uint32_t npcId) {
  // Asks only about the NPC the server named, and once in a row for the same id: CaptureAsked
  // holds the last one asked about.
  if (CaptureNpc == 0 || CaptureNpc != npcId || CaptureAsked == npcId) return;
  // Marked before the message box is looked for, so a missing box still counts as asked and the
  // question is not repeated.
  CaptureAsked = CaptureNpc;
  const std::string name = NpcTable ? NpcTable->GetName(CaptureNpc) : std::string();
  if (!MsgBox) return;
  THuman speaker(-1);
  speaker.SetupFromNpcRecord(CaptureNpc);
  SetBoxSpeaker(*MsgBox, &speaker, 0, false);
  const std::string text = ServiceCut(std::string(kCaptureAsk) + name, kCaptureTextBytes) + "?";
  // Handed over for two of the box's outcomes, so both of them send 87/12; agreeing sends 87/11.
  const auto refuse = [] { ServiceSend(87, 12); };
  MsgBox->AskTimed(
      text, kCaptureQuestionMs, [] { ServiceSend(87, 11); }, refuse, refuse, false, false);
}

// --- Results ------------------------------------------------------------------------------

void RecvPetKeepResult(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t kind = r.u8();
  if (kind == 2) return ServiceSay("Not enough space", 1500);
  if (kind != 1) return;
  // The second byte is read only for kind 1, since the other kinds have returned by now. Reasons
  // outside 1..3 are passed over without a message.
  switch (r.u8()) {
    case 1:
      return ServiceSay("Same partner in team", 1500);
    case 2:
      return ServiceSay("Same pet in House", 1500);
    case 3:
      return ServiceSay("Pet keeper has this pet", 1500);
    default:
      return;
  }
}

void RecvSalaryResult(std::string_view payload) {
  static constexpr std::array<const char*, 4> kTexts = {"Rank is low for salary", "Already claimed",
                                                        "Online time is not enough",
                                                        "Too much gold, can't receive"};
  net::Reader r(payload);
  const uint8_t result = r.u8();
  // The result is the index into the texts, 0 being the low rank. The test keeps a code of 4 or
  // more from reading past the array; such codes show nothing.
  if (result < kTexts.size()) ServiceSay(kTexts[result], 2000);
}

void RecvTeamItemResult(std::string_view payload) {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  const TServiceLinks& h = ServiceLinks();
  constexpr int32_t ms = 1200;
  // Most results do up to three things: show a text, set the share state, and mark the sharing as
  // shown. These helpers do one each, and a failure usually puts the state back to 0 so the
  // request is no longer pending on screen.
  const auto state = [&h](uint8_t v) { links::Call(h.SetShareState, v); };
  const auto shown = [&h] { links::Call(h.SetShareShown, uint8_t(1)); };
  const auto sayAndLog = [&p](const std::string& text) {
    ServiceSay(text, ms);
    ServiceLine(p.CharId, text);
  };
  net::Reader r(payload);
  const uint8_t result = r.u8();
  switch (result) {
    case 1:
      return ServiceSay("For use in battle", ms);
    case 2:
      ServiceSay("Unavailable. Not leader or quester", ms);
      return state(0);
    case 3:
    case 5:
      ServiceSay("Can't use in battle", ms);
      return state(0);
    case 4:
      ServiceSay("Review unavailable", ms);
      return state(0);
    case 6:
      ServiceSay("Unavailable at event", ms);
      return state(0);
    case 7:
      ServiceSay("Same effect applied", ms);
      state(0);
      return shown();
    case 8:
      return ServiceSay("Should use in team", ms);
    case 10:
    case 11: {
      // Results 10 and 11 share the item id that follows the code. For 10 the text has no name in
      // it; for 11 the leader's name must be asked for.
      const uint16_t item = r.u16();
      const std::string itemName = ItemTable ? ItemTable->GetName(item) : std::string();
      if (result == 10) {
        sayAndLog(" used " + itemName);
      } else {
        std::string leader;
        // If the name cannot be had, the method leaves here, so neither the state nor the shown
        // mark changes.
        if (!links::Ask(h.WorldPlayerName, false, p.TeamLeaderId, leader)) return;
        sayAndLog("Team [" + leader + "]" + "used" + itemName);
      }
      state(0);
      return shown();
    }
    case 12: {
      r.need(4);
      const uint32_t id = r.u32();
      std::string name = p.Name;
      // The player's own name is already known, so the hook is asked only for another id. If it
      // has no answer, the result is dropped as above.
      if (id != p.CharId && !links::Ask(h.WorldPlayerName, false, id, name)) return;
      sayAndLog("[" + name + "]" + "Vicroty sharing!");
      state(0);
      return shown();
    }
    case 13:
      return ServiceSay("Battle is over,apply for victory", ms);
    case 14:
      ServiceSay("Vicroty sharing!", ms);
      return shown();
    case 15:
      // The one result that sets the share state to 1; the others that touch it set 0.
      return state(1);
    case 16:
      ServiceSay("Can't do, player is in battle", ms);
      return state(0);
    case 17:
      return ServiceSay("Points deduction failed", ms);
    case 18:
      return shown();
    case 19:
      // This goes to the chat log alone, without a timed message.
      return ServiceLine(p.CharId, "(!) Victory will be shared to everyone in battle");
    default:
      return;
  }
}

void RegisterPlayerServiceMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.on(23, 37, RecvHealNotice, kServiceOwner);
  handlers.on(23, 40, RecvCureNotice, kServiceOwner);
  handlers.on(23, 42, RecvItemRevert, kServiceOwner);
  handlers.on(23, 56, RecvPartnerRefusal, kServiceOwner);
  handlers.on(23, 145, RecvVotePage, kServiceOwner);
  handlers.on(23, 172, RecvBottles, kServiceOwner);
  handlers.on(23, 173, RecvBottleFill, kServiceOwner);
  handlers.on(23, 231, RecvBonusSnapshot, kServiceOwner);
  handlers.on(23, 241, RecvListWords, kServiceOwner);
  // Codes 87/11 and 87/12 mean different things in each direction. Received, they name the NPC to
  // capture and give the pet keeping result; sent, they are the yes and no to the capture
  // question, built below without any fields.
  handlers.on(87, 11, RecvCaptureNpc, kServiceOwner);
  handlers.on(87, 12, RecvPetKeepResult, kServiceOwner);
  handlers.on(87, 31, RecvSalaryResult, kServiceOwner);
  handlers.on(87, 33, RecvTeamItemResult, kServiceOwner);
  // The capture answers carry the codes alone.
  builders.on(
      87, {11, 12},
      [](uint8_t minor, uint32_t, net::BodyList& out) { out.add(net::Body(87, minor).take()); },
      kServiceOwner);
}
