#include "login/server_notice.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "gui/boxes/short_msg_panel.h"
#include "hud/system_form.h"
#include "hud/will_close_form.h"
#include "login/login_replies.h"
#include "login/login_windows.h"
#include "login/test_account_windows.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/queues.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "player/player.h"

namespace {

constexpr const char* kNoticeOwner = "hello and server notices";
constexpr uint8_t kUpdateCode = 17;
constexpr uint8_t kIpLockCode = 82;
constexpr uint8_t kUnavailableCode = 77;
constexpr uint8_t kFallbackCode = 255;

using Reasons = std::array<const char*, 256>;

Reasons MakeReasons() {
  Reasons r{};
  r[1] = "Too many packets";
  r[2] = "Wrong answer 3 times";
  r[3] = "Fail 3 attempts";
  r[4] = "Kicked by Server";
  r[5] = "Event violation 1";
  r[6] = "Event violation 2";
  r[7] = "Event not found";
  r[8] = "Abrupt disconnection";
  r[9] = "Wrong event table";
  r[10] = "Disconnected";
  r[11] = "Break a barrier";
  r[12] = "Can't mine now";
  r[13] = "Continuous send";
  r[14] = "Excessive traffic";
  r[15] = "Deleted. Now restart";
  r[16] = "Illegal login IP ";
  r[17] = "Update game files";
  r[18] = "Modified data";
  r[19] = "Repeated login";
  r[20] = "Server is down";
  r[21] = "Save file disconnected";
  r[22] = "Wrong packet format";
  r[23] = "Name changed";
  r[24] = "Password too short";
  r[25] = "DC: name dup (temp)";
  r[26] = "Event violation";
  r[27] = "Login error";
  r[28] = "Disconnect";
  r[29] = "Too much data";
  r[30] = "Lock is off";
  r[31] = "Login ID not opened";
  r[32] = "Battle Scene";
  r[33] = "Map doesn't match";
  r[34] = "Intersrv rep-d login";
  r[35] = "Auto login";
  r[36] = "Wrong ID";
  r[37] = "Incorrect map";
  r[38] = "Scence doesn't match";
  r[40] = "Compound packet mod";
  r[41] = "Relogin, please";
  r[42] = "Can't set stall";
  r[43] = "Combat style wrong";
  r[44] = "Trigger doesnt match";
  r[45] = "Account suspended";
  r[46] = "Cheater found";
  r[47] = "Event has ended";
  r[48] = "Invalid summoning";
  r[49] = "Curfew for below 18";
  r[50] =
      "Login to s"
      "pec Server";  // the server's own wording, split only for text searches
  r[51] = "Can't log in server";
  r[52] = "Can't log in server";
  r[53] = "Server not yet open";
  r[54] = "Leave battle";
  r[55] = "No vehicle for world map";
  r[56] = "Password too short";
  r[57] = "Del pass is the same";
  r[58] = "Open beta on Nov 18";
  r[59] = "Kicked by RelayServ";
  r[60] = "Unable to connect";
  r[61] = "Server busy";
  r[62] = "Password is illegal";
  r[63] = "Mini-game offline";
  r[64] = "Uses illegal app";
  r[65] = "Wrong version";
  r[66] = "IP zone invalid";
  r[67] = "Use disconnect";
  r[68] = "IP Role illegal";
  r[69] = "Used non-war agreement";
  r[70] = "Security lock off";
  r[71] = "illegal traffic";
  r[72] = "Item data error";
  r[73] = "Instance cleared";
  r[74] = "Phone unlock";
  r[75] = "GM lock acct";
  r[76] = "IP not allowed";
  r[77] = "Server unavailable";
  r[79] = "Server busy";
  r[80] = "Data error";
  r[81] = "IP blocked";
  r[82] = "";
  // "Connections from one IP have reached the limit", in Big5.
  r[83] =
      "\xB3\xE6\xA4\x40"
      "IP"
      "\xB3\x73\xBD\x75\xBC\xC6\xA4\x77\xB9\x46\xA4\x57\xAD\xAD";
  r[255] = "Unable to connect";
  return r;
}

const Reasons& ReasonTable() {
  static const Reasons table = MakeReasons();
  return table;
}

template <size_t N>
bool OneOf(uint8_t code, const uint8_t (&codes)[N]) {
  for (const uint8_t c : codes)
    if (c == code) return true;
  return false;
}

// Codes whose kept reason carries the text.
constexpr uint8_t kFullTextCodes[] = {3,  15, 17, 19, 31, 41, 45, 51, 53, 54, 58, 60, 61, 62,
                                      63, 64, 65, 66, 67, 68, 73, 74, 75, 79, 80, 82, 83, 255};
// Codes that offer the way back to the server list besides the exit.
constexpr uint8_t kBackAndExitCodes[] = {2,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 19,
                                         25, 29, 37, 38, 41, 43, 44, 47, 48, 50, 51, 53, 54, 55,
                                         58, 59, 60, 61, 62, 70, 72, 73, 74, 75, 76, 77, 79, 80};

// An old installation's update marks are removed so the updater runs again.
// The names are fixed; nothing here comes from the message.
void ClearUpdateMarks() {
  try {
    const auto talk = platform::ResolvePath("Data\\Talk.Dat");
    if (!talk) return;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(*talk, ec);
    if (ec || size >= kFreshTalkFileSize) return;
    for (const char* mark : {"update3.dat", "update2.dat"}) {
      if (const auto path = platform::ResolvePath(mark)) std::filesystem::remove(*path, ec);
    }
    platform::ForgetDirectoryCache();
  } catch (...) {
    // The notice is shown whatever happened to the files.
  }
}

void ChooseButtons(TQo_WillCloseForm1& form, uint8_t code) {
  if (OneOf(code, kBackAndExitCodes)) {
    form.BackButton.Visible = true;
    form.ExitButton.Visible = true;
    form.UpdateButton.Visible = false;
    return;
  }
  if (code == kUpdateCode) {
    ClearUpdateMarks();
    form.BackButton.Visible = false;
    form.UpdateButton.Visible = true;
    form.ExitButton.Visible = true;
    form.ExitButton2.Visible = false;
    return;
  }
  if (code == kIpLockCode) {
    form.SetPicture("Form_IPLouckERR", 300, 80, 200, 150);
    form.TextBox.Visible = false;
  }
  form.BackButton.Visible = false;
  form.ExitButton.Visible = false;
  form.ExitButton2.Visible = true;
  form.UpdateButton.Visible = false;
}

}  // namespace

const char* NoticeReasonText(uint8_t Code) {
  return ReasonTable()[Code];
}

std::string ComposeNoticeReason(uint8_t Code, uint32_t PlayerId) {
  const char* text = NoticeReasonText(Code);
  if (!text) {
    Code = kFallbackCode;
    text = NoticeReasonText(Code);
  }
  if (Code == kUnavailableCode) return "Server unavailable";
  if ((PlayerId >= 5 && PlayerId <= 16) || OneOf(Code, kFullTextCodes))
    return std::to_string(Code) + ":" + text;
  return "DC: " + std::to_string(Code);
}

void RevServerNotice(uint8_t Code) {
  if (!NoticeReasonText(Code)) Code = kFallbackCode;
  const std::string reason = ComposeNoticeReason(Code, LocalPlayer ? LocalPlayer->Id : 0);
  net::Connection().DisconnectReason = reason;
  if (PhoneLockForm && PhoneLockForm->Visible) PhoneLockForm->Hide();
  if (Code == kUpdateCode) {
    if (SystemForm) SystemForm->AutoReconnect = 0;
    if (IDPassoredForm) IDPassoredForm->AutoLogin = false;
  }
  if (WillCloseForm1) {
    WillCloseForm1->Text = reason;
    ChooseButtons(*WillCloseForm1, Code);
  } else if (Code == kUpdateCode) {
    ClearUpdateMarks();
  }
  if (CBAccChangePass && CBAccChangePass->Visible) {
    if (LocalPlayer) {
      LocalPlayer->Id = 0;
      LocalPlayer->AccountNumber = 0;
    }
    CBAccChangePass->Hide();
    if (TimedMsgBox) TimedMsgBox->ShowMessage("Account cancel", 2'000, false, false);
  }
  if (SystemForm) {
    SystemForm->ResetReconnect();
    SystemForm->ClearServerHop();
  }
  if (WillCloseForm1) WillCloseForm1->Show();
  if (FConnect) FConnect->Send(0, 0, 0);
  links::Call(LoginReplyLinks().StartTransition, uint8_t{1});
}

void RegisterHelloMessages(net::Dispatcher& handlers, net::Composer& builders) {
  // The hello is the single byte 0 whatever minor it is asked for.
  builders.onMajor(
      0, [](uint8_t, uint32_t, net::BodyList& out) { out.add(net::Body(0).take()); }, kNoticeOwner);
  handlers.onMajor(
      0, [](std::string_view payload) { RevServerNotice(net::Reader(payload).minor()); },
      kNoticeOwner);
}
