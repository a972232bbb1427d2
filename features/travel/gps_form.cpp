/*
 * Builds the GPS tab with its two recorded points, and the tab row that the GPS windows share. A
 * button press stores the point's number in PointNumber and runs its refusals; recording and
 * teleporting then ask a question, while walking starts at once. Recording only sends a request:
 * the point changes when the server's answer reaches RecvPoint, which writes into LocalPlayer. The
 * upgrade kit takes a separate path, in which UseItem fills UpgradeBody and SendUpgrade sends and
 * empties it. ItemId, set by OpenForItem, decides whether the second point can be used.
 */
#include "features/travel/gps_form.h"

#include <string>

#include "actors/players_array.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "features/travel/gps_list_form.h"
#include "features/travel/new_gps_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "items/equip_form.h"
#include "items/thing_manage.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "text/chinese.h"

TGPSForm* GPSForm = nullptr;

// The static local is built on the first call, so code that runs during static initialisation can
// already fill the links.
TGpsLinks& GpsLinks() {
  static TGpsLinks links;
  return links;
}

namespace gps_form_detail {

constexpr int32_t kButtonW = 67;
constexpr int32_t kButtonH = 25;
constexpr int32_t kTabW = 86;
constexpr int32_t kTabH = 31;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint8_t kBusyBag = 1;
constexpr int32_t kBagSlots = 50;

TFq_FixedButton* Button(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                        std::function<void()> action, int32_t w = kButtonW, int32_t h = kButtonH) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(action);
  return b;
}

// A picture of the Pic folder: looked up by name, loaded from there when the
// database lacks it, looked up again.
int32_t PicFolderPicture(const char* name) {
  if (!PicDB) return -1;
  int32_t index = PicDB->IndexOfName(name);
  if (index < 0) {
    PicDB->LoadBmpFile(ExeDir + "pic\\", name, 0, true);
    index = PicDB->IndexOfName(name);
  }
  // Still negative when the second lookup fails too; Paint's drawing lambdas skip such an index.
  return index;
}

// Gives a pointer into LocalPlayer itself, so RecvPoint can write through it. The result is null
// without a player or for a number other than 1 or 2, and callers must test it.
TGpsPoint* PointOf(uint8_t n) {
  if (!LocalPlayer) return nullptr;
  if (n == 1) return &LocalPlayer->GpsPoint1;
  if (n == 2) return &LocalPlayer->GpsPoint2;
  return nullptr;
}

// ItemId 0, which the service reply uses, counts as the one-point GPS here.
bool SecondPointOpen() {
  return GPSForm && GPSForm->ItemId == gps::kGpsItemPlus;
}

// Tab k's window.
TFq_Component* TabWindow(uint8_t k) {
  // The globals are read at each click rather than when the tabs are built, because a window adds
  // its tabs inside its own constructor, when the others may not exist yet.
  switch (k) {
    case gps::kTeleportTab:
      return GPS2Form;
    case gps::kGpsTab:
      return GPSForm;
    case gps::kGotoTab:
      return NewGpsForm;
    default:
      return nullptr;
  }
}

}  // namespace gps_form_detail

namespace gps {

std::array<TFq_FixedButton*, 3> AddTabs(TFq_GrBasic* window, TGpsTab own) {
  static constexpr const char* kPictures[3] = {"Btn_Teleport_Tab", "Btn_GPS_Tab", "Btn_Goto_Tab"};
  std::array<TFq_FixedButton*, 3> tabs{};
  for (uint8_t k = 0; k < 3; ++k) {
    // The tabs start at x 140, 180 and 220 but are 86 wide, so neighbouring rectangles overlap by
    // 46 pixels.
    tabs[k] = gps_form_detail::Button(
        window, kPictures[k], 140 + 40 * k, 13,
        [window, k] {
          TFq_Component* to = gps_form_detail::TabWindow(k);
          if (!to || to == window) return;
          // The place is handed over before the switch, so the new tab appears where the player
          // last moved the window.
          to->SetPosition(window->Left, window->Top);
          window->Hide();
          to->Show();
        },
        gps_form_detail::kTabW, gps_form_detail::kTabH);
    tabs[k]->StayDown = k == own;
    tabs[k]->Look = k == own ? 2 : 0;
  }
  return tabs;
}

bool SceneRefusesGoto(uint16_t scene) {
  const TUsabilityLinks& l = UsabilityLinks();
  // Without the scene table both values are 0, so the flag and type tests refuse nothing and the
  // map rules alone decide. The flag test looks at one bit: a value of 5 refuses, 3 does not.
  const uint8_t restrict = SceneTable ? SceneTable->GetRestrictFlags(scene) : 0;
  const uint8_t type = SceneTable ? SceneTable->GetSceneType(scene) : 0;
  return IsMapGroup10004(scene) || IsMapNotAvailable(scene) || IsMapGroup10073(scene) ||
         IsMapGroup10041(scene) || IsBattleRoyaleScene(scene) || IsHouseMap(scene) ||
         IsCityMap(scene) || links::Ask(l.IsCastleScene, false, scene) || (restrict & 4) != 0 ||
         type == 14;
}

}  // namespace gps

TGPSForm::TGPSForm() {
  namespace d = gps_form_detail;
  ClassTag = "TGPSForm";
  SetPicture("GPS_Form", 400, 200, kWidth, kHeight, false, 0, 0, 0, 0);
  SetBorders(0, 0, 0, 0);
  Tabs = gps::AddTabs(this, gps::kGpsTab);
  for (uint8_t n = 1; n <= 2; ++n) {
    // The rows of point 2 lie at y 165, 190 and 215. Paint draws the grey pictures at the same
    // places, so both sets of numbers must change together.
    const int32_t y = n == 1 ? 57 : 165;
    RecordButtons[n] = d::Button(this, "Btn_Order", 250, y, [this, n] { RecordPoint(n); });
    TeleportButtons[n] =
        d::Button(this, "Btn_Teleport_r", 250, y + 25, [this, n] { TeleportToPoint(n); });
    WalkButtons[n] = d::Button(this, "Btn_Goto", 250, y + 50, [this, n] { WalkToPoint(n); });
  }
  CloseCross = d::Button(
      this, "Btn_Close_s_1", kWidth - 29, 24, [this] { Hide(); }, 17, 17);
  CloseButton = d::Button(
      this, "Btn_Close_2", 136, 266, [this] { Hide(); }, 70, 25);
  Order2Picture = d::PicFolderPicture("Btn_Order2");
  Teleport2Picture = d::PicFolderPicture("Btn_Teleport2");
  PayMoneyPicture = d::PicFolderPicture("paymoney");
  if (PicDB) GotoGrayPicture = PicDB->IndexOrLoad("Icon_Goto_Gray");
  Visible = false;
}

TGPSForm::~TGPSForm() {
  // The global is cleared only when it still points at this window, so destroying another instance
  // leaves it alone.
  if (GPSForm == this) GPSForm = nullptr;
}

void TGPSForm::PaintPoint(uint8_t N, int32_t Y) {
  const TGpsPoint* point = gps_form_detail::PointOf(N);
  if (!point) return;
  const TPoint o = AbsolutePos();
  const uint32_t white = gps_form_detail::kWhite;
  // Scene 0 marks a point that was never recorded.
  if (point->Scene == 0) {
    Tju_Chinese::DrawText(o.X + 98, o.Y + Y, 0, white, 0, 200, 16, "Not Set");
    return;
  }
  // A scene the table lacks shows neither its name nor the position.
  if (!SceneTable || SceneTable->IndexOf(point->Scene) == 0) return;
  const std::string name = SceneTable->GetName(point->Scene);
  // Centres the name in a field 214 wide that starts at 29, counting 15 pixels for each two bytes.
  // A name of 8 bytes takes 60, so x is 29 + (214 - 60) / 2 = 106.
  const int32_t x = 29 + (214 - 15 * int32_t(name.size() / 2)) / 2;
  Tju_Chinese::DrawText(o.X + x, o.Y + Y, 0, white, 0, 240, 16, name);
  Tju_Chinese::DrawText(o.X + 75, o.Y + Y + 20, 0, white, 0, 80, 16,
                        "X\xA1\x47" + std::to_string(point->X));
  Tju_Chinese::DrawText(o.X + 155, o.Y + Y + 20, 0, white, 0, 80, 16,
                        "Y\xA1\x47" + std::to_string(point->Y));
}

void TGPSForm::Paint() {
  if (!Visible) return;
  // The visible tab pulls the hidden one along; TGPS2Form::Paint does the same in the other
  // direction.
  if (GPS2Form) GPS2Form->SetPosition(Left, Top);
  TFq_Form::Paint();
  const bool second = gps_form_detail::SecondPointOpen();
  // Set again on each paint, so the buttons follow ItemId even when it changes while the window is
  // open.
  for (TFq_FixedButton* b : {RecordButtons[2], TeleportButtons[2], WalkButtons[2]})
    b->Visible = second;
  PaintPoint(1, 90);
  if (second) {
    PaintPoint(2, 200);
    return;
  }
  if (!PicDB) return;
  const TPoint o = AbsolutePos();
  const auto draw = [&](int32_t index, int32_t x, int32_t y) {
    if (index >= 0) PicDB->Draw(index, o.X + x, o.Y + y, true, 0);
  };
  // One look of each grey button: the pictures may stack three.
  const auto drawLook = [&](int32_t index, int32_t x, int32_t y) {
    if (index >= 0)
      PicDB->DrawRect(index, o.X + x, o.Y + y,
                      Rect(0, 0, gps_form_detail::kButtonW, gps_form_detail::kButtonH), true, 0);
  };
  drawLook(Order2Picture, 250, 165);
  drawLook(Teleport2Picture, 250, 190);
  drawLook(GotoGrayPicture, 250, 215);
  draw(PayMoneyPicture, 100, 172);
}

// Opens the Teleport tab, not this window. The caller must have set Mode, because RefreshList and
// Show of GPS2Form read it to choose the buttons and the background. On an interserver the call
// ends before ItemId changes.
void TGPSForm::OpenForItem(uint16_t Item) {
  if (PlayingOnInterserver()) {
    ShowTimedMessage("Doesn't work on Interserver", 2000);
    Hide();
    return;
  }
  ItemId = Item;
  if (GPS2Form) {
    GPS2Form->Page = 1;
    GPS2Form->RefreshList();
    GPS2Form->Show();
  }
  const bool second = Item == gps::kGpsItemPlus;
  for (TFq_FixedButton* b : {RecordButtons[2], TeleportButtons[2], WalkButtons[2]})
    b->Visible = second;
}

void TGPSForm::RecordPoint(uint8_t N) {
  if (!LocalPlayer || (N != 1 && N != 2)) return;
  const TPlayer& p = *LocalPlayer;
  // Stored before the question, since the request is sent from a callback that gets no point
  // number.
  PointNumber = N;
  // A battle role bars recording of point 2 only; point 1 goes on to the checks below.
  if (N == 2 && p.BattleRole != 0) {
    ShowTimedMessage("Can't use here", 1500);
    Hide();
    return;
  }
  if (IsTeleportBlockedMap(p.SceneNumber)) return ShowTimedMessage("Unable to locate", 1500);
  if (p.VehicleState != 0) return ShowTimedMessage("In vehicle, unable to locate", 1500);
  if (!MsgBox) return;
  MsgBox->SetHideOthers(false);
  MsgBox->ShowMessageBox(
      "Want to record point here?", true, [this] { SendRecordPoint(); }, [] {}, false);
}

void TGPSForm::SendRecordPoint() {
  if (FConnect) FConnect->Send(74, 1, 0);
}

void TGPSForm::TeleportToPoint(uint8_t N) {
  if (!LocalPlayer || (N != 1 && N != 2)) return;
  const TPlayer& p = *LocalPlayer;
  PointNumber = N;
  if (p.BattleRole != 0) {
    ShowTimedMessage("Can't use here", 1500);
    Hide();
    return;
  }
  const uint16_t scene = p.SceneNumber;
  if (IsTeleportBlockedMap(scene) || IsCityMap(scene) || FindCastleScene(scene))
    return ShowTimedMessage("Can't teleport", 1500);
  // The rest of the shared refusals, in the same order.
  if (TeleportRefused()) return;
  // The walk stops before the question is asked, so it stays stopped even when the player answers
  // no.
  LocalPlayer->AbortGpsWalk();
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "GPS teleport consumes 1 Point. Are you sure?", false, [this] { ConfirmTeleport(); }, [] {},
      false);
}

void TGPSForm::ConfirmTeleport() {
  // Tested again because the answer comes later than the click, and the player may be gone by
  // then.
  if (LocalPlayer) {
    // The light's departure sends 74/2 with PointNumber.
    LocalPlayer->StartGpsLight(false, false);
    LocalPlayer->AbortGpsWalk();
  }
  if (EquipForm) EquipForm->Hide();
  Hide();
}

void TGPSForm::WalkToPoint(uint8_t N) {
  const TGpsPoint* point = gps_form_detail::PointOf(N);
  if (!point) return;
  PointNumber = N;
  // PointOf returned a point, which proves that LocalPlayer is set. The old walk is ended before
  // the new target is given.
  LocalPlayer->AbortGpsWalk();
  LocalPlayer->SetGpsTarget(point->Scene, point->X, point->Y);
}

// Checks the kit's slot, then looks for a GPS to upgrade and for room for the result, and only
// then asks. The slots are remembered in UpgradeBody until the answer.
void TGPSForm::UseItem(uint8_t Slot) {
  namespace d = gps_form_detail;
  if (!LocalPlayer || !ThingManage || !ItemTable) return;
  TPlayer& p = *LocalPlayer;
  if (p.BattleRole != 0 || Slot == 0 || Slot > d::kBagSlots) return;
  if (ThingManage->SlotBusyState(Slot, true, d::kBusyBag) != 0) return;
  if (!ThingManage->CanUseSlot(Slot)) return ShowTimedMessage("Locked, can't use item", 2000);
  const uint16_t kit = p.Inventory[Slot].ItemId;
  if (kit != gps::kUpgradeKit) return;
  // Takes the first one-point GPS that is neither busy nor locked; 0 means none, as slots count
  // from 1. With one in slot 3 that is busy and one in slot 8 that is free, material becomes 8 and
  // the loop ends.
  uint8_t material = 0;
  for (uint8_t s = 1; s <= d::kBagSlots && material == 0; ++s)
    if (p.Inventory[s].ItemId == gps::kGpsItem &&
        ThingManage->SlotBusyState(s, false, d::kBusyBag) == 0 && ThingManage->CanUseSlot(s))
      material = s;
  if (material == 0)
    return ShowTimedMessage("Upgrade unavailable: " + ItemTable->GetName(gps::kGpsItem), 2000);
  if (ThingManage->FindFreeGridSlot(gps::kGpsItemPlus) == 0)
    return ShowTimedMessage("No inventory space", 2000);
  // Both slots are at most 50, so each fits one byte.
  UpgradeBody = {char(Slot), char(material)};
  if (!MsgBox) return;
  const std::string text = "Load " + ItemTable->GetName(kit) + " into " +
                           ItemTable->GetName(gps::kGpsItem) + "?\r" + "Are you sure?";
  // Both of the box's other endings empty the body, so a declined upgrade leaves nothing to send.
  const auto drop = [this] { UpgradeBody.clear(); };
  MsgBox->AskTimed(
      text, 10000, [this] { SendUpgrade(); }, drop, drop, true, false);
}

void TGPSForm::SendUpgrade() {
  // An empty body means that no question is open, so a second answer sends nothing.
  if (UpgradeBody.empty()) return;
  if (FConnect) FConnect->Send(74, 5, 0);
  // Emptied after Send, because 74/5 carries this body.
  UpgradeBody.clear();
}

void TGPSForm::RecvPoint(std::string_view Payload) {
  net::Reader r(Payload);
  // Three 16-bit values and the point number make 7 bytes. The number comes last, so the position
  // is read before its target is known.
  r.need(7);
  const uint16_t scene = r.u16();
  const uint16_t x = r.u16();
  const uint16_t y = r.u16();
  // Only points 1 and 2 exist.
  if (TGpsPoint* point = gps_form_detail::PointOf(r.u8())) *point = {scene, x, y};
}

void TGPSForm::RecvClearPlayerFlags(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(4);
  const uint32_t id = r.u32();
  // The local player's own id is ignored; for others, an id without a player in its slot changes
  // nothing.
  if (!LocalPlayer || id == LocalPlayer->CharId) return;
  if (TPlayers* seen = PlayerInSlot(PlayerSlotById(id))) seen->AutoWalkMark = 0;
}

void TGPSForm::RecvGroupRefusal(std::string_view Payload) {
  net::Reader r(Payload);
  r.u8();  // the sub-code
  if (r.u8() == 1) ShowTimedMessage("Some players can't do", 2000);
}

// Ties each class name to the address of its global pointer, through which the tabs and the
// windows reach one another.
void RegisterWindowClasses_gps(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TNewGpsForm",
                      registration::WindowClass<TNewGpsForm>("features/travel", {&NewGpsForm}));
  Factories.AddWindow("TGPSForm",
                      registration::WindowClass<TGPSForm>("features/travel", {&GPSForm}));
  Factories.AddWindow("TGPS2Form",
                      registration::WindowClass<TGPS2Form>("features/travel", {&GPS2Form}));
}
