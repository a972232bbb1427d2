/*
 * Drives two partner revival exchanges by message boxes: each step shows a box, and the box's
 * callback leads to the next step or closes the window. The Star path goes from the list to the
 * chosen partner, the cost question and request 66/11. The prayer path goes from the list to the
 * light animation and request 66/23; the server's own 66/23 then opens the question that ends in
 * 66/24. The requests read StarNpcId or PrayerNpcId from the global window, so those fields must
 * be set before Send. Lists count from 1 with id 0 as empty, while boxes report choices from 0.
 */
#include "features/pets/reborn_form.h"

#include <string>

#include "actors/human.h"
#include "actors/light.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "data/table_file.h"
#include "data/talk_table.h"
#include "features/events/avg_manage.h"
#include "features/events/event_manage.h"
#include "gui/boxes/story_msg_box.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "player/local_player.h"
#include "player/player.h"
#include "text/chinese.h"

// Handed by address to the window registration; the destructor resets it, and the message handlers
// and the builder do nothing while it is null.
TGy_RebornForm* RebornForm = nullptr;

namespace {

constexpr const char* kRevivalOwner = "partner revival";
constexpr const char* kRevivalQuestion = "Want to pray for pet revival?";

// The windows a shown revival keeps closed.
constexpr const char* kRevivalClosedWindows[] = {
    "TMoneyAccountForm", "TThingSaleForm",    "TINNAnsForm",         "TINNFNpcForm",
    "TXe_AnnounceForm",  "TXe_LeaveWordForm", "TWk_SaleMenu",        "TGy_MiniThingGridForm",
    "TGy_InnForm",       "TKz_ShoppingForm",  "TKz_ShoppingCarForm", "TFq_EquipForm2",
    "TGy_CompoundForm",  "TGy_SkillForm",     "TYb_RepairForm",      "TBq_plierForm",
    "TWk_MoneyMenu",     "TFq_EmotiomForm",   "TFq_SystemForm"};

// The range check must precede the cast: id 0x10001 would otherwise be cut to 1 and give another
// NPC's name.
std::string RevivalNpcName(uint32_t id) {
  return id <= 0xFFFF && NpcTable ? NpcTable->GetName(uint16_t(id)) : std::string();
}

// A true result also proves that NpcTable exists, so callers use the table afterwards without a
// null check of their own.
bool RevivalKnownNpc(uint32_t id) {
  return id != 0 && NpcTable && NpcTable->IndexOf(id) != 0;
}

// Ten entries a page, rounded up: 10 gives 1, 11 gives 2, 50 gives 5. For 0 the division -1 / 10
// truncates to 0, which leaves page 1.
uint8_t RevivalPagesOf(int32_t count) {
  // Signed: an empty list still has its one page.
  return uint8_t((count - 1) / 10 + 1);
}

// The lists and the cut-scene question: a box of their own, so that the
// cost question asked from a list's answer stays in MsgBox.
TFq_TalkMsgFormPlus* RevivalListBox() {
  // Null when neither box exists, so callers test the result. On the fallback the list and the
  // cost question share one box.
  return MsgBox4 ? MsgBox4 : MsgBox;
}

std::string RevivalItemName(uint16_t id) {
  return ItemTable ? ItemTable->GetName(id) : std::string();
}

}  // namespace

// The price does not rise with the code: 3 costs 6, 4 costs 5, 5 costs 8 and 6 costs 6. The range
// check guards the array, and the 0 it gives makes ConfirmStarCost refuse.
int32_t RevivalCost(int32_t Byte105) {
  static constexpr int32_t kCosts[] = {0, 2, 4, 6, 5, 8, 6};
  return Byte105 >= 1 && Byte105 <= 6 ? kCosts[Byte105] : 0;
}

// Speaker and Light belong to the window and live as long as it does, so the other methods use
// them without null checks.
TGy_RebornForm::TGy_RebornForm()
    : Speaker(std::make_unique<THuman>(0)), Light(std::make_unique<TMLight>()) {
  ClassTag = "TGy_RebornForm";
  SetPicture("", 0, 0, 0, 0, false, 0, 0, 0, 0);
  Speaker->SetupFromNpcRecord(kSpeakerNpc);
  Speaker->CharId = kSpeakerNpc;
  Visible = false;
}

// Clears the global only if it still points here, so destroying an older window leaves a newer
// one's pointer in place.
TGy_RebornForm::~TGy_RebornForm() {
  if (RebornForm == this) RebornForm = nullptr;
}

void TGy_RebornForm::Show() {
  TFq_FixedForm::Show();
}

// Close comes through here too, so refusals, cancels and sent requests that close the window all
// report the event as done.
void TGy_RebornForm::Hide() {
  TFq_FixedForm::Hide();
  if (EventManage) EventManage->SetEventDone();
}

void TGy_RebornForm::Close() {
  Hide();
}

// Hiding the listed windows on each paint, not once in Show, also catches one that is opened while
// the revival is up.
void TGy_RebornForm::Paint() {
  TFq_FixedForm::Paint();
  if (!Visible) return;
  for (const char* name : kRevivalClosedWindows)
    if (TFq_Component* w = WindowOfClass(name); w && w != this && w->Visible) w->Hide();
  // A player taken off the prayer scene while the light runs would keep
  // these windows closed for good.
  if (Stage == 2 && (!LocalPlayer || LocalPlayer->MapNo != kPrayerScene)) {
    // Stage is cleared before closing so that CheckPrayerLight cannot send 66/23 for the abandoned
    // prayer.
    Stage = 0;
    Close();
  }
}

// Stops at the first empty entry, so the count is right only while the list is packed. The bound
// is tested first because the last valid index is 50.
int32_t TGy_RebornForm::StarCount() const {
  int32_t n = 0;
  while (size_t(n) < kStarEntries && StarList[size_t(n) + 1].NpcId != 0)
    ++n;
  return n;
}

void TGy_RebornForm::ClearStarList() {
  StarList = {};
}

// Resets the choice and the stage as well, so a new prayer list also cancels a light that is still
// running.
void TGy_RebornForm::ClearPrayerList() {
  PrayerList = {};
  ChosenPrayer = 0;
  PrayerNpcId = 0;
  Stage = 0;
}

// An entry takes 11 bytes: list index, level and spare byte, then HP and SP of four bytes each.
// The index is not an NPC id; GetListEntry turns it into one.
void TGy_RebornForm::RecvStarList(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  ClearStarList();
  for (int32_t j = 1; j <= int32_t(count); ++j) {
    r.need(11);
    TStarEntry e;
    e.NpcId = uint16_t(TFNpc::GetListEntry(r.u8()));
    e.Level = r.u8();
    e.Spare = r.u8();
    e.Hp = r.i32();
    e.Sp = r.i32();
    // Entries beyond the list's fifty are read and dropped.
    if (size_t(j) <= kStarEntries) StarList[size_t(j)] = e;
  }
  if (count > kStarEntries) platform::DeveloperLogLine("66/11: entries beyond 50 dropped");
  // The count is capped before the pages are worked out, so dropped entries add none: 60 received
  // gives 5 pages, not 6.
  PageCount = RevivalPagesOf(count > kStarEntries ? int32_t(kStarEntries) : int32_t(count));
}

// Id 0 is refused because it would match the first empty entry. With duplicates only the first
// match is removed.
void TGy_RebornForm::RecvRemoveStarEntry(std::string_view Payload) {
  net::Reader r(Payload);
  const uint16_t id = r.u16();
  if (!Visible || id == 0) return;
  size_t at = 0;
  for (size_t i = 1; i <= kStarEntries && at == 0; ++i)
    if (StarList[i].NpcId == id) at = i;
  if (at == 0) return;
  StarList[at] = {};
  // Moves the followers down to keep the list packed: taking entry 2 from A, B, C, D gives A, C, D
  // and empties entry 4. The bound keeps i + 1 within the array.
  for (size_t i = at; i < kStarEntries && StarList[i + 1].NpcId != 0; ++i) {
    StarList[i] = StarList[i + 1];
    StarList[i + 1] = {};
  }
  PageCount = RevivalPagesOf(StarCount());
  ListChanged = true;
}

// The short form of the list, one index byte per partner; level, HP and SP stay at the zeros left
// by the clearing.
void TGy_RebornForm::RecvStarIndexList(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  ClearStarList();
  for (int32_t j = 1; j <= int32_t(count); ++j) {
    const uint8_t index = r.u8();
    if (size_t(j) <= kStarEntries) StarList[size_t(j)].NpcId = uint16_t(TFNpc::GetListEntry(index));
  }
}

void TGy_RebornForm::AskStarRevival() {
  Show();
  std::string choices;
  // Empty entries are left out of the text, so a box line matches its list place only while the
  // list is packed. ChooseStarPartner relies on that match.
  for (size_t i = 1; i <= kStarEntries; ++i)
    if (StarList[i].NpcId != 0) choices += RevivalNpcName(StarList[i].NpcId) + "\r";
  TFq_TalkMsgFormPlus* box = RevivalListBox();
  // MsgBox is needed even when MsgBox4 shows the list, because the empty-list message and the cost
  // question both use it.
  if (!box || !MsgBox) return Close();
  if (!choices.empty()) {
    box->SetHideOthers(true);
    box->AskChoice(
        kRevivalQuestion, choices, [this](int32_t i) { ChooseStarPartner(i); }, [this] { Close(); },
        true, false);
    return;
  }
  MsgBox->SetHideOthers(true);
  const uint16_t talk = TalkTable ? TalkTable->IndexOf(31314) : 0;
  MsgBox->ShowMessage(talk && TalkTable ? TalkTable->Text(talk) : std::string(), 0, true, false);
  Close();
}

// Turns choice 0 into entry 1 and asks the price; nothing is sent until ConfirmStarCost.
void TGy_RebornForm::ChooseStarPartner(int32_t Index) {
  if (Index < 0 || size_t(Index) >= kStarEntries) return Close();
  ChosenStar = uint8_t(Index + 1);
  const uint16_t id = StarList[ChosenStar].NpcId;
  if (!RevivalKnownNpc(id)) return Close();
  const tables::RecordView record = NpcTable->RecordOf(id);
  if (!record.Data || record.U8(105) == 0) return Close();
  // Room for a partner is checked before the price is asked, so a player without a free place
  // never reaches the payment.
  if (!LocalPlayer || LocalPlayer->FreePetSlot() == 0) {
    Close();
    return ShowTimedMessage("NPCs full", 2000);
  }
  Sleep(50);
  if (!MsgBox) return Close();
  MsgBox->SetHideOthers(true);
  MsgBox->AskChoice(
      "Revival of this partner cost" + std::to_string(RevivalCost(record.U8(105))) +
          "Stars. Do you want?",
      "Agree\nDisagree", [this](int32_t i) { ConfirmStarCost(i); }, [this] { Close(); }, true,
      false);
}

// Choice 0 agrees and 1 declines. Partner and price are read again from the list, so an entry
// emptied while the question was open gives cost 0 and closes without a request.
void TGy_RebornForm::ConfirmStarCost(int32_t Index) {
  Sleep(50);
  if (Index == 1) return Close();
  if (Index != 0) return;
  const uint16_t id =
      ChosenStar >= 1 && ChosenStar <= kStarEntries ? StarList[ChosenStar].NpcId : 0;
  const tables::RecordView record =
      RevivalKnownNpc(id) ? NpcTable->RecordOf(id) : tables::RecordView{};
  const int32_t cost = record.Data ? RevivalCost(uint8_t(record.U8(105))) : 0;
  if (cost == 0) return Close();
  int32_t remaining = cost;
  bool any = false;
  uint8_t slot = 0;
  // Adds up the stacks of Stars, passing the last slot found to the next search. With cost 6 and
  // stacks of 4 and 5, remaining goes 6, 2, 0. The limit of 50 visits ends the loop even if the
  // search keeps returning slots.
  for (int32_t visited = 0; visited < 50 && LocalPlayer; ++visited) {
    slot = LocalPlayer->FindItemSlot(kStarItem, slot);
    if (slot == 0) break;
    any = true;
    const int32_t count = slot <= 50 ? LocalPlayer->Inventory[slot].Count : 0;
    remaining = count >= remaining ? 0 : remaining - count;
  }
  if (!any || remaining > 0) {
    if (MsgBox) MsgBox->ShowMessage("Sorry, not enough Stars", 0, true, false);
    StarNpcId = 0;
    ChosenStar = 0;
    return Close();
  }
  // The Stars are only counted above, not taken from the bag here.
  StarNpcId = id;
  if (FConnect) FConnect->Send(66, 11, 0);
  Close();
}

void TGy_RebornForm::ShowPrayerText() {
  if (!MsgBox) return;
  MsgBox->SetHideOthers(true);
  MsgBox->ShowMessage("Dear Lord, hear #n/#n prayer and do miracle", 0, true, false);
}

// Entries are two-byte NPC ids, unlike the one-byte list indexes of the Star messages.
void TGy_RebornForm::RecvPrayerList(std::string_view Payload) {
  net::Reader r(Payload);
  const uint8_t count = r.u8();
  ClearPrayerList();
  for (int32_t j = 1; j <= int32_t(count); ++j) {
    const uint16_t id = r.u16();
    if (size_t(j) <= kPrayerEntries) PrayerList[size_t(j)] = id;
  }
  if (count > kPrayerEntries) platform::DeveloperLogLine("66/21: entries beyond 10 dropped");
}

void TGy_RebornForm::AskPrayerRevival() {
  Show();
  Speaker->SetupFromNpcRecord(kSpeakerNpc);
  std::string choices;
  for (size_t i = 1; i <= kPrayerEntries; ++i)
    if (PrayerList[i] != 0) choices += RevivalNpcName(PrayerList[i]) + "\r";
  TFq_TalkMsgFormPlus* box = RevivalListBox();
  if (!choices.empty() && box) {
    box->SetHideOthers(true);
    box->AskChoice(
        kRevivalQuestion, choices, [this](int32_t i) { ChoosePrayerPartner(i); },
        [this] { Close(); }, true, false);
    return;
  }
  if (StoryMsgBox) StoryMsgBox->ShowMessage("No partner to ressurect", 0, true, false);
  Close();
}

// Nothing is sent yet: Stage 2 lets the light be drawn, and the request waits until it has
// finished.
void TGy_RebornForm::ChoosePrayerPartner(int32_t Index) {
  if (Index < 0 || size_t(Index) >= kPrayerEntries) return Close();
  ChosenPrayer = uint8_t(Index + 1);
  PrayerNpcId = PrayerList[ChosenPrayer];
  if (!RevivalKnownNpc(PrayerNpcId)) return Close();
  Stage = 2;
  Light->Play("S10035", 12, 1, 150);
}

void TGy_RebornForm::DrawPrayerLight(int32_t X, int32_t Y) {
  if (Stage != 2 || !LocalPlayer || LocalPlayer->MapNo != kPrayerScene) return;
  Light->Draw(X, Y);
  CheckPrayerLight();
}

// Stage moves to 3 before the send, so later calls fail the first test and the request goes out
// once per light. PrayerNpcId is kept for the confirmation that follows.
void TGy_RebornForm::CheckPrayerLight() {
  if (Stage != 2 || !LocalPlayer || LocalPlayer->MapNo != kPrayerScene) return;
  if (!Light->IsFinished()) return;
  Stage = 3;
  if (FConnect) FConnect->Send(66, 23, 0);
  Close();
}

void TGy_RebornForm::AskRevivalConfirm() {
  if (AvgManage) AvgManage->StartCutScene(10091, 2);
  std::string question =
      "\xA7\x41\xAD\x6E\xB4\x5F\xAC\xA1" + RevivalNpcName(PrayerNpcId);  // 你要復活
  // The limit counts bytes: the prefix takes 8, which leaves 10 for the name, or five double-byte
  // characters.
  if (question.size() > 18) question.resize(18);
  question += "?";
  TFq_TalkMsgFormPlus* box = RevivalListBox();
  // The cut scene has already been started, so this and the later exits go through EndCutScene
  // rather than plain Close.
  if (!box) return EndCutScene();
  box->AskChoice(
      question, "Agree\nDisagree", [this](int32_t i) { ConfirmRevival(i); },
      [this] { EndCutScene(); }, false, false);
}

void TGy_RebornForm::ConfirmRevival(int32_t Index) {
  if (Index != 0) return EndCutScene();
  // One piece of the item in the bag is enough; it is looked for here but not removed.
  if (LocalPlayer && LocalPlayer->FindItemSlot(kPrayerItem, 0) != 0) {
    if (FConnect) FConnect->Send(66, 24, 0);
    return EndCutScene();
  }
  std::string text =
      "\xA9\xEA\xBA\x70\xA1\x41\xA7\x41\xAA\xBA" + RevivalItemName(kPrayerItem);  // 抱歉，你的
  // The prefix takes 10 bytes, leaving 14 for the item name. The ending is added after the cut so
  // that it is never shortened.
  if (text.size() > 24) text.resize(24);
  text += "\xBC\xC6\xA4\xA3\xA8\xAC";  // 數不足
  if (!StoryMsgBox) return EndCutScene();
  // The scene ends from the message's callback, not at once, so it is still up behind the text.
  StoryMsgBox->ShowMessageCallback(
      text, 0, [this] { EndCutScene(); }, true, false);
}

void TGy_RebornForm::EndCutScene() {
  if (AvgManage) AvgManage->FinishCutScene(0, false);
  Close();
}

void RegisterWindowClasses_reborn(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TGy_RebornForm",
                      registration::WindowClass<TGy_RebornForm>("features/pets", {&RebornForm}));
}

void RegisterRevivalMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  // The adapters look RebornForm up when a message arrives, so handlers can be registered before
  // the window exists; messages without a window are dropped.
  const auto to = [](void (TGy_RebornForm::*method)(std::string_view)) {
    return [method](std::string_view payload) {
      if (RebornForm) (RebornForm->*method)(payload);
    };
  };
  const auto plain = [](void (TGy_RebornForm::*method)()) {
    return [method](std::string_view) {
      if (RebornForm) (RebornForm->*method)();
    };
  };
  Handlers.on(66, 11, to(&TGy_RebornForm::RecvStarList), kRevivalOwner);
  Handlers.on(66, 12, plain(&TGy_RebornForm::Show), kRevivalOwner);
  Handlers.on(66, 13, to(&TGy_RebornForm::RecvRemoveStarEntry), kRevivalOwner);
  Handlers.on(66, 14, to(&TGy_RebornForm::RecvStarIndexList), kRevivalOwner);
  Handlers.on(66, 15, plain(&TGy_RebornForm::AskStarRevival), kRevivalOwner);
  Handlers.on(66, 16, plain(&TGy_RebornForm::ShowPrayerText), kRevivalOwner);
  Handlers.on(66, 21, to(&TGy_RebornForm::RecvPrayerList), kRevivalOwner);
  Handlers.on(66, 22, plain(&TGy_RebornForm::AskPrayerRevival), kRevivalOwner);
  Handlers.on(66, 23, plain(&TGy_RebornForm::AskRevivalConfirm), kRevivalOwner);
  // One builder serves three requests: 11 carries the Star partner's id, 23 and 24 the prayer
  // partner's.
  Builders.on(
      66, {11, 23, 24},
      [](uint8_t minor, uint32_t, net::BodyList& out) {
        if (!RebornForm) return;
        const uint16_t id = minor == 11 ? RebornForm->StarNpcId : RebornForm->PrayerNpcId;
        out.add(net::Body(66, minor).u16(id).take());
      },
      kRevivalOwner);
}
