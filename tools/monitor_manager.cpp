#include "tools/monitor_manager.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_table.h"
#include "data/map_rules.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "player/chat_archive.h"
#include "tools/gm_manage.h"
#include "tools/gm_texts.h"
#include "world/world_players.h"

TMonitorManager* MonitorManager = nullptr;

namespace {

namespace t = gmtext;
using std::to_string;
using Memo = std::vector<std::string>;

constexpr uint8_t kMonitorKind = 8;
constexpr uint32_t kSecondCharacter = 4'500'000;

std::string Time() {
  return ShortDateTimeText(Now());
}

std::string Rule() {
  return std::string(36, '=');
}

// Memos of a form that may not exist: writes go nowhere then.
Memo& Sink(Memo TForm5::*memo) {
  static Memo none;
  if (!Form5) return none.clear(), none;
  return Form5->*memo;
}

// The link texts of the continuous watch (200/1, 2) and of the button
// (200/2) by status; nullptr where the status writes nothing.
struct LinkLine {
  const char* Link;
  bool Ok;
  bool Rule;
};
constexpr LinkLine kWatchLinks[] = {
    {t::kLinkGsDb, true, false},    {t::kLinkGsDb, false, false},
    {t::kLinkGsMoney, true, false}, {t::kLinkGsMoney, false, false},
    {t::kLinkGsWorld, true, false}, {t::kLinkGsWorld, false, false},
};
constexpr LinkLine kButtonLinks[] = {
    {t::kLinkGsDb, true, false},     {t::kLinkGsDb, false, false},
    {t::kLinkDbGs, true, false},     {t::kLinkGsMoney, true, true},
    {t::kLinkGsMoney, false, true},  {t::kLinkDbMoney, true, false},
    {t::kLinkDbMoney, false, false}, {t::kLinkGsWorld, true, false},
    {t::kLinkGsWorld, false, false},
};

template <size_t N>
void WriteLink(Memo& memo, const LinkLine (&table)[N], uint8_t status) {
  if (status < 1 || status > N) return;
  const LinkLine& l = table[status - 1];
  if (l.Rule) memo.push_back(Rule());
  memo.push_back(std::string(l.Link) + (l.Ok ? "...OK <" : "...Failure <") + Time() + ">");
}

// The choice lines of a slot watch: 1 full, 2 set, 3 removed.
void SlotChoice(uint8_t code, uint32_t slot, uint32_t id, uint16_t flags) {
  Sink(&TForm5::Memo2).push_back(Rule());
  Memo& memo = Sink(&TForm5::Memo5);
  if (code == 1) memo.push_back(t::kWatchFull + std::string(" <") + Time() + ">");
  if (code == 2)
    memo.push_back(t::kWatchOneSet + std::string("[") + to_string(slot) + "] " + t::kMode + "(" +
                   to_string(flags) + ")!! ID:" + to_string(id) + " <" + Time() + ">");
  if (code == 3)
    memo.push_back(t::kWatchOneRemoved + std::string("[") + to_string(slot) + "] " + " <" + Time() +
                   ">");
}

std::string ChatHead(uint8_t channel, uint32_t sender, net::Reader& r) {
  static const char* const kNames[] = {t::kChannelWorld,  t::kChannelLocal, t::kChannelWhisper,
                                       t::kChannelGmOnly, t::kChannelTeam,  t::kChannelGroup,
                                       t::kChannelGuild,  t::kChannelCross};
  if (channel < 1 || channel > 8) return "(--)";
  std::string head = "(" + std::string(kNames[channel - 1]) + ")" + to_string(sender);
  if (channel == 3 || channel == 6) {
    r.need(4);
    head += " -> " + to_string(r.u32());
  }
  return head;
}

std::string ItemName(uint32_t id) {
  return ItemTable && id <= 0xFFFF ? ItemTable->GetName(uint16_t(id)) : std::string();
}

void SalesRecords(net::Reader& r) {
  Memo& memo = Sink(&TForm5::Memo8);
  const uint8_t n = r.u8();
  memo.push_back(std::string(54, '='));
  memo.push_back(t::kSalesHead);
  for (uint8_t i = 0; i < n; ++i) {
    r.need(20);
    const uint32_t id = r.u32(), goldSales = r.u32(), goldCount = r.u32();
    const uint32_t bonusSales = r.u32(), bonusCount = r.u32();
    const std::string name = ItemName(id);
    const int64_t fill = 33 - 2 * int64_t(name.size());
    memo.push_back(to_string(id) + "     " + name + std::string(size_t(fill > 0 ? fill : 0), ' ') +
                   to_string(goldSales) + " (" + to_string(goldCount) + ")" + std::string(38, ' ') +
                   to_string(bonusSales) + " (" + to_string(bonusCount) + ")");
  }
  memo.push_back(std::string(54, '='));
}

void BoostResults(uint8_t kind, net::Reader& r) {
  static const char* const kTitles[] = {t::kGoldBoost, t::kExpBoost, t::kIvBoost};
  static const char* const kLabels[] = {" AddGold:", " AddExp:", " AddIV:"};
  Memo& memo = Sink(&TForm5::Memo8);
  const uint8_t error = r.u8();
  const uint8_t n = r.u8();
  memo.push_back("========" + std::string(kTitles[kind - 1]) + "========");
  memo.push_back("<" + std::string(t::kUpdated) + ": " + Time() + ">");
  for (uint8_t i = 1; i <= n; ++i) {
    r.need(8);
    const uint32_t id = r.u32(), amount = r.u32();
    memo.push_back("[" + to_string(i) + "] ID:" + to_string(id) + kLabels[kind - 1] +
                   to_string(amount));
  }
  if (error != 0) memo.push_back("ErrorCode: " + to_string(error));
  memo.push_back("");
}

}  // namespace

TMonitorManager::TMonitorManager() {
  if (!Form5) return;
  Form5->ServerMark = false;
  for (int32_t s = 0; s < TForm5::kSlots; ++s)
    Form5->ShowSlotCaption(s, 0);
}

void TMonitorManager::RevMonitorReport(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t minor = r.minor();
  switch (minor) {
    case 1: {
      const uint8_t sub = r.u8();
      if (sub == 1) {
        const uint8_t kind = r.u8();
        const uint16_t flags = r.u16();
        if (Form5) Form5->ServerMark = (flags & 1) != 0;
        Memo& memo = Sink(&TForm5::Memo2);
        memo.push_back(Rule());
        if (kind == 1) memo.push_back(t::kWatchFull + std::string(" <") + Time() + ">");
        if (kind == 2)
          memo.push_back(t::kWatchAllSet + std::string(" (") + to_string(flags) + ") <" + Time() +
                         ">");
        if (kind == 3) memo.push_back(t::kWatchAllRemoved + std::string(" <") + Time() + ">");
      } else if (sub == 2) {
        WriteLink(Sink(&TForm5::Memo2), kWatchLinks, r.u8());
      }
      return;
    }
    case 2:
      return WriteLink(Sink(&TForm5::Memo1), kButtonLinks, r.u8());
    case 3: {
      if (r.u8() != 1) return;
      r.need(8);
      const uint16_t peak = r.u16(), current = r.u16(), inGame = r.u16(), most = r.u16();
      Memo& memo = Sink(&TForm5::Memo1);
      memo.push_back(Rule());
      memo.push_back("<" + std::string(t::kUpdated) + ": " + Time() + ">");
      memo.push_back(t::kPeakLinks + std::string(": ") + to_string(peak));
      memo.push_back(t::kCurrentLinks + std::string(": ") + to_string(current));
      memo.push_back(t::kInGame + std::string(": ") + to_string(inGame));
      memo.push_back(t::kMaxLinks + std::string(": ") + to_string(most));
      return;
    }
    case 4: {
      if (r.u8() != 1) return;
      r.need(2);
      const uint16_t count = r.u16();
      Memo& memo = Sink(&TForm5::Memo1);
      memo.push_back(Rule());
      memo.push_back(r.rest() + "(" + to_string(count) + ") <" + Time() + ">");
      return;
    }
    case 5: {
      if (r.u8() != 1) return;
      r.need(6);
      const uint16_t limit = r.u16();
      const uint32_t n = r.u32();
      Memo& memo = Sink(&TForm5::Memo1);
      memo.push_back(Rule());
      memo.push_back("<" + std::string(t::kUpdated) + ": " + Time() + ">");
      memo.push_back(t::kSceneLimit + std::string(": ") + to_string(limit));
      memo.push_back("SceneID(Player Quant)");
      // The count comes from the wire: one line per record read.
      for (uint32_t i = 0; i < n; ++i) {
        r.need(6);
        const uint16_t scene = r.u16();
        const uint16_t players = uint16_t(r.u32());
        memo.push_back(to_string(scene) + "(" + to_string(players) + ")");
      }
      return;
    }
    case 101: {
      const uint8_t sub = r.u8();
      Memo& memo = Sink(&TForm5::Memo5);
      if (sub == 1) return SlotChoice(r.u8(), 0, 0, 0);
      if (sub != 2 && sub != 3) return;
      r.need(6);
      const uint32_t id = r.u32();
      const uint16_t server = r.u16();
      memo.push_back("PlayerID: " + to_string(id));
      memo.push_back("ServerNo: " + to_string(server));
      if (sub == 2) memo.push_back("IPAddress: " + r.rest());
      return;
    }
    case 102: {
      if (r.u8() != 1) return;
      r.need(6);
      const uint8_t a = r.u8(), b = r.u8(), c = r.u8(), d = r.u8();
      const uint16_t n = r.u16();
      Memo& memo = Sink(&TForm5::Memo5);
      memo.push_back(std::string(35, '='));
      memo.push_back("IP Address: " + AddressText(a, b, c, d));
      for (uint16_t i = 0; i < n; ++i) {
        r.need(4);
        memo.push_back(to_string(r.u32()));
      }
      memo.push_back("Total Quant: " + to_string(n));
      memo.push_back("================END================");
      return;
    }
    case 103: {
      if (r.u8() != 1) return;
      const uint8_t slot = r.u8();
      if (slot < 1 || slot > TForm5::kSlots)
        throw net::RangeError("monitor slot " + to_string(slot) + " out of range");
      r.need(6);
      const uint32_t id = r.u32();
      const uint16_t flags = r.u16();
      WatchedIds[slot - 1] = id;
      if (Form5) {
        TForm5::Slot& s = Form5->Slots[slot - 1];
        s.ProtocolMark = (flags & 1) != 0;
        s.ChatMark = (flags & 2) != 0;
        const std::string on = "<" + Time() + "> " + t::kWatchOn + " " + to_string(id);
        if (s.ProtocolMark) s.ProtocolMemo.push_back(on);
        if (s.ChatMark) s.ChatMemo.push_back(on);
        Form5->ShowSlotCaption(slot - 1, id);
      }
      return SlotChoice(id != 0 ? 2 : 3, slot, id, flags);
    }
    case 104: {
      const uint8_t sub = r.u8();
      const uint8_t slot = r.u8();
      if ((sub != 1 && sub != 2) || slot < 1 || slot > TForm5::kSlots || !Form5) return;
      TForm5::Slot& s = Form5->Slots[slot - 1];
      if (sub == 1) {
        std::string line = "<" + Time() + "> = " + to_string(r.u8());
        if (!r.atEnd()) line += "-" + to_string(r.u8());
        s.ProtocolMemo.push_back(line);
        return;
      }
      const uint8_t channel = r.u8();
      r.need(4);
      const uint32_t sender = r.u32();
      const std::string head = ChatHead(channel, sender, r);
      s.ChatMemo.push_back("<" + Time() + "> " + head + ": " + r.rest());
      return;
    }
    case 105: {
      const uint8_t sub = r.u8();
      Memo& memo = Sink(&TForm5::Memo5);
      if (sub == 1) {
        const uint8_t count = r.u8();
        for (uint8_t i = 0; i < count; ++i)
          memo.push_back("< ThingId of Index  > " + to_string(r.u8()));
      } else if (sub == 2) {
        r.need(5);
        const uint32_t id = r.u32();
        const uint8_t count = r.u8();
        if (id > 0xFFFF) return;
        std::string line = ("< Item deleted >  " + ItemName(id)).substr(0, 32);
        line = (line + t::kCountLabel).substr(0, 42);
        memo.push_back(line + to_string(count));
      }
      return;
    }
    case 201: {
      const uint8_t kind = r.u8();
      if (kind >= 1 && kind <= 3) return BoostResults(kind, r);
      if (kind == 4) return SalesRecords(r);
      return;
    }
    default:
      return;
  }
}

void TMonitorManager::ShowWatchedPlayer(uint32_t Id) {
  if (!Form5 || AccountKind(int32_t(GmOwnId())) != kMonitorKind) return;
  if (Id > kSecondCharacter) Id %= kSecondCharacter;
  for (int32_t s = 0; s < TForm5::kSlots; ++s) {
    if (WatchedIds[size_t(s)] != Id) continue;
    Form5->ShowSlotCaption(s, Id);
    return;
  }
}

void TForm5::ShowSlotCaption(int32_t SlotIndex, uint32_t Id) {
  if (SlotIndex < 0 || SlotIndex >= kSlots) return;
  std::string name = "------";
  int c = 0;
  if (const TWorldPlayer* p = WHumManage ? WHumManage->WorldPlayerById(Id) : nullptr) {
    name = p->Name;
    c = 1;
  } else if (const TWorldPlayer* q =
                 WHumManage ? WHumManage->WorldPlayerById(Id + kSecondCharacter) : nullptr) {
    name = q->Name;
    c = 2;
  }
  Slots[size_t(SlotIndex)].Caption =
      t::kCaptionName + name + t::kCaptionId + to_string(Id) + "(" + to_string(c) + t::kCaptionEnd;
}
