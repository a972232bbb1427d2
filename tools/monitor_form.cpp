// The server monitor's window: its requests, its slot pages and its files.
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/map_rules.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "platform/debug_log.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "tools/gm_manage.h"
#include "tools/gm_texts.h"
#include "tools/monitor_manager.h"

TForm5* Form5 = nullptr;

namespace {

constexpr uint8_t kMonitorAccountKind = 8;
constexpr int32_t kYes = 0;

// A whole number of the edits; nothing for another text.
std::optional<int64_t> Number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return v;
}

// The edits' conversion: a text that is no number fails the button.
int64_t Convert(const std::string& text) {
  const std::optional<int64_t> v = Number(text);
  if (!v) throw std::invalid_argument("'" + text + "' is not a valid integer value");
  return *v;
}

std::string Fields(const net::Body& b) {
  return b.str().substr(2);
}

}  // namespace

TForm5::TForm5() {
  Form5 = this;
  delete MonitorManager;
  MonitorManager = new TMonitorManager();
}

TForm5::~TForm5() {
  delete MonitorManager;
  MonitorManager = nullptr;
  if (Form5 == this) Form5 = nullptr;
}

void TForm5::Send(uint8_t Minor, std::string Request) {
  if (!MonitorManager) return;
  MonitorManager->Request = std::move(Request);
  if (FConnect) FConnect->Send(200, Minor, 0);
}

void TForm5::SetServerWatch() {
  if (!ServerLinkCheck) return;
  Send(1, Fields(net::Body(200, 1).u16(1)));
  MonitorManager->Request.clear();
}

void TForm5::CancelServerWatch() {
  Send(1, Fields(net::Body(200, 1).u16(0)));
}

void TForm5::AskServer(uint8_t Minor) {
  if (Minor >= 2 && Minor <= 5) Send(Minor, "");
}

void TForm5::FindStream() {
  if (Edit1.empty()) return;
  const int64_t id = Convert(Edit1);
  if (id != 0) Send(101, Fields(net::Body(200, 101).u32(uint32_t(id))));
}

void TForm5::FindSameAddress() {
  if (Edit2.empty() || Edit2.front() == '.') return;
  std::string_view rest = Edit2;
  net::Body b(200, 102);
  for (int part = 0; part < 4; ++part) {
    const size_t dot = part < 3 ? rest.find('.') : std::string_view::npos;
    const std::optional<int64_t> v = Number(rest.substr(0, dot));
    if (!v || *v < 0 || *v > 255 || (part < 3 && dot == std::string_view::npos)) {
      Memo5.push_back("IP Set Error!!");
      if (MonitorManager) MonitorManager->Request.clear();
      return;
    }
    b.u8(uint8_t(*v));
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  }
  Send(102, Fields(b));
}

void TForm5::SetSlotWatch() {
  if (Edit1.empty() || !MonitorManager) return;
  const std::optional<int64_t> typed = Number(Edit1);
  if (!typed) return Memo5.push_back("Set Error!!");
  uint32_t id = uint32_t(*typed);
  if (id == 0) return Memo5.push_back("ID=0!!");
  if (id > 4'500'000) id %= 4'500'000;
  const Slot& s = Slots[size_t(SlotPage)];
  const uint16_t flags = uint16_t((s.ProtocolCheck ? 1 : 0) + (s.ChatCheck ? 2 : 0));
  if (flags == 0) return;
  const uint32_t old = MonitorManager->WatchedIds[size_t(SlotPage)];
  if (old != 0 && old != id) {
    const std::string ask = std::string(gmtext::kChangeWatch) + "\r" + std::to_string(old) +
                            " -> " + std::to_string(id) + "\r" + gmtext::kSure;
    if (platform::MessageBoxes().Show("", ask, {"Yes", "No"}) != kYes) return;
  }
  Send(103, Fields(net::Body(200, 103).u8(uint8_t(SlotPage + 1)).u32(id).u16(flags)));
}

void TForm5::CancelSlotWatch() {
  if (!MonitorManager) return;
  const uint32_t id = MonitorManager->WatchedIds[size_t(SlotPage)];
  if (id != 0) Send(103, Fields(net::Body(200, 103).u8(uint8_t(SlotPage + 1)).u32(id).u16(0)));
}

void TForm5::FindItem() {
  if (Edit1.empty()) return;
  const int64_t id = Convert(Edit1);
  const uint16_t item = uint16_t(Convert(Edit3));
  if (id != 0 && item != 0)
    Send(104, Fields(net::Body(200, 104).u8(1).u32(uint32_t(id)).u16(item)));
}

void TForm5::DeleteItem() {
  if (Edit1.empty()) return;
  const int64_t id = Convert(Edit1);
  const uint16_t item = uint16_t(Convert(Edit3));
  const int64_t index = Convert(Edit4);
  if (id != 0 && item != 0 && index != 0)
    Send(104, Fields(net::Body(200, 104).u8(2).u32(uint32_t(id)).u16(item).u8(uint8_t(index))));
}

void TForm5::SelectSlotPage(int32_t Page) {
  if (Page < 0 || Page >= kSlots) return;
  SlotPage = Page;
  Edit1 = std::to_string(MonitorManager ? MonitorManager->WatchedIds[size_t(Page)] : 0);
}

void TForm5::SaveSlotMemo(bool Protocol) {
  const std::string file = std::string(Protocol ? "Data\\SaveProtocol_" : "Data\\SaveChannel_") +
                           std::to_string(SlotPage + 1) + ".txt";
  if (platform::MessageBoxes().Show("", gmtext::kSaveTo + file, {"Yes", "No"}) != kYes) return;
  const Slot& s = Slots[size_t(SlotPage)];
  std::string text;
  for (const std::string& line : Protocol ? s.ProtocolMemo : s.ChatMemo)
    text += line + "\r\n";
  if (platform::WriteFileAtomic(file, text.data(), text.size()))
    platform::ShowMessage(file + gmtext::kSaved);
}

void TForm5::AskBoost(uint8_t Kind) {
  if (Kind < 1 || Kind > 4) return;
  if (Kind == 4 && AccountKind(int32_t(GmOwnId())) != kMonitorAccountKind) return;
  Send(201, Fields(net::Body(200, 201).u8(Kind)));
}

std::string TForm5::RunControl(std::string_view Line) {
  const size_t space = Line.find(' ');
  const std::string_view name = Line.substr(0, space);
  const std::string text(space == std::string_view::npos ? std::string_view{}
                                                         : Line.substr(space + 1));
  Slot& slot = Slots[size_t(SlotPage)];
  try {
    if (name == "Edit1")
      Edit1 = text;
    else if (name == "Edit2")
      Edit2 = text;
    else if (name == "Edit3")
      Edit3 = text;
    else if (name == "Edit4")
      Edit4 = text;
    else if (name == "ServerLink")
      ServerLinkCheck = text == "1";
    else if (name == "Protocol")
      slot.ProtocolCheck = text == "1";
    else if (name == "Chat")
      slot.ChatCheck = text == "1";
    else if (name == "Page")
      SelectSlotPage(int32_t(Number(text).value_or(0)) - 1);
    else if (name == "SetServerWatch")
      SetServerWatch();
    else if (name == "CancelServerWatch")
      CancelServerWatch();
    else if (name == "Links")
      AskServer(2);
    else if (name == "Counts")
      AskServer(3);
    else if (name == "Battles")
      AskServer(4);
    else if (name == "Scenes")
      AskServer(5);
    else if (name == "FindStream")
      FindStream();
    else if (name == "SameAddress")
      FindSameAddress();
    else if (name == "SetSlotWatch")
      SetSlotWatch();
    else if (name == "CancelSlotWatch")
      CancelSlotWatch();
    else if (name == "FindItem")
      FindItem();
    else if (name == "DeleteItem")
      DeleteItem();
    else if (name == "SaveProtocol")
      SaveSlotMemo(true);
    else if (name == "SaveChat")
      SaveSlotMemo(false);
    else if (name == "Boost")
      AskBoost(uint8_t(Number(text).value_or(0)));
    else
      return "no such control";
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("monitor: ") + e.what());
    return e.what();
  }
  return "ok";
}
