// The server list window's controls, doors, state icons, status probe and
// automatic reconnection.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/mouse_info.h"

#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/boxes/tip_box.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "login/program_runner.h"
#include "login/reconnect_store.h"
#include "login/tag_button.h"
#include "login/test_account_windows.h"
#include "net/connect.h"
#include "net/game_sockets.h"
#include "net/queues.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/frame_clock.h"
#include "platform/hook_calls.h"
#include "player/player.h"
#include "sound/sound_player.h"
#include "text/codepage.h"
#include "text/draw_font.h"
#include "text/helpers.h"

namespace {

constexpr const char* kNoServerListText =
    "The server list SERVER.INI is missing or damaged: there is no server to choose.";

constexpr int32_t kLeft = 139;
constexpr int32_t kTop = 83;
constexpr int32_t kRowStep = 34;
constexpr int32_t kIconX = 580;
constexpr int32_t kIconY = 153;
constexpr int32_t kIconSize = 18;
constexpr int32_t kReconnectIntervalMs = 5'000;
constexpr const char* kPickSound = "sound\\wav0151.wav";
constexpr const char* kDoorSound = "sound\\closedoor2.wav";

// $00BBGGRR to the frame buffer's 16-bit pixel.
int32_t ToPixel16(uint32_t color) {
  // Red sits in the low byte and blue in the third, the reverse of the usual RRGGBB order.
  const uint32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  // Pure red 0x0000FF becomes 0xF800 here and 0x7C00 in the 5-5-5 layout below. Green keeps six
  // bits here and five there.
  if (IsRGB565) return int32_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return int32_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// Fills the login window's boxes with what the reconnect request keeps and
// logs in.
void LoginWithReconnectData() {
  // Overwrites whatever stands in the login boxes. Both callers run it after they have asked for
  // the connection.
  if (!IDPassoredForm) return;
  IDPassoredForm->AccountText = IDPassoredForm->ReconnectAccount;
  IDPassoredForm->PasswordText = IDPassoredForm->ReconnectPassword;
  IDPassoredForm->Login();
}

void QueueHello() {
  // Dropping comes before sending, so frames still queued from earlier cannot go out ahead of the
  // hello.
  net::DropUnsentFrames();
  if (FConnect) FConnect->Send(0, 0, 0);
}

}  // namespace

// Returns a reference, so a caller can put another chooser in place of the random one. SelectGroup
// takes row 0 if the chooser is empty.
ProbeRowChooser& ProbeRowRandom() {
  static ProbeRowChooser chooser = [](int32_t count) {
    // Seeded once, at the first choice, and shared by the later ones.
    static std::minstd_rand engine{std::random_device{}()};
    return count > 0 ? int32_t(engine() % uint32_t(count)) : 0;
  };
  return chooser;
}

// Positions are written as screen coordinates less the window's corner: the "Next" button at 430,
// 520 becomes 291, 437 inside the window. The tags given to the buttons are the cases of
// ButtonClick.
TFq_SelectServer::TFq_SelectServer() {
  ClassTag = "TFq_SelectServer";
  PictureName = "Form_ServerList";
  SetPosition(kLeft, kTop);
  Movable = false;
  DockingAllowed = false;

  GroupList = new TFq_SelectText(this);
  GroupList->SetBounds(186 - kLeft, 144 - kTop, 190, 200);
  GroupList->OnItemClick = [this](int32_t Index) { SelectGroup(Index); };

  ServerList = new TFq_SelectText(this);
  ServerList->SetBounds(463 - kLeft, 152 - kTop, 135, 350);
  // DrawServerStates spaces its icons by the same step, so the row height and the icon spacing
  // must change together.
  ServerList->SetLineHeight(kRowStep);
  // The row chosen for "Next" stays marked once the mouse leaves it; the
  // mark is blended so the row's state icon shows through.
  ServerList->ShowSelection = true;
  ServerList->BlendSelection = true;
  ServerList->OnItemDblClick = [this](int32_t Index) { ConnectServer(Index); };

  AddTagButton(*this, "Btn_Leave_2", 1, 300 - kLeft, 520 - kTop);
  AddTagButton(*this, "Btn_Next", 2, 430 - kLeft, 520 - kTop);
  UpButton = AddTagButton(*this, "Btn_ArrowUp_1_1", 3, 600 - kLeft, 152 - kTop);
  DownButton = AddTagButton(*this, "Btn_ArrowDn_1_1", 4, 600 - kLeft, 485 - kTop);
  AddTagButton(*this, "Btn_Opening", 5, 186 - kLeft, 360 - kTop);
  // Must come last, because it reaches only the children that exist by now. Paint shows them once
  // the doors are open.
  SetControlsVisible(false);
}

// Also serves as the null check for both forms: callers use SystemForm and IDPassoredForm directly
// after it returns true.
bool TFq_SelectServer::AutoLoginRunning() {
  return SystemForm && SystemForm->AutoReconnect != 0 && IDPassoredForm &&
         IDPassoredForm->AutoLogin;
}

void TFq_SelectServer::ShowListText(TFq_SelectText& List, const std::string& Name, bool HasColor,
                                    uint32_t Color) {
  // A row for every entry even when its name is empty, so rows and entries
  // stay aligned; the Simplified mode shows the names converted.
  std::string text = IsSimplifiedChinese() ? GBToBig5(Name) : Name;
  if (text.empty()) text = " ";
  if (HasColor) {
    List.AddColorLine(text, ToPixel16(Color), false, "");
  } else {
    List.AddLine(text, "", "");
  }
}

void TFq_SelectServer::Show() {
  // In these two reconnect states the window stays as it was, so a caller cannot count on it being
  // visible afterwards.
  if (SystemForm && (SystemForm->ReconnectState == 1 || SystemForm->ReconnectState == 2)) return;
  links::Call(LoginWindowsLinks().ClearLoggedIn);
  const bool read = Rows.Load();
  if (Rows.List().Groups.empty()) {
    // Nothing to choose and no way on: say why rather than show empty lists.
    // A file that is there but unreadable was already reported as such.
    platform::ReportBadFile("SERVER.INI", read ? "no server group in it" : "missing");
    // A message already up (the connection that failed) is not replaced.
    if (MsgBox && !MsgBox->Visible) MsgBox->ShowMessage(kNoServerListText, 0, false, false);
  }
  // Only the groups are filled in. The server rows stay empty until SelectGroup runs for one of
  // them.
  GroupList->Clear();
  ServerList->Clear();
  for (const ServerIniGroup& group : Rows.List().Groups)
    ShowListText(*GroupList, group.Name, group.HasColor, group.Color);
  LoadTopLine();
  TFq_Form::Show();
}

void TFq_SelectServer::Hide() {
  // Writes TopLine, not the list's current TopIndex, so whoever wants the scroll position kept
  // must copy it to TopLine before hiding.
  SaveTopLine();
  // With no states left, DrawServerStates draws no icons until a group is selected again.
  Rows.States.clear();
  GroupList->SelectedIndex = -1;
  ServerList->SelectedIndex = -1;
  Doors.Reset();
  SetControlsVisible(false);
  TFq_Form::Hide();
}

void TFq_SelectServer::SetControlsVisible(bool On) {
  for (TFq_GrBasic* child : Children)
    child->SetVisible(On);
}

void TFq_SelectServer::ButtonClick(int32_t Tag) {
  switch (Tag) {
    case 1:
      platform::PostUserEvent(platform::UserEvent::Close);
      break;
    case 2:
      // The index is -1 while no row is chosen, and the click then does nothing.
      if (ServerList->SelectedIndex >= 0) ConnectServer(ServerList->SelectedIndex);
      break;
    case 3:
      if (ServerList->TopIndex > 0) --ServerList->TopIndex;
      break;
    case 4:
      // Scrolling stops with the last row at the top: for 12 lines TopIndex goes no higher than
      // 11. An empty list does not move.
      if (ServerList->TopIndex + 1 < int32_t(ServerList->Lines.size())) ++ServerList->TopIndex;
      break;
    case 5:
      PlaySecondIntro();
      break;
    default:
      break;
  }
}

void TFq_SelectServer::SelectGroup(int32_t Row) {
  // The same limits as in TServerListRows::SelectGroup, so the visible list is never cleared while
  // the rows behind it stay.
  if (Row < 0 || Row >= 99) return;
  ServerList->Clear();
  // Fills the addresses and states first; the probe below picks its row from those addresses.
  Rows.SelectGroup(Row);
  if (size_t(Row) < Rows.List().Groups.size()) {
    for (const ServerIniServer& server : Rows.List().Groups[size_t(Row)].Servers) {
      const ServerDisplayName shown = DisplayNameOf(server.Name);
      ShowListText(*ServerList, shown.Text, shown.HasColor, shown.Color);
    }
  }
  // One server of the group is probed for its status. An automatic login skips this, and a probe
  // that throws is ignored so the list stays usable.
  if (!AutoLoginRunning() && !Rows.ServerAddresses.empty()) {
    try {
      const ProbeRowChooser& choose = ProbeRowRandom();
      ProbeServer(choose ? choose(int32_t(Rows.ServerAddresses.size())) : 0);
    } catch (...) {
    }
  }
}

void TFq_SelectServer::ConnectServer(int32_t Row) {
  // The number is set, not added to, so a refused call cannot drift it.
  Rows.ServerNumber = Rows.GroupBase + Row;
  if (ClientSocket1 && ClientSocket1->Connected()) return;
  if (Row < 0 || size_t(Row) >= Rows.ServerAddresses.size()) return;
  PlaySoundByName(kPickSound);
  // Taken before Hide below, which saves it to the settings file.
  TopLine = ServerList->TopIndex;
  // A reconnection that is already logging in sends its own hello.
  const bool hello = !(SystemForm && SystemForm->AutoReconnect != 0 && AutoReconnectDone &&
                       IDPassoredForm && IDPassoredForm->AutoLogin);
  // A refused or failed attempt leaves the window up, so the player can choose again.
  if (!Rows.ConnectServer(Row, hello)) return;
  // Stamped only for an attempt that was really started; GiveUpConnecting sets it back to 0.
  ConnectSentTime = GetTickCount();
  if (PhoneLockForm) PhoneLockForm->PhoneLockMark = false;
  Hide();
}

void TFq_SelectServer::GiveUpConnecting() {
  ConnectSentTime = 0;
  if (ClientSocket1) ClientSocket1->Close();
  // Untimed: the player may not be looking the moment it fails; a click
  // closes it.
  if (MsgBox) MsgBox->ShowMessage("Could not connect to server", 0, false, false);
  Show();
}

// ---- doors and drawing ----

void TFq_SelectServer::StartDoors(int32_t State) {
  if (!Visible) return;
  // Start runs for each state while the window is visible, but the sound belongs to state 1 and
  // plays once until SoundPlayed is cleared.
  if (!Doors.Start(State) || State != 1 || Doors.SoundPlayed) return;
  Doors.SoundPlayed = true;
  PlaySoundByName(kDoorSound);
}

void TFq_SelectServer::Paint() {
  if (!Visible) return;
  if (!Doors.Open) {
    if (AutoLoginRunning()) {
      // The reconnection retries every frame (held to one try in 5 s).
      AutoReconnectDone = false;
      TryAutoReconnect();
      // The attempt may hide the window and Show may decline to bring it back, in which case
      // nothing more may be drawn.
      if (!Visible) return;
    } else {
      SetControlsVisible(false);
    }
    Doors.Step();
    if (!Doors.Open) {
      // A growing offset moves the left leaf right and the right leaf left, so the two approach
      // each other.
      DrawNamedPicture("LoginLeft", Doors.Offset, 83);
      DrawNamedPicture("LoginRight", 541 - Doors.Offset, 121);
      return;
    }
  }
  SetControlsVisible(true);
  DrawNamedPicture("Form_ServerList", Left, Top);
  DrawServerStates();
}

void TFq_SelectServer::DrawServerStates() {
  if (!PicDB) return;
  const int32_t icon = PicDB->IndexOfName("icon_ServerSignal");
  const int32_t first = ServerList->TopIndex < 0 ? 0 : ServerList->TopIndex;
  // A height of 350 and a step of 34 give 10 whole rows.
  const int32_t rows = ServerList->Height / kRowStep;
  for (int32_t i = 0; i < rows; ++i) {
    // Icons follow the scrolling: with TopIndex 4 the third icon shows States[6]. The loop ends
    // where the states do.
    const size_t row = size_t(first) + size_t(i);
    if (row >= Rows.States.size()) break;
    const uint8_t state = Rows.States[row];
    const int32_t y = kIconY + kRowStep * i;
    if (icon >= 0) {
      // The picture stacks the states as 18 pixel squares, so state 2 is cut from 36 to 54. If the
      // picture is missing the hints below still work.
      const int32_t top = state * kIconSize;
      PicDB->DrawRect(icon, kIconX, y, Rect(0, top, kIconSize, top + kIconSize), true, 0);
    }
    if (MouseInfo && MouseInfo->x >= kIconX && MouseInfo->x < kIconX + kIconSize &&
        MouseInfo->y >= y && MouseInfo->y < y + kIconSize) {
      const std::string_view tip = ServerStateText(state);
      DrawTipBoxEx(620, y, tip, int32_t(tip.size()), 20, 0xFFFFFF, 0xF98B3D, 0xFF0000);
    }
  }
}

// ---- intro movies ----

void TFq_SelectServer::PlayFirstIntro() {
  PlayIntroMovie(false);
}

void TFq_SelectServer::PlaySecondIntro() {
  PlayIntroMovie(true);
}

void TFq_SelectServer::AskIntroMovie() {
  if (!MsgBox) return;
  // The index follows the order of the names: 0 is the second intro, 1 the first. The callback
  // holds this window's pointer, so the window must outlive the question.
  MsgBox->AskChoice(
      "Choose the opening animation to watch", "GameOnline2\nGameOnline",
      [this](int32_t Index) {
        if (Index == 0) PlaySecondIntro();
        if (Index == 1) PlayFirstIntro();
      },
      [] {}, false, false);
}

// ---- status probe ----

void TFq_SelectServer::ProbeServer(int32_t Row) {
  // An earlier probe is closed before any other check, so it ends even when the row turns out to
  // be invalid. The 50 ms pause blocks the caller.
  if (ClientSocket3 && ClientSocket3->Active()) {
    ClientSocket3->Close();
    Sleep(50);
  }
  if (ClientSocket1 && ClientSocket1->Connected()) return;
  if (Row < 0 || size_t(Row) >= Rows.ServerAddresses.size()) return;
  PlaySoundByName(kPickSound);
  if (!ClientSocket3) return;
  // The status probe keeps its own port, whatever port the address names.
  ClientSocket3->Address = SplitServerAddress(Rows.ServerAddresses[size_t(Row)]).Host;
  // Bytes left from the previous server would otherwise stand in front of the new reply.
  StatusPendingBytes.clear();
  ClientSocket3->Open();
  SocketOpenedFlag = 1;
}

// ---- automatic reconnection ----

void TFq_SelectServer::TryAutoReconnect() {
  // Reset first, so an early return leaves no old key for AutoEnter to look up.
  ReconnectKey = 0;
  if (!AutoLoginRunning() || IDPassoredForm->AccountText.empty() || AutoReconnectDone) return;
  ReconnectKey = ReconnectKeyOf(KeptPlayerId());
  if (FindReconnectRecord(ReconnectKey)) {
    ReconnectFromFile(ReconnectKey);
    return;
  }
  // With no record to follow, automatic login is switched off and the window is opened afresh as
  // an ordinary list.
  SystemForm->AutoReconnect = 0;
  Hide();
  Show();
}

void TFq_SelectServer::ReconnectFromFile(int64_t Key) {
  if (AutoReconnectDone && SystemForm && SystemForm->AutoReconnect != 0) return;
  if (!TicksPassed(kReconnectIntervalMs, LastReconnectTry)) return;
  // Stamped before the remaining checks, so a try that ends at a busy socket or a missing record
  // also uses up its 5 seconds.
  LastReconnectTry = double(GetTickCount());
  if (ClientSocket1 && ClientSocket1->Active()) return;
  const std::optional<TReconnectRecord> record = FindReconnectRecord(Key);
  if (!record) return;
  if (LocalPlayer) ReconnectKey = LocalPlayer->AccountNumber;
  // Needed before the row check, as it loads the addresses that ServerRow indexes.
  SelectGroup(record->GroupRow);
  if (ClientSocket1 && ClientSocket1->Connected()) return;
  if (record->ServerRow < 0 || size_t(record->ServerRow) >= Rows.ServerAddresses.size()) return;
  PlaySoundByName(kPickSound);
  TopLine = ServerList->TopIndex;
  // Goes to the rows directly, not through this window's ConnectServer: the hello is always asked
  // for, and the window stays visible so that Paint can try again.
  Rows.ConnectServer(record->ServerRow, true);
}

// Takes the first server of the first group, then logs in with the kept account whether or not the
// connection call was refused.
void TFq_SelectServer::Reconnect() {
  SelectGroup(0);
  ConnectServer(0);
  LoginWithReconnectData();
}

void TFq_SelectServer::ConnectAddress(const std::string& Address) {
  if (Address.empty() || !ClientSocket1 || ClientSocket1->Connected()) return;
  // The address may name its port, as the list's addresses do.
  const ServerAddress target = SplitServerAddress(Address);
  try {
    ClientSocket1->Address = target.Host;
    // Port 0 means the address named none, and the socket keeps the port it had.
    if (target.Port != 0) ClientSocket1->Port = target.Port;
    ClientSocket1->Open();
    SocketOpenedFlag = 1;
    QueueHello();
  } catch (...) {
    // On failure the window stays open and no login is attempted.
    ClientSocket1->Close();
    return;
  }
  Hide();
  // The status socket is pointed at the same host. Its failure is ignored, because the login
  // depends only on the main connection.
  if (ClientSocket3) {
    if (ClientSocket3->Active()) {
      ClientSocket3->Close();
      Sleep(50);
    }
    try {
      ClientSocket3->Address = target.Host;
      StatusPendingBytes.clear();
      ClientSocket3->Open();
    } catch (...) {
    }
  }
  LoginWithReconnectData();
}

// ---- TopLine in the settings file ----

namespace {

constexpr std::string_view kSaveFile = "user\\save.dat";
constexpr std::string_view kTopLineKey = "TopLine=";

std::vector<std::string> ReadSaveLines() {
  std::vector<std::string> lines;
  std::vector<uint8_t> data;
  // A failed read gives no lines, just as an empty file does.
  if (!platform::ReadWholeFile(kSaveFile, data, uint64_t(1) << 20)) return lines;
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  // Each line is copied, since the views point into data, which ends with this function.
  for (const std::string_view line : platform::TextLines(text))
    lines.emplace_back(line);
  return lines;
}

}  // namespace

void TFq_SelectServer::LoadTopLine() {
  int64_t value = 0;
  for (const std::string& line : ReadSaveLines()) {
    if (line.rfind(kTopLineKey, 0) != 0) continue;
    // Reset for each matching line, so the last entry wins. "TopLine=12" builds 1, then 12; any
    // character that is not a digit makes the entry 0.
    value = 0;
    for (const char c : line.substr(kTopLineKey.size())) {
      if (c < '0' || c > '9') {
        value = 0;
        break;
      }
      value = value * 10 + (c - '0');
      // Stops long before the number could overflow; the clamp below cuts it down anyway.
      if (value > 1'000'000) break;
    }
  }
  // An empty list gives -1 here, which the second check lifts to 0.
  const int64_t last = int64_t(ServerList->Lines.size()) - 1;
  if (value > last) value = last;
  if (value < 0) value = 0;
  TopLine = int32_t(value);
  ServerList->TopIndex = TopLine;
}

void TFq_SelectServer::SaveTopLine() {
  // The file is read again and written back whole, so the other settings' lines survive. Line ends
  // become CR LF.
  std::vector<std::string> lines = ReadSaveLines();
  const std::string entry = std::string(kTopLineKey) + std::to_string(TopLine);
  bool replaced = false;
  for (std::string& line : lines) {
    if (line.rfind(kTopLineKey, 0) == 0) {
      line = entry;
      replaced = true;
    }
  }
  // A file without the entry gets it as its last line.
  if (!replaced) lines.push_back(entry);
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  if (!platform::DirExists("user") && !platform::CreateDir("user")) return;
  platform::WriteFileAtomic(kSaveFile, text.data(), text.size());
}

// Shared with the character window. A missing database or an unknown name draws nothing.
void DrawNamedPicture(const char* name, int32_t x, int32_t y) {
  if (!PicDB) return;
  const int32_t index = PicDB->IndexOfName(name);
  if (index >= 0) PicDB->Draw(index, x, y, true, 0);
}
