/*
 * Builds the strategic map window, moves its view and drives it once a frame. Arrow keys,
 * thumbnail drags and the centring calls all meet in ViewCentreX and ViewCentreY, from which
 * PaintTree derives ViewRect just before the controls are painted. The constructor wires each
 * control to its action and then loads the map data, so the buffers must exist by then. PaintTree
 * also advances the marches while the window is closed, and hides the window when the player's
 * scene or a battle rules it out. City and base alarms live on the icons and share one blink timer
 * with the painting.
 */
#include "features/city/map/strategic_map.h"

#include <algorithm>
#include <string>

#include "actors/light.h"
#include "data/map_rules.h"
#include "features/city/map/strategic_map_links.h"
#include "features/city/map/strategic_map_registry.h"
#include "features/city/model/struct_manage.h"
#include "features/city/world/map_village.h"
#include "features/city/world/village_armies.h"
#include "features/city/world/village_card_manage.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "player/local_player.h"
#include "player/player.h"

TVillageStrategicMap* VillageStrategicMap = nullptr;

// The links are built on the first call, so code that runs during static initialisation in another
// source file can already fill them in.
TStrategicMapLinks& StrategicMapLinks() {
  static TStrategicMapLinks links;
  return links;
}

namespace {

constexpr uint16_t kVkLeft = 37;
constexpr uint16_t kVkUp = 38;
constexpr uint16_t kVkRight = 39;
constexpr uint16_t kVkDown = 40;

TFq_FixedButton* StratFixedButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                  int32_t y, int32_t w, int32_t h) {
  auto* b = new TFq_FixedButton(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  return b;
}

// The button takes its visibility from the caller; an empty caption skips SetCaption altogether.
TFq_Button* StratButton(TFq_GrBasic* parent, const std::string& picture, int32_t x, int32_t y,
                        int32_t w, int32_t h, bool visible, const std::string& caption = {}) {
  auto* b = new TFq_Button(parent);
  b->SetPicture(picture, x, y, w, h, true, 0, 0, w, h);
  if (!caption.empty()) b->SetCaption(caption);
  b->Visible = visible;
  return b;
}

// Without a connection object the request is silently dropped; nothing is queued here for later.
void StratSend(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

}  // namespace

// ThumbPicture gets its 252 x 200 = 50,400 pixels (100,800 bytes, the size of the cache's
// thumbnail part) in the initialiser list, because InitMap at the end of the body loads the cache.
// The click handlers capture this as a plain pointer, so none may run once the form is gone.
TVillageStrategicMap::TVillageStrategicMap() : ThumbPicture(size_t(kThumbWidth) * kThumbHeight, 0) {
  ClassTag = "TVillageStrategicMap";
  SetPicture("Form_StrategicMap_1", (ScreenWidth - kWidth) / 2, (ScreenHeight - kHeight) / 2,
             kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Visible = false;

  BtnCloseSmall = StratFixedButton(this, "Btn_Close_s_1", 741, 23, 17, 17);
  BtnCloseSmall->OnLeftUp = [this] { Hide(); };
  BtnClose = StratFixedButton(this, "Btn_Close_1", 341, 529, 88, 25);
  BtnClose->OnLeftUp = [this] { Hide(); };
  ChkGrid = StratFixedButton(this, "btn_Uncheck_1", 516, 427, 16, 16);
  ChkGrid->OnLeftUp = [this] { GridBoxClick(); };
  ChkBarriers = StratFixedButton(this, "btn_Uncheck_1", 633, 427, 16, 16);
  ChkBarriers->OnLeftUp = [this] { BarriersBoxClick(); };
  ChkGuildCities = StratFixedButton(this, "btn_Uncheck_1", 516, 458, 16, 16);
  ChkGuildCities->OnLeftUp = [this] { GuildCitiesBoxClick(); };
  // Tags run from 1 to match AllianceFilter and ChkAlliance, whose entry 0 stays unused (a null
  // pointer here). Box 1 stands at x 516 and box 2 at 633, both hidden until
  // RefreshAllianceFilters has a guild for them.
  for (int32_t tag = 1; tag <= 2; ++tag) {
    TFq_FixedButton* box =
        StratFixedButton(this, "btn_Uncheck_1", tag == 1 ? 516 : 633, 489, 16, 16);
    box->Tag = tag;
    box->Visible = false;
    box->OnLeftUpTag = [this](int32_t t) { ToggleAllianceFilter(t); };
    ChkAlliance[size_t(tag)] = box;
  }
  BtnSearch = StratFixedButton(this, "Btn_SearchVillage_1", 652, 380, 67, 25);
  BtnBarrier = StratButton(this, "btn_module_1", 504, 497, 56, 20, false, "Barrier");
  BtnBarrier->OnLeftUp = [this] { BarrierClick(); };
  BtnSaveBarriers = StratButton(this, "btn_module_1", 504, 520, 56, 20, false, "Barriers");
  BtnSaveBarriers->OnLeftUp = [this] { SaveBlockMap(); };
  BtnNewCity = StratButton(this, "btn_module_1", 565, 497, 56, 20, false, "New City");
  BtnNewCity->OnLeftUp = [this] { NewCityClick(); };
  BtnDelCity = StratButton(this, "btn_module_1", 626, 497, 56, 20, false, "Del vil");
  BtnDelCity->OnLeftUp = [this] { DeleteCityClick(); };
  BtnNewVillage = StratButton(this, "btn_module_3", 633, 464, 88, 25, false, "New village");
  BtnNewVillage->Color = 0xFFFFFF;
  BtnNewVillage->OnLeftUp = [this] { NewCityClick(); };
  // The action menu's buttons wait hidden at (0, 0) until a menu places them.
  const auto menu = [this](const std::string& picture, int32_t tag) {
    TFq_Button* b = StratButton(this, picture, 0, 0, 67, 25, false);
    b->Tag = tag;
    return b;
  };
  BtnRobTown = menu("Btn_RobTown", 5);
  BtnRobTown->OnLeftUp = [this] { RobTown(); };
  BtnAttack = menu("Btn_Attack", 1);
  BtnDefend = menu("Btn_Defend", 2);
  BtnGuest = menu("Btn_Guest", 3);
  // The block menu shares the Attack button: without a city it sends troops.
  for (TFq_Button* b : {BtnAttack, BtnDefend, BtnGuest})
    b->OnLeftUpTag = [this](int32_t tag) {
      if (SelectedCity == 0 && BlockX != 0)
        BlockAction(tag, false);
      else
        CityButtonClick(tag);
    };
  BtnWatch = menu("Btn_Watch", 4);
  BtnWatch->OnLeftUp = [this] { WatchCity(); };
  BtnAlliance = menu("Btn_Alliance", 6);
  BtnCancel = menu("Btn_Cancel_s", 0);
  BtnCancel->OnLeftUp = [this] { CancelClick(); };
  // The base buttons reuse the pictures and tags 1 and 3 of the city's Attack and Guest, but they
  // report to BaseButtonClick, so the same tag leads to a different action.
  BtnBaseAttack = menu("Btn_Attack", 1);
  BtnBaseCancel = menu("Btn_Cancel_s", 0);
  BtnBaseCancel->OnLeftUp = [this] { BaseCancelClick(); };
  BtnBaseGuest = menu("Btn_Guest", 3);
  for (TFq_Button* b : {BtnBaseAttack, BtnBaseGuest})
    b->OnLeftUpTag = [this](int32_t tag) { BaseButtonClick(tag); };
  BtnRetreat = menu("btn_Retreat", 0);
  BtnRetreat->OnLeftUp = [this] { RetreatFromCity(); };
  BtnBaseRetreat = menu("btn_Retreat", 0);
  BtnBaseRetreat->OnLeftUp = [this] { RetreatFromBase(); };
  BtnSendMail = StratFixedButton(this, "Btn_sendMail_2", 0, 0, 67, 25);
  BtnSendMail->Visible = false;
  BtnSendMail->OnLeftUp = [this] { MailToOwner(); };
  BtnSearch->OnLeftUp = [this] { SearchClick(); };
  BtnMove = menu("Btn_Move_1", 0);
  BtnMove->OnLeftUp = [this] { MoveCityClick(); };
  InitMap();
  AlarmLight = std::make_unique<TMLight>();
  AlarmLight->Play("S10111", 15, 1, 100);
}

// The global is cleared only if it still points at this object, so destroying an older map cannot
// wipe the pointer to a newer one.
TVillageStrategicMap::~TVillageStrategicMap() {
  CloseWorldFile();
  if (VillageStrategicMap == this) VillageStrategicMap = nullptr;
}

void TVillageStrategicMap::InitMap() {
  // Each entry is the far edge of its block in world pixels: column 1 ends at 80 and column 50 at
  // 4,000, which leaves a 32-pixel strip of the 4,032-wide world without blocks. Row 50 ends at
  // 3,200, exactly the world's height. Entry 0 stays 0, the near edge of block 1.
  for (int32_t i = 1; i <= kBlocks; ++i) {
    ColumnEdges[size_t(i)] = i * kBlockWidth;
    RowEdges[size_t(i)] = i * kBlockHeight;
  }
  LoadMapCache();
  LoadBlockMap();
  RequestCityList();
}

// The loading thread builds the map before login, while the socket is
// closed: the request would be dropped there anyway, and the send queue is
// the main thread's alone.
void TVillageStrategicMap::RequestCityList() {
  if (MainThread != std::thread::id{} && std::this_thread::get_id() != MainThread) return;
  StratSend(90, 1);
}

// Worked out anew on each call from the window's current position, so the result stays right after
// the window is moved.
TPoint TVillageStrategicMap::ViewScreenCorner() const {
  const TPoint p = AbsolutePos();
  return {p.X + kViewOrigin.X, p.Y + kViewOrigin.Y};
}

TPoint TVillageStrategicMap::ThumbScreenCorner() const {
  const TPoint p = AbsolutePos();
  return {p.X + kThumbOrigin.X, p.Y + kThumbOrigin.Y};
}

// --- Showing and hiding -----------------------------------------------------------------

void TVillageStrategicMap::Show() {
  // The world picture must exist before the form becomes visible and its view is painted.
  MakeWorldPicture();
  StratSend(92, 11);
  TFq_Form::Show();
  StratSend(90, 1);
  // RecentreOnShow works for one opening: a caller that has already chosen the view clears it
  // before Show, and it is set again here so that the next opening goes back to the own city.
  if (RecentreOnShow) CentreOnOwnCity();
  RecentreOnShow = true;
  RefreshAllianceFilters();
}

// Ends what depends on the open window: the menu, the key scroll, the sally and city-adding modes
// and the picked block. The cache is written only if CacheDirty says it changed.
void TVillageStrategicMap::Hide() {
  CloseActionMenu();
  SallyMode = false;
  ScrollDir = 0;
  if (CacheDirty) SaveMapCache();
  AddCityMode = false;
  PickX = 0;
  PickY = 0;
  TFq_Form::Hide();
  // A card still waiting for its target on the map cannot get one once the map is closed, so the
  // deal is called off and the player told.
  if (VillageCardManage && VillageCardManage->Targeting == 1) {
    ShowTimedMessage("Cancel deal", 2000);
    VillageCardManage->EndTargeting();
  }
}

bool TVillageStrategicMap::ActivateIfShown() {
  if (!Visible) return false;
  SetActive(true);
  return true;
}

// The list must hold every button that a menu can show: one left out would stay on screen after
// the menu closes. The casts bring the two button types to one base, as a braced list needs a
// single element type.
void TVillageStrategicMap::CloseActionMenu() {
  for (TFq_Component* b :
       {static_cast<TFq_Component*>(BtnRobTown), static_cast<TFq_Component*>(BtnAttack),
        static_cast<TFq_Component*>(BtnDefend), static_cast<TFq_Component*>(BtnGuest),
        static_cast<TFq_Component*>(BtnWatch), static_cast<TFq_Component*>(BtnAlliance),
        static_cast<TFq_Component*>(BtnCancel), static_cast<TFq_Component*>(BtnBaseAttack),
        static_cast<TFq_Component*>(BtnBaseCancel), static_cast<TFq_Component*>(BtnBaseGuest),
        static_cast<TFq_Component*>(BtnRetreat), static_cast<TFq_Component*>(BtnBaseRetreat),
        static_cast<TFq_Component*>(BtnSendMail), static_cast<TFq_Component*>(BtnMove)}) {
    if (b) b->Visible = false;
  }
}

// Clears the marches, the selection and the movement state, but neither hides the window nor
// touches the icons' alarms.
void TVillageStrategicMap::Reset() {
  CloseActionMenu();
  for (uint8_t slot = 1; slot <= 3; ++slot)
    ResetMarch(slot);
  ScrollDir = 0;
  Dragging = false;
  SelectedCity = 0;
  SelectedBase = 0;
  ClickedSlot = 0;
  MoveCityMode = false;
}

void TVillageStrategicMap::ClearAlarms() {
  TVillageMapIcons& icons = VillageMapIcons();
  // FindCity and FindBase can return null, so ids without an icon are passed over.
  for (int32_t id = 1; id <= kCities; ++id)
    if (TMapVillage* icon = icons.FindCity(id)) icon->Alarm = 0;
  for (int32_t b = 1; b <= kBases; ++b)
    if (TGdNpcTownBase* icon = icons.FindBase(b)) icon->Alarm = 0;
}

// Ids outside 1..2000 are ignored, and any non-zero flag is stored as 1. Resetting BlinkTime only
// delays the next flip to 500 ms from now; BlinkOn keeps its present phase.
void TVillageStrategicMap::SetCityAlarm(uint16_t Id, uint8_t Flag) {
  if (Id == 0 || Id > kCities) return;
  VillageMapIcons().City(Id).Alarm = Flag != 0 ? 1 : 0;
  BlinkTime = GetTickCount();
}

// Uses the same BlinkTime as the cities, so a base alarm also postpones the cities' next flip.
void TVillageStrategicMap::SetBaseAlarm(uint16_t Index, uint8_t Flag) {
  if (Index == 0 || Index > kBases) return;
  VillageMapIcons().Base(Index).Alarm = Flag != 0 ? 1 : 0;
  BlinkTime = GetTickCount();
}

// A city without an icon counts as having no alarm.
bool TVillageStrategicMap::CityAlarm(int32_t Id) const {
  const TMapVillage* icon = VillageMapIcons().FindCity(Id);
  return icon && icon->Alarm != 0;
}

bool TVillageStrategicMap::BaseAlarm(int32_t Index) const {
  const TGdNpcTownBase* icon = VillageMapIcons().FindBase(Index);
  return icon && icon->Alarm != 0;
}

// A city without a block on the map is left as it is, its alarm included.
void TVillageStrategicMap::RefreshCityIcon(int32_t Id) {
  int32_t x = 0, y = 0;
  if (!StrategicMapCityBlock(Id, x, y)) return;
  TMapVillage& icon = VillageMapIcons().City(Id);
  icon.SetBlock(x, y);
  icon.Alarm = 0;
}

// Unlike RefreshCityIcon, this moves the icons and leaves their alarms alone, so a fresh city list
// does not silence a warning.
void TVillageStrategicMap::RefreshCityIcons() {
  for (int32_t id = 1; id <= kCities; ++id) {
    int32_t x = 0, y = 0;
    if (StrategicMapCityBlock(id, x, y)) VillageMapIcons().City(id).SetBlock(x, y);
  }
  CentreOnOwnCity();
}

// --- Centring and scrolling ----------------------------------------------------------------

void TVillageStrategicMap::CentreClamped(int32_t X, int32_t Y, int32_t MaxX, int32_t MaxY) {
  ViewCentreX = std::clamp(X, 14, MaxX);
  ViewCentreY = std::clamp(Y, 14, MaxY);
}

// A centre beyond 237 falls back to 236: the key scroll's quirk, kept.
void TVillageStrategicMap::CentreOnBlock(int32_t X, int32_t Y) {
  const int32_t iconX = (X - 1) * kBlockWidth;
  const int32_t iconY = (Y - 1) * kBlockHeight;
  // Aims near the middle of the icon and turns world pixels into thumbnail pixels (a shift by 4
  // divides by 16). Block (25, 25) starts at (1920, 1536) and gives (121, 98). Block (50, 50)
  // gives (246, 198), which the limits bring to (236, 185).
  int32_t cx = (iconX + 31) >> 4;
  int32_t cy = (iconY + 36) >> 4;
  if (cx > 237) cx = 236;
  if (cx < 14) cx = 14;
  if (cy > 185) cy = 185;
  if (cy < 14) cy = 14;
  ViewCentreX = cx;
  ViewCentreY = cy;
}

// A city without a block leaves the view where it was.
void TVillageStrategicMap::CentreOnCity(int32_t Index) {
  int32_t x = 0, y = 0;
  if (StrategicMapCityBlock(Index, x, y)) CentreOnBlock(x, y);
}

void TVillageStrategicMap::CentreOnOwnCity() {
  // Without a local player the lookup is made with id 0. If no own city with a block comes out of
  // it, the view goes to the fixed centre (106, 57).
  const uint16_t own = StrategicMapOwnCityId(LocalPlayer ? int32_t(LocalPlayer->Id) : 0);
  int32_t x = 0, y = 0;
  if (own != 0 && StrategicMapCityBlock(own, x, y)) {
    CentreOnBlock(x, y);
    return;
  }
  ViewCentreX = 106;
  ViewCentreY = 57;
}

// A second key at right angles to the first turns a straight direction into a diagonal: up (1) and
// then left gives 8. An opposite key, a third key or the keyboard's own repeat changes nothing, so
// the first direction holds.
void TVillageStrategicMap::ScrollKeyDown(uint16_t Key) {
  uint8_t& d = ScrollDir;
  switch (Key) {
    case kVkLeft:
      d = d == 1 ? 8 : d == 3 ? 7 : d == 0 ? 4 : d;
      break;
    case kVkUp:
      d = d == 4 ? 8 : d == 2 ? 5 : d == 0 ? 1 : d;
      break;
    case kVkRight:
      d = d == 1 ? 5 : d == 3 ? 6 : d == 0 ? 2 : d;
      break;
    case kVkDown:
      d = d == 4 ? 7 : d == 2 ? 6 : d == 0 ? 3 : d;
      break;
    default:
      break;
  }
}

// Releasing one key of a diagonal leaves the other's direction: from 8, letting go of left gives 1
// (up). In every other state the release of an arrow key stops the scroll, whichever direction was
// active.
void TVillageStrategicMap::ScrollKeyUp(uint16_t Key) {
  uint8_t& d = ScrollDir;
  switch (Key) {
    case kVkLeft:
      d = d == 8 ? 1 : d == 7 ? 3 : 0;
      break;
    case kVkUp:
      d = d == 8 ? 4 : d == 5 ? 2 : 0;
      break;
    case kVkRight:
      d = d == 5 ? 1 : d == 6 ? 3 : 0;
      break;
    case kVkDown:
      d = d == 7 ? 4 : d == 6 ? 2 : 0;
      break;
    default:
      break;
  }
}

void TVillageStrategicMap::ScrollStep() {
  if (ScrollDir == 0) return;
  // The menu belongs to a place on the map, which is about to move away under its buttons.
  CloseActionMenu();
  int32_t dx = 0, dy = 0;
  switch (ScrollDir) {
    case 1:
      dy = -2;
      break;
    case 2:
      dx = 2;
      break;
    case 3:
      dy = 2;
      break;
    case 4:
      dx = -2;
      break;
    case 5:
      dx = 2, dy = -2;
      break;
    case 6:
      dx = 2, dy = 2;
      break;
    case 7:
      dx = -2, dy = 2;
      break;
    case 8:
      dx = -2, dy = -2;
      break;
    default:
      break;
  }
  // A step of 2 thumbnail pixels moves the view 32 world pixels. At the right edge 235 steps to
  // 237, which is allowed; the next step reaches 239 and falls back to 236, where the view then
  // stays.
  int32_t x = ViewCentreX + dx;
  int32_t y = ViewCentreY + dy;
  if (x > 237) x = 236;
  if (x < 14) x = 14;
  if (y > 185) y = 185;
  if (y < 14) y = 14;
  ViewCentreX = x;
  ViewCentreY = y;
}

bool TVillageStrategicMap::TickElapsed(double IntervalMs, double& Last) const {
  const double now = GetTickCount();
  if (now - Last > IntervalMs) {
    // Last takes the current time rather than advancing by the interval, so after a long pause
    // there is one tick and no burst of missed ones.
    Last = now;
    return true;
  }
  return false;
}

void TVillageStrategicMap::UpdateViewRect() {
  // The view is 28 x 29 thumbnail pixels, that is 448 x 464 world pixels at 16 to 1. Centre (98,
  // 62) gives left 84, top 48, right 112 and bottom 77. The lowest centre, 185, puts the bottom at
  // 200, exactly the thumbnail's height.
  ViewRect = {ViewCentreX - 14, ViewCentreY - 14, ViewCentreX - 14 + 28, ViewCentreY - 14 + 29};
}

// --- Thumbnail mouse -------------------------------------------------------------------------

bool TVillageStrategicMap::ThumbPoint(int32_t& X, int32_t& Y) const {
  const TPoint t = ThumbScreenCorner();
  X -= t.X;
  Y -= t.Y;
  return X >= 0 && Y >= 0 && X < kThumbWidth && Y < kThumbHeight;
}

void TVillageStrategicMap::LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) {
  int32_t px = X, py = Y;
  const bool onThumb = ThumbPoint(px, py);
  if (onThumb) {
    Dragging = true;
    CentreClamped(px, py, 230, 180);
  }
  // The form still gets the press with its screen coordinates; Grabbed is cleared only afterwards,
  // since the base handler could set it again.
  TFq_Form::LeftButtonDown(Shift, X, Y);
  // A drag on the thumbnail moves the view, not the window under it.
  if (onThumb) Grabbed = false;
}

void TVillageStrategicMap::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  int32_t px = X, py = Y;
  if (ThumbPoint(px, py)) {
    Dragging = false;
    CentreClamped(px, py, 230, 180);
  }
  TFq_Form::LeftButtonUp(Shift, X, Y);
}

void TVillageStrategicMap::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  int32_t px = X, py = Y;
  // Leaving the thumbnail ends the drag, so coming back with the button still held does not resume
  // it; that takes a new press.
  if (ThumbPoint(px, py) && Dragging) {
    CloseActionMenu();
    CentreClamped(px, py, 237, 185);
  } else {
    Dragging = false;
  }
  TFq_Form::MouseMove(Shift, X, Y);
}

// --- Frame --------------------------------------------------------------------------------

bool TVillageStrategicMap::ShouldHide() const {
  const TPlayer* p = LocalPlayer;
  // The player is tested first because the scene and battle checks read through the pointer;
  // having no player at all also closes the map.
  if (!p || !IsCityMap(p->SceneNumber)) return true;
  if (p->BattleState != 0) return true;
  return links::Ask(StrategicMapLinks().MiniGameRunning, false);
}

void TVillageStrategicMap::PaintTree(TFq_HInputDevice& Device) {
  // Scrolling comes before UpdateViewRect, so a held key shows in this same frame. It runs even
  // while the map is closed, but Hide and Reset set ScrollDir to 0.
  ScrollStep();
  // The marches go on while the map is closed.
  VillageArmies().Tick(Visible);
  MarchTick();
  if (!Visible) return;
  if (ShouldHide()) {
    Hide();
    return;
  }
  // Hidden again every frame, so a Visible set before this point does not last into the painting.
  BtnNewVillage->Visible = false;
  UpdateViewRect();
  // The device is lent for the length of this paint only; outside it the pointer is null and must
  // not be used.
  paintDevice_ = &Device;
  TFq_Form::PaintTree(Device);
  paintDevice_ = nullptr;
  // Both blink flags flip on the same tick, and only while the map is shown.
  if (TickElapsed(500, BlinkTime)) {
    BlinkOn = !BlinkOn;
    BlinkBases = !BlinkBases;
  }
}
