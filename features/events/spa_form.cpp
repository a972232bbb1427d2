// The spa list: its pages from txt\SPAName.txt, the server's visit states
// (62/63) and the travel that waits for the server's leave (20/8).
#include "features/events/spa_form.h"

#include <algorithm>
#include <functional>
#include <string>

#include "data/scene_table.h"
#include "features/events/scene_exp_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "net/queues.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"
#include "text/constant_tables.h"

TOq_SpaForm* Oq_SpaForm = nullptr;

namespace spa_detail {

constexpr const char* kOwner = "spa list";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kNamesFile = "txt\\SPAName.txt";

// The requests of this window go straight to the send queue.
void Queue(uint8_t major, uint8_t minor, uint16_t value) {
  net::Body body(major, minor);
  body.u16(value);
  net::Wk_AddSedQueue(body.take());
}

// The states in which the player starts no travel, without a word.
bool Blocked(const TPlayer& p) {
  return p.BattleRole != 0 || p.EventBusy != 0 || p.ItemStallOpen == 1 || p.PetStallOpen == 1 ||
         p.SecondStallOpen == 1;
}

// A crafting job under way: the first crafting word set, the second still 0.
bool Crafting(const TPlayer& p) {
  return p.CraftJob != 0 && p.CraftRemaining == 0;
}

}  // namespace spa_detail

TOq_SpaForm::TOq_SpaForm() {
  namespace d = spa_detail;
  ClassTag = "TOq_SpaForm";
  SetPicture("Form_SPA_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  SmallCloseButton = NewActionButton(this, "Btn_Close_S_1", 311, 23, 17, 17, [this] { Hide(); });
  CloseButton = NewActionButton(this, "Btn_Close_1", 125, 347, 88, 25, [this] { Hide(); });
  PrevButton = NewActionButton(this, "Btn_ArrowL_9", 124, 315, 15, 25, [this] { PrevPage(); });
  PrevButton->SetHint("Previous");
  NextButton = NewActionButton(this, "Btn_ArrowR_9", 201, 315, 15, 25, [this] { NextPage(); });
  NextButton->SetHint("Next");
  GoToButton = NewActionButton(this, "Btn_GoTo", 175, 283, 67, 25, [this] { GoToClick(); });
  TeleportButton =
      NewActionButton(this, "Btn_Teleport_r", 245, 283, 67, 25, [this] { TeleportClick(); });
  LoadNames();
  // The spa pictures lie loose in pic\ or in the packs.
  for (int32_t e = 1; PicDB && e <= kSpas; ++e) {
    // The pictures are named after the spa's map number, not its entry, and Paint builds the same
    // name. A loose file is tried only when the name is not indexed yet.
    const std::string name = "Spa_" + std::to_string(SpaMaps.At(e));
    if (PicDB->IndexOfName(name) < 0) PicDB->LoadBmpFile(ExeDir + "pic\\", name, 0, true);
    PicDB->IndexOrLoad(name);
  }
  Visible = false;
}

TOq_SpaForm::~TOq_SpaForm() {
  if (Oq_SpaForm == this) Oq_SpaForm = nullptr;
}

void TOq_SpaForm::LoadNames() {
  Names.clear();
  std::vector<uint8_t> bytes;
  if (platform::ReadWholeFile(spa_detail::kNamesFile, bytes)) {
    const std::string text(bytes.begin(), bytes.end());
    for (const std::string_view line : platform::TextLines(text))
      Names.emplace_back(line);
  }
  // Only seven spas have a page: more lines would reach past the table.
  PageCount = std::clamp(int32_t(Names.size()) - 1, 0, kMaxPages);
}

// Entry 3 of the spa table has no page, so later pages shift by one: page 2 is entry 2, page 3 is
// entry 4 and page 7 is entry 8. A page out of range gives 0.
int32_t TOq_SpaForm::EntryOfPage(int32_t Page) {
  if (Page < 1 || Page > kMaxPages) return 0;
  return Page <= 2 ? Page : Page + 1;
}

// 1 to 9 count as a visit begun but not completed; a state above 10 gives an empty text.
const char* TOq_SpaForm::StateText(uint8_t State) {
  if (State == 0) return "Not visited";
  if (State <= 9) return "Didn't fully enjoy";
  if (State == 10) return "Fully enjoyed bathe";
  return "";
}

// Forgets a travel still waiting for the server's leave, so a later SendPendingRequest sends
// nothing. PendingMap is not part of this reset; ClearSpaWait zeroes it.
void TOq_SpaForm::Show() {
  Page = 1;
  TravelMode = kNoTravel;
  TravelNumber = 0;
  RouteIndex = 0;
  TFq_FixedForm::Show();
}

void TOq_SpaForm::PrevPage() {
  // Wraps to the last page. With no pages this gives 0, which Paint never draws because it hides
  // the window first.
  Page = Page <= 1 ? PageCount : Page - 1;
}

void TOq_SpaForm::NextPage() {
  Page = Page >= PageCount ? 1 : Page + 1;
}

void TOq_SpaForm::Paint() {
  namespace d = spa_detail;
  if (!Visible) return;
  if (PageCount == 0) return Hide();
  TFq_FixedForm::Paint();
  // Brings the page back into 1..PageCount before it is used, so EntryOfPage cannot answer 0 below
  // and the map, state and picture belong to the same spa.
  if (Page > PageCount) Page = 1;
  if (Page < 1) Page = PageCount;
  const TPoint o = AbsolutePos();
  DrawTravelPageCounter(o.X, o.Y, 159, 324, Page, PageCount);
  const int32_t entry = EntryOfPage(Page);
  const int32_t map = SpaMaps.At(entry);
  const std::string name = SceneTable ? SceneTable->GetName(uint16_t(map)) : std::string();
  Tju_Chinese::DrawText(o.X + 30, o.Y + 280, 0, d::kWhite, 0, 150, 16, name);
  const std::string state = StateText(VisitStates[size_t(entry)]);
  Tju_Chinese::DrawText12(o.X + 30, o.Y + 298, 2, d::kWhite, 0, 8 * int32_t(state.size()), 12,
                          state);
  if (PicDB) {
    const int32_t pic = PicDB->IndexOrLoad("Spa_" + std::to_string(map));
    if (pic >= 0) PicDB->Draw(pic, o.X + 30, o.Y + 58, true, 0);
  }
}

void TOq_SpaForm::RecvVisitStates(std::string_view Payload) {
  net::Reader in(Payload);
  for (int32_t e = 1; e <= kSpas; ++e)
    VisitStates[size_t(e)] = in.u8();
  // The window opens on the arrival of the states, so its first page already shows the current
  // ones.
  Show();
}

// Reads the number from the first five characters of the page's line: "00123Spring" gives 123. A
// shorter line may consist of digits alone, but any other character among the five fails, as does
// an empty line. Number is written only on success.
bool TOq_SpaForm::PageTravelNumber(int32_t& Number) const {
  if (Page < 1 || size_t(Page) >= Names.size()) return false;
  const std::string_view digits = std::string_view(Names[size_t(Page)]).substr(0, 5);
  if (digits.empty()) return false;
  int32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  Number = value;
  return true;
}

// Closes the window before any check, so it is gone even when the travel is refused. A true answer
// also means that LocalPlayer exists, which StartTeleport relies on.
bool TOq_SpaForm::TravelAllowed() {
  Hide();
  if (!LocalPlayer) return false;
  const TPlayer& p = *LocalPlayer;
  if (spa_detail::Blocked(p) || links::Ask(TravelListLinks().MaidBusy, false)) return false;
  if (p.Bathing != 0) {
    ShowTimedMessage("Can't do in bath", 1000);
    return false;
  }
  if (spa_detail::Crafting(p)) {
    ShowTimedMessage("Can't craft", 1000);
    return false;
  }
  return true;
}

// Only notes the walk and asks leave with 20/8; the walk request itself goes out in
// SendPendingRequest. The permission check stands first, so the window closes even if the line
// holds no usable number.
void TOq_SpaForm::GoToClick() {
  int32_t number = 0;
  if (!TravelAllowed() || !PageTravelNumber(number)) return;
  TravelNumber = number;
  TravelMode = kWalk;
  spa_detail::Queue(20, 8, 1);
}

// The player's state is checked after the confirmation, in StartTeleport, since it may change
// while the question is open. The handler goes through the global pointer, so a window destroyed
// meanwhile is left alone.
void TOq_SpaForm::TeleportClick() {
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Consumes 1 Point. Are you sure?", false,
      [] {
        if (Oq_SpaForm) Oq_SpaForm->StartTeleport();
      },
      [] {}, false);
}

void TOq_SpaForm::StartTeleport() {
  int32_t number = 0;
  if (!TravelAllowed() || !PageTravelNumber(number)) return;
  TravelNumber = number;
  const TPlayer& p = *LocalPlayer;
  const uint16_t routes = std::min(p.GpsRouteCount, TPlayerRouteWalk::kMaxSteps);
  // RouteIndex becomes the position, counted from 1, of the first route to the spa's number: if
  // the third route has that StepId, it is 3. The teleport request sends this position, whereas
  // the walk request sends the number itself.
  for (uint16_t s = 1; s <= routes; ++s) {
    if (p.GpsRoute[s].StepId != uint32_t(number)) continue;
    RouteIndex = s;
    break;
  }
  TravelMode = kTeleport;
  // Remembers the destination map for SpaWaitScene, separately from TravelMode, so it outlasts the
  // sending of the request.
  PendingMap = SpaMaps.At(EntryOfPage(Page));
  spa_detail::Queue(20, 8, 1);
}

void TOq_SpaForm::SendPendingRequest() {
  if (TravelMode == kWalk) spa_detail::Queue(88, 15, uint16_t(TravelNumber));
  if (TravelMode == kTeleport) spa_detail::Queue(88, 19, uint16_t(RouteIndex));
  // Cleared after sending, so a second call does not repeat the request.
  TravelMode = kNoTravel;
}

// 0 means that no teleport is awaited, or that there is no window to await one.
uint16_t SpaWaitScene() {
  return Oq_SpaForm ? uint16_t(Oq_SpaForm->PendingMap) : 0;
}

void ClearSpaWait() {
  if (Oq_SpaForm) Oq_SpaForm->PendingMap = 0;
}

void RecvSpaVisits(std::string_view payload) {
  if (Oq_SpaForm) Oq_SpaForm->RecvVisitStates(payload);
}

void RegisterSpaSteps(registration::StepRegistry& Entry, registration::StepRegistry& Return) {
  // A travel the server never answered must not keep door walk-in off in
  // the next session.
  Entry.Register("SpaTravel", [] { ClearSpaWait(); });
  Return.Register("SpaTravel", [] { ClearSpaWait(); });
}

void RegisterWindowClasses_spa(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TOq_SpaForm",
                      registration::WindowClass<TOq_SpaForm>("features/events", {&Oq_SpaForm}));
}
