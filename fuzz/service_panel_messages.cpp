// The service panels' replies: the input is split into chunks (a mode byte,
// a length byte, that many bytes); mode 0 takes the bytes as the bottle
// stores 23/174 after its minor, modes 1 to 5 as the lucky-star replies
// 102/1..102/5 after their minor, mode 6 steps the balance window's amounts
// and converts, mode 7 places a bet with the first byte's constellation and
// grade; mode 8 takes the first byte as the minor of a major-104 reply,
// mode 9 as the minor of a major-39 reply, mode 10 picks by its first byte
// one of 93 (no minor), a major-94 reply (minor the second byte), 19/12,
// 86/20 and 88/36. The program's own registration and wiring dispatch them
// over the windows. The amounts never leave their stores, the chosen bet
// never leaves its buttons and the gift list's page never leaves its
// pages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/net_fuzz_world.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "panels/balance_form.h"
#include "panels/gift_form.h"
#include "panels/lucky_star_forms.h"
#include "panels/magic_bottle_forms.h"
#include "panels/org_storehouse_forms.h"

namespace {

struct World : NetFuzzWorld {
  TFq_TalkMsgFormPlus timed;
  TFq_TalkMsgFormPlus box;
  TFq_TalkMsgFormPlus box4;
  TBalanceForm balance;
  TLuckyStarInfo info;
  TLuckyStarRule rule;
  TLuckyStarBet bet;
  TLuckyStarBetInfo icon;
  TGiftForm gift;
  TMemHddForm drive;
  TLy_OrgStoreHouseForm store;
  std::string body;

  World() {
    TimedMsgBox = &timed;
    MsgBox = &box;
    MsgBox4 = &box4;
    BalanceForm = &balance;
    LuckyStarInfo = &info;
    LuckyStarRule = &rule;
    LuckyStarBet = &bet;
    LuckyStarBetInfo = &icon;
    GiftForm = &gift;
    MemHddForm = &drive;
    OrgStoreHouseForm = &store;
  }
  ~World() override {
    OrgStoreHouseForm = nullptr;
    MemHddForm = nullptr;
    GiftForm = nullptr;
    LuckyStarBetInfo = nullptr;
    LuckyStarBet = nullptr;
    LuckyStarRule = nullptr;
    LuckyStarInfo = nullptr;
    BalanceForm = nullptr;
    MsgBox4 = nullptr;
    MsgBox = nullptr;
    TimedMsgBox = nullptr;
  }

  void Send(uint8_t major, uint8_t minor, std::string_view rest) {
    body.assign({char(major), char(minor)});
    body.append(rest);
    connect.DispatchBody(body);
  }
  // The first byte is the minor.
  void SendWithMinor(uint8_t major, std::string_view bytes) {
    if (bytes.empty()) return;
    Send(major, uint8_t(bytes[0]), bytes.substr(1));
  }
};

int64_t Number(const TFq_Editor* e) {
  int64_t v = 0;
  for (const char c : e->Text)
    v = v * 10 + (c - '0');
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  world.Reset();
  world.balance.Show();
  ForEachChunk(data, size, 11, [](uint8_t mode, std::string_view bytes) {
    TBalanceForm& b = world.balance;
    switch (mode) {
      case 0:
        world.Send(23, 174, bytes);
        break;
      case 6:
        for (const char c : bytes) {
          c & 1 ? b.StepSp((c & 2) != 0) : b.StepHp((c & 2) != 0);
          if (c & 4) b.SpAmountEditor->SetText(std::to_string(uint8_t(c) * 400'000));
          if (c & 8) b.ConvertToHp();
          if (c & 16) b.ConvertToSp();
        }
        break;
      case 7:
        world.bet.Show();
        for (const char c : bytes) {
          world.bet.ChooseConstellation(uint8_t(c) & 15);
          world.bet.ChooseGrade(uint8_t(c) >> 4);
          world.bet.PlaceBet();
        }
        break;
      case 8:
        world.SendWithMinor(104, bytes);
        break;
      case 9:
        world.SendWithMinor(39, bytes);
        break;
      case 10: {
        if (bytes.empty()) break;
        const std::string_view rest = bytes.substr(1);
        switch (uint8_t(bytes[0]) % 5) {
          case 0:
            world.body.assign(1, char(93));
            world.body.append(rest);
            world.connect.DispatchBody(world.body);
            break;
          case 1:
            world.SendWithMinor(94, rest);
            break;
          case 2:
            world.Send(19, 12, rest);
            break;
          case 3:
            world.Send(86, 20, rest);
            break;
          default:
            world.Send(88, 36, rest);
            break;
        }
        break;
      }
      default:
        world.Send(102, mode, bytes);
        break;
    }
    b.Refresh();
    const int32_t sp = world.Player().SpBottleStore, hp = world.Player().HpBottleStore;
    if (Number(b.SpAmountEditor) > std::max(sp, 0) || Number(b.HpAmountEditor) > std::max(hp, 0) ||
        world.bet.ChosenConstellation > 12 || world.bet.ChosenGrade > 7 || world.gift.Page < 1 ||
        world.gift.Page > world.gift.PageCount)
      __builtin_trap();
  });
  return 0;
}
