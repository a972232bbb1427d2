#include "features/trade/auction_manage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/item_table.h"
#include "features/trade/auction_windows.h"
#include "gui/boxes/talk_msg_form.h"
#include "hud/chat_log.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "player/chat_archive.h"
#include "player/player.h"
#include "player/usability_checks.h"

TOq_AuctionManage* AuctionManage = nullptr;

namespace {

constexpr uint8_t kAuctionMajor = 95;
constexpr uint8_t kLastStand = 3;
constexpr uint8_t kLastBagSlot = 50;
constexpr uint8_t kQueuedShown = 5;
constexpr size_t kBidderNameBytes = 14;
constexpr int32_t kAuctionToldMs = 2000;
constexpr int32_t kTradeAction = 2;
constexpr uint8_t kAuctionChatKind = 10;
constexpr uint8_t kAuctionChatColour = 255;
constexpr uint8_t kOnAuctionLock = 6;
constexpr size_t kLogTextIndent = 46;
constexpr const char* kAuctionOwner = "auction";
constexpr const char* kLineEnd = "\r\n";

uint8_t AuctionStandNumber(net::Reader& r) {
  const uint8_t stand = r.u8();
  if (stand < 1 || stand > kLastStand) throw net::RangeError("auction stand out of range");
  return stand;
}

uint8_t AuctionBagSlot(net::Reader& r) {
  const uint8_t slot = r.u8();
  if (slot < 1 || slot > kLastBagSlot) throw net::RangeError("auction bag slot out of range");
  return slot;
}

TWk_EquipImage* AuctionBagIcon(uint8_t slot) {
  return EquipForm ? EquipForm->Icons[slot] : nullptr;
}

void AuctionChatLine(const std::string& text, uint8_t kind = kAuctionChatKind) {
  if (TalkMsgForm)
    TalkMsgForm->AddMessage(LocalPlayer ? LocalPlayer->CharId : 0, text, kind, kAuctionChatColour,
                            0);
}

std::string AuctionItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

// A text kept to a byte limit, the way a fixed-size string takes what is
// appended to it: what does not fit is dropped, even half a character.
void AppendWithin(std::string& text, std::string_view more, size_t limit) {
  text.append(more);
  if (text.size() > limit) text.resize(limit);
}

void QueueAuctionBody(net::Body& body) {
  net::Wk_AddSedQueue(body.str());
}

}  // namespace

std::string AuctionLogTime(double When) {
  // "yyyy/mm/dd hh:mm:ss" with the log's two spaces between date and time.
  std::string text = ArchiveStampText(When);
  const size_t gap = text.find(' ');
  if (gap != std::string::npos) text.insert(gap, 1, ' ');
  return text;
}

// --- one stand ------------------------------------------------------------------

void TOq_AucInlet::Clear() {
  SellerId = 0;
  BidderId = 0;
  Price = 0;
  Present = 0;
  Countdown = 0;
  QueueCount = 0;
  OwnQueuePos = 0;
  AcceptedPrice = 0;
  AcceptedSlot = 0;
  QueuedItems.fill(0);
  BidderName.clear();
}

void TOq_AucInlet::EmptyListing() {
  SellerId = 0;
  BidderId = 0;
  Price = 0;
  Present = 0;
  Countdown = 0;
  QueuedItems.fill(0);
  OwnQueuePos = 0;
  AcceptedPrice = 0;
  BidderName.clear();
  if (ItemIcon) {
    ItemIcon->ItemId = 0;
    ItemIcon->PictureIndex = -1;
    ItemIcon->Count = 0;
  }
}

void TOq_AucInlet::ReadListing(std::string_view Fields, bool Branch1) {
  net::Reader r(Fields, 1);
  if (Branch1) {
    OwnQueuePos = r.u8();
    SellerId = r.u32();
  }
  Price = r.u32();
  if (Branch1) {
    BidderId = r.u32();
  } else {
    BidderName = r.pstr().substr(0, kBidderNameBytes);
  }
  Countdown = r.u8();

  // The item in the fields of an inventory record, in the listing's order.
  TWk_EquipImage scratch;
  TWk_EquipImage& icon = ItemIcon ? *ItemIcon : scratch;
  icon.ItemId = r.u16();
  icon.Count = r.u8();
  icon.Wear = r.u8();
  icon.Attribute1 = r.u8();
  icon.ForgeLevel = r.u8();
  icon.Value1 = r.u32();
  icon.AmmoItemId = int16_t(r.u16());
  icon.Content = r.u16();
  icon.InsertedItemId = r.u16();
  icon.TimeValue = r.f64();
  icon.PlusLevel = r.u8();
  icon.Attribute3 = r.u8();
  icon.LookItemId = r.u16();
  icon.PictureIndex = ItemTable ? ItemTable->GetPictureIndex(uint16_t(icon.ItemId)) : -1;

  QueueCount = r.u8();
  // A count of 198 (the queue is full) or any other above five still sends
  // only the first five ids; places past those read stay empty.
  const uint8_t listed = std::min(QueueCount, kQueuedShown);
  QueuedItems.fill(0);
  for (uint8_t i = 1; i <= listed; ++i)
    QueuedItems[i] = r.u16();
}

void TOq_AucInlet::SendCancel() const {
  net::Body body(kAuctionMajor, 3);
  body.u8(Index);
  QueueAuctionBody(body);
}

// --- the auction window's model ---------------------------------------------------

TOq_AuctionManage::~TOq_AuctionManage() {
  if (AuctionManage == this) AuctionManage = nullptr;
}

bool TOq_AuctionManage::IsBranch1() {
  return ChosenServerNumber % 100 == 1;
}

std::string TOq_AuctionManage::LogFileName() {
  if (!LocalPlayer) return {};
  return "User\\" + std::to_string(LocalPlayer->CharId) + "Auc.Dat";
}

void TOq_AuctionManage::LoadLog() {
  AuctionLog.clear();
  logLoaded_ = false;
  logUnreadable_ = false;
  fileInStep_ = false;
  const std::string name = LogFileName();
  if (name.empty()) return;
  logOwner_ = LocalPlayer->CharId;
  logLoaded_ = true;
  std::vector<uint8_t> bytes;
  platform::ReadFailure why = platform::ReadFailure::None;
  if (!platform::ReadWholeFile(name, bytes, platform::kDefaultReadLimit, &why)) {
    if (why != platform::ReadFailure::Missing) {
      // Writing the log back now would wipe what could not be read.
      logUnreadable_ = true;
      platform::DeveloperLogLine("auction log not read: " + name + " (" +
                                 platform::ReadFailureText(why) + ")");
    } else {
      fileInStep_ = true;
    }
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::vector<std::string_view> lines = platform::TextLines(text);
  const size_t from = lines.size() > kMaxLogLines ? lines.size() - kMaxLogLines : 0;
  AuctionLog.assign(lines.begin() + std::ptrdiff_t(from), lines.end());
  fileInStep_ = from == 0 && (text.empty() || text.back() == '\n');
}

bool TOq_AuctionManage::LogHeldForLocalPlayer() const {
  return logLoaded_ && LocalPlayer && logOwner_ == LocalPlayer->CharId;
}

void TOq_AuctionManage::WriteLog() {
  const std::string name = LogFileName();
  if (name.empty()) return;
  // Closed before it was ever opened for this player: the file's own lines
  // go back, not an empty log or another character's.
  if (!LogHeldForLocalPlayer()) LoadLog();
  if (logUnreadable_) return;
  std::string text;
  for (const std::string& line : AuctionLog)
    text += line + kLineEnd;
  fileInStep_ =
      platform::CreateDir("User") && platform::WriteFileAtomic(name, text.data(), text.size());
  if (!fileInStep_) platform::DeveloperLogLine("auction log not written: " + name);
}

void TOq_AuctionManage::AppendLogLine(const std::string& Line) {
  if (!LogHeldForLocalPlayer()) LoadLog();
  AuctionLog.push_back(Line);
  if (AuctionLog.size() > kMaxLogLines) {
    const size_t drop = AuctionLog.size() - (kMaxLogLines - kMaxLogLines / 10);
    AuctionLog.erase(AuctionLog.begin(), AuctionLog.begin() + std::ptrdiff_t(drop));
    fileInStep_ = false;
  }
  if (logUnreadable_) return;
  if (!fileInStep_) return WriteLog();
  const std::string name = LogFileName();
  fileInStep_ = platform::CreateDir("User") && platform::AppendFile(name, Line + kLineEnd);
  if (!fileInStep_) platform::DeveloperLogLine("auction log not written: " + name);
}

void TOq_AuctionManage::Show() {
  if (CheckSecurityLock(kTradeAction, 0)) return;
  if (PlayingOnInterserver()) {
    Hide();
    return;
  }
  ClearStands();
  net::Body open(kAuctionMajor, 0);
  open.u8(1);
  QueueAuctionBody(open);
  LoadLog();
  TFq_FixedForm::Show();
}

void TOq_AuctionManage::Hide() {
  TFq_FixedForm::Hide();
  if (SellForm) SellForm->Hide();
  if (BidForm) BidForm->Hide();
  if (InfoForm) InfoForm->Hide();
  net::Body close(kAuctionMajor, 0);
  close.u8(0);
  QueueAuctionBody(close);
  WriteLog();
}

void TOq_AuctionManage::ClearStands() {
  for (uint8_t i = 1; i <= kLastStand; ++i) {
    TOq_AucInlet& stand = Stands[i];
    stand.Clear();
    if (stand.ItemIcon) {
      stand.ItemIcon->ItemId = 0;
      stand.ItemIcon->PictureIndex = -1;
      stand.ItemIcon->Count = 0;
    }
  }
  CurrentStand = 0;
  ChosenSlot = 0;
}

void TOq_AuctionManage::RevAuction(std::string_view Payload) {
  net::Reader r(Payload);
  switch (r.minor()) {
    case 0:
      RevListing(Payload);
      break;
    case 1:
      RevSellAnswer(Payload);
      break;
    case 2:
      RevNewBid(Payload);
      break;
    case 3: {
      const uint8_t stand = AuctionStandNumber(r);
      Stands[stand].Countdown = r.u8();
      break;
    }
    case 4:
      if (TWk_EquipImage* icon = AuctionBagIcon(AuctionBagSlot(r))) icon->BusyAux = 0;
      break;
    case 5:
      RevResult(Payload);
      break;
    case 6:
      ShowTimedMessage("Too many abandoned bids", kAuctionToldMs);
      break;
    case 7:
      AuctionChatLine("Item soon appear on Sale" + std::to_string(r.u8()) + " on auction!");
      break;
    default:
      break;
  }
}

void TOq_AuctionManage::RevListing(std::string_view Payload) {
  net::Reader r(Payload);
  TOq_AucInlet& stand = Stands[AuctionStandNumber(r)];
  const uint8_t present = r.atEnd() ? 0 : r.u8();
  if (present == 0) {
    stand.EmptyListing();
    return;
  }
  stand.Present = present;
  stand.ReadListing(r.restView(), IsBranch1());
}

void TOq_AuctionManage::RevSellAnswer(std::string_view Payload) {
  net::Reader r(Payload);
  TOq_AucInlet& stand = Stands[AuctionStandNumber(r)];
  const uint8_t position = r.u8();
  if (position == 0) {
    stand.OwnQueuePos = 0;
    ShowTimedMessage("Max queue. Try again later", kAuctionToldMs);
    return;
  }
  // A slot out of range drops the whole answer.
  const uint8_t slot = AuctionBagSlot(r);
  const uint32_t price = r.u32();
  stand.OwnQueuePos = position;
  stand.AcceptedSlot = slot;
  stand.AcceptedPrice = price;
  if (TWk_EquipImage* icon = AuctionBagIcon(slot)) {
    icon->BusyAux = kOnAuctionLock;
    icon->BusyKind = 0;
  }
  ShowTimedMessage("Auction accepted", kAuctionToldMs);
  if (SellForm) SellForm->Hide();
}

void TOq_AuctionManage::RevNewBid(std::string_view Payload) {
  net::Reader r(Payload);
  TOq_AucInlet& stand = Stands[AuctionStandNumber(r)];
  const bool branch1 = IsBranch1();
  if (branch1)
    stand.BidderId = r.u32();
  else
    stand.BidderName = r.pstr().substr(0, kBidderNameBytes);
  stand.Price = r.u32();
  stand.Countdown = r.u8();
  if (branch1 && stand.OwnQueuePos == 1) stand.OwnPrice = stand.Price;
}

void TOq_AuctionManage::RevResult(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t kind = r.u8();
  ResultTime = r.f64();
  std::string logText;
  std::string chat;
  uint8_t chatKind = kAuctionChatKind;
  double when = ResultTime;
  switch (kind) {
    case 1:
    case 2: {
      const uint8_t count = r.u8();
      const uint32_t gold = r.u32();
      const std::string name = AuctionItemName(r.u16());
      const std::string amount = std::to_string(gold) + "Gold";
      const std::string piece = name + "x" + std::to_string(count) + ", ";
      if (kind == 1) {
        logText = "Bid won: " + piece + "Spent " + amount;
        AppendWithin(chat, "Your bid won " + name, 28);
        AppendWithin(chat, kBig5FullComma, 30);
        AppendWithin(chat, "spent ", 34);
      } else {
        logText = "Sold: " + piece + "Obtain: " + amount;
        AppendWithin(chat, "Sale succeeded " + name, 28);
        AppendWithin(chat, kBig5FullComma, 30);
        AppendWithin(chat, "obtain ", 35);
      }
      // The chat line keeps the figure apart from its unit.
      chat += std::to_string(gold) + " Gold";
      when = Now();
      break;
    }
    case 3: {
      const uint8_t slot = AuctionBagSlot(r);
      std::string name;
      int32_t count = 0;
      if (LocalPlayer) {
        name = LocalPlayer->Inventory[slot].ItemName();
        count = LocalPlayer->Inventory[slot].Count;
      }
      logText = " unsold: " + name + "x" + std::to_string(count);
      chat = "No bidders. " + name + " unsold";
      if (TWk_EquipImage* icon = AuctionBagIcon(slot)) icon->BusyAux = 0;
      break;
    }
    case 4: {
      const uint8_t reason = r.u8();
      const std::string name = AuctionItemName(r.u16());
      struct TFailure {
        const char* Why;
        size_t Within;
      };
      static constexpr TFailure kFailures[] = {
          {"Seller gold is max", 39}, {"Buyer gold low", 35}, {"Buyer inv full", 37}};
      if (reason >= 1 && reason <= 3) {
        const TFailure& f = kFailures[reason - 1];
        logText = name + " unsold: " + f.Why;
        AppendWithin(chat, name + " unsold", 19);
        AppendWithin(chat, ": ", 21);
        AppendWithin(chat, f.Why, f.Within);
        if (reason == 3) chatKind = 0;
      } else if (reason == 4) {
        logText = "Bid failed: Seller offline";
        chat = "Seller went offline";
      } else {
        return;
      }
      break;
    }
    default:
      return;
  }
  AuctionChatLine(chat, chatKind);
  LogLine = AuctionLogTime(when) + std::string(kLogTextIndent, ' ') + logText;
  AppendLogLine(LogLine);
  if (InfoForm) InfoForm->LogPos = 0;
}

// --- the message rows ---------------------------------------------------------------

void RegisterAuctionMessages(net::Dispatcher& handlers, net::Composer& builders) {
  handlers.onMajor(
      kAuctionMajor,
      [](std::string_view payload) {
        if (AuctionManage) AuctionManage->RevAuction(payload);
      },
      kAuctionOwner);
  builders.on(
      kAuctionMajor, 1,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TOq_AuctionManage* a = AuctionManage;
        if (!a || a->CurrentStand > kLastStand) return;
        net::Body body(kAuctionMajor, 1);
        body.u8(a->CurrentStand).u8(a->ChosenSlot).u32(a->SellPrice);
        out.add(body);
      },
      kAuctionOwner);
  builders.on(
      kAuctionMajor, 2,
      [](uint8_t, uint32_t, net::BodyList& out) {
        const TOq_AuctionManage* a = AuctionManage;
        if (!a || a->CurrentStand > kLastStand) return;
        net::Body body(kAuctionMajor, 2);
        body.u8(a->CurrentStand).u32(a->BidPrice).u16(a->Stands[a->CurrentStand].BidItemId);
        out.add(body);
      },
      kAuctionOwner);
}
