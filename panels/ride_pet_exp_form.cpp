/*
 * Moves EXP between two pets of the local player and previews the levels both would reach. Show
 * picks the first fitting source slot, the arrows step to another, and the slider counts units of
 * kStep. Each Paint first recomputes the slider's total from both pets and then draws the preview.
 * Confirm checks the conditions and asks; SendTransfer packs the slots and the unit count into
 * RequestText, which the 94/20 builder reads through the global pointer, and a good 104/17 reply
 * marks the target and hides the window. TargetSlot has to be set before Show, because the source
 * search leaves that slot out.
 */
#include "panels/ride_pet_exp_form.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/calculator.h"
#include "data/npc_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/main_status.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "panels/pet_figure.h"
#include "platform/bytes.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

// The registration below hands out this pointer's address and the destructor clears it. The
// request builder and the reply handler test it, since either may run without a window.
TRidePetEXPChang* RidePetEXPChang = nullptr;

namespace {
namespace ride_pet_exp {

constexpr const char* kOwner = "ride-pet EXP transfer";
constexpr int32_t kPets = 10;
constexpr int32_t kSayMs = 2'000;
constexpr uint8_t kRideByte = 89;

// A null pet reads as 0 here and in LevelOf, and as not loyal in Loyal, so the callers need no
// null test of their own.
uint32_t ExpOf(const TFollowNpc* pet) {
  return pet ? uint32_t(pet->GetAttribute(attr::kExp)) : 0;
}

int32_t LevelOf(const TFollowNpc* pet) {
  return pet ? pet->GetAttribute(attr::kLevel) : 0;
}

bool Loyal(const TFollowNpc* pet) {
  return pet && pet->GetAttribute(attr::kLoyalty) != 0;
}

// The EXP a source keeps: the total of level 30.
int64_t KeptExp() {
  return Calculator ? int64_t(Calculator->TotalExp(30, 0)) : 0;
}

// Halves to even, under the default rounding mode.
int64_t NinetyPercent(int64_t v) {
  // 0.9 has no exact binary form, so the product is rounded, not truncated: 30,000 gives 27,000
  // and cannot end up one short.
  return int64_t(std::nearbyint(double(v) * 0.9));
}

void Say(const char* text) {
  ShowTimedMessage(text, kSayMs);
}

void DrawWhite(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 0, 0xFFFFFF, 0, 200, 16, text);
}

}  // namespace ride_pet_exp
}  // namespace

TRidePetEXPChang::TRidePetEXPChang()
    : SourceFigure(std::make_unique<THuman>(-2)),
      SourcePetFigure(std::make_unique<TFollowNpc>(-2, -2)),
      TargetPetFigure(std::make_unique<TFollowNpc>(-2, -2)) {
  ClassTag = "TRidePetEXPChang";
  // The window is centred from the screen size at construction: on 1024 by 768 it lands at (1024 -
  // 211) / 2 = 406 and (768 - 369) / 2 = 199.
  SetPicture("Form_RidePetEXPChang", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  auto* small = NewActionButton(this, "Btn_Close_s_1", kWidth - 21, 3, 17, 17, [this] { Hide(); });
  // Under the caption: the lines below run down to the window's foot.
  CloseButton = NewActionButton(this, "Btn_Close_2", 112, 28, 67, 25, [this] { Hide(); });
  OkButton = NewActionButton(this, "Btn_OK_2", 32, 28, 67, 25, [this] { Confirm(); });
  for (TFq_FixedButton* b : {small, CloseButton, OkButton})
    b->CloseSound = true;
  small->SetHint("[ESC]");
  CloseButton->SetHint("[ESC]");
  PrevButton = NewActionButton(this, "Btn_EmotionrL", 20, 175, 12, 21, [this] { PrevSource(); });
  NextButton = NewActionButton(this, "Btn_EmotionrR", 179, 175, 12, 21, [this] { NextSource(); });
  AmountBar = new TFq_ScrollButton(this);
  AmountBar->SetPicture("rail_w4", 56, 252, 90, 4, true, 0, 0, 96, 4);
  AmountBar->SetVertical(false);
  AmountBar->SetThumbPicture("bar_w3", 0, 0, 8, 16);
  AmountBar->SetThumbMargins(10, 12);
  AmountBar->SetRange(20, 1);
  SubButton = NewActionButton(this, "btn_Dec_1", 40, 243, 13, 23, [this] { SubUnit(); });
  AddButton = NewActionButton(this, "btn_Add_1", 149, 243, 13, 23, [this] { AddUnit(); });
  MaxButton = NewActionButton(this, "Max", 166, 245, 34, 19, [this] { MaxUnits(); });
  Visible = false;
}

TRidePetEXPChang::~TRidePetEXPChang() {
  if (RidePetEXPChang == this) RidePetEXPChang = nullptr;
}

const TFollowNpc* TRidePetEXPChang::PetOf(uint8_t Slot) const {
  if (!LocalPlayer) return nullptr;
  const auto& pets = LocalPlayer->Pets;
  // An object whose CharId is 0 counts as an empty slot. Slot 0, slots above 10 and empty slots
  // all fall through to Pets[0], so the result is null only without a player or without that
  // object.
  if (Slot >= 1 && Slot <= ride_pet_exp::kPets && pets[Slot] && pets[Slot]->CharId != 0)
    return pets[Slot].get();
  return pets[0].get();
}

bool TRidePetEXPChang::Qualifies(uint8_t Slot) const {
  // The range test must come before Pets is indexed below. Leaving out TargetSlot keeps a pet from
  // being its own source.
  if (!LocalPlayer || Slot < 1 || Slot > ride_pet_exp::kPets || Slot == TargetSlot) return false;
  const TFollowNpc* pet = LocalPlayer->Pets[Slot].get();
  if (!pet || pet->CharId == 0 || !NpcTable) return false;
  const uint8_t ride = NpcTable->RecordOf(pet->CharId).U8(ride_pet_exp::kRideByte);
  return ride == 1 || ride == 8;
}

void TRidePetEXPChang::ChooseSource(uint8_t Slot) {
  // Slot 0 means that no pet was found; PetOf then yields the no-pet object, whose copy replaces
  // the figure of the former source.
  SourceSlot = Slot;
  if (const TFollowNpc* pet = PetOf(Slot)) SourceFigure->Assign(*pet);
  // The chosen amount was measured against the former source's EXP, so it starts again from
  // nothing.
  AmountBar->SetPosition(0);
}

void TRidePetEXPChang::Show() {
  TFq_FixedForm::Show();
  SelectFirstSource();
}

void TRidePetEXPChang::SelectFirstSource() {
  AmountBar->SetPosition(0);
  uint8_t found = 0;
  // The lowest fitting slot wins, as the loop ends once found is set.
  for (uint8_t s = 1; s <= ride_pet_exp::kPets && found == 0; ++s)
    if (Qualifies(s)) found = s;
  ChooseSource(found);
  RequestText.clear();
}

void TRidePetEXPChang::PrevSource() {
  int32_t s = SourceSlot;
  // Slots 0 and 1 have nothing below them, so the walk starts from 11 and covers 10 down to 1 in
  // the first loop. From slot 3 it tries 2 and 1, then 10 down to 4.
  if (s < 2) s = 11;
  uint8_t found = 0;
  for (int32_t i = s - 1; i >= 1 && found == 0; --i)
    if (Qualifies(uint8_t(i))) found = uint8_t(i);
  if (found == 0 && s <= ride_pet_exp::kPets)
    for (int32_t i = ride_pet_exp::kPets; i >= s + 1 && found == 0; --i)
      if (Qualifies(uint8_t(i))) found = uint8_t(i);
  ChooseSource(found);
}

void TRidePetEXPChang::NextSource() {
  int32_t s = SourceSlot;
  // From slot 10 the walk starts over at 1. From slot 3 it tries 4 to 10, then 1 to 3; slot 3
  // comes last, so a lone fitting pet stays chosen.
  if (s > 9) s = 0;
  uint8_t found = 0;
  for (int32_t i = s + 1; i <= ride_pet_exp::kPets && found == 0; ++i)
    if (Qualifies(uint8_t(i))) found = uint8_t(i);
  for (int32_t i = 1; i <= s && found == 0; ++i)
    if (Qualifies(uint8_t(i))) found = uint8_t(i);
  ChooseSource(found);
}

void TRidePetEXPChang::RefreshTotal() {
  using namespace ride_pet_exp;
  const int64_t source = ExpOf(PetOf(SourceSlot));
  const int64_t target = ExpOf(PetOf(TargetSlot));
  // The target gets nine tenths, so the room below the ceiling is divided by 0.9 to find what the
  // source would have to give: 9,000 of room takes 10,000. The ceiling is widened to signed 64
  // bits first, so a target above it gives a negative number instead of wrapping.
  const int64_t reach = int64_t(std::nearbyint(double(int64_t(kExpCeiling) - target) / 0.9));
  // Positions run from 0 to the total less one, and 0 moves nothing, hence the added 1. A source
  // with 35,000 above the kept EXP, and below reach, gets 35,000 / 10,000 + 1 = 4, so at most
  // 30,000 can be moved.
  const int64_t total =
      source < reach ? (source - KeptExp()) / int64_t(kStep) + 1 : reach / int64_t(kStep) + 1;
  AmountBar->SetTotal(int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX)));
}

void TRidePetEXPChang::AddUnit() {
  if (AmountBar->Position < AmountBar->Total - 1) AmountBar->SetPosition(AmountBar->Position + 1);
  // The level test only shows the notice; it is Confirm that refuses such a source.
  if (ride_pet_exp::LevelOf(PetOf(SourceSlot)) < kMinLevel)
    ride_pet_exp::Say("Pets under LV30 can't apply");
}

void TRidePetEXPChang::SubUnit() {
  if (AmountBar->Position >= 1) AmountBar->SetPosition(AmountBar->Position - 1);
}

void TRidePetEXPChang::MaxUnits() {
  using namespace ride_pet_exp;
  const TFollowNpc* source = PetOf(SourceSlot);
  if (LevelOf(source) < kMinLevel) return Say("Pets under LV30 can't apply");
  const uint32_t es = ExpOf(source);
  // The target's EXP is capped at the ceiling before the subtraction, because the unsigned
  // difference would wrap to a huge room for a target above it.
  const uint32_t room = kExpCeiling - std::min(ExpOf(PetOf(TargetSlot)), kExpCeiling);
  // A source below the kept EXP moves one step, which the next frame's
  // total takes back.
  const int64_t steps =
      es < room ? std::max<int64_t>(int64_t(es) - KeptExp(), 0) / kStep + 1 : room / kStep + 1;
  // Stored as it is: the next frame's total lowers it.
  AmountBar->Position = int32_t(steps);
}

void TRidePetEXPChang::Confirm() {
  using namespace ride_pet_exp;
  if (!LocalPlayer) return;
  // The checks change nothing and the first that fails shows its notice and ends the call, so
  // their order decides which notice a player sees when several apply.
  const TFollowNpc* source = PetOf(SourceSlot);
  const TFollowNpc* target = PetOf(TargetSlot);
  const uint8_t role = LocalPlayer->BattleRole;
  if (role != 0 && role != 4) return Say("Not available in battle");
  if (LocalPlayer->PetStallOpen != 0) return Say("Can't use when selling pet");
  if ((source && source->Caged) || (target && target->Caged))
    return Say("Can't use, pet is in cage");
  if (!Loyal(source) || !Loyal(target)) return Say("Partner life is less than 0!");
  if (LevelOf(source) < kMinLevel) return Say("Pets under LV30 can't apply");
  if (AmountBar->Position <= 0) return Say("No EXP set");
  // Nothing is sent without the message box. SendTransfer reads the slots and the slider when the
  // question is answered, not when it was asked.
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Converting will decrease LV and stats. Are you sure?", true, [this] { SendTransfer(); },
        [] {}, false);
}

void TRidePetEXPChang::SendTransfer() {
  // The body is six bytes: source slot, target slot and the unit count in little-endian order.
  // Slots 3 and 5 at position 12 give 03 05 0C 00 00 00, which stands for 120,000 EXP. The braces
  // keep the zero bytes, at which a C string would end.
  RequestText = std::string{char(SourceSlot), char(TargetSlot), 0, 0, 0, 0};
  platform::StoreLE32(reinterpret_cast<uint8_t*>(RequestText.data() + 2),
                      uint32_t(AmountBar->Position));
  // The 94/20 builder takes its body from RequestText, so the text is filled before this call and
  // emptied only after it.
  if (FConnect) FConnect->Send(94, 20, 0);
  RequestText.clear();
}

void TRidePetEXPChang::Paint() {
  using namespace ride_pet_exp;
  // This runs before the base class paints, so that the slider is drawn with the total of this
  // frame.
  RefreshTotal();
  TFq_FixedForm::Paint();
  const TPoint at = AbsolutePos();
  const TFollowNpc* source = PetOf(SourceSlot);
  const TFollowNpc* target = PetOf(TargetSlot);
  // The position is set anew in each frame because the window's own position is read anew, and
  // because Assign may have brought the pet's.
  SourceFigure->ScreenX = SourceFigure->PosX = at.X + 114;
  SourceFigure->ScreenY = SourceFigure->PosY = at.Y + 185;
  SourceFigure->Action = 0;
  SourceFigure->FrameSet = SourceFigure->FrameSetForAction(0);
  if (SourceFigure->CharId != 0) figure::Draw(*SourceFigure, 0, 1, 255, 0);
  if (!SourceFigure->Name.empty()) {
    // Centres the name in a band 168 wide that starts at 28, counting 8 pixels for each byte: a
    // name of 10 bytes starts at 28 + (168 - 80) / 2 = 72.
    const int32_t x = 28 + (168 - 8 * int32_t(SourceFigure->Name.size())) / 2;
    DrawWhite(at.X + x, at.Y + 224, SourceFigure->Name);
  }
  const int64_t taken = int64_t(AmountBar->Position) * kStep;
  // Signed 64 bits let the remainder go below zero when the slider asks for more than the pet has;
  // it is raised to 0 before the level lookup, which takes an unsigned value.
  const int64_t left = int64_t(ExpOf(source)) - taken;
  if (left != 0 && MainStatus && Calculator) {
    MainStatus->DrawLevel(uint8_t(LevelOf(source)), {at.X + 38, at.Y + 298}, false);
    const int32_t after = Calculator->LevelOfExp(uint32_t(std::max<int64_t>(left, 0)), 0, 1);
    MainStatus->DrawLevel(uint8_t(after), {at.X + 140, at.Y + 298}, false);
    DrawWhite(at.X + 125, at.Y + 273, std::to_string(taken));
  }
  // At position 12, 120,000 is taken and 108,000 given; the two amounts are printed in their own
  // blocks.
  const int64_t given = NinetyPercent(taken);
  const int64_t reached = int64_t(ExpOf(target)) + given;
  if (reached != 0 && MainStatus && Calculator) {
    MainStatus->DrawLevel(uint8_t(LevelOf(target)), {at.X + 38, at.Y + 368}, false);
    // The sum can outgrow 32 bits, so it is capped before the cast, which would otherwise wrap it
    // to a low level.
    const int32_t after =
        Calculator->LevelOfExp(uint32_t(std::min<int64_t>(reached, int64_t(UINT32_MAX))), 0, 1);
    MainStatus->DrawLevel(uint8_t(after), {at.X + 140, at.Y + 368}, false);
    DrawWhite(at.X + 125, at.Y + 346, std::to_string(given));
  }
  if (source)
    DrawServicePetFigure(*SourcePetFigure, source->CharId, *source, at.X + 55, at.Y + 261);
  if (target)
    DrawServicePetFigure(*TargetPetFigure, target->CharId, *target, at.X + 55, at.Y + 333);
}

void TRidePetEXPChang::RevTransferResult(std::string_view Payload) {
  net::Reader in(Payload);
  // A result other than 1 leaves the window open and the pets as they are.
  if (in.u8() != 1 || !RidePetEXPChang || !LocalPlayer) return;
  // Only the result byte is read from the reply, so the pet to mark is the one in the window's
  // TargetSlot at this moment.
  const uint8_t slot = RidePetEXPChang->TargetSlot;
  if (slot >= 1 && slot <= ride_pet_exp::kPets && LocalPlayer->Pets[slot])
    LocalPlayer->Pets[slot]->RideExpConverted = 1;
  RidePetEXPChang->Hide();
}

void RegisterRidePetExpWindow(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TRidePetEXPChang",
                      registration::WindowClass<TRidePetEXPChang>("panels", {&RidePetEXPChang}));
}

void RegisterRidePetExpMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(
      94, 20,
      [](uint8_t, uint32_t, net::BodyList& out) {
        net::Body body(94, 20);
        // Without a window the request goes out with nothing added to its body.
        body.bytes(RidePetEXPChang ? RidePetEXPChang->RequestText : std::string());
        out.add(body);
      },
      ride_pet_exp::kOwner);
  Handlers.on(104, 17, TRidePetEXPChang::RevTransferResult, ride_pet_exp::kOwner);
}
