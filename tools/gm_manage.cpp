#include "tools/gm_manage.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "actors/base_player.h"
#include "hud/chat_log.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "player/chat_archive.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "tools/gm_form.h"
#include "tools/gm_texts.h"

TGmManage* GmManage = nullptr;

uint32_t GmOwnId() {
  return LocalPlayer ? LocalPlayerBase()->CharId : 0;
}

namespace {

constexpr uint8_t kChatWorld = 1;
constexpr uint8_t kChatWhisper = 3;
constexpr uint8_t kChatGm = 4;
constexpr uint8_t kOwnColour = 255;

void ChatLine(uint32_t sender, const std::string& text, uint8_t kind) {
  if (TalkMsgForm) TalkMsgForm->AddMessage(sender, text, kind, kOwnColour, 0);
}

std::string ChannelName(uint8_t channel) {
  switch (channel) {
    case 1:
      return gmtext::kChannelWorld;
    case 2:
      return gmtext::kChannelLocal;
    case 3:
      return gmtext::kChannelWhisper;
    case 5:
      return gmtext::kChannelTeam;
    case 6:
      return gmtext::kChannelGroup;
    case 7:
      return gmtext::kChannelGuild;
    default:
      return "";
  }
}

const TGmForm::GridRow kOnlineHeadings{gmtext::kHeadId, gmtext::kHeadName, gmtext::kHeadScene};

// One online-list record: name, id, scene. A record cut short raises.
TGmForm::GridRow OnlineRecord(net::Reader& r) {
  std::string name = r.pstr();
  r.need(6);
  const uint32_t id = r.u32();
  const uint16_t scene = r.u16();
  return {std::to_string(id), std::move(name), std::to_string(scene)};
}

}  // namespace

std::string AddressText(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
         std::to_string(d);
}

std::string AddressText(uint32_t value) {
  return AddressText(uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                     uint8_t(value >> 24));
}

uint16_t TGmManage::FirstFreeEntry() const {
  for (size_t i = 1; i <= kEntries; ++i)
    if (GmMessageTable[i].Index == 0) return uint16_t(i);
  return 0;
}

void TGmManage::RevPlayerReachable(std::string_view Payload) {
  const uint32_t id = net::Reader(Payload).u32();
  for (size_t i = 1; i <= kEntries; ++i) {
    const GmMessage& e = GmMessageTable[i];
    if (e.Index == 0 || e.TargetId != id) continue;
    CurrentEntry = uint16_t(i);
    if (FConnect) FConnect->Send(199, 3, 0);
  }
}

void TGmManage::RevGmChat(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t sender = r.u32();
  r.pstr();  // the sender's name is not shown
  ChatLine(sender, r.rest(), kChatGm);
}

void TGmManage::RevLetter(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t id = r.u32();
  const double when = r.f64();
  if (GmForm)
    GmForm->StringGrid5.push_back({std::to_string(id), ShortDateTimeText(when), r.rest()});
}

void TGmManage::RevGmWhisper(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t sender = r.u32();
  ChatLine(sender, r.rest(), kChatWhisper);
}

void TGmManage::RevGmShout(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t sender = r.u32();
  ChatLine(sender, r.rest(), kChatWorld);
}

void TGmManage::RevReplyDelivered(std::string_view Payload) {
  net::Reader r(Payload);
  const uint32_t id = r.u32();
  const uint16_t index = r.u16();
  for (size_t i = 1; i <= kEntries; ++i) {
    GmMessage& e = GmMessageTable[i];
    if (e.Index != 0 && e.Index == index && e.TargetId == id) {
      e = GmMessage();
      return;
    }
  }
}

void TGmManage::RevOnlineList(std::string_view Payload) {
  if (!GmForm) return;
  net::Reader r(Payload);
  r.need(4);
  const uint32_t count = r.u32();
  // The count comes from the wire: rows are added as records are read, so
  // a body shorter than its count stops at its end.
  TGmForm::Grid& grid = GmForm->StringGrid3;
  grid.assign(1, kOnlineHeadings);
  for (uint32_t i = 0; i < count; ++i)
    grid.push_back(OnlineRecord(r));
}

void TGmManage::RevOnlineJoin(std::string_view Payload) {
  if (!GmForm) return;
  net::Reader r(Payload);
  TGmForm::GridRow row = OnlineRecord(r);
  GmForm->StringGrid3.push_back(std::move(row));
  GmForm->StringGrid3.front() = kOnlineHeadings;
}

void TGmManage::RevChannelLine(std::string_view Payload) {
  if (!GmForm) return;
  net::Reader r(Payload);
  const std::string channel = ChannelName(r.u8());
  const std::string id = std::to_string(r.u32());
  const std::string text = r.rest();
  GmForm->StringGrid4.push_back({channel, id, text});
  GmForm->Memo7.push_back(channel + gmtext::kWideColon + id + "  " + text);
}

void TGmManage::RevOnlineLeave(std::string_view Payload) {
  if (!GmForm) return;
  const uint32_t id = net::Reader(Payload).u32();
  TGmForm::Grid& grid = GmForm->StringGrid3;
  // The row moved into place r is not looked at again: two adjacent rows of
  // one id leave the second.
  for (size_t r = 1; r < grid.size(); ++r) {
    const std::string& cell = grid[r][0];
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size())
      throw net::RangeError("online list row " + std::to_string(r) + " holds no id");
    if (value == int64_t(id)) grid.erase(grid.begin() + std::ptrdiff_t(r));
  }
}

void TGmManage::RevAnnounceLine(std::string_view Payload) {
  if (!GmForm) return;
  GmForm->StringGrid4.back() = {"(Announce):", "", net::Reader(Payload).rest()};
}
