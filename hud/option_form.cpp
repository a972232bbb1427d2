/*
 * Runs the tools window: option switches and levels on the left, chat colours and background on
 * the right, sound controls below. Clicks change state that partly lives elsewhere: the first two
 * switches mirror SystemForm, colours and background belong to TalkMsgForm, and volumes are pushed
 * to SoundPlayer by ApplyVolumes. The display is read back from those owners, in Show and on each
 * painted frame, so changes made outside this window appear here too. Global forms are tested
 * before use, since the window also works without them.
 */
#include "hud/option_form.h"

#include <string>

#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/input/input_device.h"
#include "gui/widgets/scroll_bar.h"
#include "hud/channel_forms.h"
#include "hud/chat_lines.h"
#include "hud/chat_log.h"
#include "hud/picture_buttons.h"
#include "hud/system_form.h"
#include "net/connect.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

TWk_OptionForm* Wk_OptionForm = nullptr;

namespace {

constexpr int32_t kWidth = 456, kHeight = 406;
constexpr int32_t kRowTop = 42, kRowStep = 35;
constexpr int32_t kLevels = 5;
constexpr int32_t kColours = 11;  // the chat colour table's entries
constexpr int32_t kBackgrounds = 3;
// Where the help of the selected row is written: inside "panel10".
constexpr int32_t kHelpX = 256, kHelpY = 298, kHelpWidth = 172;

// The caller gives only the height and the starting position; both sliders share the 11-step range
// that VolumeOf counts on.
TFq_ScrollButton* NewSlider(TFq_GrBasic* Parent, int32_t Y, int32_t Position) {
  auto* slider = new TFq_ScrollButton(Parent);
  slider->SetPicture("rail_w4", 36, Y, 96, 4, true, 0, 0, 96, 4);
  slider->SetVertical(false);
  slider->SetThumbPicture("bar_w3", 0, 0, 8, 16);
  slider->SetThumbMargins(4, 2);
  slider->SetRange(11, 1);
  slider->SetPosition(Position);
  return slider;
}

// Position 10 gives 0, position 8 gives -600 and position 0 gives -3000. Off gives -10000, far
// below the slider's lowest value, so a slider at its left end is not the same as a switched-off
// sound.
int32_t VolumeOf(bool On, int32_t Position) {
  return On ? Position * 300 - 3000 : -10'000;
}

// The colour entry a chat log kind is drawn in now (0 when none matches).
int32_t ColourEntryOf(uint8_t Kind) {
  if (!TalkMsgForm || !TalkMsgForm->ChatList) return 0;
  const uint32_t colour = TalkMsgForm->ChatList->KindColours[Kind];
  for (int32_t i = 0; i < kColours; ++i)
    if (TextColors[size_t(i)] == colour) return i;
  // An unlisted colour counts as entry 0, so the next step up lands on entry 1 and the next step
  // down on entry 10. With duplicate colours in the table the first match wins.
  return 0;
}

// Wraps at both ends for a Value from 0 to Count - 1. Count is added before subtracting so the
// remainder can't go negative: with 11 entries, 0 down gives (0 + 10) % 11 = 10, and 10 up gives
// 0.
int32_t Step(int32_t Value, bool Up, int32_t Count) {
  return Up ? (Value + 1) % Count : (Value + Count - 1) % Count;
}

}  // namespace

TWk_OptionForm::TWk_OptionForm() {
  ClassTag = "TWk_OptionForm";
  SetPicture("form_module", 344, 0, kWidth, kHeight, true, 0, 0, 200, 180);
  SetBorders(64, 38, 44, 14);
  SetHint("Tools");
  NewPictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17, [this] { Hide(); });
  NewPictureButton(this, "Btn_Close_1", 193, kHeight - 42, 70, 25, [this] {
    Hide();
  })->SetHint("[ESC]");
  // Rows 0 and 1 are on/off switches, row 2 opens the channel window and the later rows show a
  // level number. OptionSwitchClick splits the index the same way, so both must change together.
  // The index is captured by value because the loop variable is gone when a click comes.
  for (int32_t i = 0; i < kOptions; ++i) {
    const char* picture = i == 2 ? "btn_function" : i > 2 ? "btn_no1" : "btn_on";
    OptionButtons[size_t(i)] = NewPictureButton(this, picture, 150, kRowTop + kRowStep * i, 44, 25,
                                                [this, i] { OptionSwitchClick(i); });
  }
  for (int32_t row = 0; row < kColourRows; ++row) {
    const int32_t y = 48 + kRowStep * row;
    LeftArrows[size_t(row)] = NewPictureButton(this, "Arrow_L1", 355, y, 15, 12,
                                               [this, row] { ColourArrow(row, false); });
    RightArrows[size_t(row)] =
        NewPictureButton(this, "Arrow_R1", 430, y, 15, 12, [this, row] { ColourArrow(row, true); });
  }
  auto* help = new TFq_panel(this);
  help->SetPicture("panel10", 248, 290, 188, 62, true, 0, 0, 40, 40);
  help->SetBorders(12, 12, 12, 12);
  help->PixelHitTest = false;
  Preview = new TFq_panel(this);
  Preview->SetPicture("Panel_TalkForm_1", 372, 38, 56, 240, true, 0, 0, 40, 40);
  Preview->SetBorders(12, 12, 12, 12);
  Preview->PixelHitTest = false;

  SoundModeButton =
      NewPictureButton(this, "btn_No1", 145, 242, 70, 25, [this] { SoundModeClick(); });
  // Position 8 stands for a volume of -600, and the effect slider's 9 for -300. The music arrows
  // are kept in fields because SoundModeClick hides and shows them; the effect arrows stay visible
  // and need no field.
  MusicSlider = NewSlider(this, 278, 8);
  MusicArrows[0] = NewPictureButton(this, "btn_050", 12, 270, 20, 20,
                                    [this] { SliderStep(MusicSlider, false); });
  MusicArrows[1] = NewPictureButton(this, "btn_051", 136, 270, 20, 20,
                                    [this] { SliderStep(MusicSlider, true); });
  MusicButton = NewPictureButton(this, "btn_on", 90, 292, 70, 25, [this] { MusicSwitchClick(); });
  EffectSlider = NewSlider(this, 326, 9);
  NewPictureButton(this, "btn_050", 12, 318, 20, 20, [this] { SliderStep(EffectSlider, false); });
  NewPictureButton(this, "btn_051", 136, 318, 20, 20, [this] { SliderStep(EffectSlider, true); });
  EffectButton = NewPictureButton(this, "btn_on", 90, 339, 70, 25, [this] { EffectSwitchClick(); });
  // Sound mode 1 plays the music without its slider.
  MusicSlider->Visible = MusicArrows[0]->Visible = MusicArrows[1]->Visible = false;
  Visible = false;
}

void TWk_OptionForm::ShowBackground() {
  if (!TalkMsgForm) return;
  // The remainder keeps the index within the three backgrounds. The picture is set again only when
  // its name differs, with the panel's present place and size.
  const std::string& picture = TalkMsgForm->Pictures[TalkMsgForm->BackgroundNo % kBackgrounds];
  if (Preview->PictureName != picture)
    Preview->SetPicture(picture, Preview->Left, Preview->Top, Preview->Width, Preview->Height, true,
                        0, 0, 40, 40);
}

// Switch i mirrors entry i + 1 of SystemForm, where only the value 1 counts as on. Without
// SystemForm the last known state stays. This runs on every painted frame, so a button gets a new
// picture only when the name differs.
void TWk_OptionForm::ShowServerSwitches() {
  for (int32_t i = 0; i < 2; ++i) {
    if (SystemForm) OptionSwitches[size_t(i)] = SystemForm->Switches[size_t(i + 1)] == 1 ? 1 : 0;
    TFq_Button* button = OptionButtons[size_t(i)];
    const char* picture = OptionSwitches[size_t(i)] ? "btn_on" : "btn_off";
    if (button && button->PictureName != picture) RepictureButton(button, picture);
  }
}

void TWk_OptionForm::Show() {
  TFq_Form::Show();
  ShowBackground();
  ShowServerSwitches();
}

// Translates a colour row to its chat log kind. The background row and anything out of range give
// 0, which ColourArrow takes as "no colour to step".
uint8_t TWk_OptionForm::RowKind(int32_t Row) {
  static constexpr std::array<uint8_t, 6> kKinds = {2, 3, 5, 6, 7, 1};
  return Row >= 0 && Row < 6 ? kKinds[size_t(Row)] : 0;
}

const char* TWk_OptionForm::RowName(int32_t Row) {
  // Named after the lines each row colours: kind 7 the alliance's, kind 1
  // the world's.
  static constexpr std::array<const char*, 6> kNames = {"Local", "Whisper",  "Team",
                                                        "Guild", "Alliance", "World"};
  return Row >= 0 && Row < 6 ? kNames[size_t(Row)] : "";
}

// Indexed by the numbering PaintTree uses: the option rows first, then the colour rows, so entry 5
// belongs to the first colour row and entry 11 to the background row.
const char* TWk_OptionForm::RowHelp(int32_t Row) {
  static constexpr std::array<const char*, 12> kHelp = {
      "Others may fight you",     "Others may join your battle", "Chat channels shown",
      "Cycles from 1 to 5",       "Cycles from 1 to 5",          "Colour of local lines",
      "Colour of whispers",       "Colour of team lines",        "Colour of guild lines",
      "Colour of alliance lines", "Colour of world lines",       "Background of the chat log",
  };
  return Row >= 0 && Row < int32_t(kHelp.size()) ? kHelp[size_t(Row)] : "";
}

void TWk_OptionForm::OptionSwitchClick(int32_t I) {
  TFq_Button* button = I >= 0 && I < kOptions ? OptionButtons[size_t(I)] : nullptr;
  if (!button) return;
  if (I < 2) {
    // The requests carry the settings window's PK and join switches: the
    // click flips that switch (which sends it), and this one shows it.
    if (SystemForm)
      SystemForm->SwitchClick(uint8_t(I + 1));
    else if (FConnect)
      FConnect->Send(33, uint8_t(I + 1), 0);
    ShowServerSwitches();
  } else if (I == 2) {
    if (Kq_ChannelForm) Kq_ChannelForm->Toggle();
  } else {
    uint8_t& level = Levels[size_t(I - 3)];
    // Cycles 1, 2, 3, 4, 5 and back to 1: 5 % 5 + 1 = 1. The number also forms the picture's name,
    // so it must stay in that range.
    level = uint8_t(level % kLevels + 1);
    RepictureButton(button, "btn_no" + std::to_string(level));
  }
}

void TWk_OptionForm::ColourArrow(int32_t Row, bool Up) {
  // The last row holds the background, not a colour, and has no entry in RowKind; it must be
  // handled before the kind is looked up.
  if (Row == kColourRows - 1) {
    if (!TalkMsgForm) return;
    TalkMsgForm->SetBackground(
        uint8_t(Step(TalkMsgForm->BackgroundNo % kBackgrounds, Up, kBackgrounds)));
    ShowBackground();
    return;
  }
  const uint8_t kind = RowKind(Row);
  if (kind == 0 || !TalkMsgForm) return;
  TalkMsgForm->SetKindColor(kind, uint8_t(Step(ColourEntryOf(kind), Up, kColours)));
  // The first row's left arrow steps the world lines with it.
  if (Row == 0 && !Up) TalkMsgForm->SetKindColor(1, uint8_t(Step(ColourEntryOf(1), Up, kColours)));
}

void TWk_OptionForm::ApplyVolumes() {
  // Without a ready player nothing is sent, but switches and slider positions keep their new
  // state, and the next call that gets through applies them all.
  if (SoundReady != 1 || !SoundPlayer) return;
  // The volume is set before the music resumes, so it doesn't restart at the old level.
  SoundPlayer->MusicVolume = VolumeOf(MusicOn(), MusicSlider->Position);
  if (MusicOn()) {
    ResumeMusic();
  } else {
    SoundPlayer->SuspendMusic();
  }
  SoundPlayer->EffectVolume = VolumeOf(EffectsOn(), EffectSlider->Position);
}

void TWk_OptionForm::MusicSwitchClick() {
  MusicSwitch = MusicSwitch ? 0 : 1;
  RepictureButton(MusicButton, MusicOn() ? "btn_on" : "btn_off");
  ApplyVolumes();
}

void TWk_OptionForm::EffectSwitchClick() {
  EffectSwitch = EffectSwitch ? 0 : 1;
  RepictureButton(EffectButton, EffectsOn() ? "btn_on" : "btn_off");
  ApplyVolumes();
}

// Alternates between modes 1 and 2. MusicMode takes the new value before ApplyVolumes may resume
// the music. Hiding the slider in mode 1 doesn't reset it: its position still sets the music
// volume.
void TWk_OptionForm::SoundModeClick() {
  SoundMode = SoundMode == 1 ? 2 : 1;
  RepictureButton(SoundModeButton, SoundMode == 1 ? "btn_No1" : "btn_No2");
  MusicMode = SoundMode;
  const bool slider = SoundMode == 2;
  MusicSlider->Visible = MusicArrows[0]->Visible = MusicArrows[1]->Visible = slider;
  ApplyVolumes();
}

// The names run crosswise: the right-hand arrows pass Up and page the scroll bar down, the
// left-hand ones page it up.
void TWk_OptionForm::SliderStep(TFq_ScrollButton* Slider, bool Up) {
  if (Up) {
    Slider->PageDown();
  } else {
    Slider->PageUp();
  }
  // A slider that waited for another click before it was heard would look
  // broken.
  ApplyVolumes();
}

void TWk_OptionForm::Paint() {
  TFq_Form::Paint();
  const TPoint p = AbsolutePos();
  DrawNamedPicture("icon_option", p.X + 5, p.Y + 5);
  // These icon positions are repeated as hit areas in PaintTree; moving an icon here means moving
  // its area there.
  for (int32_t i = 0; i < kOptions; ++i)
    DrawNamedPicture("icon_option" + std::to_string(i + 1), p.X + 20, p.Y + 47 + kRowStep * i);
  for (int32_t row = 0; row < kColourRows; ++row)
    DrawNamedPicture("icon_option" + std::to_string(kOptions + row + 1), p.X + 260,
                     p.Y + 47 + kRowStep * row);
  DrawNamedPicture("icon_system1", p.X + 20, p.Y + 247);
  DrawNamedPicture("icon_system2", p.X + 20, p.Y + 297);
  DrawNamedPicture("icon_system3", p.X + 20, p.Y + 344);
  DrawNamedPicture("icon_SoundMode", p.X + 150, p.Y + 222);
  DrawNamedPicture("icon_VolumeBarOff", p.X + 36, p.Y + 272);
}

void TWk_OptionForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  // The server's answer (33/2) may change the settings window's switches.
  ShowServerSwitches();
  // The children are painted first, so the names and the help text below lie on top of the preview
  // and help panels.
  TFq_Form::PaintTree(Device);
  // The row icon under the mouse chooses the help shown.
  const TPoint p = AbsolutePos();
  const int32_t x = Device.MouseX - p.X, y = Device.MouseY - p.Y;
  // Cleared on each frame, so the help vanishes once the mouse leaves the icons.
  SelectedRow = kNoRow;
  if (x >= 0 && y >= 0 && x < Width && y < Height) {
    // Each icon answers in an area 60 wide and 14 high. With the mouse at (265, 120) in the
    // window, the third colour row matches, as its top is 47 + 35 * 2 = 117; after five option
    // rows that is row 7, "Colour of team lines".
    for (int32_t row = 0; row < kOptions + kColourRows; ++row) {
      const int32_t left = row < kOptions ? 20 : 260;
      const int32_t top = 47 + kRowStep * (row < kOptions ? row : row - kOptions);
      if (x >= left && x < left + 60 && y >= top && y < top + 14) SelectedRow = uint8_t(row);
    }
  }
  // Names are drawn in the log's current colours, so an arrow click shows on the next frame;
  // without a chat log they are white.
  for (int32_t row = 0; row < 6; ++row) {
    const uint8_t kind = RowKind(row);
    const uint32_t colour =
        TalkMsgForm && TalkMsgForm->ChatList ? TalkMsgForm->ChatList->KindColours[kind] : 0xFFFFFF;
    // The small font keeps the longer names inside the preview.
    Tju_Chinese::DrawText12(p.X + (row == 5 ? 386 : 384), p.Y + 46 + kRowStep * row, 1, colour, 0,
                            60, 16, RowName(row));
  }
  if (SelectedRow != kNoRow)
    Tju_Chinese::DrawText(p.X + kHelpX, p.Y + kHelpY, 1, 0xFFFFFF, 0, kHelpWidth, 16,
                          RowHelp(SelectedRow));
}
