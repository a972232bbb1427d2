// The character list's doors, drawing, entry voice and automatic entry.
#include <algorithm>
#include <cstdio>
#include <string>

#include "actors/equip_looks.h"
#include "actors/figure_links.h"
#include "actors/human.h"
#include "actors/human_draw.h"
#include "actors/pattern.h"
#include "actors/portrait_draw.h"
#include "data/form_rules.h"
#include "data/item_table.h"
#include "graphics/mouse_info.h"
#include "graphics/pic_db.h"
#include "graphics/primitives.h"
#include "gui/boxes/tip_box.h"
#include "gui/widgets/element_icon_panel.h"
#include "gui/widgets/fixed_button.h"
#include "hud/system_form.h"
#include "login/login_windows.h"
#include "login/reconnect_store.h"
#include "platform/clock.h"
#include "platform/hook_calls.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

// Optional hook that replaces the built-in figure drawing. While it is empty, DrawSlot falls back
// to DrawSlotFigures with the same slot and position.
std::function<void(int32_t, const CharacterInfo&, int32_t, int32_t)>
    TFq_SelectCharacter::DrawFigure;
std::function<void()> TFq_SelectCharacter::OnEnterGame;

namespace {

constexpr int32_t kPanelTop = 80;
constexpr int32_t kSlotPanelX[2] = {59, 425};
constexpr int32_t kJobIconSize = 22;
constexpr uint32_t kTextColour = 0xFFFFFF;

struct JobLook {
  const char* Icon;
  const char* Hint;
};
// Jobs 7 to 10.
constexpr JobLook kJobs[4] = {{"Icon_Berserker_2", "Berserk"},
                              {"Icon_Defender_2", "Warrior"},
                              {"Icon_Enchanter_2", "Wizard"},
                              {"Icon_Speeder_2", "Envoy"}};

// Half-open test: with x 292 and size 22, columns 292 to 313 count as inside. Without MouseInfo
// nothing is hovered.
bool MouseIn(int32_t x, int32_t y, int32_t size) {
  return MouseInfo && MouseInfo->x >= x && MouseInfo->x < x + size && MouseInfo->y >= y &&
         MouseInfo->y < y + size;
}

// One line: the wrap width reaches the screen's edge (a width of 0 would
// put every character on a line of its own).
void Text(int32_t x, int32_t y, const std::string& text) {
  Tju_Chinese::DrawText(x, y, 1, kTextColour, 0, 800 - x, 16, text);
}

// The slot's name, level, job, rank and values; the figure comes from the
// figure drawing when it is there.
void DrawSlot(int32_t slot, const CharacterInfo& info) {
  // Slots count from 1 and the panel table from 0, so callers must pass 1 or 2. Slot 1 gives x 59
  // and a figure at 225; slot 2 gives 425 and 591.
  const int32_t x = kSlotPanelX[slot - 1];
  if (TFq_SelectCharacter::DrawFigure)
    TFq_SelectCharacter::DrawFigure(slot, info, x + 166, 370);
  else if (SelectCharacterForm)
    SelectCharacterForm->DrawSlotFigures(slot, x + 166, 370);
  Text(x + 30, 100, info.Name);
  Text(x + 30, 120, "Lv " + std::to_string(info.Level));
  // The range check guards the index into kJobs. A character with another job is drawn without
  // icon or hint.
  if (info.Job >= 7 && info.Job <= 10) {
    const JobLook& job = kJobs[info.Job - 7];
    // Slot 1 puts the icon at 292 and slot 2 at 657. The same point serves as the hover square's
    // corner, so picture and hint move together.
    const int32_t jx = slot * 365 - 73, jy = 209;
    DrawNamedPicture(job.Icon, jx, jy);
    if (MouseIn(jx, jy, kJobIconSize)) DrawTipBox(jx, jy, job.Hint, 0xFFFFFF, 0xF98B3D, 0xFF0000);
  }
  Text(x + 30, 400, "HP " + std::to_string(info.Hp) + "/" + std::to_string(info.MaxHp));
  Text(x + 30, 420, "SP " + std::to_string(info.Sp) + "/" + std::to_string(info.MaxSp));
  Text(x + 30, 440, "EXP " + std::to_string(info.Exp));
  Text(x + 30, 460, "Gold " + std::to_string(info.Gold));
}

constexpr uint8_t kAllGroups = 255;
constexpr uint8_t kFaceFrameSet = 37;
constexpr uint16_t kLastFigureItemIndex = 9000;
// The face stands over the slot's figure, left of it.
constexpr int32_t kFaceDx = -90;
constexpr int32_t kFaceDy = -150;

}  // namespace

// Copies one character record into the slot's two figures, which DrawSlotFigures then draws each
// frame. Changed looks or worn items show only after this has run again for the slot.
void TFq_SelectCharacter::ApplyLook(uint8_t Slot) {
  if (Slot != 1 && Slot != 2) return;
  const CharacterInfo& info = Characters[Slot];
  THuman& face = *FaceFigures[Slot - 1];
  THuman& body = *StandFigures[Slot - 1];
  if (TGy_ElementIconPanel* panel = ElementPanels[Slot - 1])
    panel->SetElement(info.Element, -1, -1, -1, -1, "", 0, false);
  const bool gameMaster = IsGameMasterAccount();
  // Both look numbers are split into freshly reset digits, so nothing carries over from the
  // character shown in this slot before.
  face.PattDigits.fill(4);
  // Look numbers above the signed range split as the negative number they
  // read as, as the world entry does.
  SeparatePatt(face.PattDigits, int32_t(info.Look1), 1, kAllGroups);
  SeparatePatt(face.PattDigits, int32_t(info.Look2), 5, kAllGroups);
  face.FrameSet = 2;
  face.BodyType = info.BodyType;
  face.LookVariant = info.FaceStyle;
  face.BodyPicture = gameMaster ? info.HeadStyle : 0;
  face.TargetId = -2;
  face.StateByte = 0;
  body.Kind = 1;  // a player figure
  body.BodyType = face.BodyType;
  body.LookVariant = face.LookVariant;
  // Copied once both look numbers are in. The equipment records below change only the body's
  // digits, so the face keeps the plain look.
  body.PattDigits = face.PattDigits;
  body.BodyPicture = gameMaster ? info.FigureStyle : 0;
  body.FrameSet = uint8_t(info.Facing);
  // Cleared before the game master return, so such an account's figure wears nothing and takes its
  // picture from FigureStyle instead.
  body.EquipLooks = {};
  if (gameMaster) return;
  for (uint8_t pos = 1; pos <= 6; ++pos) {
    body.EquipLooks[pos].ItemId = info.Worn[pos];
    body.EquipLooks[pos].LookItemId = info.WornLook[pos];
    // A look item hides the worn one: Worn 500 with WornLook 620 shows 620, while WornLook 0 shows
    // 500. Both ids are stored above even if the checks below skip the pattern.
    const uint16_t shown = info.WornLook[pos] != 0 ? info.WornLook[pos] : info.Worn[pos];
    if (shown == 0 || !ItemTable || info.BodyType < 1 || info.BodyType > 4) continue;
    const uint16_t index = ItemTable->IndexOf(shown);
    // Index 0 or one above 9000 leaves the digits as they are, so that position shows the
    // character's own look.
    if (index == 0 || index > kLastFigureItemIndex) continue;
    uint8_t group = pos;
    // Position 6 takes its group from the weapon's pose when there is one. A pose of 0 keeps group
    // 6. The body is passed with positions 1 to 6 already filled in.
    if (pos == 6) {
      const uint8_t pose = figure::WeaponPoseOf(body, shown);
      if (pose != 0) group = pose;
    }
    ApplyLookRecord(body.PattDigits, shown, group, info.BodyType);
  }
}

void TFq_SelectCharacter::DrawSlotFigures(int32_t Slot, int32_t X, int32_t Y) {
  if (Slot != 1 && Slot != 2) return;
  const CharacterInfo& info = Characters[Slot];
  THuman& face = *FaceFigures[Slot - 1];
  THuman& body = *StandFigures[Slot - 1];
  // The separate face is drawn for body types 3 and 4 only; the others show just the body. Its
  // frame set replaces the one ApplyLook gave it.
  if (face.BodyType == 3 || face.BodyType == 4) {
    face.FrameSet = kFaceFrameSet;
    // For slot 1 the figure stands at 225, 370, which puts the face at 135, 220.
    face.ScreenX = X + kFaceDx;
    face.ScreenY = Y + kFaceDy;
    DrawHumanPortrait(face, 0, true);
  }
  // Read from the record at each draw, so a new Facing shows at once without another ApplyLook.
  body.FrameSet = uint8_t(info.Facing);
  body.ScreenX = X;
  body.ScreenY = Y;
  // The figure alone, away from the map's rules; it does not react to the
  // mouse.
  figure::DrawFigure(body, TDrawParams{0, 1, 255, 0, 255});
}

void TFq_SelectCharacter::StartDoors(int32_t State) {
  // Recorded even while the window is hidden or the doors refuse to start, since both checks come
  // later.
  DoorState = State;
  if (!Visible) return;
  if (!Doors.Start(State)) return;
  for (int32_t i = 0; i < 2; ++i) {
    EnterButtons[i]->SetVisible(false);
    CreateButtons[i]->SetVisible(false);
    DeleteButtons[i]->SetVisible(false);
    if (ElementPanels[i]) ElementPanels[i]->SetVisible(false);
  }
  for (TFq_FixedButton* arrow : TurnButtons)
    arrow->SetVisible(false);
  // SoundPlayed limits the sound and the blocking 100 ms wait to one closing until the flag is
  // cleared.
  if (State != 1 || Doors.SoundPlayed) return;
  Doors.SoundPlayed = true;
  Sleep(100);
  PlaySoundByName("sound\\closedoor2.wav");
  // The doors move from the end of the wait.
  Doors.StartTick = double(GetTickCount());
}

void TFq_SelectCharacter::Hide() {
  Doors.Reset();
  TFq_Form::Hide();
}

void TFq_SelectCharacter::Paint() {
  if (!Visible) return;
  // Until the doors are open only the two leaves are drawn. In the frame where Step opens them,
  // the buttons are updated once and the slots are drawn straight away.
  if (!Doors.Open) {
    Doors.Step();
    if (!Doors.Open) {
      // The offsets mirror each other: at 129 the leaves stand at 59 and 425, exactly where the
      // slot panels are drawn.
      DrawNamedPicture("Form_SelectRole_Empty_L", Doors.Offset - 70, kPanelTop);
      DrawNamedPicture("Form_SelectRole_Empty_R", 554 - Doors.Offset, kPanelTop);
      return;
    }
    UpdateButtons();
  }
  for (int32_t slot = 1; slot <= 2; ++slot) {
    // Level 0 marks an empty slot.
    const bool occupied = Characters[slot].Level != 0;
    const char* panel = slot == 1
                            ? (occupied ? "Form_SelectRole_Info_L" : "Form_SelectRole_Empty_L")
                            : (occupied ? "Form_SelectRole_Info_R" : "Form_SelectRole_Empty_R");
    DrawNamedPicture(panel, kSlotPanelX[slot - 1], kPanelTop);
    if (occupied) DrawSlot(slot, Characters[slot]);
  }
}

bool TFq_SelectCharacter::PlayEntryVoice(uint8_t Slot) {
  if (Slot != 1 && Slot != 2) return false;
  char name[16];
  // Kind 3 gives "1003_nm01.ogg", 13 characters, which fits the buffer with its terminator.
  std::snprintf(name, sizeof name, "10%02d_nm01.ogg", OddEvenKind(Characters[Slot].BodyType));
  if (!VoiceExists(name)) return false;
  // A failure to play is swallowed so that the deferred action below is still handed over;
  // otherwise the entry would stop with the voice.
  try {
    PlaySoundByName(name);
  } catch (...) {
  }
  links::Call(LoginWindowsLinks().DeferAction, uint8_t(Slot == 1 ? 3 : 4));
  return true;
}

bool TFq_SelectCharacter::AutoEnter() {
  // AutoLoginRunning must come first: it also proves that SystemForm and IDPassoredForm exist, and
  // both are used below without a check.
  if (!TFq_SelectServer::AutoLoginRunning() || IDPassoredForm->AccountText.empty()) return false;
  const int64_t key = SelectServerForm ? SelectServerForm->ReconnectKey : 0;
  std::optional<TReconnectRecord> record = FindReconnectRecord(key);
  if (!record) {
    // Without a record the automatic login is switched off, so AutoLoginRunning turns false and
    // later calls return at the first check.
    SystemForm->AutoReconnect = 0;
    return false;
  }
  const uint8_t slot = record->Slot;
  std::fill(record->Password.begin(), record->Password.end(), '\0');
  // The kept slot when it names one of the two, else the last one used.
  EnterGame(slot == 1 || slot == 2 ? slot : LastSlot);
  return true;
}
