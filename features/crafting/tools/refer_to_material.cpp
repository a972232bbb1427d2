/*
 * Runs a paid query about what a bag item is made of and draws the reply. DropItem fills the icon,
 * QueryClick asks for consent, SendQuery sends, and RevMaterial hands the reply to ParseAnswer,
 * whose values Paint draws. AnswerA doubles as the state: -1 means no answer yet, which lets a
 * query go out and lets CheckItem drop an item that has left its slot. ItemIcon->ItemId being 0
 * means that nothing is placed.
 */
#include "features/crafting/tools/refer_to_material.h"

#include <string>

#include "data/item_layout.h"
#include "data/item_records.h"
#include "data/item_table.h"
#include "features/crafting/tools/item_tool_frame.h"
#include "features/crafting/tools/tool_icon.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/widgets/fixed_button.h"
#include "items/equip_form.h"
#include "net/connect.h"
#include "net/field_reader.h"
#include "platform/debug_log.h"
#include "platform/display_globals.h"
#include "player/player.h"
#include "text/chinese.h"
#include "world/world_links.h"

TReferToMaterial* ReferToMaterial = nullptr;

// The index is the code byte of the answer, so the order must not change. The second text is a
// picture name to look up in PicDB, not an index. Codes may share a picture: 3 and 49 both use
// "1340". They may also share a name: 46 and 63 are both "Fur" with different pictures.
const std::array<TReferToMaterial::TMaterialEntry, TReferToMaterial::kMaterialCodes + 1>
    TReferToMaterial::kAlchemyMaterials{{
        {"", ""},
        {"Meat", "1637"},
        {"Sewage", "1404"},
        {"Yellow Clay", "1340"},
        {"Silv", "1618"},
        {"Red Iron", "1557"},
        {"Pure Water", "1407"},
        {"Seafood", "1813"},
        {"Milk", "1032"},
        {"Egg", "1295"},
        {"Black Clay", "1338"},
        {"Fuel", "2040"},
        {"Seed", "2758"},
        {"Slcn", "1578"},
        {"Sulf", "1486"},
        {"Leaf Fiber", "1254"},
        {"Copp", "1592"},
        {"Iron", "1586"},
        {"Wood", "1582"},
        {"Rice", "1290"},
        {"Nitr", "1480"},
        {"Merc", "1473"},
        {"Titn", "1527"},
        {"Ord. Clay", "1342"},
        {"Red Clay", "1341"},
        {"Glue", "1474"},
        {"Coal", "1285"},
        {"Bodypart", "1902"},
        {"Magnet", "1576"},
        {"Crystizn", "1329"},
        {"Stee", "1619"},
        {"White Clay", "1337"},
        {"Medicine", "1465"},
        {"Gold", "1556"},
        {"Barl", "1596"},
        {"Veggy", "1665"},
        {"Fruit", "1648"},
        {"Flower", "1283"},
        {"Wolfmeat", "1445"},
        {"Tin", "1585"},
        {"Gale", "1345"},
        {"Crudeoil", "1471"},
        {"Ref. oil", "1472"},
        {"Alum", "1346"},
        {"Grass Fiber", "1185"},
        {"Bean", "1511"},
        {"Fur", "1551"},
        {"Bone", "2091"},
        {"W.Silver", "1571"},
        {"Dry Clay", "1340"},
        {"Stone", "1188"},
        {"\xB1\x5F", "1465"},
        {"Gut", "1902"},
        {"Shit", "1340"},
        {"Magic Subst.", "1938"},
        {"Venom", "1609"},
        {"Alcohol", "1060"},
        {"Secret", "1608"},
        {"Grey Clay", "1339"},
        {"Chem Mat", "1428"},
        {"Mercury", "1473"},
        {"Nylon", "1429"},
        {"Diamond", "2036"},
        {"Fur", "1537"},
        {"Feather", "1457"},
        {"Shell", "1452"},
        {"Jade", "1941"},
        {"Gem", "1331"},
        {"Crystal", "1588"},
    }};

namespace {
namespace refer {

using namespace item_tool;

constexpr uint8_t kFilledKind = 27;
// Either bit is enough to refuse an item: flags 8 give 8 & 12 = 8 and are refused, flags 3 give 0
// and pass.
constexpr uint16_t kQueryRestrictions = 4 | 8;
constexpr const char* kDigits = "Num_White3_1";

// Gives -1 without a picture database; Paint skips the picture of a row whose index is negative.
int32_t PictureOf(const char* name) {
  return PicDB ? PicDB->IndexOfName(name) : -1;
}

}  // namespace refer
}  // namespace

TReferToMaterial::TReferToMaterial() {
  using namespace refer;
  ClassTag = "TReferToMaterial";
  SetPicture("Form_Alchemist", (int32_t(ScreenWidth) - kWidth) / 2,
             (int32_t(ScreenHeight) - kHeight) / 2, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  PixelHitTest = false;
  QueryButton = NewActionButton(this, "Btn_Query", 82, 313, 56, 20, [this] { QueryClick(); });
  CancelButton = NewActionButton(this, "Btn_Cancel_1", 82, 337, 56, 20, [this] { CloseClick(); });
  CancelButton->CloseSound = true;
  CloseButton = NewActionButton(this, "Btn_Close_S_1", 174, 25, 18, 18, [this] { CloseClick(); });
  ItemIcon = new TServiceIcon(this);
  ItemIcon->SetPicture("", 20, 46, 32, 32, false, 0, 0, 32, 32);
  ItemIcon->ClassTag = "SelectUitem";
  ItemIcon->Draggable = 0;
  ItemIcon->PixelHitTest = false;
  ItemIcon->OnRightUp = [this] { Reset(); };
  if (PicDB) {
    DigitPicture = PicDB->IndexOfName(kDigits);
    // The digits are loaded on demand and then looked up again for their index. If that fails too,
    // DigitPicture stays negative and DrawNumber draws nothing.
    if (DigitPicture < 0) {
      PicDB->LoadFromPacks(kDigits, 0, 0, false);
      DigitPicture = PicDB->IndexOfName(kDigits);
    }
  }
  // Puts the icon into its empty state, so it must come after ItemIcon is created.
  ClearAnswer();
  Visible = false;
}

TReferToMaterial::~TReferToMaterial() {
  // The global is cleared just when it points to this window, so destroying another instance
  // leaves it alone.
  if (ReferToMaterial == this) ReferToMaterial = nullptr;
}

void TReferToMaterial::Show() {
  // A window already open keeps its item and answer; the fields below are reset when it comes up
  // from hidden.
  if (Visible) return;
  Slot = 0;
  ItemId = 0;
  NameText.clear();
  ClearAnswer();
  item_tool::PlaceBesideStatusWindow(*this);
  TFq_Form::Show();
}

void TReferToMaterial::CloseClick() {
  Reset();
  Hide();
}

// Forgets the item and the answer but keeps Slot, which Reset clears as well. Setting AnswerA back
// to -1 is what permits the next query.
void TReferToMaterial::ClearAnswer() {
  for (TMaterialRow& row : Materials)
    row = TMaterialRow{};
  ItemId = 0;
  NameText.clear();
  AnswerA = AnswerB = -1;
  ItemIcon->Clear();
  ItemIcon->SetSourceKind(0, 0);
  // The empty icon draws no picture: index 0 may be a real one.
  ItemIcon->PictureIndex = -1;
  ItemIcon->Width = ItemIcon->Height = 32;
}

void TReferToMaterial::Reset() {
  ClearAnswer();
  Slot = 0;
}

void TReferToMaterial::DropItem(int32_t DroppedSlot, int32_t DroppedId) {
  using namespace refer;
  if (LocalPlayer && LocalPlayer->BattleState != 0) return Say("Cant repair inbattle", 1'000);
  // The range is tested before the narrowing below, where 65537 would turn into 1.
  if (DroppedId <= 0 || DroppedId > 0xFFFF) return;
  const uint16_t id = uint16_t(DroppedId);
  bool held = false;
  // Looks for the id in slots 1 to 50 and stops at the first hit. Whether the chosen slot itself
  // still holds it is watched by CheckItem.
  for (int32_t s = 1; s <= 50 && !held; ++s)
    held = BagItemId(s) == id;
  if (!held) return;
  if (ItemTable && (ItemTable->GetRestrictFlags(id) & kQueryRestrictions) != 0)
    return Say("Can't put in query", 2'000);
  bool known = ItemTable && ItemTable->IndexOf(id) != 0;
  if (known) {
    TFItem::TItemRecord r{};
    ItemTable->GetRecord(id, r);
    namespace f = tables::item_field;
    // An item is too large when both sides are 2 or more: 1 by 3 passes, 2 by 2 is refused.
    // Vehicles are refused at any size.
    known = !(r[f::Width] >= 2 && r[f::Height] >= 2) && !ItemTable->IsVehicle(id);
  }
  if (!known || DroppedSlot < 1 || DroppedSlot > 50) return Say("Can't place", 1'000);
  // ClearAnswer also wipes ItemId and NameText, so it has to run before the new values are stored.
  if (Slot != 0) ClearAnswer();
  Slot = uint8_t(DroppedSlot);
  FillIcon(DroppedSlot);
  ItemId = id;
  const TWk_EquipImage* shown = BagMarkIcon(DroppedSlot);
  NameText = shown ? shown->Hint : std::string();
}

// Copies the slot's thing to the icon, then lets the bag icon's picture, hint and size override it
// when there is one. An empty slot leaves the icon as it was.
void TReferToMaterial::FillIcon(int32_t FromSlot) {
  const TThing* t = item_tool::BagThing(FromSlot);
  const TWk_EquipImage* shown = BagMarkIcon(FromSlot);
  if (!t) return;
  ShowSlotOnIcon(*ItemIcon, *t, FromSlot);
  ItemIcon->SetSourceKind(refer::kFilledKind, 0);
  if (shown) {
    ItemIcon->PictureIndex = shown->PictureIndex;
    ItemIcon->Hint = shown->Hint;
    ItemIcon->Width = shown->Width;
    ItemIcon->Height = shown->Height;
  }
  ItemIcon->Count = 0;
  ItemIcon->Value1 = t->Value1;
  ItemIcon->Content = t->Content;
}

// An answer already shown blocks a second paid query until the item is dropped anew or cleared.
// The price is compared with the player's points here, so 2 points are enough and 1 is not; the
// request itself leaves from the message box's callback.
void TReferToMaterial::QueryClick() {
  const bool inWorld = world::WorldLinks().InWorld && world::WorldLinks().InWorld();
  if (!Visible || !inWorld || AnswerA != -1 || ItemIcon->ItemId == 0) return;
  if (!LocalPlayer || LocalPlayer->MallPoints < kPrice)
    return item_tool::Say("Insufficient points", 1'000);
  if (MsgBox)
    MsgBox->ShowMessageBox(
        "Price 2 pts. Sure to check?", true, [this] { SendQuery(); }, [this] { NoAction(); },
        false);
}

void TReferToMaterial::SendQuery() {
  if (FConnect) FConnect->Send(23, 103, 0);
}

void TReferToMaterial::CheckItem() {
  // Called from each Paint. Once an answer is there the item may leave its slot and the result
  // stays on show.
  if (ItemIcon->ItemId != 0 && AnswerA == -1 && item_tool::BagItemId(Slot) != ItemId) Reset();
}

void TReferToMaterial::Paint() {
  CheckItem();
  if (!Visible) return;
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 69, at.Y + 60, 0, 0xFF0000, 0, 160, 15, NameText);
  if (AnswerA != -1) DrawNumber(AnswerA, at.X + 126, at.Y + 86);
  if (AnswerB != -1) DrawNumber(AnswerB, at.X + 126, at.Y + 110);
  for (int32_t i = 1; i <= 5; ++i) {
    const TMaterialRow& row = Materials[size_t(i)];
    // The first row without a name ends the list, so the codes 3, 0, 5 show just the row for 3.
    if (row.Name.empty()) break;
    // Pictures step by 34 and names by 33: row 3 has its picture at 137 + 68 = 205 and its name at
    // 146 + 66 = 212.
    if (PicDB && row.Picture >= 0)
      PicDB->Draw(row.Picture, at.X + 71, at.Y + 137 + 34 * (i - 1), true, 0);
    Tju_Chinese::DrawText(at.X + 115, at.Y + 146 + 33 * (i - 1), 0, 0xFF0000, 0, 160, 15, row.Name);
  }
}

// The digit picture holds 0 to 9 stacked downwards, each a tenth of its height. With digits 10
// wide and 14 high, 25 takes source rows 28 to 42 for the 2 and 70 to 84 for the 5, drawn 10
// pixels further right. There is no glyph for a minus sign, so Value must not be negative; the
// answers are single bytes, and Paint holds back -1.
void TReferToMaterial::DrawNumber(int32_t Value, int32_t X, int32_t Y) {
  if (!PicDB || DigitPicture < 0) return;
  const int32_t w = PicDB->PicWidth(DigitPicture);
  const int32_t h = PicDB->PicHeight(DigitPicture) / 10;
  const std::string digits = std::to_string(Value);
  for (size_t i = 0; i < digits.size(); ++i) {
    const int32_t d = digits[i] - '0';
    const int32_t x = X + int32_t(i) * w;
    PicDB->StretchDraw(DigitPicture, TRect{x, Y, x + w, Y + h}, TRect{0, d * h, w, d * h + h}, true,
                       0);
  }
}

void TReferToMaterial::RevMaterial(std::string_view Payload) {
  // An answer that comes after the window was closed is dropped, so it can't fill a window with no
  // item.
  if (!Visible) return;
  net::Reader r(Payload);
  const uint8_t result = r.u8();
  if (result == 2) return item_tool::Say("Can't put in query", 2'000);
  if (result == 1) ParseAnswer(Payload);
}

void TReferToMaterial::ParseAnswer(std::string_view Payload) {
  for (size_t i = 1; i < Materials.size(); ++i)
    Materials[i] = TMaterialRow{};
  // Counted from the minor: the minor and the result byte come first.
  if (Payload.size() <= 2) return;
  const std::string_view answer = Payload.substr(2);
  constexpr size_t kRead = 7;
  if (answer.size() > kRead)
    platform::DeveloperLogLine("23/166: " + std::to_string(answer.size() - kRead) +
                               " bytes past the five materials dropped");
  // Byte 0 is AnswerA, byte 1 AnswerB, and bytes 2 to 6 go to rows 1 to 5. A shorter answer leaves
  // the remaining rows blank; a longer one is logged above and cut at seven bytes.
  for (size_t i = 0; i < answer.size() && i < kRead; ++i) {
    const uint8_t b = uint8_t(answer[i]);
    if (i == 0) AnswerA = b;
    if (i == 1) AnswerB = b;
    if (i >= 2) MaterialEntry(int32_t(i) - 1, b);
  }
}

void TReferToMaterial::MaterialEntry(int32_t Row, uint8_t Code) {
  if (Row < 1 || Row > 5) return;
  TMaterialRow& row = Materials[size_t(Row)];
  // Codes such as 0 or 69 are outside the table and blank the row, which also ends the list in
  // Paint.
  if (Code < 1 || Code > kMaterialCodes) {
    row = TMaterialRow{};
    return;
  }
  row.Name = kAlchemyMaterials[Code].Name;
  row.Picture = refer::PictureOf(kAlchemyMaterials[Code].Picture);
}
