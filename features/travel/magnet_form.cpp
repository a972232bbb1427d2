/*
 * Handles both ends of a pull that brings one player to another's side. On the user's client a
 * name from the list or the editor passes Pull's checks and leaves as 23/90 argument 1. On the
 * asked client RevMagnet puts up a timed question, and its three callbacks answer with argument 2,
 * 3 or 4. The builder reads the slot, target and reason from the form, so they must be set before
 * SendStep is called. RevMagnetResult ends the pull on either client by clearing the shared ids
 * and the bag slot's mark.
 */
#include "features/travel/magnet_form.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/attribute_codes.h"
#include "data/lookups.h"
#include "data/map_rules.h"
#include "data/scene_table.h"
#include "features/social/friend_list.h"
#include "features/travel/gps_form.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "items/slot_state.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/local_player.h"
#include "player/player.h"
#include "player/usability_checks.h"
#include "world/world_players.h"

TKz_MagnetForm* MagnetForm = nullptr;

namespace {
namespace magnet_detail {

constexpr const char* kOwner = "features/travel charm magnet";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kBoxOn = "btn_Check_1";
constexpr const char* kBoxOff = "btn_UnCheck_1";
constexpr uint8_t kSceneTypeNoMagnet = 14;
constexpr uint8_t kNoTeleportBit = 4;
constexpr size_t kRequesterBytes = 18;
constexpr size_t kQuestionBytes = 52;
constexpr uint8_t kSubAsked = 1;
constexpr uint8_t kSubUnderWay = 2;
constexpr uint8_t kSubResult = 3;

void MagnetTell(std::string_view text, int32_t ms) {
  ShowTimedMessage(text, ms);
}

bool InBag(uint32_t slot) {
  return slot >= 1 && slot <= 50;
}

// The marks of the bag icon of a slot; nullptr outside the bag.
TSlotState* MarksOf(uint32_t slot) {
  // Checked before the cast, so slot 257 is rejected instead of becoming slot 1. LockedSlot 0 also
  // ends here with nullptr.
  if (!InBag(slot) || !ThingManage || !ThingManage->IconState) return nullptr;
  return ThingManage->IconState(uint8_t(slot));
}

// The world-list entry of an online player; nullptr when none.
TWorldPlayer* OnlineByName(std::string_view name) {
  if (!WHumManage) return nullptr;
  const int32_t slot = WHumManage->WorldSlotByName(name);
  // Keeps a failed lookup from being used as an index. Even a slot in range may hold no player, so
  // callers test the result. The pointer is borrowed from WorldPlayers and must not be deleted or
  // stored.
  if (slot < 1 || slot > kMaxWorldSlot) return nullptr;
  return WorldPlayers[size_t(slot)].get();
}

TWorldPlayer* OnlineById(uint32_t id) {
  if (!WHumManage) return nullptr;
  const int32_t slot = WHumManage->WorldSlotById(id);
  if (slot < 1 || slot > kMaxWorldSlot) return nullptr;
  return WorldPlayers[size_t(slot)].get();
}

// Other players' levels are worked out from two entries of their look data, while the local
// player's comes from his attributes in OwnEffectiveLevel.
int32_t WorldEffectiveLevel(const TWorldPlayer& p) {
  return EffectiveLevel(p.Look[kLookLevel], p.Look[kLookAdvanced]);
}

// Without a local player the level is 0, which fails the level 50 test.
int32_t OwnEffectiveLevel() {
  return LocalPlayer ? LocalPlayer->GetAttribute(attr::kEffectiveLevel) : 0;
}

// Callers must pass entry 6 of the equipment; the function sees only the item and cannot check its
// place.
bool WearsMagnet(const TEquip& slot6) {
  return slot6.ItemId == magnet::kMagnetItem;
}

uint8_t RestrictFlags(uint16_t scene) {
  // Without a scene table no flag is set, so this test alone refuses no map.
  return SceneTable ? SceneTable->GetRestrictFlags(scene) : 0;
}

// The maps the user may not pull from.
bool PullRefusedOn(uint16_t scene) {
  const TUsabilityLinks& l = UsabilityLinks();
  const uint8_t type = SceneTable ? SceneTable->GetSceneType(scene) : 0;
  // One hit is enough to refuse. The flag constant is a mask: flags 6 & 4 = 4 refuses the map,
  // while flags 3 & 4 = 0 leaves the decision to the other tests.
  return IsMapGroup10004(scene) || IsMapNotAvailable(scene) || IsMapGroup10073(scene) ||
         IsMapGroup10041(scene) || IsBattleRoyaleScene(scene) || IsCityMap(scene) ||
         links::Ask(l.IsCastleScene, false, scene) ||
         (RestrictFlags(scene) & kNoTeleportBit) != 0 || type == kSceneTypeNoMagnet;
}

// The maps the asked player may not be pulled from.
bool AcceptRefusedOn(uint16_t scene) {
  // A shorter list than the user's: map groups 10073 and 10041, battle royale scenes, castles and
  // scene type 14 are tested only in PullRefusedOn.
  return IsMapGroup10004(scene) || IsMapNotAvailable(scene) ||
         (RestrictFlags(scene) & kNoTeleportBit) != 0 || IsCityMap(scene);
}

void SetSourceBox(TFq_FixedButton* box, bool on) {
  // SetPicture also sets the position, so the box's own Left and Top are passed back to keep it in
  // place.
  if (box) box->SetPicture(on ? kBoxOn : kBoxOff, box->Left, box->Top, 16, 16, true, 0, 0, 16, 16);
}

TFq_FixedButton* MagnetButton(TFq_GrBasic* parent, const char* picture, int32_t x, int32_t y,
                              int32_t w, int32_t h, TFq_GrBasic::Hook click) {
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->OnLeftUp = std::move(click);
  return b;
}

}  // namespace magnet_detail
}  // namespace

std::string_view magnet::ResultText(uint8_t code) {
  // The position in this table is the code itself, 0 to 21, so a new text may only go at the end.
  // The kReason constants that Accept and AcceptTimedOut send are numbers from the same range.
  static constexpr const char* kTexts[] = {
      "Cancel",
      "Target's trade locked",
      "Target set a stall",
      "Can't do when magnet active",
      "Player blacklisted you",
      "Cant do in event",
      "Player is busy",
      "In battle",
      "Target is in battle",
      "Scene doesn't work",
      "Can't use on target's map",
      "Trade security is on",
      "Can't do now!",
      "Can't do in transport",
      "Target is in transport",
      "Can't use until LV50",
      "Can't use, opponent's LV below 50",
      "No player with such name online",
      "No ally",
      "No response",
      "Delivered",
      "Can't invite other player",
  };
  if (code == 254) return "Player offline";
  if (code == 255) return "Trade cancelled";
  // Code 0 and the unlisted codes 22 to 253 fall through to "Cancel", so the index cannot leave
  // the table.
  if (code >= 1 && code < std::size(kTexts)) return kTexts[code];
  return kTexts[0];
}

std::string magnet::PullQuestion(const std::string& requesterName) {
  // Lengths are in bytes. The fixed question takes 34, so a full 18-byte start makes exactly 52
  // and the question is not cut; a 14-byte name makes 15 + 34 = 49. A name of 18 bytes or more
  // loses its blank.
  std::string text = (requesterName + " ").substr(0, magnet_detail::kRequesterBytes);
  text += kPullQuestion;
  return text.substr(0, magnet_detail::kQuestionBytes);
}

TKz_MagnetForm::TKz_MagnetForm() {
  using namespace magnet_detail;
  ClassTag = "TKz_MagnetForm";
  // Centres the window: on an 800 by 600 screen the left edge is (800 - 228) / 2 = 286 and the top
  // (600 - 399) / 2 = 100. The casts keep the subtraction signed for a screen smaller than the
  // window.
  SetPicture("Form_Magnet_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);

  NameEditor = new TFq_Editor(this);
  NameEditor->SetPicture("Panel26", 96, 64, 86, 20, true, 0, 0, 104, 14);
  NameEditor->SetBorders(1, 1, 1, 1);
  NameEditor->SetColor(kWhite);
  NameEditor->SetMaxLength(magnet::kNameBytes);

  OkButton = MagnetButton(this, "Btn_OK_2", 68, 366, 39, 20, [this] { Pull(); });
  OkButton->SetHint(" uses ");
  CloseCross = MagnetButton(this, "Btn_Close_s_1", 178, 26, 18, 18, [this] { Hide(); });
  CloseButton = MagnetButton(this, "Btn_Close_2", 113, 366, 39, 20, [this] { Hide(); });
  CloseButton->SetHint("[ESC]");
  for (TFq_FixedButton* b : {OkButton, CloseCross, CloseButton})
    b->CloseSound = true;

  // The tag indexes both SourceBoxes and SourceOn. The boxes start with the checked picture
  // because both sources start on; change the two together.
  for (int32_t tag = 1; tag <= 2; ++tag) {
    TFq_FixedButton* box = NewPictureButton(this, kBoxOn, tag == 1 ? 20 : 76, 89, 16, 16);
    box->Tag = tag;
    box->OnLeftUpTag = [this](int32_t t) { ToggleSource(t); };
    SourceBoxes[size_t(tag)] = box;
  }

  NameList = new TFq_SelectText(this);
  NameList->ClassTag = "GohereList";
  NameList->SetLineHeight(26);
  NameList->SetBounds(22, 118, 163, 236);
  NameList->SetColor(kWhite);
  NameList->StyledText = false;
  NameList->ShowIcons = false;
  NameList->OnItemDblClick = [this](int32_t line) { PickName(line); };

  ScrollBar = new TFq_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 192, 123, 17, 226, false, 0, 0, 0, 0);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 11);
  ScrollBar->Focusable = false;
  NameList->AttachScrollBar(ScrollBar);
  UpArrow = MagnetButton(this, "Btn_ArrowUp_1", 192, 106, 17, 17, [this] { NameList->ScrollUp(); });
  DownArrow =
      MagnetButton(this, "Btn_ArrowDn_1", 192, 348, 17, 17, [this] { NameList->ScrollDown(); });
  Visible = false;
}

TKz_MagnetForm::~TKz_MagnetForm() {
  // Another form may have taken the global pointer, and destroying this one must not clear that.
  if (MagnetForm == this) MagnetForm = nullptr;
}

// The slot range is tested before Inventory is indexed. The item is looked up anew on each call,
// since it may have left the slot after the window opened.
bool TKz_MagnetForm::HoldsMagnet() const {
  return LocalPlayer && magnet_detail::InBag(MagnetSlot) &&
         LocalPlayer->Inventory[MagnetSlot].ItemId == magnet::kMagnetItem;
}

void TKz_MagnetForm::Paint() {
  if (!Visible) return;
  // Painting doubles as the check that the window may stay open: it closes itself in battle or
  // once the magnet has left its slot. MagnetSlot 0 means it was opened without a slot, and then
  // no magnet is demanded.
  if (LocalPlayer && LocalPlayer->BattleRole != 0) return Hide();
  if (MagnetSlot != 0 && !HoldsMagnet()) return Hide();
  TFq_FixedForm::Paint();
}

void TKz_MagnetForm::Show() {
  // The names are gathered at each opening, so changes among friends or guild members since the
  // last time show up.
  FillNameList();
  TFq_FixedForm::Show();
}

void TKz_MagnetForm::Hide() {
  TFq_FixedForm::Hide();
}

void TKz_MagnetForm::OpenForSlot(uint8_t Slot) {
  // Set before Show, because the next Paint tests this slot and hides the window if no magnet is
  // there.
  MagnetSlot = Slot;
  Show();
}

void TKz_MagnetForm::FillNameList() {
  NameList->Clear();
  const auto add = [this](const std::string& name) {
    // A guild member who is also a friend is listed once, in his place among the friends, who are
    // added first.
    if (NameList->IndexOf(name) < 0) NameList->AddLine(name, "", "");
  };
  if (SourceOn[1]) {
    for (const auto& [id, name] : FriendIdsAndNames())
      add(name);
  }
  if (SourceOn[2]) {
    // Leaves the player himself out of the guild names; entries with id 0 are dropped too.
    const uint32_t self = LocalPlayer ? LocalPlayer->Id : 0;
    for (const auto& [id, name] :
         links::Ask(GpsLinks().GuildMembers, std::vector<std::pair<uint32_t, std::string>>{}))
      if (id != 0 && id != self) add(name);
  }
}

void TKz_MagnetForm::ToggleSource(int32_t Tag) {
  if (Tag != 1 && Tag != 2) return;
  // A reference, so the flip changes the stored setting that FillNameList reads below.
  bool& on = SourceOn[size_t(Tag)];
  on = !on;
  magnet_detail::SetSourceBox(SourceBoxes[size_t(Tag)], on);
  FillNameList();
}

void TKz_MagnetForm::PickName(int32_t Index) {
  std::string name;
  if (!NameList->GetLine(Index, name)) return;
  // The list is not filtered by who is online, so that is tested here. An offline name leaves the
  // editor's text as it was.
  if (!magnet_detail::OnlineByName(name))
    return magnet_detail::MagnetTell(magnet::kNotOnline, magnet::kOfflineMs);
  NameEditor->SetText(name);
}

// The early tests (battle, missing magnet, busy or locked slot) end without a word; from the name
// check on, the first failure is shown. Nothing is sent and the window stays open after a refusal.
void TKz_MagnetForm::Pull() {
  using namespace magnet_detail;
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  if (p.BattleRole != 0 || !HoldsMagnet()) return;
  // Asked before the name is looked at, so a slot already in use cannot start another pull.
  // Without ThingManage the test is skipped.
  if (ThingManage && (ThingManage->SlotBusyState(int32_t(MagnetSlot), false, 0) != 0 ||
                      !ThingManage->CanUseSlot(int32_t(MagnetSlot))))
    return;
  const auto refuse = [](std::string_view text) { MagnetTell(text, magnet::kRefusalMs); };
  const std::string& name = NameEditor->Text;
  if (name.empty()) return refuse("Enter obj name");
  if (name == p.Name) return refuse("Can't use");
  const TWorldPlayer* target = OnlineByName(name);
  if (!target) return refuse("No player with such name online");
  // The two sides need the item in different places: the user has it in the bag, the target must
  // wear it.
  if (!WearsMagnet(target->Equip[6])) return refuse("Target doesn't have Magnet equipped");
  // Level 49 is refused and level 50 passes, here and for the target.
  if (OwnEffectiveLevel() < magnet::kPullLevel) return refuse("Can't use until LV50");
  if (WorldEffectiveLevel(*target) < magnet::kPullLevel)
    return refuse("Can't use, opponent's LV below 50");
  if (p.VehicleItemId != 0) return refuse("Can't do in transport");
  if (PullRefusedOn(p.MapNo)) return refuse("Can't use on this map");
  // The builder reads TargetId while Send runs, so it is set just before and cleared just after;
  // clearing it earlier would send target 0.
  TargetId = target->Id;
  SendStep(1);
  TargetId = 0;
  Hide();
}

void TKz_MagnetForm::SendStep(uint32_t Argument) {
  // The argument selects the body layout in the builder registered for 23/90.
  if (FConnect) FConnect->Send(23, 90, Argument);
}

void TKz_MagnetForm::Refuse(uint8_t AReason) {
  // Must precede the send, since the builder puts Reason in the body of argument 4.
  Reason = AReason;
  SendStep(4);
}

// Runs when the question is answered, up to ten seconds after it was asked, so the requester and
// the player's own state are checked at this moment. Exactly one answer goes out on each path,
// except without a local player, when none does.
void TKz_MagnetForm::Accept() {
  using namespace magnet_detail;
  Reason = 0;
  if (!LocalPlayer) return;
  const TPlayer& p = *LocalPlayer;
  const TWorldPlayer* requester = OnlineById(RequesterId);
  if (!requester) return Refuse(magnet::kReasonRequesterGone);
  if (p.BattleRole != 0) return Refuse(magnet::kReasonInBattle);
  // A missing magnet is answered with the plain decline, which carries no reason code.
  if (!WearsMagnet(p.EquipLooks[6])) return SendStep(3);
  if (OwnEffectiveLevel() < magnet::kPullLevel) return Refuse(magnet::kReasonOwnLevel);
  if (WorldEffectiveLevel(*requester) < magnet::kPullLevel)
    return Refuse(magnet::kReasonRequesterLevel);
  if (p.ItemStallOpen != 0 || p.PetStallOpen != 0 || p.SecondStallOpen != 0)
    return Refuse(magnet::kReasonStall);
  if (p.VehicleItemId != 0) return Refuse(magnet::kReasonTransport);
  if (AcceptRefusedOn(p.MapNo)) return Refuse(magnet::kReasonScene);
  SendStep(2);
}

// Answers no: argument 3 is the decline, and no item is used here.
void TKz_MagnetForm::UseMagnet() {
  SendStep(3);
}

// Silence is reported as a refusal with its own reason, so the server can tell it from a spoken
// no.
void TKz_MagnetForm::AcceptTimedOut() {
  Refuse(magnet::kReasonNoAnswer);
}

void TKz_MagnetForm::RevMagnet(std::string_view Payload) {
  using namespace magnet_detail;
  net::Reader r(Payload);
  const uint8_t sub = r.u8();
  if (sub == kSubAsked) {
    r.need(4);
    // Stored before the question is shown, because Accept looks the requester up by this id.
    RequesterId = r.u32();
    const TWorldPlayer* requester = OnlineById(RequesterId);
    if (!MsgBox4) return;
    // A requester not in the world list still gets a question, only without a name. If he is still
    // absent when the player agrees, Accept refuses with the requester-gone reason.
    MsgBox4->AskTimed(
        magnet::PullQuestion(requester ? requester->Name : std::string()), magnet::kQuestionMs,
        [this] { Accept(); }, [this] { UseMagnet(); }, [this] { AcceptTimedOut(); }, false, false);
  } else if (sub == kSubUnderWay) {
    r.need(5);
    const uint32_t id = r.u32();
    const uint8_t slot = r.u8();
    // A slot outside the bag would mark nothing the result could clear.
    if (!InBag(slot)) return;
    // Both are stored only after the slot passes, so a rejected reply leaves the earlier pull's
    // values untouched.
    PartnerId = id;
    LockedSlot = slot;
    if (TSlotState* marks = MarksOf(slot)) marks->BusyAux = magnet::kInUseMark;
  }
}

void TKz_MagnetForm::RevMagnetResult(uint8_t Code) {
  magnet_detail::MagnetTell(magnet::ResultText(Code), magnet::kRefusalMs);
  if (MsgBox4 && MsgBox4->Visible) {
    // Put away without an answer: the server has ended the pull, so none of
    // the question's callbacks may run, now or when the box is hidden later.
    MsgBox4->SetVisible(false);
    MsgBox4->ResetButtons();
  }
  // Must be looked up before LockedSlot is cleared below. The mark is removed only if it still has
  // this window's value; on the asked client LockedSlot is normally 0 and nothing is found.
  TSlotState* marks = magnet_detail::MarksOf(LockedSlot);
  if (marks && marks->BusyAux == magnet::kInUseMark) marks->BusyAux = 0;
  PartnerId = 0;
  RequesterId = 0;
  LockedSlot = 0;
  Reason = 0;
}

void RegisterMagnetMessages(net::Dispatcher& handlers, net::Composer& builders) {
  using magnet_detail::kOwner;
  builders.on(
      23, 90,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        if (!MagnetForm) return;
        const TKz_MagnetForm& m = *MagnetForm;
        net::Body body(23, 90);
        switch (arg) {
          case 1:
            // One byte for the step, one for the bag slot and four for the target's id, six in
            // all. The slot is at most 50 here because Pull has checked it through HoldsMagnet.
            body.u8(1).u8(uint8_t(m.MagnetSlot)).u32(m.TargetId);
            break;
          case 2:
          case 3:
            body.u8(uint8_t(arg));
            break;
          case 4:
            body.u8(4).u8(m.Reason);
            break;
          default:
            // An unknown argument leaves before the body is added, so nothing goes out for it.
            return;
        }
        out.add(body);
      },
      kOwner);
  handlers.on(
      23, 80,
      [](std::string_view payload) {
        if (!MagnetForm) return;
        net::Reader r(payload);
        const uint8_t sub = r.u8();
        if (sub == magnet_detail::kSubResult) {
          MagnetForm->RevMagnetResult(r.u8());
        } else {
          // The whole payload is passed on, not the rest of this reader, because RevMagnet reads
          // the sub-code again itself. RevMagnetResult gets just its code byte.
          MagnetForm->RevMagnet(payload);
        }
      },
      kOwner);
}

void RegisterWindowClasses_magnet(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TKz_MagnetForm",
                      registration::WindowClass<TKz_MagnetForm>("features/travel", {&MagnetForm}));
}
