// The settings window's controls: its buttons, arrows and switches, the two
// volume bars and the channel names in their colours.
#include <algorithm>
#include <string>

#include "graphics/ensign.h"
#include "graphics/pic_db.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/forms/web_page_form.h"
#include "gui/widgets/fixed_button.h"
#include "hud/account/account_messages.h"
#include "hud/account/change_password_form.h"
#include "hud/account/refill_form.h"
#include "hud/channel_forms.h"
#include "hud/huminfo_form.h"
#include "hud/option_form.h"
#include "hud/system_form.h"
#include "hud/system_form_links.h"
#include "net/connect.h"
#include "platform/display_globals.h"
#include "platform/hook_calls.h"
#include "platform/settings.h"
#include "sound/music.h"
#include "sound/sound_player.h"
#include "text/chinese.h"

// The function-local static is built on first use, and each caller gets the same set of hooks by
// reference, so a hook set once is seen by the window's later clicks.
TSystemFormLinks& SystemFormLinks() {
  static TSystemFormLinks hooks;
  return hooks;
}

namespace {

constexpr int32_t kSystemWidth = 400, kSystemHeight = 480;
// Lies outside the range 1..9 of the ordinary switches, so SwitchClick can tell the battle button
// apart by its number alone.
constexpr uint8_t kSystemBattleSwitchButton = 20;

struct TSettingsCommandPlace {
  const char* Picture;
  int32_t X, Y;
};
// Command buttons 1..12; number 3 has no picture and never shows.
constexpr TSettingsCommandPlace kSystemCommands[13] = {
    {"", 0, 0},
    {"Btn_OfficialWeb_1", 205, 227},
    {"Btn_Readme_1", 205, 257},
    {"", 0, 0},
    {"Btn_ReTurn_1", 294, 257},
    {"Btn_ChangePassword_1", 294, 227},
    {"Btn_BuyCardOnLine_1", 205, 347},
    {"Btn_CheckNumber_1", 294, 287},
    {"Btn_Logout_1", 294, 317},
    {"Btn_Exit_2", 294, 347},
    {"btn_ReFill_1", 205, 377},
    {"btn_SetMethod_1", 205, 287},
    {"Btn_PayService_1", 294, 377},
};

struct TSettingsSwitchPlace {
  int32_t X, Y;
  bool Shown;
};
// Indexed by switch number, so entry 0 is only filler. Switches 3, 4 and 5 get a button but stay
// hidden; 3 and 6 share one position, so showing both would draw them over each other.
constexpr TSettingsSwitchPlace kSystemSwitches[10] = {
    {0, 0, false},     {131, 51, true},  {132, 81, true}, {132, 110, false}, {132, 141, false},
    {132, 171, false}, {132, 110, true}, {284, 80, true}, {253, 150, true},  {332, 150, true},
};

// The order matches ChannelColors: a name's index here is also the index of its colour.
constexpr const char* kSystemChannelNames[6] = {"Local", "Whisper", "Team",
                                                "Guild", "World",   "Alliance"};

TFq_FixedButton* SettingsNewButton(TFq_GrBasic* Parent, const std::string& Picture, int32_t X,
                                   int32_t Y, int32_t W, int32_t H) {
  auto* button = new TFq_FixedButton(Parent);
  button->SetPicture(Picture, X, Y, W, H, true, 0, 0, W, H);
  button->Focusable = false;
  return button;
}

// Switches 4 and 5 hold a level from 1 to 5 instead of on or off, so they have their own button
// size, pictures and click rule.
bool SettingsIsLevelSwitch(uint8_t s) {
  return s == 4 || s == 5;
}

// Maps levels 0..10 to -3000..0 in steps of 300, so level 7 gives -900. It knows nothing of the
// on/off switches.
int32_t SettingsVolumeOfLevel(int32_t level) {
  return level * 300 - 3000;
}

std::string SettingsOfficialSite() {
  return platform::ClientSettings().Get("web.official_site");
}

}  // namespace

TFq_SystemForm::TFq_SystemForm() {
  ClassTag = "TFq_SystemForm";
  SetPicture("Form_System_2", (ScreenWidth - kSystemWidth) / 2, (ScreenHeight - kSystemHeight) / 2,
             kSystemWidth, kSystemHeight, true, 0, 0, kSystemWidth, kSystemHeight);
  SetHint("System");
  // The order matters: a braced list is evaluated left to right, so the large button is created
  // last and is the one Children.back() finds below.
  for (TFq_FixedButton* close : {SettingsNewButton(this, "Btn_Close_s_1", 372, 23, 17, 17),
                                 SettingsNewButton(this, "Btn_Close_1", 155, 431, 88, 25)}) {
    close->CloseSound = true;
    close->OnLeftUp = [this] { Hide(); };
  }
  // The [ESC] hint sits on the large close button only.
  Children.back()->SetHint("[ESC]");

  SetupButtons[0] = SettingsNewButton(this, "Btn_setup_1", 132, 139, 67, 25);
  SetupButtons[0]->OnLeftUp = [] {
    if (Zi_channelForm) Zi_channelForm->Toggle();
  };
  SetupButtons[1] = SettingsNewButton(this, "Btn_setup_1", 132, 168, 67, 25);
  SetupButtons[1]->OnLeftUp = [] {
    if (!Zi_HuminfoForm) return;
    // Visible still has its old value here, so the message appears only when the window is about
    // to open. It does not stop the toggle that follows.
    if (!Zi_HuminfoForm->Visible && MemoryMode == ShortMemory)
      ShowTimedMessage("Hanged. Can't display partner info", 1000);
    Zi_HuminfoForm->Toggle();
  };
  SetupButtons[2] = SettingsNewButton(this, "Btn_setup_1", 132, 400, 67, 25);
  SetupButtons[2]->OnLeftUp = [] { links::Call(SystemFormLinks().ToggleBlacklist); };
  // The options window, which nothing else opens.
  SettingsNewButton(this, "Btn_Options_1", 294, 407, 88, 25)->OnLeftUp = [] {
    if (Wk_OptionForm) Wk_OptionForm->Toggle();
  };

  for (uint8_t n = 1; n <= 12; ++n) {
    const TSettingsCommandPlace& c = kSystemCommands[n];
    TFq_FixedButton* b = SettingsNewButton(this, c.Picture, c.X, c.Y, 88, 25);
    b->Tag = n;
    b->OnLeftUpTag = [this](int32_t Tag) { CommandClick(uint8_t(Tag)); };
    b->Visible = n != 3;
    CommandButtons[n] = b;
  }

  // Arrows come in pairs, odd lowering and even raising: 1 and 2 for music, 3 and 4 for effects, 5
  // to 16 for the six channel colours. StepLevel relies on this numbering.
  for (uint8_t k = 1; k <= 16; ++k) {
    const bool up = k % 2 == 0;
    int32_t x = 0, y = 0;
    std::string picture;
    if (k <= 4) {
      picture = up ? "Btn_ArrowR_12" : "Btn_ArrowL_12";
      x = up ? 336 : 237;
      y = (k <= 2 ? 113 : 182) - (up ? 1 : 0);
    } else {
      picture = up ? "Btn_ArrowR_11" : "Btn_ArrowL_11";
      x = up ? 186 : 127;
      // Integer division puts both arrows of a pair on one row: 7 and 8 both give 229 + 29 * 1 =
      // 258. The 29-pixel step must match the one in DrawChannelNames.
      y = 229 + 29 * ((k - 5) / 2);
    }
    TFq_FixedButton* b = SettingsNewButton(this, picture, x, y, 17, 17);
    b->Tag = k;
    b->OnLeftUpTag = [this](int32_t Tag) { StepLevel(uint8_t(Tag)); };
    ArrowButtons[k] = b;
  }

  for (uint8_t s = 1; s <= 9; ++s) {
    const bool mini = s >= 7;
    const int32_t w = mini ? 43 : SettingsIsLevelSwitch(s) ? 39 : 67;
    const int32_t h = mini ? 21 : SettingsIsLevelSwitch(s) ? 20 : 25;
    TFq_FixedButton* b = SettingsNewButton(this, mini ? "MiniBtn_On_1" : "Btn_On_1",
                                           kSystemSwitches[s].X, kSystemSwitches[s].Y, w, h);
    b->Tag = s;
    b->OnLeftUpTag = [this](int32_t Tag) { SwitchClick(uint8_t(Tag)); };
    b->Visible = kSystemSwitches[s].Shown;
    // The button has to be in the array before SetSwitch runs, because that is where SetSwitch
    // finds the button to draw. State 1 means on, or level 1 for switches 4 and 5.
    SwitchButtons[s] = b;
    SetSwitch(s, 1);
  }
  // The picture runs opposite to the value: a BattleSwitch of 1 shows the Off picture. The same
  // pairing is used in SwitchClick and ShowSwitchPictures.
  BattleButton =
      SettingsNewButton(this, BattleSwitch == 1 ? "Btn_Off_1" : "Btn_On_1", 132, 197, 67, 25);
  BattleButton->OnLeftUp = [this] { SwitchClick(kSystemBattleSwitchButton); };

  // The default colours of Local, Whisper, Team, Guild, World, Alliance.
  constexpr uint8_t kDefaultColours[6] = {9, 10, 6, 5, 1, 3};
  // Passes the odd arrow numbers 5, 7 and so on to 15, which SetLevel turns back into an index: c
  // = 2 gives 9, then n = 5 and ChannelColors[2].
  for (uint8_t c = 0; c < 6; ++c)
    SetLevel(uint8_t(5 + 2 * c), kDefaultColours[c]);

  DisplayBoxes[0] = SettingsNewButton(this, "btn_Check_1", 210, 382, 16, 16);
  DisplayBoxes[1] = SettingsNewButton(this, "btn_UnCheck_1", 295, 382, 16, 16);
  for (uint8_t box = 0; box < 2; ++box) {
    DisplayBoxes[box]->Tag = box;
    DisplayBoxes[box]->OnLeftUpTag = [this](int32_t Tag) { SetDisplaySize(uint8_t(Tag)); };
    DisplayBoxes[box]->Visible = false;
  }
  ExchangeLockButton = SettingsNewButton(this, "Btn_ExchangeLockSet", 205, 317, 135, 25);
  ExchangeLockButton->OnLeftUp = [] { links::Call(SystemFormLinks().ToggleExchangeLock); };
  AutoReconnect = 0;
  Visible = false;
}

uint8_t ChannelColourOfKind(uint8_t Kind) {
  // Log kinds to the window's channels Local, Whisper, Team, Guild, World,
  // Alliance.
  constexpr int8_t kChannelOfKind[8] = {-1, 4, 0, 1, -1, 2, 3, 5};
  // Kinds 0 and 4 have no channel and give 0, as do kinds past the table or a call before the
  // window exists. Kind 5 maps to index 2, the Team colour.
  if (!SystemForm || Kind >= 8 || kChannelOfKind[Kind] < 0) return 0;
  return SystemForm->ChannelColors[size_t(kChannelOfKind[Kind])];
}

// Numbers 1 and 2 are the volumes and 3 to 8 the channel colours; anything else reads as 0.
uint8_t TFq_SystemForm::Level(size_t N) const {
  if (N >= 1 && N <= 2) return Levels[N - 1];
  if (N >= 3 && N <= 8) return ChannelColors[N - 3];
  return 0;
}

// Op is an arrow number, and both arrows of a pair give the same n: 1 and 2 give 1, 15 and 16 give
// 8. Volumes stop at 0 and 10, while colours wrap within 1..10, so raising colour 10 gives 1 and
// lowering colour 1 gives 10.
void TFq_SystemForm::StepLevel(uint8_t Op) {
  const size_t n = size_t(Op + 1) / 2;
  if (n < 1 || n > 8) return;
  const int32_t v = Level(n);
  const bool volume = n <= 2;
  int32_t next = v;
  if (Op % 2 == 1) {
    if (volume) {
      next = v > 0 ? v - 1 : 0;
    } else {
      next = v > 1 ? v - 1 : 10;
    }
  } else {
    if (volume) {
      next = v < 10 ? v + 1 : 10;
    } else {
      next = v < 10 ? v + 1 : 1;
    }
  }
  SetLevel(Op, next);
}

void TFq_SystemForm::SetLevel(uint8_t Op, int32_t Value) {
  if (SoundReady == 0 || Op < 1 || Op > 16) return;
  // Only the down arrows of the two volumes may store 0. Their up arrows never need it, since a
  // step up from 0 gives 1, and colour numbers start at 1.
  const int32_t low = Op == 1 || Op == 3 ? 0 : 1;
  if (Value < low || Value > 10) return;
  const size_t n = size_t(Op + 1) / 2;
  if (n <= 2) {
    Levels[n - 1] = uint8_t(Value);
    if (SoundPlayer) {
      if (n == 1) SoundPlayer->MusicVolume = SettingsVolumeOfLevel(Value);
      if (n == 2) SoundPlayer->EffectVolume = SettingsVolumeOfLevel(Value);
    }
  } else {
    ChannelColors[n - 3] = uint8_t(Value);
  }
}

void TFq_SystemForm::SwitchClick(uint8_t Switch) {
  if (Switch == kSystemBattleSwitchButton) {
    // The picture is chosen from the old value, just before it flips: 1 shows the On picture and
    // then becomes 0. Swapping the two statements would reverse the picture.
    BattleButton->SetPicture(BattleSwitch == 1 ? "Btn_On_1" : "Btn_Off_1", BattleButton->Left,
                             BattleButton->Top, 67, 25, true, 0, 0, 67, 25);
    BattleSwitch = BattleSwitch == 1 ? 0 : 1;
    return;
  }
  if (Switch < 1 || Switch > 9) return;
  if (SettingsIsLevelSwitch(Switch)) {
    // Cycles through 1 to 5 and back: 4 % 5 + 1 = 5, then 5 % 5 + 1 = 1.
    SetSwitch(Switch, uint8_t(Switches[Switch] % 5 + 1));
    return;
  }
  const uint8_t state = Switches[Switch];
  SetSwitch(Switch, state == 1 ? 2 : state > 1 ? 1 : 0);
  // The switch has already changed locally at this point; without a connection the click simply is
  // not reported.
  if (!FConnect) return;
  if (Switch == 1) FConnect->Send(33, 1, 0);
  if (Switch == 2) FConnect->Send(33, 2, 0);
  if (Switch == 6) FConnect->Send(33, 4, 0);
}

// Stores the state, redraws the button and, for music and effects, acts on the sound player. A
// switch or state out of range changes nothing.
void TFq_SystemForm::SetSwitch(uint8_t Switch, uint8_t State) {
  if (Switch < 1 || Switch > 9) return;
  TFq_FixedButton* b = SwitchButtons[Switch];
  if (SettingsIsLevelSwitch(Switch)) {
    if (State < 1 || State > 5) return;
    Switches[Switch] = State;
    if (b)
      b->SetPicture("Btn_" + std::to_string(State) + "_1", b->Left, b->Top, 39, 20, true, 0, 0, 39,
                    20);
    return;
  }
  if (State != 1 && State != 2) return;
  Switches[Switch] = State;
  const bool on = State == 1;
  if (b) {
    const bool mini = Switch >= 7;
    const int32_t w = mini ? 43 : 67, h = mini ? 21 : 25;
    const std::string picture = std::string(mini ? "MiniBtn_" : "Btn_") + (on ? "On_1" : "Off_1");
    b->SetPicture(picture, b->Left, b->Top, w, h, true, 0, 0, w, h);
  }
  if (Switch == kMusicSwitch) {
    if (SoundReady != 1 || !SoundPlayer) return;
    if (on) {
      SoundPlayer->MusicVolume = SettingsVolumeOfLevel(Levels[0]);
      // While the window is hidden, turning music on only sets the volume and resumes nothing.
      if (Visible) ResumeMusic();
    } else {
      // The same value that VolumeOf gives for a switch that is off, so the next
      // ApplySoundSettings leaves it unchanged.
      SoundPlayer->MusicVolume = -10'000;
      SoundPlayer->SuspendMusic();
    }
  } else if (Switch == kEffectSwitch) {
    if (SoundReady != 1 || !SoundPlayer) return;
    if (on) {
      SoundPlayer->EffectVolume = SettingsVolumeOfLevel(Levels[1]);
    } else {
      SoundPlayer->EffectVolume = -10'000;
      StopAmbient(-1, -1);
    }
  }
}

// Redraws from the stored states without going through SetSwitch, so loading settings does not
// resume or suspend music as a side effect. A plain switch shows On only for state 1; a level
// outside 1..5 keeps its old picture.
void TFq_SystemForm::ShowSwitchPictures() {
  for (uint8_t s = 1; s <= 9; ++s) {
    TFq_FixedButton* b = SwitchButtons[s];
    if (!b) continue;
    const uint8_t state = Switches[s];
    if (SettingsIsLevelSwitch(s)) {
      if (state >= 1 && state <= 5)
        b->SetPicture("Btn_" + std::to_string(state) + "_1", b->Left, b->Top, 39, 20, true, 0, 0,
                      39, 20);
      continue;
    }
    const bool mini = s >= 7;
    const int32_t w = mini ? 43 : 67, h = mini ? 21 : 25;
    b->SetPicture(std::string(mini ? "MiniBtn_" : "Btn_") + (state == 1 ? "On_1" : "Off_1"),
                  b->Left, b->Top, w, h, true, 0, 0, w, h);
  }
  if (BattleButton)
    BattleButton->SetPicture(BattleSwitch == 1 ? "Btn_Off_1" : "Btn_On_1", BattleButton->Left,
                             BattleButton->Top, 67, 25, true, 0, 0, 67, 25);
}

// Command is the Tag set in the constructor, which is the row in kSystemCommands, so table rows
// and case numbers must change together.
void TFq_SystemForm::CommandClick(uint8_t Command) {
  TSystemFormLinks& hooks = SystemFormLinks();
  switch (Command) {
    case 1:
    case 6:
      // The official site opens in the player's browser (https only).
      if (const std::string site = SettingsOfficialSite(); !site.empty())
        Form2().ShowPage("", site);
      return;
    case 2:
      return links::Call(hooks.ToggleTips);
    case 3:
      return links::Call(hooks.ToggleMsgSkins);
    case 4:
      return ReturnPointClick();
    case 5:
      if (ChangePassWordForm) ChangePassWordForm->Show();
      return;
    case 7:
      if (FConnect) FConnect->Send(34, 1, 0);
      return;
    case 8:
      return AskQuit(false);
    case 9:
      return AskQuit(true);
    case 10:
      if (ReFillForm) ReFillForm->ShowForm();
      return;
    case 11:
      return links::Call(hooks.ToggleMethodButtons);
    case 12:
      return RequestPaymentPage();
    default:
      return;
  }
}

void TFq_SystemForm::SetDisplaySize(uint8_t Box) {
  if (Box > 1) return;
  DisplaySizeChoice = 0;
  // Both boxes are redrawn, so exactly one carries the tick when the resize is requested.
  for (uint8_t b = 0; b < 2; ++b) {
    TFq_FixedButton* box = DisplayBoxes[b];
    box->SetPicture(b == Box ? "btn_Check_1" : "btn_UnCheck_1", box->Left, box->Top, 16, 16, true,
                    0, 0, 16, 16);
  }
  links::Call(SystemFormLinks().ResizeDisplay, Box);
}

void TFq_SystemForm::Paint() {
  TFq_Form::Paint();
  if (!PicDB) return;
  const int32_t frame = PicDB->IndexOfName("Panel29");
  const int32_t fill = PicDB->IndexOfName("Panel30");
  const TPoint at = AbsolutePos();
  for (size_t n = 0; n < 2; ++n) {
    const int32_t y = n == 0 ? 116 : 185;
    // Frame and fill are independent: a picture that is not found is skipped without holding back
    // the other.
    if (frame >= 0) PicDB->Draw(frame, at.X + 256, at.Y + y, true, 0);
    if (fill < 0) continue;
    // The fill is cut to tenths of its width: level 5 of a picture 70 wide draws 35. Multiplying
    // before dividing matters, as 5 / 10 alone would round to 0. The cap keeps the bar within its
    // picture.
    const int32_t w = PicDB->PicWidth(fill) * std::min<int32_t>(Levels[n], 10) / 10;
    if (w > 0)
      PicDB->DrawRect(fill, at.X + 257, at.Y + y + 1, TRect{0, 0, w, PicDB->PicHeight(fill)}, true,
                      0);
  }
}

void TFq_SystemForm::PaintTree(TFq_HInputDevice& Device) {
  if (!Visible) return;
  TFq_Form::PaintTree(Device);
  // Repeated at each visible paint, so the volumes follow the switches and levels even after
  // SetLevel, which does not look at the switches.
  ApplySoundSettings();
  // Comes after the base call, so the names land on top of what that call painted.
  DrawChannelNames();
}

void TFq_SystemForm::DrawChannelNames() {
  if (!Visible) return;
  const TPoint at = AbsolutePos();
  for (size_t c = 0; c < 6; ++c) {
    const uint8_t number = ChannelColors[c];
    // A colour number beyond the palette falls back to white instead of reading past its end.
    const uint32_t colour = number < TextColors.size() ? TextColors[number] : 0xFFFFFF;
    Tju_Chinese::DrawText(at.X + 149, at.Y + 231 + 29 * int32_t(c), 0, colour, 0, 200, 16,
                          kSystemChannelNames[c]);
  }
}
