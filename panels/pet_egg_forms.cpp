/*
 * Runs the pet fusion window, from picking two pets to showing the new one. Show and the arrows
 * fill SlotA and SlotB through Choose, which also copies each pet into a preview figure. Fuse
 * checks the pair and StartFusion merely sets Running; from then on Paint drives the run through
 * Animate, which asks for 94/1 to be sent after the last picture. BuildFusion reads the slots from
 * the form at that moment, so they must not change during the run. RevFusionResult clears the run
 * and the slots and starts the display time that Paint later ends.
 */
#include "panels/pet_egg_forms.h"

#include <string>

#include "actors/follow_npc.h"
#include "actors/human_draw.h"
#include "data/companion_rules.h"
#include "data/item_records.h"
#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "features/mall/forage_form.h"
#include "features/trade/express_form.h"
#include "features/trade/pet_stall_form.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"

TPetEggForm* PetEggForm = nullptr;
TPetEggFormInfo* PetEggFormInfo = nullptr;

namespace {
namespace pet_egg {

constexpr const char* kOwner = "pet fusion window";
constexpr int32_t kMs = 1'500;
constexpr int32_t kPreviewAction = 11;
constexpr uint32_t kWhite = 0xFFFFFF;

void Say(const std::string& text) {
  ShowTimedMessage(text, kMs);
}

TFollowNpc* PetIn(int32_t slot) {
  // Entry 0 of Pets is no selectable pet; Blank uses it as a template. A slot counts as filled
  // only when its pet has both LookReady and a CharId, so callers can treat null as "nothing to
  // pick here".
  if (!LocalPlayer || slot < 1 || slot > 10) return nullptr;
  TFollowNpc* pet = LocalPlayer->Pets[size_t(slot)].get();
  return pet && pet->LookReady != 0 && pet->CharId != 0 ? pet : nullptr;
}

bool ElapsedAtLeast(uint32_t ms, uint32_t since) {
  // A start of 0 means unset and counts as elapsed, which lets the first animation step run at
  // once. The unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFF00 to 0x64
  // gives 0x164, or 356 ms.
  return since == 0 || GetTickCount() - since >= ms;
}

// The pieces a pet wears that fusion would lose: its own companion gear
// with a clear flag stays out of the count.
int32_t WornCount(const TFollowNpc& pet) {
  // Only zero or nonzero matters to Refusal. In the first list a piece is skipped when it is the
  // pet's companion gear and its ForgeLevel is 0; the same piece with ForgeLevel 1 counts. In the
  // second list any item counts.
  int32_t n = 0;
  for (size_t i = 1; i <= 6; ++i) {
    const TEquip& e = pet.EquipLooks[i];
    // The flag is the record's byte at offset 6, the forge level's place.
    if (e.ItemId != 0 && !(IsCompanionEquip(pet.CharId, e.ItemId) && e.ForgeLevel == 0)) ++n;
  }
  for (size_t i = 8; i <= 12; ++i)  // entries 14..18: the second list's 8..12
    if (pet.CostumeLooks[i].ItemId != 0) ++n;
  return n;
}

// The first test of the table that the pair fails; "" when both pass.
std::string Refusal(const TPlayer& p, int32_t a, int32_t b) {
  // Both slots must already have passed PetIn, because the results are dereferenced unchecked;
  // Fuse does that just before the call.
  const TFollowNpc& A = *PetIn(a);
  const TFollowNpc& B = *PetIn(b);
  // Runs one test on A and then on B, so when both pets fail, the message names A. An empty result
  // means both passed. The order of the calls below decides which reason the player sees when
  // several apply.
  const auto each = [&](auto test, const char* text) -> std::string {
    if (test(a, A)) return A.Name + text;
    if (test(b, B)) return B.Name + text;
    return {};
  };
  std::string named;
  if (p.BattleRole != 0) return "Can't fuse here";
  named = each([](int32_t, const TFollowNpc& f) { return CompanionIndexOfId(f.CharId) != 0; },
               "Can't fuse human partners");
  if (!named.empty()) return named;
  named = each(
      [](int32_t, const TFollowNpc& f) {
        return NpcTable && NpcTable->RecordOf(f.CharId).U8(tables::npc_field::Byte105) != 0;
      },
      "Can't fuse with beast pet");
  if (!named.empty()) return named;
  if (A.Caged != 0 || B.Caged != 0) return "Pet is in cage";
  // Show puts a lone pet on both sides, and the arrows may pick the same slot twice; this is where
  // such a pair is turned down.
  if (a == b) return "NPC is the same";
  named = each([](int32_t, const TFollowNpc& f) { return f.Carried != 0; }, "Riding, can't use");
  if (!named.empty()) return named;
  named = each([&](int32_t s, const TFollowNpc&) { return p.CurrentPetSlot == s; },
               "Following, cant use");
  if (!named.empty()) return named;
  named = each([&](int32_t s, const TFollowNpc&) { return p.CraftPartnerSlot == s; },
               "Crafting, cant be used ");
  if (!named.empty()) return named;
  // A pet on sale is recognised by the slot it came from, not by its CharId. Empty stall entries
  // are skipped first.
  if (PetStallForm) {
    for (int32_t k = 1; k <= TZi_PetStallForm::kSlots; ++k) {
      const TstallPet* entry = PetStallForm->Slots[size_t(k)].get();
      if (!entry || entry->NpcId() == 0) continue;
      if (entry->SourceSlot == uint32_t(a)) return A.Name + "Selling, can't use ";
      if (entry->SourceSlot == uint32_t(b)) return B.Name + "Selling, can't use ";
    }
  }
  // The courier, like the forager below, is matched by CharId and not by slot. 0 stands for no
  // such pet and switches the test off.
  const uint32_t courier = ExpressForm && ExpressForm->Courier ? ExpressForm->Courier->CharId : 0;
  named = each([&](int32_t, const TFollowNpc& f) { return courier != 0 && f.CharId == courier; },
               "Delivering,cant use");
  if (!named.empty()) return named;
  const uint32_t forager = ForageForm && ForageForm->Partner ? ForageForm->Partner->CharId : 0;
  named = each([&](int32_t, const TFollowNpc& f) { return forager != 0 && f.CharId == forager; },
               "Item search, can't use ");
  if (!named.empty()) return named;
  named = each([&](int32_t s, const TFollowNpc&) { return p.PetDeadFlags[size_t(s)] != 0; },
               "Is dead, cant use ");
  if (!named.empty()) return named;
  if (WornCount(A) != 0) return "Remove " + A.Name + "Prepared, try again";
  if (WornCount(B) != 0) return "Remove " + B.Name + "Prepared, try again";
  return {};
}

void BuildFusion(uint8_t, uint32_t, net::BodyList& out) {
  // Without the window no body is added. The slots fit a byte each, since Choose stores only 0 to
  // 10.
  if (!PetEggForm) return;
  net::Body body(94, 1);
  body.u8(uint8_t(PetEggForm->SlotA)).u8(uint8_t(PetEggForm->SlotB));
  out.add(body);
}

}  // namespace pet_egg
}  // namespace

TPetEggFormInfo::TPetEggFormInfo() {
  ClassTag = "TPetEggFormInfo";
  SetPicture("Form_PetEggInfo", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  NewPictureButton(this, "Btn_Close_s_1", 364, 7, 17, 17)->OnLeftUp = [this] { Hide(); };
  TFq_FixedButton* close = NewPictureButton(this, "Btn_Close_1", 150, 478, 88, 25);
  close->OnLeftUp = [this] { Hide(); };
  close->SetHint("[ESC]");
  Visible = false;
}

TPetEggFormInfo::~TPetEggFormInfo() {
  // Clears the global only if it points at this object, so destroying a different instance leaves
  // the pointer to the current one intact.
  if (PetEggFormInfo == this) PetEggFormInfo = nullptr;
}

TPetEggForm::TPetEggForm()
    : InputA(std::make_unique<TFollowNpc>(-2, 0)),
      InputB(std::make_unique<TFollowNpc>(-2, 0)),
      Result(std::make_unique<TFollowNpc>(-2, 0)) {
  ClassTag = "TPetEggForm";
  SetPicture("Form_PetEgg", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, false, 0, 0, 0, 0);
  NewPictureButton(this, "Btn_Close_s_1", 371, 7, 17, 17)->OnLeftUp = [this] { Hide(); };
  TFq_FixedButton* close = NewPictureButton(this, "Btn_Close_2", 228, 480, 70, 25);
  close->OnLeftUp = [this] { Hide(); };
  close->SetHint("[ESC]");
  FuseButton = NewPictureButton(this, "Btn_OK_2", 100, 480, 67, 25);
  FuseButton->OnLeftUp = [this] { Fuse(); };
  InfoButton = NewPictureButton(this, "Btn_Info", 305, 30, 70, 25);
  InfoButton->OnLeftUp = [this] { ToggleInfo(); };
  for (const int32_t tag : {1, 2}) {
    // Tag 1 is the left pet (SlotA) and tag 2 the right one (SlotB). The right arrow stands 75
    // pixels after the left: 60 and 135 for tag 1, 243 and 318 for tag 2.
    const int32_t x = tag == 1 ? 60 : 243;
    PrevButtons[size_t(tag)] = NewPictureButton(this, "Btn_ArrowL_1", x, 250, 27, 17);
    // The tag is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    PrevButtons[size_t(tag)]->OnLeftUp = [this, tag] { PrevPet(tag); };
    NextButtons[size_t(tag)] = NewPictureButton(this, "Btn_ArrowR_1", x + 75, 250, 27, 17);
    NextButtons[size_t(tag)]->OnLeftUp = [this, tag] { NextPet(tag); };
  }
  for (int32_t n = 1; n <= 7; ++n) {
    const std::string name = "petegg0" + std::to_string(n);
    int32_t index = PicDB ? PicDB->IndexOfName(name) : -1;
    // A picture not yet in PicDB is loaded from the Pic folder and the packs, then looked up
    // again. If it is still not found the index stays negative, and Animate skips drawing it while
    // the timing goes on as usual.
    if (PicDB && index < 0) {
      PicDB->LoadBmpFile(ExeDir + "Pic\\", name, 0, false);
      PicDB->LoadFromPacks(name, 0, 0, false);
      index = PicDB->IndexOfName(name);
    }
    Pictures[size_t(n)] = index;
  }
  Visible = false;
}

TPetEggForm::~TPetEggForm() {
  if (PetEggForm == this) PetEggForm = nullptr;
}

void TPetEggForm::Blank(TFollowNpc& Figure) {
  // Takes the player's entry 0 as the base look, then removes its identity: CharId 0 keeps
  // DrawFigure from drawing a body, and the empty name leaves no text.
  if (LocalPlayer && LocalPlayer->Pets[0]) Figure.Assign(*LocalPlayer->Pets[0]);
  Figure.CharId = 0;
  Figure.Name.clear();
  Figure.SetAction(pet_egg::kPreviewAction);
}

void TPetEggForm::Show() {
  using namespace pet_egg;
  TFq_FixedForm::Show();
  // Reopening drops whatever run or result was on display, so every opening starts with both
  // figures blank and the arrows usable.
  Running = ResultShown = Sent = 0;
  TickTime = ResultTime = 0;
  Step = 0;
  SlotA = SlotB = 0;
  Blank(*InputA);
  Blank(*InputB);
  Result->SetAction(kPreviewAction);
  int32_t first = 0, second = 0;
  // Takes the two lowest filled slots. With pets in 3 and 7, A becomes 3 and B becomes 7; with no
  // pets both sides stay blank at slot 0.
  for (int32_t s = 1; s <= 10 && first == 0; ++s)
    if (PetIn(s)) first = s;
  for (int32_t s = 1; s <= 10 && second == 0; ++s)
    if (s != first && PetIn(s)) second = s;
  if (first != 0) Choose(1, first);
  if (second != 0) {
    Choose(2, second);
  } else if (first != 0) {
    Choose(2, first);  // a single pet stands on both sides
  }
}

void TPetEggForm::Choose(int32_t Tag, int32_t Slot) {
  TFollowNpc& figure = Tag == 1 ? *InputA : *InputB;
  int32_t& slot = Tag == 1 ? SlotA : SlotB;
  const TFollowNpc* pet = pet_egg::PetIn(Slot);
  // An empty slot is a valid request: the arrows pass 0 when their search finds nothing. Figure
  // and slot number are cleared together so that the preview and the request cannot disagree.
  if (!pet) {
    Blank(figure);
    slot = 0;
    return;
  }
  figure.Assign(*pet);
  figure.SetAction(pet_egg::kPreviewAction);
  slot = Slot;
}

void TPetEggForm::PrevPet(int32_t Tag) {
  // The arrows are locked during the run and while the result stands, so the slots sent at the end
  // are the ones Fuse checked.
  if (Running || ResultShown || (Tag != 1 && Tag != 2)) return;
  const int32_t current = Tag == 1 ? SlotA : SlotB;
  // From slot 1, or from none, the search starts at 11 and so tries 10 first.
  const int32_t from = current <= 1 ? 11 : current;
  int32_t found = 0;
  for (int32_t s = from - 1; s >= 1 && found == 0; --s)
    if (pet_egg::PetIn(s)) found = s;
  for (int32_t s = 10; s > from && found == 0; --s)
    if (pet_egg::PetIn(s)) found = s;
  Choose(Tag, found);
}

void TPetEggForm::NextPet(int32_t Tag) {
  if (Running || ResultShown || (Tag != 1 && Tag != 2)) return;
  const int32_t current = Tag == 1 ? SlotA : SlotB;
  // From slot 10, or from none, the search starts over at 1. From slot 4 it tries 5 to 10, then 1
  // to 4; ending on 4 itself keeps a lone pet selected.
  const int32_t from = current >= 10 ? 0 : current;
  int32_t found = 0;
  for (int32_t s = from + 1; s <= 10 && found == 0; ++s)
    if (pet_egg::PetIn(s)) found = s;
  for (int32_t s = 1; s <= from && found == 0; ++s)
    if (pet_egg::PetIn(s)) found = s;
  Choose(Tag, found);
}

void TPetEggForm::Fuse() {
  using namespace pet_egg;
  if (SlotA == 0 || SlotB == 0) return Say("Not enough pets");
  // The slots are looked up again because a pet may have left since it was chosen; Refusal relies
  // on this.
  if (Running || ResultShown || !PetIn(SlotA) || !PetIn(SlotB) || !LocalPlayer) return;
  if (const std::string refusal = Refusal(*LocalPlayer, SlotA, SlotB); !refusal.empty())
    return Say(refusal);
  // Potential on either pet makes the player confirm first. The run then starts from the message
  // box's callback, and without a MsgBox it does not start.
  if (PetIn(SlotA)->Potential != 0 || PetIn(SlotB)->Potential != 0) {
    if (MsgBox)
      MsgBox->ShowMessageBox(
          "Fusion will remove pets potential", false, [this] { StartFusion(); }, nullptr, false);
    return;
  }
  StartFusion();
}

void TPetEggForm::StartFusion() {
  // Setting the flag is enough: Step is already 0 from Show or from the last result, and the next
  // Paint begins to animate.
  Running = 1;
}

void TPetEggForm::ToggleInfo() {
  if (!PetEggFormInfo) return;
  if (PetEggFormInfo->Visible) {
    PetEggFormInfo->Hide();
  } else {
    PetEggFormInfo->Show();
  }
}

void TPetEggForm::Animate() {
  if (pet_egg::ElapsedAtLeast(kStepMs, TickTime)) {
    // Tested before Step is raised, so the seventh picture also stands for its full time. The
    // first call moves Step from 0 to 1 at once, picture 7 comes about 1,800 ms later and the
    // request about 2,100 ms after the start. Sent keeps later frames from repeating it while the
    // reply is awaited.
    if (Step == 7 && Sent == 0) {
      if (FConnect) FConnect->Send(94, 1, 0);
      Sent = 1;
    }
    TickTime = GetTickCount();
    if (Step < 7) ++Step;
  }
  if (PicDB && Step >= 1 && Pictures[size_t(Step)] >= 0)
    PicDB->Draw(Pictures[size_t(Step)], Left + 72, Top + 285, true, 0);
}

void TPetEggForm::DrawFigure(TFollowNpc& Figure, int32_t X, int32_t Y, int32_t NameX, int32_t NameY,
                             int32_t Span) {
  if (Figure.CharId != 0) {
    Figure.ScreenX = Left + X;
    Figure.ScreenY = Top + Y;
    figure::DrawBodyByType(Figure, TDrawParams{1, 1, 255, 0, 255});
  }
  // Counts 8 pixels per byte of the name to centre it in Span. A 10-byte name is 80 wide and
  // starts 44 pixels into a span of 168; one longer than 21 bytes begins left of the span.
  const int32_t width = int32_t(Figure.Name.size()) * 8;
  Tju_Chinese::DrawText(Left + NameX + (Span - width) / 2, Top + NameY, 0, pet_egg::kWhite, 0, 200,
                        20, Figure.Name);
}

void TPetEggForm::Paint() {
  TFq_FixedForm::Paint();
  if (!ResultShown) {
    DrawFigure(*InputA, 110, 200, 24, 224, 168);
    DrawFigure(*InputB, 292, 200, 207, 224, 168);
  }
  if (Running) Animate();
  // Checked before the result is drawn, so an expired result is not painted once more. Clearing
  // ResultShown also unlocks the arrows and Fuse.
  if (ResultTime != 0 && pet_egg::ElapsedAtLeast(kResultMs, ResultTime)) {
    ResultTime = 0;
    ResultShown = 0;
  }
  if (ResultShown) DrawFigure(*Result, 200, 425, 115, 324, 169);
}

void TPetEggForm::RevFusionResult(std::string_view Payload) {
  net::Reader in(Payload, 1);
  in.need(4);
  const uint32_t id = in.u32();
  // The new pet's number is a 16-bit NPC number.
  if (id > 0xFFFF) throw net::RangeError("fusion result NPC id above 65535");
  // The payload is checked before this point, so a malformed reply is rejected even when the
  // window does not exist.
  TPetEggForm* form = PetEggForm;
  if (!form) return;
  form->Result->SetupFromNpcRecord(id);
  form->Result->CharId = id;
  form->Result->SetAction(pet_egg::kPreviewAction);
  form->ResultShown = 1;
  form->Running = form->Sent = 0;
  form->ResultTime = GetTickCount();
  // 0 means unset in Paint, so a tick count of exactly 0 is moved to 1; otherwise the result would
  // never be taken down.
  if (form->ResultTime == 0) form->ResultTime = 1;
  // The slots are emptied along with the previews, so another fusion needs both pets picked anew
  // with the arrows.
  form->SlotA = form->SlotB = 0;
  form->Step = 0;
  form->Blank(*form->InputA);
  form->Blank(*form->InputB);
}

void OpenPetEgg() {
  if (!PetEggForm) return;
  PetEggForm->Raised = false;
  PetEggForm->Show();
}

void RegisterPetEggWindows(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TPetEggFormInfo",
                      registration::WindowClass<TPetEggFormInfo>("panels", {&PetEggFormInfo}));
  Factories.AddWindow("TPetEggForm",
                      registration::WindowClass<TPetEggForm>("panels", {&PetEggForm}));
}

void RegisterPetEggMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Builders.on(94, 1, pet_egg::BuildFusion, pet_egg::kOwner);
  Handlers.onMajor(93, TPetEggForm::RevFusionResult, pet_egg::kOwner);
}
