// EXP potions (5/17), the spa speech (5/22), the three EXP bonus item slots
// (5/36), the guild EXP bonus item (5/37), the city attack notice and the
// castle battle countdown of the local player.
#include <cstdint>
#include <string>

#include "actors/base_player.h"
#include "actors/box_speaker.h"
#include "actors/players_array.h"
#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/timed_msg_box.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/arith_errors.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "player/timed_effects.h"
#include "sound/sound_player.h"
#include "text/helpers.h"

namespace {

constexpr int32_t kBonusNoticeMs = 1500;
constexpr uint16_t kGuildBonusItem = 34352;

void BonusNotice(const std::string& text, int32_t ms = kBonusNoticeMs) {
  ShowTimedMessage(text, ms);
}

std::string ItemName(uint16_t item) {
  return ItemTable ? ItemTable->GetName(item) : std::string();
}

// The item's first bonus value as stored (100 means +0).
int32_t FirstBonusValue(uint16_t item) {
  return ItemTable ? ItemTable->GetEffect(item, 1).Value : 0;
}

bool KnownItem(uint16_t item) {
  return ItemTable && ItemTable->IndexOf(item) != 0;
}

// "<name> expired" with the name held to 22 bytes.
std::string ExpiredText(uint16_t item) {
  std::string name = ItemName(item);
  if (name.size() > 22) name.resize(22);
  return name + " expired";
}

// The cut to 24 bytes covers the name and the label together. The label takes 11 bytes, so a name
// of up to 13 keeps it whole, while one of 16 leaves " time le". The minutes are added after the
// cut and so stay complete.
std::string TimeLeft(uint16_t item, uint32_t minutes) {
  std::string head = ItemName(item) + " time left:";
  if (head.size() > 24) head.resize(24);
  return head + MinutesText(minutes);
}

void SetIconHint(uint8_t kind, const std::string& hint) {
  links::Call(TimedEffectLinks().SetIconHint, kind, hint);
}

// Without a connection the request is dropped. The argument reaches the builder set in
// RegisterTimedEffectRequests, which writes it as one byte.
void SendBonus(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

// The replace question's texts: "use", "will give up" and "the remaining
// time of ..., are you sure?".
constexpr const char* kUse = "\xA8\xCF\xA5\xCE";
constexpr const char* kGiveUp = "\xB1\x4E\xB7\x7C\xA9\xF1\xB1\xF3";
constexpr const char* kRemaining =
    "\xAA\xBA\xB3\xD1\xBE\x6C\xAE\xC9\xB6\xA1\xA1\x41\xBD\xD0\xB0\xDD\xAC\x4F\xA7\x5F\xBD\x54"
    "\xA9\x77\xA8\xCF\xA5\xCE?";

std::string Red(const std::string& text) {
  return "#R" + text + "/#R";
}

std::string PotionName(uint8_t rate) {
  return ItemName(PotionItemOfRate(rate));
}

// Asks whether a new potion may replace the running one. With form 3 q is turned into a percentage
// for the text; with other forms it is the rate code of the new potion. The server hears of it
// through the answer handlers only, and without a message box nothing is asked or sent.
void AskReplacePotion(TPlayer& p, uint8_t form, uint8_t q) {
  if (!MsgBox) return;
  const std::string current = Red(PotionName(p.ExpPotionRate));
  // The handler captures nothing and reads the slot and PendingPotionRate when the button is
  // pressed, so it does not depend on p or q still being there.
  const auto useNew = [] {
    const TTimedEffectLinks& h = TimedEffectLinks();
    SendBonus(23, 170, links::Ask(h.UseSlot, uint8_t(0)));
    if (LocalPlayer) links::Call(h.ShowPotion, LocalPlayer->PendingPotionRate);
  };
  if (form == 3) {
    const std::string text = std::string(kUse) +
                             Red(std::to_string(int32_t(q) * 10 - 100) + "%" + "EXP Protect ") +
                             kGiveUp + current + kRemaining;
    // Three answers: the first sends 23/170 and updates the bar, the second sends nothing, and the
    // third sends 23/180 with the same slot.
    MsgBox->AskThree(
        text, true, useNew, [] {},
        [] { SendBonus(23, 180, links::Ask(TimedEffectLinks().UseSlot, uint8_t(0))); }, false);
  } else {
    const std::string text = kUse + Red(PotionName(q)) + kGiveUp + current + kRemaining;
    MsgBox->ShowMessageBox(
        text, true, useNew, [] {}, false);
  }
}

}  // namespace

uint16_t PotionItemOfRate(uint8_t rate) {
  switch (rate) {
    case 25:
    case 80:
      return 34123;
    case 28:
      return 34409;
    case 30:
      return 34131;
    case 35:
      return 34185;
    case 40:
      return 34223;
    case 45:
      return 34186;
    case 50:
      return 34144;
    case 55:
      return 34187;
    case 60:
      return 34188;
    case 70:
      return 34272;
    case 90:
      return 34274;
    case 100:
      return 34173;
    default:
      break;
  }
  // These codes map to consecutive ids: 15 gives 34107 + 4 = 34111 and 24 gives 34335 + 3 = 34338.
  if (rate >= 11 && rate <= 20) return uint16_t(34107 + (rate - 11));
  if (rate >= 21 && rate <= 24) return uint16_t(34335 + (rate - 21));
  return 0;
}

// Each filled slot gives its item's value less 100, plus 10 for each slot before it, filled or
// not. Items worth 110 in slots 1 and 3 give 10 + (10 + 20) = 40. Element 0 is left out because
// slots are numbered from 1.
int32_t TPlayerTimedState::ExpBonusPercent() const {
  int32_t bonus = 0;
  for (size_t i = 1; i < ExpBonusItems.size(); ++i)
    if (ExpBonusItems[i].Item != 0)
      bonus += FirstBonusValue(ExpBonusItems[i].Item) - 100 + int32_t(i - 1) * 10;
  return bonus;
}

// The reset comes ahead of the parsing, so a reply that fails to parse has it too.
void TPlayer::RevExpPotion(std::string_view payload) {
  // The automatic potion use may try again.
  ExpItemUsed = 0;
  net::Reader r(payload);
  switch (r.u8()) {
    case 1: {
      r.need(2);
      ExpPotionState = r.u8();
      ExpPotionRate = r.u8();
      break;
    }
    case 2: {
      const uint8_t reason = r.u8();
      if (reason == 1) {
        BonusNotice("Can't use it repeatedly");
      } else if (reason == 2) {
        BonusNotice("Can't use with currect EXP item");
      } else if (reason == 3) {
        const uint8_t q = r.u8();
        // Here 1 is a refusal and not a rate, and no form byte is read after it.
        if (q == 1) {
          BonusNotice("Different EXP Potion, wait for current expire");
          break;
        }
        // Set before the question goes up, since the accepting answer reads it later.
        PendingPotionRate = q;
        AskReplacePotion(*this, r.u8(), q);
      }
      break;
    }
    case 3: {
      r.need(6);
      const uint8_t state = r.u8();
      const uint32_t minutes = r.u32();
      const uint8_t rate = r.u8();
      ExpPotionState = state;
      ExpPotionRate = rate;
      // Code 10 stands for no bonus: 15 gives (15 - 10) * 10 = 50%.
      BonusNotice(std::to_string((int32_t(rate) - 10) * 10) +
                  "% EXP Potion Time: " + MinutesText(minutes));
      links::Call(TimedEffectLinks().ShowPotion, rate);
      break;
    }
    case 4:
      ExpPotionState = r.u8();
      ExpPotionRate = 0;
      BonusNotice("EXP Potion expired");
      break;
    case 5:
      ExpPotionPaused = r.u8() == 1 ? 1 : 0;
      break;
    default:
      break;
  }
}

void TPlayerTimedState::RevSpaNotice(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  const char* text = s == 2 ? "So relaxing!" : s == 3 ? "Wow! So good!" : "Phew, better now";
  if (!MsgBox) return;
  SetBoxSpeaker(*MsgBox, LocalPlayer, 1, true);
  PlaySoundByName("sound\\9911.wav");
  MsgBox->ShowMessage(text, 3000, false, false);
}

void TPlayerTimedState::RevExpBonusItems(std::string_view payload) {
  // The hint follows the slots whatever the sub-code, also when a bad entry
  // ends the reading.
  const auto hint = [this] {
    const int32_t bonus = ExpBonusPercent();
    if (bonus != 0) SetIconHint(27, "EXP Bonus " + std::to_string(bonus) + "%");
  };
  try {
    ReadExpBonusItems(payload);
  } catch (...) {
    hint();
    throw;
  }
  hint();
}

// ExpBonusItemState is 1 when an item is held and 2 when none is left: sub-codes 3 and 4 set 2
// first and go back to 1 if they find an item.
void TPlayerTimedState::ReadExpBonusItems(std::string_view payload) {
  net::Reader r(payload);
  const uint8_t s = r.u8();
  const auto slot = [&r]() -> size_t {
    const uint8_t n = r.u8();
    if (n < 1 || n > 3) throw ERangeError();
    return n;
  };
  switch (s) {
    case 1: {
      r.need(5);
      TExpBonusItem& e = ExpBonusItems[slot()];
      e.Item = r.u16();
      e.Minutes = r.u16();
      ExpBonusItemState = 1;
      BonusNotice(TimeLeft(e.Item, e.Minutes));
      break;
    }
    case 2:
      BonusNotice("Max number per map");
      break;
    case 3: {
      TExpBonusItem& e = ExpBonusItems[slot()];
      ExpBonusItemState = 2;
      // The text needs the item id, so it is built before the entry is emptied.
      BonusNotice(ExpiredText(e.Item));
      e = {};
      for (size_t i = 1; i < ExpBonusItems.size(); ++i)
        if (ExpBonusItems[i].Item != 0) ExpBonusItemState = 1;
      break;
    }
    case 4: {
      r.need(2);
      const uint8_t n = r.u8();
      const uint8_t show = r.u8();
      ExpBonusItemState = 2;
      ExpBonusItems.fill({});
      std::string text;
      for (uint8_t i = 1; i <= n; ++i) {
        // Entry 4 ends the loop with an error, which also keeps the 8-bit counter from running
        // round when n is 255.
        if (i > 3) throw ERangeError();
        r.need(4);
        const uint16_t item = r.u16();
        const uint16_t minutes = r.u16();
        // An unknown item still uses up its position: known, unknown, known fills slots 1 and 3.
        // Its four bytes are already read, so the next entry starts in the right place.
        if (!KnownItem(item)) continue;
        ExpBonusItems[i] = {item, minutes};
        text += ItemName(item) + " Time: " + MinutesText(minutes) + "\r";
      }
      // Text is added for each known item, so an empty text means that no slot was filled.
      if (!text.empty()) {
        ExpBonusItemState = 1;
        if (show == 1) BonusNotice(text);
      }
      break;
    }
    default:
      break;
  }
}

// Breaking out of a case leads to the hint at the end; sub-code 4 with no minutes returns before
// it.
void TPlayer::RevGuildExpBonus(std::string_view payload) {
  net::Reader r(payload);
  switch (r.u8()) {
    case 1: {
      r.need(7);
      const uint16_t minutes = r.u16();
      const uint32_t user = r.u32();
      const std::string name = r.pstr();
      GuildExpBonusState = 1;
      // The user may have no actor here; then the light is skipped, and the notice and the chat
      // line still appear.
      TBasePlayer* who =
          user == CharId ? static_cast<TBasePlayer*>(this) : PlayerInSlot(PlayerSlotById(user));
      if (who) who->ExtraLightFlag = 3;
      BonusNotice(TimeLeft(kGuildBonusItem, minutes));
      GuildExpBonusMinutes = minutes;
      links::Call(TimedEffectLinks().AddSystemLine,
                  "Player " + name + " uses " + ItemName(kGuildBonusItem));
      break;
    }
    case 2:
      BonusNotice("Guild required");
      break;
    case 3:
      GuildExpBonusState = 2;
      BonusNotice(ExpiredText(kGuildBonusItem));
      GuildExpBonusMinutes = 0;
      break;
    case 4: {
      r.need(3);
      const uint8_t show = r.u8();
      const uint16_t minutes = r.u16();
      // Off first, and on again only when minutes remain.
      GuildExpBonusState = 2;
      if (minutes == 0) return;
      GuildExpBonusState = 1;
      if (show == 1) BonusNotice(ItemName(kGuildBonusItem) + " Time: " + MinutesText(minutes));
      GuildExpBonusMinutes = minutes;
      break;
    }
    case 5:
      GuildExpBonusPaused = r.u8() == 1 ? 1 : 0;
      break;
    default:
      break;
  }
  // The stored value counts from 100: 150 is shown as 50%, and 100 itself sets no hint.
  const int32_t value = FirstBonusValue(kGuildBonusItem);
  if (value != 100) SetIconHint(28, "Bonus EXP: " + std::to_string(value - 100) + "%");
}

void TPlayerTimedState::RevCityAttack(std::string_view payload) {
  net::Reader r(payload);
  r.need(2);
  const uint16_t v = r.u16();
  CityAttacked = v != 0 ? 1 : 0;
  const std::string text = v != 0 ? "City attacked" : "Attack is over";
  links::Call(TimedEffectLinks().AddSystemLine, text);
  if (TimedMsgBox2) TimedMsgBox2->ShowMessage(text, kBonusNoticeMs, false, false);
}

// In the castle scene the countdown runs in battle states 0 and 4 and halts in others, keeping
// what is left for the next start. Outside that scene the running flag is left as it is.
void TPlayer::CastleCountdownTick() {
  if (links::Ask(PlayerDrawLinks().IsCastleScene, false)) {
    const bool idle = BattleState == 0 || BattleState == 4;
    if (!idle)
      CastleCountdownRunning = 0;
    else if (!CastleCountdownRunning && CastleCountdown != 0)
      CastleCountdownRunning = 1;
  }
  if (!CastleCountdownRunning) return;
  // One step takes off 1 and restarts the second from now, so a pause of five seconds still costs
  // a single count.
  if (TimePassed(1000, CastleCountdownStamp)) {
    --CastleCountdown;
    CastleCountdownStamp = Now();
  }
}

void RegisterTimedEffectRequests(net::Composer& builders) {
  // The replace question's answers: the inventory slot of the potion used.
  for (const uint8_t minor : {uint8_t(170), uint8_t(180)})
    builders.on(
        23, minor,
        [](uint8_t m, uint32_t slot, net::BodyList& out) {
          out.add(net::Body(23, m).u8(uint8_t(slot)).take());
        },
        "timed effects");
}
