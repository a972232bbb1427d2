/*
 * Runs a strip of effect and action icons driven by polling. Each frame PaintTree tests the kinds
 * in kFrameOrder with Condition, ShowEffect or HideEffect claims or frees a slot, LayOut places
 * the slots from right to left, and DrawOverlays refreshes hints and marks paused effects. An
 * icon's Tag equals its Kind, which is how a click reaches the right case in IconLeftClick or
 * IconRightClick. Clicks become server requests, calls on other windows, or calls through the
 * shared TimeEffectLinks hooks. The builders registered at the end write the bodies of the
 * requests made with Send, and two of them read mode fields from the form, so those fields must be
 * set before sending.
 */
#include "features/pets/time_effect_status.h"

#include <string>

#include "battle/ui/auto_play_form.h"
#include "data/item_table.h"
#include "data/map_rules.h"
#include "features/mall/forage_form.h"
#include "features/pets/change_body.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_buttons.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/queues.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/registration.h"
#include "player/player.h"
#include "player/timed_effects.h"

TTimeEffectStatusForm* TimeEffectStatusForm = nullptr;

namespace {

constexpr const char* kPaused = "\xBC\xC8\xB0\xB1\xA4\xA4";  // "paused"
constexpr const char* kInUse = "\xA8\xCF\xA5\xCE\xA4\xA4";   // "in use"
// Bar-relative x given to an icon when it is reset or newly filled, until LayOut moves it. Kinds
// 21 and 22 stay at this x.
constexpr int32_t kHome = 650;

// The pictures looked up by name at creation, by their place in named_.
enum Named : uint8_t {
  // The order must match kPackNames followed directly by kPlainNames: the 13 pack names fill
  // named_[0] to named_[12], so k1672 is 13 and k5006 is 15. Inserting a name in one place only
  // shifts every later picture.
  kAutoplay,
  kExitGuest,
  kGoToDup,
  kHuntingExit,
  kStageEnter,
  kStageExit,
  kStageInt,
  kVillExit,
  kExitLT,
  kExitRB,
  kBringUpFur,
  k4062,
  k4035,
  k1672,
  k2819,
  k5006,
};
// Looked up in the packs too when the name is not loaded.
constexpr const char* kPackNames[] = {"AutoplayTool_1",
                                      "Btn_ExitGuest_1",
                                      "Btn_GoToDup",
                                      "Hunting_Exit_Btn",
                                      "StageEnter",
                                      "StageExit",
                                      "StageInt",
                                      "Btn_VillExit",
                                      "Btn_ExitLT",
                                      "Btn_ExitRB",
                                      "Btn_BringUpFur_1",
                                      "4062",
                                      "4035"};
constexpr const char* kPlainNames[] = {"1672", "2819", "5006"};

// The order in which the kinds are tested each frame.
constexpr uint8_t kFrameOrder[] = {1,  3,  2,  27, 28, 30, 31, 35, 4,  5,  6,  7,  8,  9,  34, 11,
                                   29, 10, 16, 33, 18, 17, 12, 19, 26, 20, 21, 22, 32, 24, 25};

// Gives 0 without a player; DrawOverlays relies on that to avoid marking kind 33 as paused when no
// map is known.
uint16_t Map() {
  return LocalPlayer ? LocalPlayer->SceneNumber : 0;
}
bool InBattle() {
  return LocalPlayer && LocalPlayer->InBattle();
}
// Asks the KindActive hook, with false as the answer when the hook is unset.
bool Active(uint8_t kind) {
  return links::Ask(TimeEffectLinks().KindActive, false, kind);
}
std::string ItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}
// The -1 returned without an item table is a usable picture value: TTimeEffectIcon::Paint draws
// nothing for a negative index.
int32_t ItemPicture(uint16_t id) {
  return ItemTable ? ItemTable->GetPictureIndex(id) : -1;
}
// The first bonus value of an item's record (100 means +0).
int32_t BonusValue(uint16_t id) {
  return ItemTable ? ItemTable->GetEffect(id, 1).Value : 0;
}
// The request body is not written here but by the builder registered for the major and minor
// codes; arg matters only to builders that read it. Without a connection the request is dropped.
void Send(uint8_t major, uint8_t minor, uint32_t arg = 0) {
  if (FConnect) FConnect->Send(major, minor, arg);
}
// Three bytes framed and queued as they stand.
void Queue(uint8_t a, uint8_t b, uint8_t c) {
  // The array has no terminator, so the length 3 is passed explicitly; a zero byte would also be
  // kept. Used for 5/23, 5/24 and 5/25, whose single argument byte is written here rather than by
  // a builder in RegisterTimeEffectRequests.
  const char bytes[] = {char(a), char(b), char(c)};
  net::Wk_AddSedQueue(std::string_view(bytes, 3));
}
void Notice(const std::string& text, int32_t ms) {
  ShowTimedMessage(text, ms);
}
// Team states 0 (none) and 1 (leader) may act alone.
bool TeamMember() {
  return LocalPlayer && LocalPlayer->TeamRole > 1;
}
// Both ends are included, while 13050 is outside: there the kind 33 icon counts as paused, yet its
// right click sends a request at once instead of asking.
bool IslandMap(uint16_t map) {
  return map >= 13051 && map <= 13057;
}

}  // namespace

TTimeEffectLinks& TimeEffectLinks() {
  // Built on the first call, so hooks can be set before the bar exists, and every caller shares
  // the same object.
  static TTimeEffectLinks links;
  return links;
}

// --- Icon --------------------------------------------------------------------------------

TTimeEffectIcon::TTimeEffectIcon(TFq_GrBasic* AParent) : TFq_Component(AParent) {
  ClassTag = "TTimeEffectIcon";
  PixelHitTest = false;
}

void TTimeEffectIcon::Paint() {
  if (!Visible || !PicDB || PictureIndex < 0) return;
  const TPoint p = AbsolutePos();
  // The hover look lies directly below the normal one in the same picture. A 28 by 28 icon takes
  // source rows 0 to 28 normally and 28 to 56 while hovered.
  const int32_t row = HoverLooks && Hovered ? Height : 0;
  PicDB->DrawRect(PictureIndex, p.X, p.Y, Rect(0, row, Width, row + Height), true, 0);
}

void TTimeEffectIcon::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // Hovered is refreshed before the base call so that painting in this frame already picks the
  // right row.
  Hovered = HitTest(Device.MouseX, Device.MouseY);
  TFq_Component::PaintTree(Device);
}

bool TTimeEffectIcon::HitTest(int32_t X, int32_t Y) {
  // A free slot keeps its size and position, so without the Kind test it would still catch the
  // mouse at the place of its last icon.
  return Kind != 0 && TFq_Component::HitTest(X, Y);
}

// --- The bar -----------------------------------------------------------------------------

TTimeEffectStatusForm::TTimeEffectStatusForm() {
  ClassTag = "TTimeEffectStatusForm";
  Movable = false;
  ClampToScreen = false;
  EscRole = TEscRole::AlwaysPresent;
  ShowWhenRestricted = true;
  Visible = false;
  SetSize(0, 0);
  SetPosition(ScreenWidth - 800, ScreenHeight - 100);
  // Slot 0 gets an icon as well, although no kind is ever put there: Reset walks the whole array
  // without null checks. SlotOf can then use 0 to mean "not found".
  for (int32_t i = 0; i <= kSlots; ++i) {
    auto* icon = new TTimeEffectIcon(this);
    // The Tag is read at click time, so these handlers are set once and serve whichever kind
    // occupies the slot later.
    icon->OnLeftUpTag = [this](int32_t Tag) { IconLeftClick(Tag); };
    icon->OnRightDownTag = [this](int32_t Tag) { IconRightClick(Tag); };
    Icons[size_t(i)] = icon;
  }
  CreateBattleButtons();
  Reset();
  ResolvePictures();
}

TTimeEffectStatusForm::~TTimeEffectStatusForm() {
  // The pointer is cleared only if it still refers to this form, so destroying one instance cannot
  // disconnect another that has taken its place.
  if (TimeEffectStatusForm == this) TimeEffectStatusForm = nullptr;
}

void TTimeEffectStatusForm::ResolvePictures() {
  // Every entry starts at -1, so without a picture database the lookups in LookOf yield "no
  // picture" rather than picture 0.
  named_.fill(-1);
  if (!PicDB) return;
  for (size_t i = 0; i < std::size(kPackNames); ++i) {
    int32_t index = PicDB->IndexOfName(kPackNames[i]);
    // A name that is not loaded gets one attempt from the packs and a second lookup; if that fails
    // as well, the index stays negative and the icon paints nothing.
    if (index < 0) {
      PicDB->LoadFromPacks(kPackNames[i], 0, 0, false);
      index = PicDB->IndexOfName(kPackNames[i]);
    }
    named_[i] = index;
  }
  for (size_t i = 0; i < std::size(kPlainNames); ++i)
    named_[std::size(kPackNames) + i] = PicDB->IndexOfName(kPlainNames[i]);
  forbid_ = PicDB->IndexOfName("Icon_Forbid_1");
  BonusExpPicture = named_[k1672];
}

// Fields left out of a return take the TKindLook defaults: 49 by 49, no hover look. ShowEffect
// copies the result into the icon once, so a picture that changes later must be written to the
// icon separately, as ShowPotion does.
TTimeEffectStatusForm::TKindLook TTimeEffectStatusForm::LookOf(uint8_t Kind) const {
  const auto small = [](int32_t pic) { return TKindLook{pic, 28, 28, true}; };
  switch (Kind) {
    case 1:
      return {named_[kAutoplay]};
    case 2:
      return {BonusExpPicture};
    case 3:
      return {ItemPicture(34102)};
    case 4:
      return {ItemPicture(34117)};
    case 5:
      return {ItemPicture(39074)};
    case 6:
    case 11:
    case 18:
    case 29:
      return small(named_[kExitGuest]);
    case 7:
      return {ItemPicture(34017)};
    case 8:
      return {named_[k2819]};
    case 9:
      return {ItemPicture(34026)};
    case 10:
    case 19:
      return small(named_[kGoToDup]);
    case 12:
      return {named_[kHuntingExit], 57, 26, true};
    case 13:
      return {named_[kStageExit], 94, 30, true};
    case 14:
      return {named_[kStageEnter], 94, 30, true};
    case 15:
      return {named_[kStageInt], 94, 30, true};
    case 17:
      return {ItemPicture(34210)};
    case 20:
    case 32:
      return {named_[kVillExit], 43, 34, true};
    case 21:
      return {named_[kExitLT], 76, 44, true};
    case 22:
      return {named_[kExitRB], 76, 44, true};
    case 23:
      return small(named_[kBringUpFur]);
    case 24:
      // Has no picture and is never made visible by LayOut; its width of 88 equals the room LayOut
      // leaves free for it.
      return {-1, 88, 25, false};
    case 25:
      return {named_[k4035]};
    case 26:
      return {named_[k4062]};
    case 27:
      return {ItemPicture(34334)};
    case 28:
      return {ItemPicture(34352)};
    case 30:
      return {ItemPicture(34430)};
    case 31:
      return {ItemPicture(34432)};
    case 33:
      return {PicDB ? PicDB->IndexOfName("3040") : -1};
    case 34:
      return {named_[k5006]};
    case 35:
      return {PicDB ? PicDB->IndexOfName("1889") : -1};
    default:
      return {};
  }
}

// Supplies the hint at the moment an icon is filled. For kinds 2, 28, 30, 31 and 35 DrawOverlays
// replaces it in every frame in which the icon is visible, so a lasting change to those texts
// belongs there.
std::string TTimeEffectStatusForm::HintOf(uint8_t Kind) const {
  static const char* const kFixed[kKinds + 1] = {"",
                                                 "Remote",
                                                 "",
                                                 "Clover",
                                                 "Spa pack in use",
                                                 "Hourglass",
                                                 "Leave War",
                                                 "Dogbone",
                                                 "Merc ontract",
                                                 "Protect",
                                                 "Enter inst.",
                                                 "Leave inst.",
                                                 "Leave ship",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "Leave fight",
                                                 "City battle",
                                                 "Leave City",
                                                 "Leave City",
                                                 "Leave City",
                                                 "Extra store",
                                                 "",
                                                 "Stats Boost",
                                                 "Rice Ball",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "",
                                                 "Schedule",
                                                 ""};
  const TPlayer* p = LocalPlayer;
  switch (Kind) {
    case 2:
      return std::string("Bonus EXP: ") + (p && p->ExpPotionPaused == 1 ? kPaused : kInUse);
    case 17:
      return ItemName(34210);
    case 27: {
      const int32_t n = p ? p->ExpBonusPercent() : 0;
      return n == 0 ? std::string() : "EXP Bonus " + std::to_string(n) + "%";
    }
    case 28: {
      // The value is a percentage of the normal rate, so 150 reads as "50%" extra, and exactly 100
      // means no bonus and gives no hint.
      const int32_t v = BonusValue(34352);
      if (v == 100) return {};
      return "Bonus EXP: " + std::to_string(v - 100) + "%" +
             (p && p->GuildExpBonusPaused == 1 ? kPaused : kInUse);
    }
    case 29:
      return "\xC2\xF7\xB6\x7D\xAD\x78\xB9\xCE\xBE\xDA\xC2\x49";  // leave the stronghold
    case 30:
    case 31: {
      const uint16_t id = Kind == 30 ? 34430 : 34432;
      if (!ItemTable) return {};
      // The record starts zeroed, so if GetRecord leaves it unfilled, the byte tested below is 0
      // and the hint stays empty.
      TFItem::TItemRecord record{};
      ItemTable->GetRecord(id, record);
      return record[416] != 0 ? ItemName(id) : std::string();
    }
    case 32:
      return "End building";
    case 33:
      return ItemName(34181);
    case 35:
      return ItemName(34595);
    default:
      // kFixed has kKinds + 1 entries, indexed by kind from 0 to 35. Adding a kind means raising
      // kKinds and adding an entry at its own index; empty strings hold the places of kinds
      // without a fixed text.
      return Kind <= kKinds ? kFixed[Kind] : "";
  }
}

// Without a player every kind answers false, so the frame loop takes down all the icons it
// manages.
bool TTimeEffectStatusForm::Condition(uint8_t Kind) const {
  const TPlayer* p = LocalPlayer;
  if (!p) return false;
  switch (Kind) {
    case 1:
      return p->AutoPlayRunning != 0;
    case 2:
      return p->ExpPotionState == 1;
    case 3:
      return p->CloverActive != 0;
    case 4:
      return p->SpaState == 1;
    case 5:
      return p->HourglassBits != 0;
    case 6:
      return p->WarFlag != 0;
    case 9:
      return p->ProtectionActive != 0;
    case 20:
    case 21:
    case 22:
      // Kinds 20, 21 and 22 share one test and therefore appear and vanish together.
      return IsCityMap(Map()) && !InBattle() &&
             !links::Ask(TimeEffectLinks().MiniGameRunning, false);
    case 26:
      return p->RiceBallState != 0;
    case 27:
      return p->ExpBonusItemState == 1;
    case 28:
      return p->GuildExpBonusState == 1;
    case 30:
      return p->HypnoticClockState == 1;
    case 31:
      return p->MemoryBoosterState == 1;
    case 32:
      return FindCastleScene(Map());
    case 35:
      return p->EquipProtectState == 1;
    case 7:
      return ForageForm && ForageForm->ForageRunning;
    default:
      // All remaining kinds are decided by another subsystem through the KindActive hook, and stay
      // hidden while it is unset.
      return Active(Kind);
  }
}

void TTimeEffectStatusForm::ShowEffect(uint8_t Kind) {
  // The Shown test makes repeated calls harmless: the frame loop calls this for every active kind
  // in each frame, and only the first call fills a slot.
  if (Kind == 0 || Kind > kKinds || Shown[Kind]) return;
  Shown[Kind] = true;
  // Kind 16 takes no slot. It changes the look of main button 8 within the button's existing
  // rectangle, and HideEffect puts "Btn_18" back.
  if (Kind == 16) {
    if (MainBtnForm && MainBtnForm->Buttons[8]) {
      TFq_FixedButton* b = MainBtnForm->Buttons[8];
      b->SetPicture("Btn_CastleFight", b->Left, b->Top, b->Width, b->Height, false, 0, 0, 0, 0);
      b->StopAnimation();
    }
    return;
  }
  for (int32_t i = 1; i <= kSlots; ++i) {
    TTimeEffectIcon* icon = Icons[size_t(i)];
    // The lowest free slot wins, and LayOut starts at the highest. From an empty bar, kinds 1 and
    // 3 take slots 1 and 2, so kind 3 lands at x 750 and kind 1 to its left at 700. An icon keeps
    // its slot while others come and go.
    if (icon->Kind != 0) continue;
    const TKindLook look = LookOf(Kind);
    icon->SetSize(look.W, look.H);
    icon->SetPosition(kHome, 0);
    icon->HoverLooks = look.Hover;
    icon->PictureIndex = look.Picture;
    icon->SetHint(HintOf(Kind));
    // Setting Kind marks the slot as taken and lets it receive the mouse; Tag must hold the same
    // value because the click handlers switch on it.
    icon->Kind = Kind;
    icon->Tag = Kind;
    return;
  }
}

void TTimeEffectStatusForm::HideEffect(uint8_t Kind) {
  if (Kind == 0 || Kind > kKinds || !Shown[Kind]) return;
  Shown[Kind] = false;
  if (Kind == 16) {
    if (MainBtnForm && MainBtnForm->Buttons[8]) {
      TFq_FixedButton* b = MainBtnForm->Buttons[8];
      b->SetPicture("Btn_18", b->Left, b->Top, b->Width, b->Height, false, 0, 0, 0, 0);
    }
    return;
  }
  if (const int32_t slot = SlotOf(Kind)) {
    TTimeEffectIcon* icon = Icons[size_t(slot)];
    // Kind 0 frees the slot for the next ShowEffect. The icon stays Visible until LayOut runs, but
    // with picture -1 it paints nothing.
    icon->Kind = 0;
    icon->Tag = 0;
    icon->PictureIndex = -1;
    icon->SetHint("");
  }
}

// Icons and Shown must be cleared together. With only the icons cleared, ShowEffect would treat
// the kinds as already shown and never bring them back; with only Shown cleared, a kind could
// occupy two slots.
void TTimeEffectStatusForm::Reset() {
  for (TTimeEffectIcon* icon : Icons) {
    icon->SetSize(49, 49);
    icon->SetPosition(kHome, 0);
    icon->Visible = false;
    icon->HoverLooks = false;
    icon->Kind = 0;
    icon->Tag = 0;
    icon->PictureIndex = -1;
    icon->SetHint("");
  }
  Shown.fill(false);
}

// Free slots have Kind 0, so asking for 0 returns the first free slot instead of "none"; pass real
// kinds only.
int32_t TTimeEffectStatusForm::SlotOf(uint8_t Kind) const {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Icons[size_t(i)]->Kind == Kind) return i;
  return 0;
}

bool TTimeEffectStatusForm::SuppliesOutDue() {
  const uint32_t now = GetTickCount();
  // Unsigned difference: the tick count may wrap.
  if (SuppliesOutTick != 0 && now - SuppliesOutTick < 5000) return false;
  // The time moves only when the answer is true, so refused calls do not extend the wait. A step
  // at tick 0xFFFFFF00 followed by a call at 0x00000100 gives a difference of 512 ms, and the call
  // is refused.
  SuppliesOutTick = now;
  return true;
}

bool TTimeEffectStatusForm::HasStatusBit(uint8_t N) {
  if (N == 0 || N > 8 || !LocalPlayer) return false;
  // N counts from 1: N = 3 tests the bit of value 4. The range check above keeps the shift between
  // 0 and 7.
  return (LocalPlayer->HourglassBits >> (N - 1)) & 1;
}

uint16_t TTimeEffectStatusForm::BonusExpItemOfKind(uint8_t Kind) {
  return PotionItemOfRate(Kind);
}

void TTimeEffectStatusForm::SetBonusExpPicture(uint8_t Kind) {
  const uint16_t item = BonusExpItemOfKind(Kind);
  // A rate with no matching item falls back to the default picture found at creation. This changes
  // only the stored index, not an icon already on the bar.
  BonusExpPicture = item != 0 ? ItemPicture(item) : named_[k1672];
}

void TTimeEffectStatusForm::ShowPotion(uint8_t Rate) {
  SetBonusExpPicture(Rate);
  // An icon for kind 2 that is already up must be changed in place, since ShowEffect returns early
  // for a shown kind. With no such icon, the stored picture is used when one is next filled.
  if (const int32_t slot = SlotOf(2))
    if (Icons[size_t(slot)]->PictureIndex != BonusExpPicture)
      Icons[size_t(slot)]->PictureIndex = BonusExpPicture;
}

void TTimeEffectStatusForm::SetKindHint(uint8_t Kind, const std::string& Hint) {
  for (int32_t i = 1; i <= kSlots; ++i)
    if (Icons[size_t(i)]->Kind == Kind) Icons[size_t(i)]->SetHint(Hint);
}

// --- Frame -------------------------------------------------------------------------------

void TTimeEffectStatusForm::PaintTree(TFq_HInputDevice& Device) {
  // Recomputed each frame so the bar follows a change of screen size. On a 1024 by 768 screen it
  // sits at (224, 668), which puts the rightmost ordinary icon at x 974 and y 648.
  SetPosition(ScreenWidth - 800, ScreenHeight - 100);
  TFq_FixedForm::PaintTree(Device);
  for (const uint8_t kind : kFrameOrder) {
    // On the recruiting scene the ship icon keeps what it had on arrival.
    if (kind == 12 && Map() == 11804) continue;
    // Has to come before ShowEffect, which takes BonusExpPicture through LookOf when it fills the
    // slot; in the other order a new icon would start with the previous potion's picture.
    if (kind == 2 && Condition(2) && LocalPlayer) SetBonusExpPicture(LocalPlayer->ExpPotionRate);
    if (Condition(kind))
      ShowEffect(kind);
    else
      HideEffect(kind);
  }
  // Kinds 13, 14 and 15 are not in kFrameOrder, so the loop neither shows nor hides them: they
  // stay up after a ShowEffect call until HideEffect or Reset. House and city maps take them down
  // here.
  if (IsHouseMap(Map()) || IsCityMap(Map()))
    for (const uint8_t kind : {13, 14, 15})
      HideEffect(kind);
  LayOut();
  LayoutButtons();
  // Drawn after LayOut, because the paused mark needs the icon's current position and visibility,
  // and after the base pass, so that it lies on top of the icons.
  if (Visible) DrawOverlays();
}

void TTimeEffectStatusForm::LayOut() {
  // Left edge of the next icon, relative to the bar. It moves left only for kinds that take up
  // room, so hidden icons leave no gap, except kind 24.
  int32_t x = 750;
  const int32_t y = -20;
  const bool battle = InBattle();
  for (int32_t i = kSlots; i >= 1; --i) {
    TTimeEffectIcon* icon = Icons[size_t(i)];
    if (icon->Kind == 0) {
      icon->Visible = false;
      continue;
    }
    // Shows the icon at one x while moving the cursor by an independent step, which lets wide
    // icons start further left than the cursor.
    const auto place = [&](int32_t at, int32_t step) {
      icon->Visible = true;
      icon->SetPosition(at, y);
      x -= step;
    };
    switch (icon->Kind) {
      case 5: {
        const uint8_t mode = LocalPlayer ? LocalPlayer->ModeByte : 0;
        // Off house maps, or in another mode, the icon keeps its slot but is hidden and takes no
        // room.
        const bool shown = IsHouseMap(Map()) && (mode == 0 || mode == 1 || mode == 5 || mode == 6);
        icon->Visible = shown;
        if (shown) {
          icon->SetPosition(x, y - 18);
          x -= 50;
        }
        break;
      }
      case 6:
        if (battle) {
          icon->Visible = false;
        } else if (Map() == 10066 || Map() == 10068) {
          place(x, 50);
        } else if (LocalPlayer && LocalPlayer->WarFlag != 0) {
          // Off the war maps the flag goes and the server is told once.
          LocalPlayer->WarFlag = 0;
          Send(70, 4);
        }
        break;
      case 10:
      case 11:
      case 16:
      case 19:
        if (battle)
          icon->Visible = false;
        else
          place(x, 50);
        break;
      case 12:
        if (battle)
          icon->Visible = false;
        else
          place(x - 15, 65);
        break;
      case 13:
      case 14:
      case 15:
        // These pictures are 94 wide. With x at 750 the icon covers 700 to 794 and the next starts
        // at 650.
        place(x - 50, 100);
        break;
      case 21:
      case 22:
        icon->Visible = true;
        // Placed at a fixed spot outside the row, so the cursor does not move.
        icon->SetPosition(kHome, 0);
        break;
      case 24:
        icon->Visible = false;
        // The icon stays hidden, but its width is still taken from the row as an empty gap.
        x -= 88;
        break;
      default:
        place(x, 50);
        break;
    }
  }
}

void TTimeEffectStatusForm::DrawOverlays() {
  const TPlayer* p = LocalPlayer;
  for (int32_t i = 1; i <= kSlots; ++i) {
    TTimeEffectIcon* icon = Icons[size_t(i)];
    const uint8_t kind = icon->Kind;
    bool paused = false;
    std::string hint;
    // Kinds that turn this off keep the hint set by ShowEffect or SetKindHint; only their paused
    // state is evaluated here.
    bool setHint = true;
    switch (kind) {
      case 2:
        paused = p && p->ExpPotionPaused == 1;
        hint = std::string("Bonus EXP: ") + (paused ? kPaused : kInUse);
        break;
      case 28:
        paused = p && p->GuildExpBonusPaused == 1;
        hint = std::string("Personal EXP+50%") + (paused ? kPaused : "");
        break;
      case 30:
        hint = std::string("Hypnotic") + kInUse;
        break;
      case 31:
        hint = std::string("Memory Booster") + kInUse;
        break;
      case 35:
        paused = p && p->EquipProtectFlag == 1;
        hint = std::string("Equip Protection") + (paused ? kPaused : kInUse);
        break;
      case 17:
        paused = links::Ask(TimeEffectLinks().KindPaused, false, kind);
        setHint = false;
        break;
      case 26:
        paused = p && p->RiceBallState == 2;
        setHint = false;
        break;
      case 33:
        // Counts as paused on any known map outside the island range. On map 0, which includes
        // having no player, no mark is drawn.
        paused = Map() != 0 && !IslandMap(Map());
        setHint = false;
        break;
      default:
        continue;
    }
    // Kinds 26 and 33 get their mark whatever the icon's Visible flag says; the other kinds are
    // skipped while hidden.
    const bool always = kind == 26 || kind == 33;
    if (!always && !icon->Visible) continue;
    if (setHint) icon->SetHint(hint);
    if (paused && PicDB && forbid_ >= 0) {
      const TPoint at = icon->AbsolutePos();
      PicDB->DrawRect(forbid_, at.X, at.Y, Rect(0, 0, 31, 31), true, 0);
    }
  }
}

// --- Clicks ------------------------------------------------------------------------------

void TTimeEffectStatusForm::Confirm(const std::string& Text, std::function<void()> OnOk) {
  // Without a message box nothing is asked and OnOk never runs, so the action is dropped rather
  // than carried out unconfirmed. Cancelling does nothing.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        Text, true, std::move(OnOk), [] {}, false);
}

void TTimeEffectStatusForm::IconLeftClick(int32_t Tag) {
  // Hands the click to the OtherAction hook; false means the left button. With the hook unset, the
  // click has no effect.
  const auto other = [Tag] { links::Call(TimeEffectLinks().OtherAction, uint8_t(Tag), false); };
  switch (Tag) {
    case 2:
      // Set before Send because the 5/14 builder takes its byte from this field, not from the
      // argument. Kind 28 does the same with PersonalExpMode and 5/20.
      BonusExpMode = 1;
      Send(5, 14);
      break;
    case 3:
      Send(5, 15);
      break;
    case 4:
      Send(5, 16);
      break;
    case 6:
      // Members other than the leader are refused here with a message, and no request is sent.
      if (TeamMember())
        Notice("Cant do in team", 3000);
      else
        Send(70, 3);
      break;
    case 8:
      Send(15, 16);
      break;
    case 9:
      Send(74, 3, 1);
      break;
    case 12:
      if (InBattle())
        Notice("Can't use here", 1500);
      else
        other();
      break;
    // ShowEffect gives kind 16 no icon and so no tag, which means a click on the bar itself does
    // not lead here.
    case 16:
      Send(92, 31);
      break;
    case 17:
      Send(92, 32, 1);
      break;
    case 18:
      Send(50, 4);
      break;
    case 19:
      Send(90, 13);
      break;
    case 20:
    case 21:
    case 22:
      // Both requests carry no fields; the city view mode alone decides which one is sent.
      Send(92, links::Ask(TimeEffectLinks().CityViewMode, false) ? 36 : 2);
      break;
    case 25:
      Send(23, 158, 2);
      break;
    case 27:
      Send(5, 19);
      break;
    case 28:
      PersonalExpMode = 1;
      Send(5, 20);
      break;
    case 30:
      Queue(5, 23, 1);
      break;
    case 31:
      Queue(5, 24, 1);
      break;
    case 32:
      Send(70, 9);
      break;
    case 33:
      Send(23, 110, 1);
      break;
    case 35:
      Queue(5, 25, 1);
      break;
    case 1:
      if (AutoPlayForm) AutoPlayForm->Show();
      break;
    case 7:
      if (ForageForm) ForageForm->CancelClick();
      break;
    case 26:
      if (ChangeBody) ChangeBody->RequestToggle();
      break;
    case 5:
    case 10:
    case 11:
    case 29:
    case 34:
      other();
      break;
    default:
      break;
  }
}

// For most effects the right click asks first and then sends mode 2, where the left click sends
// mode 1 at once. Tags without a case here ignore the right button.
void TTimeEffectStatusForm::IconRightClick(int32_t Tag) {
  const auto toggle = [](const std::string& name) { return "Toggle use of #R" + name + "/#R ?"; };
  switch (Tag) {
    case 1:
      if (AutoPlayForm) AutoPlayForm->StopAutoPlay();
      break;
    case 7:
      if (ForageForm) ForageForm->CancelClick();
      break;
    case 27:
      links::Call(TimeEffectLinks().OtherAction, uint8_t(Tag), true);
      break;
    case 2:
      Confirm(toggle(ItemName(BonusExpItemOfKind(LocalPlayer ? LocalPlayer->ExpPotionRate : 0))),
              [this] {
                // Stored only once the question is accepted, so cancelling leaves the mode
                // untouched. The callback captures the form and therefore needs it to be alive
                // when the answer comes.
                BonusExpMode = 2;
                Send(5, 14);
              });
      break;
    case 17:
      // While kind 16 is active the switch is refused with a notice, before any question is shown.
      if (Active(16))
        Notice("Can't switch " + ItemName(34210) + " status", 1500);
      else
        Confirm(toggle(ItemName(34210)), [] { Send(92, 32, 2); });
      break;
    case 30:
      Confirm("Toggle #RHypnotic Clock/#R state?", [] { Queue(5, 23, 2); });
      break;
    case 31:
      Confirm("Toggle #RMemory Booster/#R state?", [] { Queue(5, 24, 2); });
      break;
    case 33:
      if (Map() == 13050) {
        Send(23, 110, 1);
      } else if (!InBattle() && MsgBox) {
        MsgBox->AskTimed(
            "Teleport to Island?", 10000,
            [] { links::Call(TimeEffectLinks().OtherAction, uint8_t(33), true); }, [] {}, [] {},
            false, false);
      }
      break;
    case 35:
      Confirm("Toggle #REquip Protection/#R state?", [] { Queue(5, 25, 2); });
      break;
    default:
      break;
  }
}

// --- Registration ------------------------------------------------------------------------

void RegisterTimeEffectRequests(net::Composer& builders) {
  // Makes a builder that writes only the argument's low byte; higher bits are discarded, so 0x0102
  // goes out as 2.
  const auto byteArg = [](uint8_t major, uint8_t minor) {
    return [major, minor](uint8_t, uint32_t arg, net::BodyList& out) {
      out.add(net::Body(major, minor).u8(uint8_t(arg)).take());
    };
  };
  constexpr const char* kOwner = "timed-effect bar";
  const auto mode = [](uint8_t minor) {
    return [minor](uint8_t, uint32_t, net::BodyList& out) {
      const TTimeEffectStatusForm* bar = TimeEffectStatusForm;
      // The form is looked up when the body is built, not at registration, so registering before
      // the bar exists is fine. Without a bar the byte is 0.
      const uint8_t m = !bar ? 0 : minor == 14 ? bar->BonusExpMode : bar->PersonalExpMode;
      out.add(net::Body(5, minor).u8(m).take());
    };
  };
  builders.on(5, 14, mode(14), kOwner);
  builders.on(5, 20, mode(20), kOwner);
  // 23/158: the argument's low byte; kind 3 (an ability scroll read from
  // the bag) adds the scroll's slot, the argument's second byte.
  builders.on(
      23, 158,
      [](uint8_t, uint32_t arg, net::BodyList& out) {
        net::Body body(23, 158);
        body.u8(uint8_t(arg));
        // An argument of 0x0503 gives the two bytes 3 and 5, while the 2 sent by the kind 25 icon
        // gives a single byte.
        if (uint8_t(arg) == 3) body.u8(uint8_t(arg >> 8));
        out.add(body.take());
      },
      kOwner);
  builders.on(74, 3, byteArg(74, 3), kOwner);
  builders.on(92, 32, byteArg(92, 32), kOwner);
  // The bar's requests without fields: their codes alone.
  const auto codesOnly = [](uint8_t major) {
    // The minor code arrives with each request, so one builder can serve a whole list such as {3,
    // 4, 9}; only the major code is fixed at registration.
    return [major](uint8_t minor, uint32_t, net::BodyList& out) {
      out.add(net::Body(major, minor).take());
    };
  };
  builders.on(5, {15, 16, 19}, codesOnly(5), kOwner);
  builders.on(15, 16, codesOnly(15), kOwner);
  builders.on(50, 4, codesOnly(50), kOwner);
  builders.on(70, {3, 4, 9}, codesOnly(70), kOwner);
  builders.on(90, 13, codesOnly(90), kOwner);
  builders.on(92, {2, 31, 36}, codesOnly(92), kOwner);
}

void RegisterWindowClasses_pets(registration::WindowRegistry& Factories) {
  // The constructor does not set TimeEffectStatusForm itself; the pointer's address is handed to
  // the registry here.
  Factories.AddWindow("TTimeEffectStatusForm", registration::WindowClass<TTimeEffectStatusForm>(
                                                   "features/pets", {&TimeEffectStatusForm}));
}

void RegisterTimeEffectStatus(registration::StepRegistry& Entry,
                              registration::StepRegistry& WindowReset) {
  Entry.Register("TimeEffectStatus", [] {
    if (!TimeEffectStatusForm) return;
    // Reset comes before Show so that no icon from the previous world session is on the bar when
    // it appears; the following frames refill it from the current conditions.
    TimeEffectStatusForm->Reset();
    TimeEffectStatusForm->Show();
  });
  WindowReset.Register("TimeEffectStatus", [] {
    if (TimeEffectStatusForm) TimeEffectStatusForm->Reset();
  });
}
