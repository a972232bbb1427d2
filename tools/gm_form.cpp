#include "tools/gm_form.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "actors/base_player.h"
#include "hud/gm_target.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/message_box.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "tools/gm_console_window.h"
#include "tools/gm_manage.h"
#include "tools/gm_texts.h"

TGmForm* GmForm = nullptr;

namespace {

constexpr std::array<int32_t, TGmForm::kChannelBoxes> kChannelValues{1, 2, 4, 8, 16, 32, 64};
constexpr int32_t kNoAnswer = 1;  // the second button of a Yes/No question

// A whole number in 32 bits, the way the console's edits convert; nothing
// for any other text.
std::optional<int32_t> WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(v);
}

bool Confirmed(const std::string& text) {
  return platform::MessageBoxes().Show("", text, {"Yes", "No"}) != kNoAnswer;
}

}  // namespace

TGmForm::TGmForm() : StringGrid3(1), StringGrid4(1), StringGrid5(1) {}

// --- Letters page ---------------------------------------------------------------

void TGmForm::LetterGridKeyDown(bool CtrlAndLeftButtonOnly) {
  AddMode = CtrlAndLeftButtonOnly;
}

void TGmForm::LetterGridKeyUp() {
  AddMode = false;
}

void TGmForm::LetterGridClick(int32_t Row) {
  if (Row <= 0 || size_t(Row) >= StringGrid5.size()) return;
  const std::string& id = StringGrid5[size_t(Row)][0];
  if (AddMode) {
    Recipients.push_back(id);
    Memo8.push_back(gmtext::kPlayerId + id);
    return;
  }
  Recipients.assign(1, id);
  Memo8.assign({gmtext::kSendTo, gmtext::kPlayerId + id});
}

void TGmForm::Button47Click() {
  Recipients.clear();
  Memo8.assign(1, gmtext::kSendTo);
}

int32_t TGmForm::RecipientId(const std::string& Text) const {
  const std::optional<int32_t> id = WholeNumber(Text);
  if (!id) throw std::invalid_argument("'" + Text + "' is not a valid integer value");
  return *id;
}

int32_t TGmForm::AskForRecipient(const std::string& Text) {
  const int32_t id = RecipientId(Text);
  if (Vu_GMForm) Vu_GMForm->TargetId = uint32_t(id);
  return id;
}

void TGmForm::Button46Click() {
  if (Edit4.empty() || Recipients.empty()) return;
  for (const std::string& text : Recipients) {
    const int32_t id = AskForRecipient(text);
    const uint16_t entry = GmManage ? GmManage->FirstFreeEntry() : 0;
    if (GmManage && entry != 0)
      GmManage->GmMessageTable[entry] = TGmManage::GmMessage{entry, uint32_t(id), Edit4, Now()};
    else
      // A full table keeps nothing: the reply could never be delivered.
      Memo5.push_back("No free reply entry for " + text);
    if (FConnect) FConnect->Send(199, 1, 0);
  }
}

void TGmForm::Button48Click() {
  for (const std::string& text : Recipients) {
    AskForRecipient(text);
    if (FConnect) FConnect->Send(199, 1, 0);
  }
}

// --- Function page -----------------------------------------------------------------

void TGmForm::Button62Click() {
  if (GSIDEdit.empty() || !FConnect) return;
  FConnect->Send(16, 43, 0);
}

void TGmForm::ChannelBoxClick(int32_t Box, bool Checked) {
  if (Box < 0 || Box >= kChannelBoxes) return;
  ChannelChecks[size_t(Box)] = Checked;
  int32_t key = 0;
  for (size_t i = 0; i < ChannelChecks.size(); ++i)
    if (ChannelChecks[i]) key += kChannelValues[i];
  Label26 = std::to_string(key);
}

void TGmForm::Button36Click() {
  Visible = false;
}

void TGmForm::Button37Click() {
  Memo5.clear();
}

void TGmForm::Button53Click() {
  Memo10.clear();
}

void TGmForm::Button61Click() {
  Memo11.clear();
  IpPageVisible = false;
  PageIndex = kFunctionPage;
}

void TGmForm::ShowConsole() {
  PageIndex = 0;
  Visible = true;
  if (this == GmForm) ShowGmConsoleWindow();
}

// --- Automatic shout ------------------------------------------------------------------

void TGmForm::StartShout(int32_t Line) {
  if (Line < 0 || Line >= kShoutLines) return;
  ShoutLine& s = Shouts[size_t(Line)];
  if (s.Running) return;
  const std::string ask = "Msg : " + s.MsgEdit + "\r" + s.TimeEdit + " 1 post a minute" + "\r" +
                          "Send this message?" + "\r";
  if (!Confirmed(ask)) return;
  // A minutes text that is no whole number, or an interval past 32-bit
  // milliseconds, would fail on every frame: the line stays idle instead.
  const std::optional<int32_t> minutes = WholeNumber(s.TimeEdit);
  const int64_t ms = minutes ? int64_t(*minutes) * 60'000 : -1;
  if (ms < 0 || ms > std::numeric_limits<int32_t>::max()) {
    Memo5.push_back("Shout " + std::to_string(Line + 1) + ": bad minutes '" + s.TimeEdit + "'");
    return;
  }
  s.IntervalMs = uint32_t(ms);
  s.Running = true;
  s.LastShout = GetTickCount();
}

void TGmForm::StopShout(int32_t Line) {
  if (Line < 0 || Line >= kShoutLines || !Shouts[size_t(Line)].Running) return;
  if (Confirmed("Stop speaking?")) Shouts[size_t(Line)].Running = false;
}

void TGmForm::Button59Click() {
  for (ShoutLine& s : Shouts)
    s.Running = false;
}

void TGmForm::AutoShoutTick() {
  for (ShoutLine& s : Shouts) {
    if (!s.Running || TicksSince(s.LastShout) <= s.IntervalMs) continue;
    std::string body{char(199), char(6)};
    const uint32_t id = GmOwnId();
    for (int i = 0; i < 4; ++i)
      body.push_back(char((id >> (8 * i)) & 0xFF));
    body += s.MsgEdit;
    net::Wk_AddSedQueue(body);
    s.LastShout = GetTickCount();
  }
}

// --- Replies 16/31 and 16/32 -------------------------------------------------------------

void TGmForm::RevNumberRows(std::string_view Payload) {
  net::Reader r(Payload);
  const uint16_t count = r.u16();
  for (uint16_t i = 0; i < count; ++i) {
    r.need(8);
    const uint16_t a = r.u16();
    const uint8_t b = r.u8();
    const uint32_t c = r.u32();
    const uint8_t d = r.u8();
    Memo5.push_back(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                    std::to_string(d));
  }
}

void TGmForm::RevTextLine(std::string_view Payload) {
  net::Reader r(Payload);
  r.u32();
  Memo5.push_back(r.pstr());
}

// --- Control lines ---------------------------------------------------------------------------

std::string TGmForm::Contents(std::string_view Control) const {
  const auto join = [](const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
      out += (out.empty() ? "" : " | ") + l;
    return out;
  };
  const auto rows = [](const Grid& grid) {
    std::string out;
    for (const GridRow& r : grid)
      out += (out.empty() ? "" : " | ") + r[0] + "," + r[1] + "," + r[2];
    return out;
  };
  if (Control == "Memo1") return join(Memo1);
  if (Control == "Memo5") return join(Memo5);
  if (Control == "Memo7") return join(Memo7);
  if (Control == "Memo8") return join(Memo8);
  if (Control == "Memo11") return join(Memo11);
  if (Control == "StringGrid3") return rows(StringGrid3);
  if (Control == "StringGrid4") return rows(StringGrid4);
  if (Control == "StringGrid5") return rows(StringGrid5);
  if (Control == "Label26") return Label26;
  return "";
}

std::string TGmForm::RunControl(std::string_view Line) {
  const size_t space = Line.find(' ');
  const std::string_view name = Line.substr(0, space);
  const std::string text(space == std::string_view::npos ? std::string_view{}
                                                         : Line.substr(space + 1));
  const auto numbered = [&](std::string_view prefix) -> int32_t {
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::optional<int32_t> n = WholeNumber(name.substr(prefix.size()));
    return n && *n >= 1 && *n <= kShoutLines ? *n - 1 : -1;
  };
  try {
    if (name == "Edit4")
      Edit4 = text;
    else if (name == "GSIDEdit")
      GSIDEdit = text;
    else if (name == "StrEdit")
      StrEdit = text;
    else if (int32_t n = numbered("MsgEdit"); n >= 0)
      Shouts[size_t(n)].MsgEdit = text;
    else if (int32_t n = numbered("TimeEdit"); n >= 0)
      Shouts[size_t(n)].TimeEdit = text;
    else if (int32_t n = numbered("BtnStart"); n >= 0)
      StartShout(n);
    else if (int32_t n = numbered("BtnStop"); n >= 0)
      StopShout(n);
    else if (name == "Button46")
      Button46Click();
    else if (name == "Button47")
      Button47Click();
    else if (name == "Button48")
      Button48Click();
    else if (name == "Button59")
      Button59Click();
    else if (name == "Button62")
      Button62Click();
    else if (name == "Button36")
      Button36Click();
    else if (name == "Button37")
      Button37Click();
    else if (name == "Button53")
      Button53Click();
    else if (name == "Button61")
      Button61Click();
    else if (name == "StringGrid5" || name == "StringGrid5+") {
      LetterGridKeyDown(name.back() == '+');
      LetterGridClick(WholeNumber(text).value_or(0));
      LetterGridKeyUp();
    } else if (name == "Show") {
      return "ok " + Contents(text);
    } else if (name == "Headset") {
      HeadsetCheck = text == "1";
    } else if (name.substr(0, 8) == "CheckBox") {
      const std::optional<int32_t> n = WholeNumber(name.substr(8));
      if (!n || *n < 1 || *n > kChannelBoxes) return "no such control";
      ChannelBoxClick(*n - 1, text == "1");
    } else {
      return "no such control";
    }
  } catch (const std::exception& e) {
    platform::DeveloperLogLine(std::string("GM console: ") + e.what());
    return e.what();
  }
  return "ok";
}
