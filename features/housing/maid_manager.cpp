/*
 * Runs the conversation with a maid, a piece of house furniture, in the shared choice box. Start
 * records her furniture number, Talk shows each step, and the choice handlers either answer with a
 * line or send a request whose reply comes back through RevMaid. MaidNo and Talking say whether a
 * conversation is open; once either is 0, further steps and replies are dropped. RequestText holds
 * the raw bytes that the builders append after the maid's number, so it has to be filled before
 * Send, and MaidNo cleared after it.
 */
#include "features/housing/maid_manager.h"

#include <string>

#include "actors/box_speaker.h"
#include "actors/human.h"
#include "data/item_layout.h"
#include "data/item_table.h"
#include "features/crafting/bank_item_form.h"
#include "features/housing/utensil_manage.h"
#include "features/pets/inn_form.h"
#include "graphics/furniture_record.h"
#include "graphics/pic_db.h"
#include "gui/boxes/choice_msg_box.h"
#include "gui/components/panel.h"
#include "gui/lists/select_text.h"
#include "gui/widgets/scroll_bar.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_codec.h"
#include "net/field_reader.h"
#include "platform/registration.h"
#include "player/layouts.h"
#include "player/player.h"
#include "sound/sound_player.h"

TKz_MaidManager* MaidManager = nullptr;

namespace {
namespace maid {

constexpr const char* kOwner = "features/housing maid";
constexpr uint8_t kItemFigure = 250;  // a figure drawn from its item's picture
constexpr int32_t kFigureX = 180, kFigureY = 568;

TFq_TalkMsgFormPlus* Box() {
  return ChoiceMsgBox2;
}

void Send(uint8_t major, uint8_t minor) {
  if (FConnect) FConnect->Send(major, minor, 0);
}

// The list stands at (200, 20) of the box, beside the maid, tall enough for
// all its lines: the panel that holds it moves there and fits it, rather
// than the box's own place for a long list (three rows at its foot).
void PlaceChoices(int32_t width, int32_t height) {
  // Has to follow AskChoice, because it overrides the place the box gives the list. The list keeps
  // its offset inside the panel and the panel is shifted instead: with list.Left 10 the panel goes
  // to 190, which puts the list at 200.
  TFq_TalkMsgFormPlus* box = Box();
  if (!box || !box->ChoiceList || !box->ChoicePanel) return;
  TFq_SelectText& list = *box->ChoiceList;
  TFq_panel& panel = *box->ChoicePanel;
  panel.Left = 200 - list.Left;
  panel.Top = 20 - list.Top;
  list.SetBounds(list.Left, list.Top, width, height);
  panel.Width = list.Left + width + 6;
  panel.Height = list.Top + height + 6;
  if (TFq_ScrollButton* bar = box->ScrollBar) {
    bar->SetPosition(list.Left + width + 2, list.Top);
    bar->Height = height;
    bar->SetTrackHeight(height);
  }
}

}  // namespace maid
}  // namespace

TKz_MaidManager::TKz_MaidManager() : Figure(std::make_unique<THuman>(-2)) {
  Figure->BodyType = maid::kItemFigure;
  Figure->CharId = 39096;
  Figure->ScreenX = maid::kFigureX;
  Figure->ScreenY = maid::kFigureY;
}

TKz_MaidManager::~TKz_MaidManager() {
  if (MaidManager == this) MaidManager = nullptr;
}

// Folds the item's list number into a costume from 1 to 6, with 0 for an item that is no maid.
// Numbers 7 to 12 are a second set of the same costumes, so 9 gives 3. Without Exact the result is
// just the kind of maid: 1 stays 1 and 2 to 6 become 2, so 9 then gives 2.
uint8_t TKz_MaidManager::CostumeNumber(uint16_t Item, bool Exact) {
  uint8_t n = ItemTable ? ItemTable->GetListNumber39096(Item) : 0;
  if (n == 0 || n > 12) return 0;
  if (n >= 7) n = uint8_t(n - 6);
  if (Exact) return n;
  return n == 1 ? 1 : 2;
}

const char* TKz_MaidManager::CostumeWord(int32_t Costume) {
  switch (Costume) {
    case 2:
      return "winter";
    case 3:
      return "Summer";
    case 4:
      return "Rabbit";
    case 5:
      return "Cat Ears";
    case 6:
      return "X-mas";
    default:
      return "";
  }
}

// The bag item that pays for a costume; costumes 2 and 3 share one item, so the request must also
// carry the costume number.
uint16_t TKz_MaidManager::CostumeItem(int32_t Costume) {
  switch (Costume) {
    case 2:
    case 3:
      return 34527;
    case 4:
      return 34529;
    case 5:
      return 34530;
    case 6:
      return 34528;
    default:
      return 0;
  }
}

const char* TKz_MaidManager::CostumeRemark(int32_t Costume) {
  switch (Costume) {
    case 2:
      return "Master, I feel your warmth!";
    case 3:
      return "Feel great in cool clothes!";
    case 4:
      return "Master.. you're unique one.. (blush)";
    case 5:
      return "Master.. Is it good? Meow..";
    case 6:
      return "Master, does it made me cute?";
    default:
      return "Master, is it good?";
  }
}

// Finds the first bag slot from 1 to 50 that holds the item and may be used, or 0. A locked stack
// is passed over, so a later usable one still counts; without ThingManage the first stack found is
// taken.
uint8_t MaidUsableSlotOf(uint16_t Item) {
  if (!LocalPlayer || Item == 0) return 0;
  for (int32_t s = 1; s <= 50; ++s) {
    const TThing& t = LocalPlayer->Inventory[size_t(s)];
    if (t.ItemId != Item || t.Count == 0) continue;
    if (!ThingManage || ThingManage->CanUseSlot(s)) return uint8_t(s);
  }
  return 0;
}

// Read from the house layout on each call, so the result follows a costume change; 0 means no
// maid, no home or no record.
uint16_t TKz_MaidManager::MaidItem() const {
  const TGY_FurnitureMng* home = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
  const TFurnitureRec* r = home && MaidNo > 0 ? home->RecordAt(uint32_t(MaidNo)) : nullptr;
  return r ? r->ItemId : 0;
}

void TKz_MaidManager::SetSpeaker() {
  // The position depends on CharId, so CharId must be set before this call.
  Figure->ScreenX = Figure->CharId == 39440 ? 140 : maid::kFigureX;
  // Her whole figure, standing where she was placed: the box draws an item
  // figure only as a full figure.
  if (maid::Box()) SetBoxSpeaker(*maid::Box(), Figure.get(), 1, true);
}

// Leaves RequestText as it is, unlike Reset; a request that is built after this point would carry
// maid number 0.
void TKz_MaidManager::EndTalk() {
  Talking = 0;
  MaidNo = 0;
}

void TKz_MaidManager::Reset() {
  MaidNo = 0;
  Talking = 0;
  RequestText.clear();
}

void TKz_MaidManager::Start(uint16_t FurnitureNo) {
  MaidNo = FurnitureNo;
  Talking = 1;
  Talk(1);
}

// A closing line: the box gets no follow-up callback and the conversation ends at once, so a late
// reply finds nothing open.
void TKz_MaidManager::Say(const std::string& Text) {
  SetSpeaker();
  if (TFq_TalkMsgFormPlus* box = maid::Box()) box->ShowMessageCallback(Text, 0, {}, false, false);
  EndTalk();
}

void TKz_MaidManager::Talk(int32_t Step) {
  TFq_TalkMsgFormPlus* box = maid::Box();
  // Steps also arrive from box callbacks, which may fire after the conversation was reset; they
  // then do nothing.
  if (MaidNo == 0 || Talking == 0 || !box) return;
  box->ResetButtons();
  // Taken afresh at each step, as the choice handlers work out the costume from this CharId.
  Figure->CharId = MaidItem();
  const uint8_t d = CostumeNumber(uint16_t(Figure->CharId), true);
  SetSpeaker();
  switch (Step) {
    case 1:
      box->ShowMessageCallback(
          "Master~ What I can do for you?", 0, [this] { Talk(2); }, false, false);
      return;
    case 2: {
      // The line order fixes the indexes that MenuChoice receives. For costumes 2 to 6 index 2 is
      // the costume change, 3 is Other and 4 is Nevermind; for costume 1 index 2 is Other, 3 is
      // Nevermind and 4 is Implant.
      std::string lines = "Props keeper\nPartners keeper";
      if (d >= 2) lines += "\nChange costume";
      lines += "\nOther~\nNevermind ";
      if (d == 1) lines += "\nImplant";
      box->SetHideOthers(true);
      box->AskChoice(
          "", lines, [this](int32_t i) { MenuChoice(i); }, {}, false, false);
      // 25 pixels a line: both kinds of maid have five lines, and an item that is no maid has
      // four.
      maid::PlaceChoices(200, d >= 1 ? 125 : 100);
      return;
    }
    case 3:
      box->ShowMessageCallback(
          "Ok~ What dress to change into?", 0, [this] { Talk(4); }, false, false);
      return;
    case 4: {
      // The unfolded list number is needed here, since it tells the two costume sets apart and so
      // picks the suffix.
      const uint8_t list = ItemTable ? ItemTable->GetListNumber39096(uint16_t(Figure->CharId)) : 0;
      const char* suffix = list >= 7 ? "Keeper" : " suit";
      std::string lines;
      for (int32_t k = 2; k <= 6; ++k) {
        // The costume she wears is left out, so four costumes remain and the line for keeping her
        // dress has index 4. CostumeChoice relies on this order.
        if (k == d) continue;
        lines += std::string(CostumeWord(k)) + suffix + "\n";
      }
      lines += "Better to keep original suit.";
      box->SetHideOthers(true);
      box->AskChoice(
          "", lines, [this](int32_t i) { CostumeChoice(i); }, {}, false, false);
      maid::PlaceChoices(350, 125);
      return;
    }
    default:
      return;
  }
}

void TKz_MaidManager::MenuChoice(int32_t Index) {
  if (MaidNo == 0 || Talking == 0 || !LocalPlayer) return;
  // A maid on another floor still takes the request; her answer then finds
  // no talk and changes nothing.
  const TGY_FurnitureMng* home = LocalPlayer->HomeLayout.get();
  const TFurnitureRec* r = home ? home->RecordAt(uint32_t(MaidNo)) : nullptr;
  if (!r || r->Floor != LocalPlayer->FloorKind) Talking = 0;
  // The same index means different things for the two kinds of maid, so the cases below branch on
  // 1 or 2; with 0 the middle entries do nothing.
  const uint8_t c = CostumeNumber(uint16_t(Figure->CharId), false);
  switch (Index) {
    case 0:
    case 1:
      // These two requests carry the maid's number alone, so bytes left from an earlier choice
      // must go. The conversation stays open for the reply that shows the window.
      RequestText.clear();
      maid::Send(76, uint8_t(Index + 1));
      return;
    case 2:
      if (c == 1) Say("Master, you're so funny~ (blush)");
      // Talk needs the conversation still open, so this branch must not end it.
      if (c == 2) Talk(3);
      return;
    case 3:
      if (c == 1) Say("Take care, Master~ (ehe)");
      if (c == 2) Say("Master, you're so funny~ (blush)");
      return;
    case 4:
      if (c == 1) {
        if (const uint8_t slot = MaidUsableSlotOf(kImplantItem); slot != 0) {
          // One raw byte, the bag slot, follows the maid's number in 23/154.
          RequestText = std::string(1, char(slot));
          maid::Send(23, 154);
        } else {
          std::string name =
              "No body" + (ItemTable ? ItemTable->GetName(kImplantItem) : std::string());
          name.resize(size_t(TFq_SelectText::CutLength(name, 20)));
          std::string text = name + "Can be used";
          text.resize(size_t(TFq_SelectText::CutLength(text, 30)));
          SetSpeaker();
          if (maid::Box()) maid::Box()->ShowMessageCallback(text, 0, {}, false, false);
        }
      }
      if (c == 2) Say("Take care, Master~ (ehe)");
      // Comes after Send, because the builder reads MaidNo, which this sets to 0.
      EndTalk();
      return;
    default:
      if (maid::Box()) maid::Box()->Hide();
      EndTalk();
      return;
  }
}

void TKz_MaidManager::CostumeChoice(int32_t Index) {
  RequestText.clear();
  const uint8_t d = CostumeNumber(uint16_t(Figure->CharId), true);
  if (d < 2) return EndTalk();
  if (Index >= 4) return Say("Master, wait while I change my costume~");
  // Turns the list index back into a costume number by stepping over the one she wears. In costume
  // 4 the list holds 2, 3, 5, 6: index 1 gives 2, then 3; index 2 gives 3, which reaches d - 1 and
  // becomes 4, then 5.
  int32_t k = Index + 1;
  if (k >= d - 1) ++k;
  ++k;
  const uint8_t slot = MaidUsableSlotOf(CostumeItem(k));
  if (slot == 0) return Say("Master, this costume is absent.");
  // Two raw bytes, the costume and the bag slot. They wait here until the message below is
  // answered, and ConfirmCostume then sends them.
  RequestText = std::string(1, char(k)) + std::string(1, char(slot));
  SetSpeaker();
  if (TFq_TalkMsgFormPlus* box = maid::Box())
    box->ShowMessageCallback(
        k == 4 || k == 5 ? "This one.. Ok.. Wait a moment.." : "Ok~ Wait a moment~", 0,
        [this] { ConfirmCostume(); }, false, false);
}

void TKz_MaidManager::ConfirmCostume() {
  // Empty when the conversation was reset while the message stood open; nothing is sent then.
  if (!RequestText.empty()) maid::Send(76, 3);
}

void TKz_MaidManager::ChangeCostume(uint8_t Number, uint16_t Item) {
  if (UtensilManage && ItemTable) {
    TGY_FurnitureMng* home = LocalPlayer ? LocalPlayer->HomeLayout.get() : nullptr;
    TFurnitureRec* r = home ? home->RecordAt(Number) : nullptr;
    // The placed piece and the layout record are updated separately, as either may be missing.
    if (TGdUtensil* piece = UtensilManage->At(UtensilManage->IndexOfUtensil(Number))) {
      piece->ItemId = Item;
      int32_t picture = -1;
      const uint16_t index = ItemTable->IndexOf(Item);
      const uint8_t rotation = r ? r->Rotation : 0;
      // Just rotations 0 and 1 have a picture number in the item record, each in its own field.
      // Another rotation, an unknown item or no picture store leaves -1.
      if (index != 0 && rotation <= 1 && PicDB) {
        const uint16_t n = ItemTable->Record(index).U16(
            rotation == 0 ? tables::item_field::PlaceWord1 : tables::item_field::PlaceWord2);
        picture = PicDB->IndexOrLoad(std::to_string(n));
      }
      piece->UsePicture(picture);
    }
    if (r) r->ItemId = Item;
  }
  // Set before SetSpeaker, so that the box shows her in the new dress while she makes her remark.
  Figure->CharId = Item;
  PlaySoundByName("Sound\\Wav0152.wav");
  SetSpeaker();
  if (TFq_TalkMsgFormPlus* box = maid::Box())
    box->ShowMessageCallback(CostumeRemark(CostumeNumber(Item, true)), 0, {}, false, false);
}

void TKz_MaidManager::RevMaid(std::string_view Payload) {
  if (MaidNo == 0 || Talking == 0) return;
  try {
    net::Reader in(Payload);
    switch (in.minor()) {
      case 1:
        if (BankItemForm) BankItemForm->Show();
        return;
      case 2:
        if (InnWindow) InnWindow->Show();
        return;
      case 3: {
        // A cut reply must not dress the maid as item 0.
        in.need(3);
        const uint8_t number = in.u8();
        const uint16_t item = in.u16();
        // An answer for another maid changes no costume, yet it still ends this conversation.
        if (number == MaidNo) ChangeCostume(number, item);
        Reset();
        return;
      }
      default:
        if (maid::Box()) maid::Box()->Hide();
        Reset();
        return;
    }
  } catch (...) {
    // A malformed reply must not leave the conversation open; the error still goes on to the
    // caller.
    Reset();
    throw;
  }
}

void RegisterMaidMessages(net::Dispatcher& Handlers, net::Composer& Builders) {
  Handlers.onMajor(
      76,
      [](std::string_view payload) {
        if (MaidManager) MaidManager->RevMaid(payload);
      },
      maid::kOwner);
  for (const uint8_t minor : {1, 2, 3, 250})
    Builders.on(
        76, minor,
        [minor](uint8_t, uint32_t, net::BodyList& out) {
          if (!MaidManager) return;
          out.add(net::Body(76, minor)
                      .u8(uint8_t(MaidManager->MaidNo))
                      .bytes(MaidManager->RequestText)
                      .take());
        },
        maid::kOwner);
  Builders.on(
      23, 154,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!MaidManager) return;
        out.add(net::Body(23, 154)
                    .u8(uint8_t(MaidManager->MaidNo))
                    .bytes(MaidManager->RequestText)
                    .take());
      },
      maid::kOwner);
}

void RegisterStartup_maidManager(registration::StartupRegistry& Tables) {
  Tables.RegisterCreate("TKz_MaidManager", [] {
    // An existing manager is kept, so running this step again does not replace it.
    if (!MaidManager) MaidManager = new TKz_MaidManager();
  });
  registration::RegisterDeleteOnFree(Tables, "TKz_MaidManager", MaidManager);
}

void RegisterMaidWindowReset(registration::StepRegistry& WindowReset) {
  WindowReset.Register("MaidManager", [] {
    if (MaidManager) MaidManager->Reset();
  });
}
