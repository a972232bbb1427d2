/*
 * Lets a developer request items from the server and drop items from the bag. A grant button
 * stores its stacking choice and calls Send; the composer callback then builds the 23/4 body from
 * the editors through RequestFields. The 23/82 answer goes to RevGetItem, which writes the packed
 * offset byte to the bag slot and its icon and reports it on screen. The item list works apart
 * from this and goes through ThingManage.
 */
#include "tools/debug_get_item.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/item_table.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/lists/select_text.h"
#include "gui/manager/window_registry.h"
#include "items/equip_form.h"
#include "items/item_icon.h"
#include "items/thing_manage.h"
#include "net/body_writer.h"
#include "net/composer.h"
#include "net/connect.h"
#include "net/dispatcher.h"
#include "net/field_reader.h"
#include "platform/display_globals.h"
#include "player/local_player.h"
#include "player/local_player_parts.h"
#include "player/player_items.h"
#include "sound/sound_player.h"
#include "text/chinese.h"
#include "tools/gm_texts.h"

TWk_DebugGetItem* Wk_DebugGetItem = nullptr;
TWk_ThingMenu* Wk_ThingMenu = nullptr;

namespace {

constexpr const char* kOwner = "debug item grant";
// Bag slots count from 1 to 50; slot 0 is refused wherever a slot is checked here.
constexpr int32_t kBagSlots = 50;

// Accepts a whole text from 0 to 65535, so that the cast can't wrap: "65536", "-1", "12a" and an
// empty text give nothing.
std::optional<uint16_t> Word(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0 || v > 0xFFFF)
    return std::nullopt;
  return uint16_t(v);
}

// Falls back to 0 instead of failing: "-7" gives -7, while "8", "x" and an empty text give 0.
int32_t Offset(const std::string& text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() && v >= -7 && v <= 7 ? int32_t(v)
                                                                                    : 0;
}

TFq_Button* NewButton(TFq_GrBasic* parent, const char* caption, int32_t x, int32_t y,
                      TFq_GrBasic::Hook action) {
  auto* b = new TFq_Button(parent);
  b->SetPicture("btn_module_1", x, y, 60, 22, true, 0, 0, 60, 22);
  b->SetCaption(caption);
  b->OnLeftUp = std::move(action);
  return b;
}

}  // namespace

TWk_DebugGetItem::TWk_DebugGetItem() {
  ClassTag = "TWk_DebugGetItem";
  SetPicture("panel15", 275, 245, 250, 110, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  ItemIdEdit = new TFq_Editor(this);
  ItemIdEdit->SetPicture("editorBG", 80, 15, 70, 20, true, 0, 0, 50, 20);
  ItemIdEdit->SetColor(0xFFFFFF);
  // This editor has no input filter, so other text than digits can reach RequestFields, which
  // rejects it through Word.
  ItemIdEdit->SetText("10008");
  CountEdit = new TFq_Editor(this);
  CountEdit->SetPicture("editorBG", 80, 42, 70, 20, true, 0, 0, 50, 20);
  CountEdit->SetColor(0xFFFFFF);
  CountEdit->InputFilter = 1;
  CountEdit->SetText("1");
  OkButton = NewButton(this, gmtext::kConfirm, 165, 14, [this] { Grant(0); });
  NoStackButton = NewButton(this, gmtext::kNoStack, 165, 41, [this] { Grant(1); });
  CloseButton = NewButton(this, gmtext::kClose, 95, 75, [this] { Hide(); });
  Visible = false;
}

void TWk_DebugGetItem::Paint() {
  // The base paints first so that the labels lie on top of the panel. They start from the absolute
  // position, so they move with the form, 2 pixels below the top of their editors.
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  Tju_Chinese::DrawText(at.X + 20, at.Y + 17, 1, 0xFFFFFF, 0, 60, 16, gmtext::kItemIdLabel);
  Tju_Chinese::DrawText(at.X + 20, at.Y + 44, 1, 0xFFFFFF, 0, 60, 16, gmtext::kCountLabelShort);
}

void TWk_DebugGetItem::Grant(uint8_t NoStackValue) {
  // Stored before the request is built, because RequestFields reads it. The first RequestFields
  // call is just a test that both editors hold valid numbers.
  NoStack = NoStackValue;
  if (FConnect && !RequestFields().empty()) FConnect->Send(23, 4, 0);
}

std::string TWk_DebugGetItem::RequestFields() const {
  const std::optional<uint16_t> id = Word(ItemIdEdit->Text);
  const std::optional<uint16_t> count = Word(CountEdit->Text);
  if (!id || !count) return "";
  net::Body b(23, 4);
  b.u16(*id).u16(*count).u8(NoStack).u8(EncodeOffsets(Offset(XOffsetText), Offset(YOffsetText)));
  // Drops the major and minor bytes, which the composer callback writes again. Valid input leaves
  // six bytes, so an empty string can stand for "nothing to send".
  return b.str().substr(2);
}

// Each nibble holds 1..7 as it is and -1..-7 as 9..15: X 3 and Y -2 give 3 and 10, packed as 0x3A.
uint8_t TWk_DebugGetItem::EncodeOffsets(int32_t X, int32_t Y) {
  const auto nibble = [](int32_t v) -> uint8_t {
    if (v >= 1 && v <= 7) return uint8_t(v);
    if (v >= -7 && v <= -1) return uint8_t(8 - v);
    return 0;
  };
  return uint8_t(nibble(X) << 4 | nibble(Y));
}

// Reverses one nibble: 10 gives -2, 15 gives -7, and both 0 and 8 give 0. The caller has to split
// the byte first, since a larger value isn't masked here.
int32_t TWk_DebugGetItem::DecodeOffset(uint8_t Nibble) {
  return Nibble <= 7 ? Nibble : -(Nibble - 8);
}

void TWk_DebugGetItem::RevGetItem(std::string_view Payload) {
  if (Payload.size() < 3) return;
  net::Reader r(Payload);
  const uint8_t slot = r.u8();
  const uint8_t offsets = r.u8();
  // The slot comes from the network and indexes both the inventory and the icons, so its range is
  // checked before either is touched.
  if (slot < 1 || slot > kBagSlots || !LocalPlayer) return;
  TThing& thing = LocalPlayerItems()->Inventory[slot];
  thing.Attribute1 = offsets;
  // The icon holds its own copy of the attribute, so both are set to keep them equal.
  if (EquipForm && EquipForm->Icons[slot]) EquipForm->Icons[slot]->Attribute1 = offsets;
  const std::string name = ItemTable ? ItemTable->GetName(thing.ItemId) : std::string();
  // For the offset byte 0x3A the numbers shown after the name are 3 and -2. Without an item table
  // the name is empty, but the offsets still appear.
  ShowTimedMessage("[ " + name + " ]  " + std::to_string(DecodeOffset(offsets >> 4)) + "  " +
                       std::to_string(DecodeOffset(offsets & 15)),
                   1000);
  PlaySoundByName(ExeDir + "sound\\SEB0300.wav");
}

TWk_ThingMenu::TWk_ThingMenu() {
  ClassTag = "TWk_ThingMenu";
  SetPicture("form_module", 330, 235, 140, 130, true, 0, 0, 140, 130);
  List = new TFq_SelectText(this);
  List->SetBounds(10, 10, 120, 85);
  List->OnItemClick = [this](int32_t index) { ItemLineClick(index); };
  NewButton(this, "Turn off", 40, 100, [this] { Hide(); });
  Visible = false;
}

void TWk_ThingMenu::ItemLineClick(int32_t Index) {
  // The index is checked against ItemIds, not the list's lines, so a line without an id does
  // nothing.
  if (Index < 0 || size_t(Index) >= ItemIds.size() || !ThingManage) return;
  const uint8_t slot = ThingManage->FindItemSlot(ItemIds[size_t(Index)], false, 0);
  // A search result outside 1..50 is taken as not found, and nothing is dropped.
  if (slot >= 1 && slot <= kBagSlots) ThingManage->DropItem(slot, 1, 0, 0);
}

void RegisterDebugItemMessages(net::Dispatcher& handlers, net::Composer& builders) {
  builders.on(
      23, 4,
      [](uint8_t, uint32_t, net::BodyList& out) {
        if (!Wk_DebugGetItem) return;
        const std::string fields = Wk_DebugGetItem->RequestFields();
        // The editors are read again at this point, so the body holds their text at composing
        // time. If it is no longer valid, no body is added.
        if (!fields.empty()) out.add(net::Body(23, 4).rest(fields).take());
      },
      kOwner);
  handlers.on(
      23, 82,
      [](std::string_view payload) {
        if (Wk_DebugGetItem) Wk_DebugGetItem->RevGetItem(payload);
      },
      kOwner);
}

void RegisterWindowClasses_debugItems(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TWk_DebugGetItem",
                      registration::WindowClass<TWk_DebugGetItem>("tools", {&Wk_DebugGetItem}));
  Factories.AddWindow("TWk_ThingMenu",
                      registration::WindowClass<TWk_ThingMenu>("tools", {&Wk_ThingMenu}));
}
