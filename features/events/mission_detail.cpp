/*
 * Shows one quest's name, step text and place, and turns clicks on its buttons into guide,
 * teleport and group requests. Opening a quest stores its id and clears the route, so a route has
 * to be set after that call, not before it. Painting works the place out anew from the local
 * player's route list or the mark table and arranges the buttons to match. A click checks the
 * quest and may ask through a message box; the confirmed half checks again before it sends a
 * request of major 88.
 */
#include "features/events/mission_detail.h"

#include <algorithm>
#include <string>

#include "data/map_rules.h"
#include "data/mark_layout.h"
#include "data/mark_table.h"
#include "data/scene_table.h"
#include "features/events/mission_list.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

THv_MissonSubInfo* Hv_MissonSubInfo = nullptr;

namespace {

namespace mf = tables::mark_field;
// Read from both records of a quest: HeaderScene takes it from the header record to decide whether
// a click has a target, Place from the completion record for the scene that is drawn.
constexpr uint16_t kLocationSceneOffset = 523;
constexpr uint32_t kDetailWhite = 0xFFFFFF;
constexpr int32_t kDetailWrap = 176;
constexpr const char* kQuestCompleteAsk = "Quest complete. Go to quest location?";
constexpr const char* kPointAsk = "Consumes 1 Point. Are you sure?";
// The scenes reached only on foot: the teleport button stays away.
constexpr uint16_t kWalkOnlyScenes[] = {10'081, 10'144, 10'145};
// Quests whose route ends in a scene that is shown by another scene's name.
struct TShownScene {
  uint16_t CompletionId, Scene;
};
// Matched by completion id, and only when Place follows a route. Just the name is swapped: a route
// of 12229 shows the name of scene 12871, while the real scene still decides which buttons appear.
constexpr TShownScene kShownScenes[] = {
    {12'229, 12'871}, {17'245, 12'804}, {17'247, 12'805}, {17'249, 12'801}};
constexpr uint16_t kNoRecruitMap = 12'064;

TFq_FixedButton* DetailButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                              int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

bool WalkOnlyScene(uint16_t scene) {
  for (uint16_t s : kWalkOnlyScenes)
    if (s == scene) return true;
  return false;
}

// The city maps and castle scenes have no guide.
bool GuideRefusedHere() {
  const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  if (!IsCityMap(map) && !FindCastleScene(map)) return false;
  // The player is told here, so a caller that gets true only has to return.
  ShowTimedMessage("Can't go", 1000);
  return true;
}

void Send(uint8_t major, uint8_t minor, uint32_t arg) {
  if (FConnect) FConnect->Send(major, minor, arg);
}

// With a null box nothing is asked and onOk never runs, so the request behind the question is not
// sent.
void Ask(TFq_TalkMsgFormPlus* box, const std::string& text, std::function<void()> onOk) {
  if (box)
    box->ShowMessageBox(
        text, true, std::move(onOk), [] {}, false);
}

}  // namespace

// For "#01Find him#02Return#99Thanks", step 2 gives "Return", step 5 has no section and gives
// "Thanks", and a done quest gives "Thanks" whatever its step.
std::string QuestDetailText(std::string_view Text, bool Done, uint8_t Step) {
  if (Text.empty() || Text.front() != '#') return {};
  const auto rest = [&](size_t at) { return std::string(Text.substr(at + 3)); };
  const size_t end99 = Text.find("#99");
  if (Done) return end99 == std::string_view::npos ? std::string() : rest(end99);
  // Markers are padded to two digits, so step 7 looks for "#07" and step 12 for "#12". From step
  // 100 the marker is four characters long, which is why the section start is taken from
  // marker.size().
  const std::string marker = Step == 0   ? "#01"
                             : Step < 10 ? "#0" + std::to_string(Step)
                                         : "#" + std::to_string(Step);
  if (const size_t at = Text.find(marker); at != std::string_view::npos) {
    const size_t from = at + marker.size();
    const size_t next = Text.find('#', from);
    return std::string(Text.substr(from, next == std::string_view::npos ? Text.npos : next - from));
  }
  return end99 == std::string_view::npos ? std::string() : rest(end99);
}

// The function-local static is built on the first call, so the links can be filled in and used
// without depending on the initialisation order of globals.
TQuestDetailLinks& QuestDetailLinks() {
  static TQuestDetailLinks links;
  return links;
}

void HideStageBrowser() {
  links::Call(QuestDetailLinks().HideStageBrowser);
}

THv_MissonSubInfo::THv_MissonSubInfo() {
  ClassTag = "THv_MissonSubInfo";
  // The window is centred for the screen size at construction: on a 1024 wide screen its left edge
  // is (1024 - 212) / 2 = 406.
  SetPicture("Form_MissonSubInfo", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2, kWidth,
             kHeight, false, 0, 0, 0, 0);
  CloseButton = DetailButton(this, "Btn_Close_1", 64, 283, 88, 25);
  CloseButton->OnLeftUp = [this] { Hide(); };
  SmallCloseButton = DetailButton(this, "Btn_Close_s_1", 190, 23, 17, 17);
  SmallCloseButton->OnLeftUp = [this] { Hide(); };
  GuideButton = DetailButton(this, "btn_Guide_2", 36, 246, 56, 25);
  // GuideClick and TeleportClick are virtual and looked up when the click happens, so a derived
  // window's own versions run through these same handlers.
  GuideButton->OnLeftUp = [this] { GuideClick(); };
  TeleportButton = DetailButton(this, "btn_teleport_r2", 125, 246, 56, 25);
  TeleportButton->OnLeftUp = [this] { TeleportClick(); };
  LfgButton = DetailButton(this, "Btn_LFGBtn", 70, 190, 75, 25);
  LfgButton->OnLeftUp = [this] { LfgClick(); };
  LfgButton->Visible = false;
  Visible = false;
}

THv_MissonSubInfo::~THv_MissonSubInfo() {
  // A derived window runs this destructor too; the comparison keeps it from clearing the pointer
  // while that still names another instance.
  if (Hv_MissonSubInfo == this) Hv_MissonSubInfo = nullptr;
}

bool THv_MissonSubInfo::Done() const {
  return Hv_MissionList && MarkTable && Hv_MissionList->QuestIsDone(MarkTable->IndexOf(QuestId));
}

// An index of 0 means the table has no such quest, so it is tested before the record is read.
uint16_t THv_MissonSubInfo::HeaderScene() const {
  if (!MarkTable || MarkTable->IndexOf(QuestId) == 0) return 0;
  return MarkTable->RecordOf(QuestId).U16(kLocationSceneOffset);
}

void THv_MissonSubInfo::ShowQuest(uint16_t AQuestId, bool LfgAllowed) {
  if (AQuestId == 0) return;
  QuestId = AQuestId;
  // The route of the previous quest must not survive, or the guide and teleport requests would
  // still follow it for the new quest.
  RouteId = 0;
  RouteSlot = 0;
  const bool known = MarkTable && MarkTable->IndexOf(QuestId) != 0;
  LfgButton->Visible = LfgAllowed && known && !Done() && QuestId != kNoGroupQuest;
  if (!Visible) TFq_FixedForm::Show();
  if (Handler) Handler->ActivateWindow(this, true);
}

void THv_MissonSubInfo::SetRoute(uint16_t ARouteId) {
  if (ARouteId == 0) {
    RouteId = 0;
    RouteSlot = 0;
    return;
  }
  RouteId = ARouteId;
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  // Steps are numbered from 1, and the count is capped at kMaxSteps so the search stays within the
  // step numbers the list can use.
  const uint16_t count = std::min<uint16_t>(p.GpsRouteCount, TPlayerRouteWalk::kMaxSteps);
  for (uint16_t i = 1; i <= count; ++i)
    if (p.GpsRoute[i].StepId == ARouteId) {
      RouteSlot = i;
      return;
    }
}

// A non-zero slot commits to the route: if that slot or its points are out of range the answer is
// an empty place, not the completion record's scene. An empty place has scene 0, which hides both
// travel buttons.
TQuestPlace THv_MissonSubInfo::Place() const {
  TQuestPlace place;
  if (!MarkTable) return place;
  const uint32_t h = MarkTable->IndexOf(QuestId);
  if (h == 0) return place;
  const uint16_t completionId = MarkTable->Record(h + 1).U16(mf::Id);
  uint16_t shown = 0;
  if (RouteSlot != 0) {
    // The route list may have changed since: a slot past it has no place.
    if (!LocalPlayer || RouteSlot > LocalPlayer->GpsRouteCount ||
        RouteSlot > TPlayerRouteWalk::kMaxSteps)
      return place;
    const TGpsStep& step = LocalPlayer->GpsRoute[RouteSlot];
    if (step.PointCount == 0 || step.PointCount > TGpsStep::kMaxPoints) return place;
    // Points count from 1, so with three points the destination is PointMap[3].
    place.Scene = step.PointMap[step.PointCount];
    shown = place.Scene;
    for (const TShownScene& s : kShownScenes)
      if (s.CompletionId == completionId) shown = s.Scene;
  } else {
    place.Scene = MarkTable->Record(h + 1).U16(kLocationSceneOffset);
    shown = place.Scene;
  }
  if (place.Scene != 0 && SceneTable) place.Name = SceneTable->GetName(shown);
  return place;
}

void THv_MissonSubInfo::Paint() {
  if (!Visible) return;
  TFq_FixedForm::Paint();
  // A derived window that answers false here also has to set the guide and teleport buttons
  // itself, since DrawDetails is what shows, hides and moves them.
  if (DrawsQuestDetails()) DrawDetails();
}

void THv_MissonSubInfo::DrawDetails() {
  const TPoint at = AbsolutePos();
  const TQuestPlace place = Place();
  const bool walkOnly = WalkOnlyScene(place.Scene);
  GuideButton->Visible = place.Scene != 0;
  TeleportButton->Visible = place.Scene != 0 && !walkOnly;
  // Alone, the guide button moves to 81, the middle of the span from 36 to 181 that both buttons
  // cover together.
  GuideButton->SetPosition(walkOnly ? 81 : 36, GuideButton->Top);
  if (!place.Name.empty())
    Tju_Chinese::DrawText(at.X + (Width - 8 * int32_t(place.Name.size())) / 2, at.Y + 223, 0,
                          kDetailWhite, 0, kDetailWrap, 20, place.Name);
  if (!MarkTable) return;
  const uint32_t h = MarkTable->IndexOf(QuestId);
  if (h == 0) return;
  const std::string text = MarkTable->Record(h).Str(mf::Text, mf::TextCapacity);
  const std::string name = MarkTable->GetName(QuestId);
  const bool done = Done();
  // A running quest whose text lacks the leading '#' shows not even its name. A done one goes on,
  // and gets its name with "(Done)" but no body.
  if (!done && (text.empty() || text.front() != '#')) return;
  Tju_Chinese::DrawText(at.X + 20, at.Y + 49, 0, kDetailWhite, 0, kDetailWrap, 16,
                        done ? name + "(Done)" : name);
  const uint8_t step = LocalPlayer ? LocalPlayer->ProgressById(QuestId) : 0;
  const std::string body = QuestDetailText(text, done, step);
  if (!body.empty())
    Tju_Chinese::DrawText(at.X + 20, at.Y + 75, 0, kDetailWhite, 0, kDetailWrap, 20, body);
}

void THv_MissonSubInfo::GuideClick() {
  if (GuideRefusedHere() || TeleportRefused()) return;
  if (!MarkTable || MarkTable->IndexOf(QuestId) == 0) return;
  // Either target is enough: a scene in the header record or a route. With neither there is
  // nowhere to send the player.
  if (HeaderScene() == 0 && RouteId == 0) return;
  if (Done())
    Ask(MsgBox, kQuestCompleteAsk, [this] { GuideConfirmed(); });
  else
    GuideConfirmed();
}

void THv_MissonSubInfo::GuideConfirmed() {
  // The answer to the question can come much later than the click, so the map and the quest are
  // checked again.
  if (GuideRefusedHere()) return;
  if (!MarkTable || MarkTable->IndexOf(QuestId) == 0) return;
  if (RouteId != 0) {
    // A route takes precedence over the quest's own place. The argument is 0 because the builder
    // of 88/15 ignores it and reads RouteId from the window.
    Send(88, 15, 0);
  } else {
    if (HeaderScene() == 0) return;
    Send(88, 11, QuestId);
  }
  HideQuestWindows();
}

void THv_MissonSubInfo::TeleportClick() {
  if (TeleportRefused() || !MarkTable || MarkTable->IndexOf(QuestId) == 0) return;
  if (HeaderScene() == 0 && RouteId == 0) return;
  // Both paths below end in this question, so a done quest needs two confirmations and a running
  // one needs one.
  const auto askPoint = [this] { Ask(MsgBox, kPointAsk, [this] { TeleportConfirmed(); }); };
  // A box drops a question asked from one of its own answers, so a done
  // quest's first question goes to the item-question box and the point is
  // then confirmed in the main one.
  if (Done())
    Ask(InfoMsgBox, kQuestCompleteAsk, askPoint);
  else
    askPoint();
}

void THv_MissonSubInfo::TeleportConfirmed() {
  if (!MarkTable || MarkTable->IndexOf(QuestId) == 0) return;
  // The walk along the current route is stopped before the teleport is requested.
  if (LocalPlayer) LocalPlayer->AbortGpsWalk();
  if (RouteId != 0) {
    // Like 88/15, this carries no argument; its builder takes RouteSlot, the position in the list,
    // and not the route's id.
    Send(88, 19, 0);
  } else {
    if (HeaderScene() == 0) return;
    Send(88, 18, QuestId);
  }
  HideQuestWindows();
}

void THv_MissonSubInfo::LfgClick() {
  const uint16_t map = LocalPlayer ? LocalPlayer->SceneNumber : 0;
  if (map == kNoRecruitMap || links::Ask(QuestDetailLinks().IsNoRecruitScene, false, map)) {
    ShowTimedMessage("Can't recruit on this map", 3000);
    return;
  }
  if (QuestId == kNoGroupQuest) return;
  // The link expects a completion id, which is one above the header id: header 12228 passes 12229.
  links::Call(QuestDetailLinks().ShowLfgLevelLimit, uint16_t(QuestId + 1));
}

void THv_MissonSubInfo::HideQuestWindows() {
  Hide();
  if (Hv_MissionList) Hv_MissionList->Hide();
  HideStageBrowser();
}

void RegisterQuestDetailRequests(net::Composer& builders) {
  constexpr std::string_view kOwner = "quest detail";
  // The quest id itself, for the quest's own place.
  builders.on(
      88, {11, 18},
      [](uint8_t minor, uint32_t arg, net::BodyList& out) {
        out.add(net::Body(88, minor).u32(arg).take());
      },
      kOwner);
  builders.on(
      88, 15,
      [](uint8_t, uint32_t, net::BodyList& out) {
        // The window is read when the body is built; without one no body is added.
        if (Hv_MissonSubInfo) out.add(net::Body(88, 15).u16(Hv_MissonSubInfo->RouteId).take());
      },
      kOwner);
  builders.on(
      88, 19,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (Hv_MissonSubInfo) out.add(net::Body(88, 19).u16(Hv_MissonSubInfo->RouteSlot).take());
      },
      kOwner);
}

void RegisterWindowClasses_missionDetail(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("THv_MissonSubInfo",
                      WindowClass<THv_MissonSubInfo>("features/events", {&Hv_MissonSubInfo}));
}
