// The pet model change: stepping and confirming both sides, the request
// with the two pets' ids, and the server's new model for the target.
#include "features/pets/body_off_form.h"

#include <string>

#include "actors/figure_links.h"
#include "actors/follow_npc.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "data/attribute_codes.h"
#include "data/npc_table.h"
#include "features/social/partner_manage.h"
#include "features/trade/partner_trade_menu.h"
#include "graphics/pic_db.h"
#include "graphics/small_pictures.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/main_status.h"
#include "items/equip_form.h"
#include "net/body_writer.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TOq_BodyOffForm* BodyOffForm = nullptr;

namespace {

constexpr int32_t kBodyRefusalMs = 2000;
constexpr uint32_t kBodyNameColour = 15780518;
// "model changed" and "the pet's own model restored", in Big5.
constexpr const char* kChanged = "\xB3\x79\xA7\xCE\xA6\xA8\xA5\x5C";
constexpr const char* kRestored =
    "\xA6\xA8\xA5\x5C\xC1\xD9\xAD\xEC\xC3\x7E\xC3\x64\xB3\x79\xAB\xAC";

TFollowNpc* BodyPetIn(uint8_t slot) {
  if (!LocalPlayer || slot < 1 || slot > kMaxPetSlot) return nullptr;
  return LocalPlayer->Pets[slot].get();
}

// Without a table, or for an id that does not fit 16 bits, the kind is 0, which BodyTakesPart
// refuses.
uint8_t BodyKindOf(uint32_t id) {
  return NpcTable && id <= 0xFFFF ? NpcTable->GetKind(uint16_t(id)) : 0;
}

// Only pets of kind 11 or 12 can be chosen for either side.
bool BodyTakesPart(uint32_t id) {
  const uint8_t kind = BodyKindOf(id);
  return kind == 11 || kind == 12;
}

void BodySay(const char* text) {
  ShowTimedMessage(text, kBodyRefusalMs);
}

}  // namespace

TOq_BodyOffForm::TOq_BodyOffForm() {
  ClassTag = "TOq_BodyOffForm";
  SetPicture("Form_BodyOff_1", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  Movable = false;
  CloseButton = NewActionButton(this, "Btn_Close_S_1", 436, 22, 17, 17, [this] { Hide(); });
  FinalOk = NewActionButton(this, "Btn_OK_2", 155, 357, 67, 25, [this] { FinalClick(); });
  CancelButton = NewActionButton(this, "Btn_Close_2", 240, 357, 67, 25, [this] { Hide(); });
  NewActionButton(this, "Btn_PrevOne", 36, 263, 67, 25, [this] { PrevDesign(); });
  Design.Ok = NewActionButton(this, "Btn_OK_2", 91, 275, 67, 25, [this] { ConfirmDesign(); });
  NewActionButton(this, "Btn_NextOne", 146, 263, 67, 25, [this] { NextDesign(); });
  NewActionButton(this, "Btn_PrevOne", 251, 263, 67, 25, [this] { PrevTarget(); });
  Target.Ok = NewActionButton(this, "Btn_OK_2", 306, 275, 67, 25, [this] { ConfirmTarget(); });
  NewActionButton(this, "Btn_NextOne", 361, 263, 67, 25, [this] { NextTarget(); });
  // Both sides get the same parts at different x positions. The element panel stays hidden until
  // DrawSide has a pet for it.
  for (const auto& [side, x] : {std::pair{&Design, 35}, std::pair{&Target, 250}}) {
    side->Element = new TGy_ElementIconPanel(this);
    side->Element->SetPicture("", x, 82, 25, 25, true, 0, 0, 25, 25);
    side->Element->Visible = false;
    side->Figure = std::make_unique<THuman>(-2);
  }
  if (PicDB) {
    MarkPicture = PicDB->IndexOrLoad("Icon_BodyOff_1");
    // Loaded here because Paint only looks the grey button up by name and does not load it.
    PicDB->IndexOrLoad("btn_ok_gray");
  }
  Visible = false;
}

TOq_BodyOffForm::~TOq_BodyOffForm() {
  // The global is cleared only if it still points to this window, so a newer one keeps its
  // pointer.
  if (BodyOffForm == this) BodyOffForm = nullptr;
}

void TOq_BodyOffForm::OpenFor(uint8_t Slot) {
  // Kept for SendModelChange, which sends it as the first value of the request.
  ItemSlot = Slot;
  Show();
}

// Slot is left as it is, because Step clears the side and then walks on from the old slot.
void TOq_BodyOffForm::Clear(TSide& Side) {
  Side.ShownId = 0;
  Side.ShownModel = 0;
}

void TOq_BodyOffForm::Show() {
  // Every opening starts with both sides empty and no OK button, so an old confirmation cannot
  // carry over.
  Target.Slot = Design.Slot = 0;
  Clear(Target);
  Clear(Design);
  FinalOk->Visible = Target.Ok->Visible = Design.Ok->Visible = false;
  if (EquipForm && EquipForm->Visible) EquipForm->Hide();
  TFq_FixedForm::Show();
}

// Walks the ring of slots 1 to 10 to the next pet that may take part, passing over empty slots and
// the other side's pet. A new choice withdraws the final OK and brings back the side's own, so it
// has to be confirmed anew.
void TOq_BodyOffForm::Step(TSide& Side, const TSide& Other, bool Next) {
  const uint32_t was = Side.ShownId;
  FinalOk->Visible = false;
  Clear(Side);
  uint8_t s = Side.Slot;
  // Eleven tries go round the whole ring from any start.
  for (int32_t tries = 0; tries < 11; ++tries) {
    // Next goes from 10 to 1; previous goes from 1, or from 0 when nothing is chosen, to 10.
    s = Next ? (s + 1 > 10 ? 1 : uint8_t(s + 1)) : (s == 0 || s - 1 == 0 ? 10 : uint8_t(s - 1));
    const TFollowNpc* pet = BodyPetIn(s);
    // The pet shown before is skipped as well. If it is the only one that fits, the step leaves
    // the side empty, and the step after that finds it again.
    if (!pet || s == Other.Slot || pet->CharId == was || !BodyTakesPart(pet->CharId)) continue;
    Side.Slot = s;
    // The side draws its own figure, filled from the pet, so its action and screen place can be
    // set without touching the live pet.
    Side.Figure->Assign(*pet);
    Side.ShownId = pet->CharId;
    Side.ShownModel = pet->LookNpcId;
    Side.Ok->Visible = true;
    return;
  }
  Side.Slot = 0;
  Side.Ok->Visible = false;
}

// Tells the player the first reason that applies and returns true, or returns false in silence.
// The comma expressions show the message and then yield true. Equipment is asked for the design
// only, and Cage only at the two first confirmations.
bool TOq_BodyOffForm::Refused(const TSide& Side, bool Equipment, bool Cage) {
  const TFollowNpc* pet = BodyPetIn(Side.Slot);
  // The slot may hold another pet than the one shown by now. Getting past this line also proves
  // that LocalPlayer is set, which the tests below rely on.
  if (!pet || pet->CharId != Side.ShownId) return BodySay("Wrong object"), true;
  if (Equipment)
    for (size_t i = 1; i <= 11; ++i)
      if (pet->CostumeLooks[i].ItemId != 0) return BodySay("Remove pet equipment first"), true;
  if (LocalPlayer->RidingPet == 1 && pet->Carried != 0)
    return BodySay("Can't use while riding"), true;
  if (LocalPlayer->CurrentPetSlot == Side.Slot) return BodySay("Can't use in this state"), true;
  if (TradeFNpcMenu && TradeFNpcMenu->Visible && TradeFNpcMenu->PartnerSlot == Side.Slot)
    return BodySay("Can't use during trade"), true;
  if (pet->InPetStall != 0) return BodySay("Can't use when trading"), true;
  if (Cage && pet->Caged != 0) return BodySay("Can't use, pet is in cage"), true;
  return false;
}

// A hidden OK button stands for a confirmed side.
void TOq_BodyOffForm::ConfirmTarget() {
  if (Refused(Target, false, true)) return;
  Target.Ok->Visible = false;
  // The final OK appears once both sides are confirmed. The slot test is needed because an empty
  // side hides its OK button too.
  if (!Design.Ok->Visible && Design.Slot != 0) FinalOk->Visible = true;
}

// The design is the pet that is given up, so its confirmation asks first and takes effect only in
// the box's first callback.
void TOq_BodyOffForm::ConfirmDesign() {
  if (Refused(Design, true, true)) return;
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Pet LV and stats will disappear. Sure to use as design?", true,
      [this] {
        Design.Ok->Visible = false;
        // The target is looked at when the answer comes, so the two sides can be confirmed in
        // either order.
        if (!Target.Ok->Visible && Target.Slot != 0) FinalOk->Visible = true;
      },
      [] {}, false);
}

void TOq_BodyOffForm::FinalClick() {
  // Tested again because riding, trade or equipment may have changed since the sides were
  // confirmed.
  if (Refused(Target, false, false) || Refused(Design, true, false)) return;
  if (!MsgBox) return;
  MsgBox->ShowMessageBox(
      "Changing pet model makes it #Runtradeable/#R. Sure?", true, [this] { SendModelChange(); },
      [] {}, false);
}

void TOq_BodyOffForm::SendModelChange() {
  // The pets are fetched anew, since a slot may have been emptied while the question was open.
  const TFollowNpc* target = BodyPetIn(Target.Slot);
  const TFollowNpc* design = BodyPetIn(Design.Slot);
  if (!target || !design || !NpcTable) return;
  // A design that wears a model lends that model's shape; its own id goes out.
  const uint32_t model = design->LookNpcId != 0 ? design->LookNpcId : design->CharId;
  // The target is compared by its own id even when it wears a model. Both table bytes must be
  // equal, or nothing is sent.
  if (NpcTable->GetByte56(uint16_t(target->CharId)) != NpcTable->GetByte56(uint16_t(model)))
    return BodySay("Unsuitable shape function");
  // The item slot, target id and design id, in that order. The first two bytes of the built body
  // are cut off, and the rest is stored before Send is called.
  RequestBody = net::Body(23, 179)
                    .u8(ItemSlot)
                    .u16(uint16_t(target->CharId))
                    .u16(uint16_t(design->CharId))
                    .take()
                    .substr(2);
  if (FConnect) FConnect->Send(23, 179, 0);
}

// Applies the server's answer: a pet id and its new model, where model 0 gives the pet its own
// look back.
void TOq_BodyOffForm::RevModelChange(std::string_view Payload) {
  net::Reader r(Payload);
  r.need(4);
  const uint16_t id = r.u16();
  const uint16_t model = r.u16();
  TFollowNpc* pet = nullptr;
  // Found by id over all slots, because the chosen target may have changed since the request was
  // sent.
  for (uint8_t s = 1; s <= kMaxPetSlot && !pet; ++s)
    if (TFollowNpc* p = BodyPetIn(s); p && p->CharId == id) pet = p;
  if (!pet) return;
  // A model the table lacks would rebuild the look from no record.
  if (model != 0 && (!NpcTable || NpcTable->IndexOf(model) == 0)) {
    platform::DeveloperLogLine("107/1: model " + std::to_string(model) +
                               " is not in the NPC table");
    return;
  }
  pet->LookNpcId = model;
  // For a restored pet the look is rebuilt from its own id, while LookNpcId stays 0 to say that it
  // wears no model.
  TFNpcManage::ApplyLookNpc(*pet, model != 0 ? model : uint16_t(pet->CharId));
  ShowTimedMessage(pet->Name + (model != 0 ? kChanged : kRestored), kBodyRefusalMs);
  Hide();
}

void TOq_BodyOffForm::DrawMarkPicture(int32_t X, int32_t Y) {
  if (PicDB && MarkPicture >= 0) PicDB->Draw(MarkPicture, X, Y, true, 0);
}

void TOq_BodyOffForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  // Hidden in every frame; DrawSide shows the panel again for a side that has a pet.
  Target.Element->Visible = Design.Element->Visible = false;
  if (PicDB) {
    // The grey pictures stand where the constructor puts the three OK buttons, so the coordinates
    // have to be changed in both places.
    const int32_t grey = PicDB->IndexOfName("btn_ok_gray");
    if (grey >= 0)
      for (const TPoint p : {TPoint{91, 275}, TPoint{306, 275}, TPoint{155, 357}})
        PicDB->Draw(grey, at.X + p.X, at.Y + p.Y, true, 0);
  }
  for (TSide* side : {&Target, &Design}) {
    const TFollowNpc* pet = BodyPetIn(side->Slot);
    // A pet that left its slot, or was exchanged for another, empties its side and withdraws the
    // final OK before anything is drawn from it.
    if (side->Slot != 0 && (!pet || pet->CharId != side->ShownId)) {
      side->Slot = 0;
      Clear(*side);
      side->Ok->Visible = FinalOk->Visible = false;
    }
    const bool target = side == &Target;
    if (side->ShownId != 0 && side->Slot != 0)
      DrawSide(*side, at.X + (target ? 335 : 120), at.Y + 225);
    // The mark is drawn only for a pet that already wears a model.
    if (side->ShownModel != 0) DrawMarkPicture(at.X + (target ? 374 : 159), at.Y + 324);
  }
}

// The figure comes from the copy made in Step, while name, level, loyalty and HP are read from the
// live pet and so stay current.
void TOq_BodyOffForm::DrawSide(const TSide& Side, int32_t X, int32_t Y) {
  const TFollowNpc* pet = BodyPetIn(Side.Slot);
  if (!pet || !BodyTakesPart(pet->CharId)) return;
  // A model's class pictures, else the pet's own creature pictures.
  const tables::RecordView model =
      Side.ShownModel != 0 && NpcTable ? NpcTable->RecordOf(Side.ShownModel) : tables::RecordView{};
  THuman& figure = *Side.Figure;
  figure.Action = 11;
  figure.ScreenX = X;
  figure.ScreenY = Y;
  // A record for the model gives the picture number from its field at 14. Without one it is 2000
  // plus the figure's body picture: 35 gives 2035.
  figure::DrawCreature(figure,
                       model.Data ? int32_t(model.U16(14)) : 2000 + int32_t(figure.BodyPicture), 11,
                       TDrawParams{1, 1, 255, 0, 255});
  DrawLifeIcon(pet->GetAttribute(attr::kLoyalty), X + 7, Y + 82);
  Side.Element->SetElement(uint8_t(pet->GetAttribute(attr::kType)), -1, -1, -1, -1, "", 0, false);
  Side.Element->Visible = true;
  if (MainStatus)
    MainStatus->DrawLevel(uint8_t(pet->GetAttribute(attr::kLevel)), {X - 43, Y - 148}, false);
  Tju_Chinese::DrawText(X - 44, Y - 131, 0, kBodyNameColour, 0, 85, 20, pet->Name);
  if (MainStatus)
    MainStatus->DrawHpDigits(pet->GetAttribute(attr::kHp), pet->GetAttribute(attr::kMaxHp),
                             {X - 64, Y + 100}, false);
}
