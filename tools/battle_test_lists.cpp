#include "tools/battle_test_lists.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <utility>

#include "battle/field/fight_field.h"
#include "battle/fighters/fight_hum.h"
#include "battle/flow/fight_manage.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/lists/editor.h"
#include "gui/manager/window_registry.h"
#include "platform/display_globals.h"
#include "sound/sound_player.h"

uint32_t ControlledFighterIndex = 0;
TWk_PoseListMenu* Wk_PoseListMenu = nullptr;
TWk_ActionListMenu* Wk_ActionListMenu = nullptr;
TWk_SkillListMenu* Wk_SkillListMenu = nullptr;
TWk_SoundListMenu* Wk_SoundListMenu = nullptr;
TWk_FightPlayerMenu* Wk_FightPlayerMenu = nullptr;
TWk_FightEnemyMenu* Wk_FightEnemyMenu = nullptr;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kSpareFlagTag = 51;
constexpr char kModuleWindow[] = "form_module";
// 控制FightHum:
constexpr char kControlledText[] =
    "\xB1\xB1\xA8\xEE"
    "FightHum:";

TFq_Button* ListButton(TFq_GrBasic* parent, const char* caption, int32_t x, int32_t y, int32_t w,
                       int32_t h, TFq_GrBasic::Hook action) {
  auto* b = new TFq_Button(parent);
  b->SetPicture("btn_module_1", x, y, w, h, true, 0, 0, w, h);
  b->SetColor(kWhite);
  b->SetCaption(caption);
  b->OnLeftUp = std::move(action);
  return b;
}

void SmallCloseButton(TFq_Form* form) {
  auto* b = new TFq_Button(form);
  b->SetPicture("Btn_Close_s_1", form->Width - 20, 3, 17, 17, true, 0, 0, 17, 17);
  b->OnLeftUp = [form] { form->Hide(); };
}

// The controlled fighter of the running battle; nullptr without a field,
// with the index off the slots or with an empty slot.
TFightHum* ControlledFighter() {
  TFightField* field = FightField();
  if (!field || ControlledFighterIndex > 100) return nullptr;
  TFightHum* f = field->Fighter(int32_t(ControlledFighterIndex));
  return f && f->CharId != 0 ? f : nullptr;
}

struct TPose {
  const char* Caption;
  int32_t Code;
  int32_t Width;
};
constexpr TPose kPoseRows[3][5] = {
    {{"Go", 0, 30}, {"Stay", 8, 30}, {"Prep", 16, 30}, {"ride", 18, 30}, {"Lay", 26, 30}},
    {{"Def", 28, 30}, {"Dead", 30, 30}, {"Jump", 36, 30}, {"Lack", 34, 30}, {"last", 32, 30}},
    {{"Short", 38, 50}, {"Features", 40, 50}, {"Mage", 42, 30}, {"arrw", 44, 30}, {}},
};

struct TSkillTag {
  uint32_t Tag;
  const char* Caption;
  uint32_t Skill;
};
// In button order; tag 51 ("chg") names no skill, tag 14 has no button.
constexpr TSkillTag kSkillTags[] = {
    {1, "Frozen", 11014},    {2, "Rockfall", 10001},  {3, "Enchant", 10010},
    {4, "Mad Fire", 12012},  {5, "Fire", 12009},      {6, "Zoom out", 13011},
    {7, "Sand", 10008},      {8, "IceSword", 11003},  {9, "Hidden", 11080},
    {10, "Tower", 16001},    {11, "Flame", 12010},    {12, "Zoom", 13012},
    {13, "Catapult", 10005}, {15, "Herd", 10013},     {16, "Whirl", 13002},
    {17, "Ice Wall", 11002}, {18, "Fireball", 12004}, {19, "trap", 10003},
    {20, "Clear", 11004},    {21, "Fight", 10001},    {22, "batter", 13010},
    {23, "Treant", 10004},   {24, "Confused", 13013}, {25, "Net", 15002},
    {26, "Garlic", 13009},   {27, "Log", 10002},      {28, "Know", 12006},
    {29, "Dance", 12007},    {30, "Wind", 13001},     {31, "WindFire", 12008},
    {32, "Catch", 15001},    {33, "Hail", 11011},     {34, "Yongquan", 11005},
    {35, "flood", 11008},    {36, "flooding", 11001}, {37, "8 fires", 12011},
    {38, "Ambition", 12013}, {39, "Stone", 10011},    {40, "Missle", 12003},
    {41, "Sleep", 14008},    {42, "Taishan", 10007},  {43, "Cure", 11007},
    {44, "Recover", 11006},  {45, "Drink", 14006},    {46, "air", 50001},
    {47, "Body", 50002},     {48, "Eart", 50003},     {49, "move", 50004},
    {50, "Turn", 50005},     {51, "chg", 0},          {52, "Collapse", 10012},
    {53, "Vet Fire", 12001}, {54, "Fire", 12002},     {55, "Firering", 12005},
    {56, "Mad Wind", 13004}, {57, "Dodge", 13003},    {58, "tomorrow", 12015},
    {59, "Claw", 10006},     {60, "Debound", 10009},  {61, "Lens", 10015},
    {62, "Unmirror", 10014}, {63, "Magic", 11009},    {64, "Heal All", 11010},
    {65, "Except", 11012},   {66, "Revive", 11013},   {67, "Melt Ice", 11015},
    {68, "Bonfire", 12014},  {69, "Storm", 13006},    {70, "Stun", 13007},
    {71, "clone", 13008},    {72, "vitality", 13005}, {73, "Research", 14001},
    {74, "Escape", 14002},   {75, "Fainted", 14007},  {76, "Heart", 14012},
    {77, "Inspire", 14013},  {78, "Poison", 14015},   {79, "Detox", 14014},
    {80, "Strife", 14020},   {81, "Confused", 14021}, {82, "Unmix", 14022},
    {83, "Rock", 10016},     {84, "Rock", 10017},     {85, "Big Rock", 10018},
    {86, "Water", 11016},    {87, "In water", 11017}, {88, "BigWater", 11018},
    {89, "Phoenix", 12016},  {90, "Phoenix", 12017},  {91, "BigPhoen", 12018},
    {92, "Dragon", 13015},   {93, "Dragon", 13016},   {94, "BigDrago", 13017},
    {95, "25%", 20015},      {96, "Mixed", 20014},
};

struct TSoundTag {
  uint32_t Tag;
  const char* Caption;
  int32_t File;
};
constexpr TSoundTag kSoundTags[] = {
    {11, "Mastery", 20}, {21, "Play", 19},     {22, "Swing", 18},    {23, "Sway", 17},
    {31, "Stop", 16},    {32, "Str. Def", 15}, {33, "Hev. Def", 14}, {41, "Hit", 13},
    {42, "Strike", 12},  {43, "Punch", 11},    {44, "Smack", 10},    {45, "Block", 9},
    {51, "Short", 8},    {52, "Long", 7},      {61, "L Thorn", 6},   {62, "H Thorn", 5},
    {71, "Swing", 4},    {72, "Heavy", 2},     {73, "Strike", 3},    {81, "Pullup", 1},
};

}  // namespace

// --- Pose list ---------------------------------------------------------------------------

TWk_PoseListMenu::TWk_PoseListMenu() {
  ClassTag = "TWk_PoseListMenu";
  SetPicture(kModuleWindow, 240, 40, 220, 138, true, 0, 0, 220, 138);
  for (int32_t row = 0; row < 3; ++row) {
    int32_t x = 10;
    for (const TPose& pose : kPoseRows[row]) {
      if (!pose.Caption) continue;
      const int32_t code = pose.Code;
      ListButton(this, pose.Caption, x, 25 + row * 36, pose.Width, 30, [code] { PlayPose(code); });
      x += pose.Width + 10;
    }
  }
  SmallCloseButton(this);
  Visible = false;
}

void TWk_PoseListMenu::PlayPose(int32_t ActionCode) {
  if (TFightHum* f = ControlledFighter()) f->PlayPose(ActionCode);
}

// --- Action list -------------------------------------------------------------------------

TWk_ActionListMenu::TWk_ActionListMenu() {
  ClassTag = "TWk_ActionListMenu";
  SetPicture(kModuleWindow, 240, 190, 220, 172, true, 0, 0, 220, 172);
  const char* styles[] = {"None", "move", "Jump", "Wink"};
  for (uint8_t i = 0; i < 4; ++i)
    ListButton(this, styles[i], 10 + i * 40, 25, 30, 30, [i] { SetMotionStyle(i); });
  for (uint32_t i = 0; i < 3; ++i)
    ListButton(this, std::to_string(i).c_str(), 10 + int32_t(i) * 40, 60, 30, 30,
               [this, i] { ChooseFighter(i); });
  FighterEdit = new TFq_Editor(this);
  FighterEdit->SetPicture("editorBG", 130, 65, 50, 20, true, 0, 0, 50, 20);
  FighterEdit->SetColor(kWhite);
  FighterEdit->InputFilter = 1;
  FighterEdit->SetText("0");
  FighterEdit->OnEnter = [this] { SetControlledFighter(); };
  const char* states[] = {"None", "turn", "Shk", "Off", "Soul", "min", "Hide", "fly"};
  for (uint8_t i = 0; i < 8; ++i)
    ListButton(this, states[i], 10 + (i % 4) * 40, 95 + (i / 4) * 36, 30, 30,
               [i] { SetAnimState(i); });
  SmallCloseButton(this);
  Visible = false;
}

void TWk_ActionListMenu::SetControlledFighter() {
  const std::string& text = FighterEdit->Text;
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return;
  ChooseFighter(v);
}

void TWk_ActionListMenu::ChooseFighter(uint32_t Slot) {
  ControlledFighterIndex = Slot;
  ShowTimedMessage(kControlledText + std::to_string(Slot), 1000);
}

void TWk_ActionListMenu::SetMotionStyle(uint8_t Style) {
  if (TFightHum* f = ControlledFighter()) f->FMotionStyle = Style;
}

void TWk_ActionListMenu::SetAnimState(uint8_t State) {
  TFightHum* f = ControlledFighter();
  if (!f) return;
  f->FAnimState = State;
  try {
    // Each stepper's start; the spin (1) has none, 0 stops stepping.
    switch (State) {
      case 2:
        f->StepShake(true);
        break;
      case 3:
        f->StepTrail(true);
        break;
      case 4:
        f->StepStretch(true);
        break;
      case 5:
        f->StepSplit(true, 0, 0);
        break;
      case 6:
        f->StepBounce(true);
        break;
      case 7:
        f->StepEscape(true);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // A stepper that cannot start leaves the state written.
  }
  f->ShareStepPoints();
}

// --- Skill list --------------------------------------------------------------------------

TWk_SkillListMenu::TWk_SkillListMenu() {
  ClassTag = "TWk_SkillListMenu";
  SetPicture(kModuleWindow, 270, 100, 260, 397, true, 0, 0, 260, 397);
  constexpr int32_t kColumns = 7;
  size_t i = 0;
  for (const TSkillTag& t : kSkillTags) {
    const int32_t x = 4 + int32_t(i % kColumns) * 36;
    const int32_t y = 25 + int32_t(i / kColumns) * 20;
    // The short captions ride on 20-pixel buttons.
    const int32_t w = std::string(t.Caption).size() <= 3 ? 20 : 34;
    const uint32_t tag = t.Tag;
    if (tag == kSpareFlagTag)
      ListButton(this, t.Caption, x, y, w, 18, [this] { SpareFlag = !SpareFlag; });
    else
      ListButton(this, t.Caption, x, y, w, 18, [this, tag] { PlaySkillByTag(tag); });
    ++i;
  }
  const int32_t y = 25 + int32_t((i + kColumns - 1) / kColumns) * 20;
  ListButton(this, "quake", 4, y, 40, 18, [] { ToggleShake(); });
  SmallCloseButton(this);
  Visible = false;
}

uint32_t TWk_SkillListMenu::SkillOfTag(uint32_t Tag) {
  for (const TSkillTag& t : kSkillTags)
    if (t.Tag == Tag) return t.Skill;
  return 0;
}

void TWk_SkillListMenu::PlaySkillByTag(uint32_t Tag) {
  TFightField* field = FightField();
  if (!field) return;
  LastTag = Tag;
  if (const uint32_t skill = SkillOfTag(Tag)) LastSkillId = skill;
  if (TFightHum* commanded = field->CommandedFighter()) commanded->FSkillId = uint16_t(LastSkillId);
  if (FightManage) FightManage->PlayFighterAction(0, 1);
}

void TWk_SkillListMenu::ToggleShake() {
  if (TFightField* field = FightField()) field->ShakeActive = field->ShakeActive ? 0 : 1;
}

// --- Sound list --------------------------------------------------------------------------

TWk_SoundListMenu::TWk_SoundListMenu() {
  ClassTag = "TWk_SoundListMenu";
  SetPicture(kModuleWindow, 470, 40, 220, 260, true, 0, 0, 220, 260);
  size_t i = 0;
  for (const TSoundTag& t : kSoundTags) {
    const uint32_t tag = t.Tag;
    ListButton(this, t.Caption, 5 + int32_t(i % 4) * 53, 20 + int32_t(i / 4) * 45, 50, 30,
               [this, tag] { PlaySoundByTag(tag); });
    ++i;
  }
  Visible = false;
}

std::string TWk_SoundListMenu::SoundFileOfTag(uint32_t Tag) {
  for (const TSoundTag& t : kSoundTags) {
    if (t.Tag != Tag) continue;
    char name[40];
    std::snprintf(name, sizeof name, "sound\\JU%04d.wav", t.File);
    return name;
  }
  return "";
}

void TWk_SoundListMenu::PlaySoundByTag(uint32_t Tag) {
  const std::string file = SoundFileOfTag(Tag);
  if (!file.empty()) PlaySoundByName(ExeDir + file);
}

// --- Battle pop-ups ----------------------------------------------------------------------

TWk_FightPlayerMenu::TWk_FightPlayerMenu() {
  ClassTag = "TWk_FightPlayerMenu";
  SetPicture("Panel3", 0, 0, 75, 75, true, 0, 0, 75, 75);
  SetBorders(10, 10, 10, 10);
  const char* captions[] = {"Wear", "anti", "Run", "Off"};
  for (int32_t i = 0; i < 4; ++i)
    ListButton(this, captions[i], 7 + (i % 2) * 30, 7 + (i / 2) * 30, 30, 30, [this] { Hide(); });
  Visible = false;
}

void TWk_FightPlayerMenu::Paint() {
  if (InputDevice) {
    const TPoint mouse = InputDevice->GetMousePos();
    SetPosition(mouse.X - 22, mouse.Y - 22);
  }
  Visible = true;
  TFq_Form::Paint();
}

TWk_FightEnemyMenu::TWk_FightEnemyMenu() {
  ClassTag = "TWk_FightEnemyMenu";
  SetPicture("Panel3", 0, 0, 75, 130, true, 0, 0, 75, 75);
  SetBorders(10, 10, 10, 10);
  const char* captions[] = {"atk", "Spc1", "Spc2", "Spc3", "Spc4", "Off"};
  for (int32_t i = 0; i < 6; ++i)
    ListButton(this, captions[i], 7 + (i % 2) * 30, 7 + (i / 2) * 30, 30, 30, [this] { Hide(); });
  Visible = false;
}

// The globals let go of their windows as the window manager frees them.
TWk_PoseListMenu::~TWk_PoseListMenu() {
  if (Wk_PoseListMenu == this) Wk_PoseListMenu = nullptr;
}

TWk_ActionListMenu::~TWk_ActionListMenu() {
  if (Wk_ActionListMenu == this) Wk_ActionListMenu = nullptr;
}

TWk_SkillListMenu::~TWk_SkillListMenu() {
  if (Wk_SkillListMenu == this) Wk_SkillListMenu = nullptr;
}

TWk_SoundListMenu::~TWk_SoundListMenu() {
  if (Wk_SoundListMenu == this) Wk_SoundListMenu = nullptr;
}

TWk_FightPlayerMenu::~TWk_FightPlayerMenu() {
  if (Wk_FightPlayerMenu == this) Wk_FightPlayerMenu = nullptr;
}

TWk_FightEnemyMenu::~TWk_FightEnemyMenu() {
  if (Wk_FightEnemyMenu == this) Wk_FightEnemyMenu = nullptr;
}

void HideBattleTestLists() {
  if (Wk_PoseListMenu) Wk_PoseListMenu->Hide();
  if (Wk_ActionListMenu) Wk_ActionListMenu->Hide();
  if (Wk_SkillListMenu) Wk_SkillListMenu->Hide();
}

void RegisterWindowClasses_battleLists(registration::WindowRegistry& Factories) {
  using registration::WindowClass;
  Factories.AddWindow("TWk_PoseListMenu",
                      WindowClass<TWk_PoseListMenu>("tools", {&Wk_PoseListMenu}));
  Factories.AddWindow("TWk_ActionListMenu",
                      WindowClass<TWk_ActionListMenu>("tools", {&Wk_ActionListMenu}));
  Factories.AddWindow("TWk_FightPlayerMenu",
                      WindowClass<TWk_FightPlayerMenu>("tools", {&Wk_FightPlayerMenu}));
  Factories.AddWindow("TWk_FightEnemyMenu",
                      WindowClass<TWk_FightEnemyMenu>("tools", {&Wk_FightEnemyMenu}));
  Factories.AddWindow("TWk_SkillListMenu",
                      WindowClass<TWk_SkillListMenu>("tools", {&Wk_SkillListMenu}));
  Factories.AddWindow("TWk_SoundListMenu",
                      WindowClass<TWk_SoundListMenu>("tools", {&Wk_SoundListMenu}));
}
