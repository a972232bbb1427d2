// The weapon information window.
#include "features/guild/weapon_info_form.h"

#include <algorithm>

#include "data/npc_layout.h"
#include "data/npc_table.h"
#include "graphics/pic_db.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/bytes.h"
#include "text/chinese.h"

TFq_ArmyWeaponInfo* ArmyWeaponInfo = nullptr;

namespace {

constexpr uint32_t kWeaponInfoWhite = 0xFFFFFF;
// The NPC ids of the weapon kinds; nothing has filled them in.
constexpr std::array<int32_t, kGuildWeaponKinds> kGuildWeaponNpcIds{};
// Record offsets of the six figures (the third and fourth are one word).
constexpr std::array<size_t, 6> kGuildWeaponValueOffsets = {50, 46, 48, 48, 52, 54};
constexpr size_t kGuildWeaponLevelByte = 37;

}  // namespace

// Kinds count from 1 and the table from 0. The range check comes first because kind 0 would
// otherwise index before the table, and kind 12 past its end.
int32_t GuildWeaponNpcId(uint8_t K) {
  if (K < 1 || K > kGuildWeaponKinds) return 0;
  return kGuildWeaponNpcIds[size_t(K - 1)];
}

// Gathers the facts from one raw record. The record starts zeroed, so without a table the name is
// empty and the level and figures are 0. The icon name does not depend on the table: Id 0 gives
// "icon_237" and Id 1 gives "icon_236".
TGuildWeaponFacts GuildWeaponFactsOf(int32_t Id, const TFNpc* Table) {
  TGuildWeaponFacts f;
  f.Icon = "icon_" + std::to_string(Id ^ 237);
  TFNpc::TNpcRecord record{};
  if (Table) Table->GetRecord(uint32_t(Id), record);
  // A short string: its length byte, then at most the field's capacity.
  const size_t length = std::min<size_t>(record[0], tables::npc_field::NameCapacity);
  f.Name.assign(reinterpret_cast<const char*>(record.data() + 1), length);
  f.Level = record[kGuildWeaponLevelByte];
  // The figures are read as 16-bit little-endian words, so Values and the offset table must keep
  // the same length and order.
  for (size_t i = 0; i < f.Values.size(); ++i)
    f.Values[i] = platform::LoadLE16(record.data() + kGuildWeaponValueOffsets[i]);
  return f;
}

TFq_ArmyWeaponInfo::TFq_ArmyWeaponInfo() {
  ClassTag = "TFq_ArmyWeaponInfo";
  SetPicture("form_module", 572, 0, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  Visible = false;
  SmallCloseButton = NewActionButton(this, "Btn_Close_s_1", 205, 5, 17, 17, [this] { Hide(); });
  CloseButton = new TFq_FixedButton(this);
  CloseButton->SetPicture("Btn_Close_1", 79, 319, 70, 25, true, 0, 0, 88, 25);
  CloseButton->SetHint("[ESC]");
  CloseButton->Focusable = false;
  CloseButton->OnLeftUp = [this] { Hide(); };
  PreviousButton = NewActionButton(this, "Arrow_L2", 40, 140, 27, 19, [this] { PreviousWeapon(); });
  NextButton = NewActionButton(this, "Arrow_R2", 161, 140, 27, 19, [this] { NextWeapon(); });
}

// The global is cleared only when it points to this window, so destroying another instance leaves
// the registered one reachable.
TFq_ArmyWeaponInfo::~TFq_ArmyWeaponInfo() {
  if (ArmyWeaponInfo == this) ArmyWeaponInfo = nullptr;
}

void TFq_ArmyWeaponInfo::SetColor(uint32_t Colour) {
  TFq_Form::SetColor(Colour);
  TextStyle = Colour == kWeaponInfoWhite ? 2 : 0;
}

// Has to follow every change of Kind, since Paint shows only what is stored here. The picture
// index is looked up once and kept; -1 stands for no picture.
void TFq_ArmyWeaponInfo::Load() {
  Facts = GuildWeaponFactsOf(GuildWeaponNpcId(Kind), NpcTable);
  IconIndex = PicDB ? PicDB->IndexOfName(Facts.Icon) : -1;
}

void TFq_ArmyWeaponInfo::ShowWeapon(uint8_t K) {
  Kind = K;
  Load();
  Show();
}

void TFq_ArmyWeaponInfo::NextWeapon() {
  // Kind 10 may still step to 11, the last one; from there the arrow does nothing, and there is no
  // wrap to 1.
  if (Kind > 10) return;
  ++Kind;
  Load();
}

void TFq_ArmyWeaponInfo::PreviousWeapon() {
  if (Kind <= 1) return;
  --Kind;
  Load();
}

void TFq_ArmyWeaponInfo::Paint() {
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  const auto text = [&](int32_t x, int32_t y, const std::string& s) {
    Tju_Chinese::DrawText(at.X + x, at.Y + y, TextStyle, Color, ShadowColor, 200, 20, s);
  };
  text(20, 44, Facts.Name);
  // Without the picture store only the name appears: this return also skips the level and the
  // figures, not just the pictures.
  if (!PicDB) return;
  if (const int32_t lv = PicDB->IndexOfName("icon_LV"); lv >= 0)
    PicDB->Draw(lv, at.X + 20, at.Y + 66, true, 0);
  text(40, 65, std::to_string(Facts.Level));
  if (const int32_t labels = PicDB->IndexOfName("form_status"); labels >= 0)
    PicDB->DrawRect(labels, at.X + 52, at.Y + 221, TRect{52, 283, 52 + 117, 283 + 79}, true, 0);
  // The six rows run from y 221 to 286 in steps of 13, starting level with the top of the label
  // picture drawn at 221. Moving one means moving the other.
  for (size_t i = 0; i < Facts.Values.size(); ++i)
    text(90, 208 + 13 * int32_t(i + 1), std::to_string(Facts.Values[i]));
  // The picture is centred across the window and around y 150, whatever its size: one 64 high
  // starts at 118.
  if (IconIndex >= 0)
    PicDB->Draw(IconIndex, at.X + (Width - PicDB->PicWidth(IconIndex)) / 2,
                at.Y + 150 - PicDB->PicHeight(IconIndex) / 2, true, 0);
}

void RegisterWindowClasses_weaponInfo(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TFq_ArmyWeaponInfo", registration::WindowClass<TFq_ArmyWeaponInfo>(
                                                "features/guild", {&ArmyWeaponInfo}));
}
