/*
 * Lets a person at the running game adjust the fight field's weather light: its picture, frames,
 * timing, wave shape and strengths. Each edit's change handler takes a tag that picks the edit and
 * the value behind it, checks the text, stores the number and usually writes the accepted value
 * back. The weather and its light are looked up afresh on each change and may be absent, in which
 * case the edit has no effect. ShowLightTuningForm creates the single window on first use and
 * shows it again afterwards.
 */
#include "tools/light_tuning_form.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "actors/light.h"
#include "battle/field/field_parts.h"
#include "battle/field/fight_field.h"
#include "graphics/pic_db.h"
#include "gui/components/button.h"
#include "gui/lists/editor.h"
#include "gui/manager/ui_handler.h"
#include "text/chinese.h"
#include "tools/light_tuning_texts.h"

TForm7* Form7 = nullptr;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
// Frame numbers are two digits, and the search for them stops here.
constexpr int32_t kMaxFrames = 40;
constexpr int32_t kMaxAlpha = 250;
// Up, right-up, right, right-down, down, left-down, left, left-up.
constexpr const char* kDirectionCodes[] = {"U", "RU", "R", "RD", "D", "LD", "L", "LU"};

// A borrowed pointer, null when there is no field or it has no weather; callers fetch it each time
// instead of keeping it.
TRz_FieldWeather* Weather() {
  TFightField* field = FightField();
  return field ? field->Weather.get() : nullptr;
}

TMAlphaLight* WeatherLight() {
  TRz_FieldWeather* w = Weather();
  return w ? w->Overlay.get() : nullptr;
}

bool HasPicture(const std::string& name) {
  // With no picture database every name counts as missing.
  return PicDB && PicDB->IndexOfName(name) >= 0;
}

// Checks characters only: an empty text passes, and so does "1-2" when minus is allowed, so Number
// must still judge the result.
bool AllOf(std::string_view text, bool allowMinus) {
  return std::all_of(text.begin(), text.end(), [allowMinus](char c) {
    return (c >= '0' && c <= '9') || (allowMinus && c == '-');
  });
}

// A whole number of the text; false for anything else (also one that does
// not fit 32 bits).
bool Number(std::string_view text, int32_t& out) {
  // The whole text must be consumed, so "12a" fails, as do a leading "+" or a space, which
  // from_chars does not take.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds only the letters a to z; other bytes must match exactly.
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

TFq_Editor* Edit(TFq_GrBasic* parent, int32_t x, int32_t y, int32_t w, const char* text) {
  auto* e = new TFq_Editor(parent);
  e->SetPicture("editorBG", x, y, w, 18, true, 0, 0, 50, 20);
  e->SetColor(kWhite);
  e->SetText(text);
  return e;
}

void Restart(TMAlphaLight& light) {
  // Plays the same picture again with the light's present values, so a changed count, start or
  // interval is handed over at once.
  light.Play(light.PictureName, light.FrameCount, light.StartFrame, uint16_t(light.Interval));
}

}  // namespace

TForm7::TForm7() {
  ClassTag = "TForm7";
  SetPicture("panel15", 480, 310, 262, 213, true, 0, 0, 50, 50);
  SetBorders(15, 15, 15, 15);
  // The change hooks are assigned after the starting texts are set, so these defaults cannot reach
  // the handlers or alter the weather while the window is being built.
  LightNameEdit = Edit(this, 70, 42, 70, kDefaultLight);
  LightNameEdit->OnChange = [this] { LightNameEditChange(); };
  LightNameUp = new TFq_Button(this);
  LightNameUp->SetPicture("btn_module_1", 144, 40, 18, 11, true, 0, 0, 18, 11);
  LightNameUp->SetCaption("+");
  LightNameUp->OnLeftUp = [this] { LightNameUpDownClick(true); };
  LightNameDown = new TFq_Button(this);
  LightNameDown->SetPicture("btn_module_1", 144, 51, 18, 11, true, 0, 0, 18, 11);
  LightNameDown->SetCaption("-");
  LightNameDown->OnLeftUp = [this] { LightNameUpDownClick(false); };
  ShowXEdit = Edit(this, 200, 42, 26, "0");
  ShowYEdit = Edit(this, 228, 42, 26, "0");
  LightNumsEdit = Edit(this, 70, 66, 40, "1");
  LightStartEdit = Edit(this, 200, 66, 40, "1");
  LightGapTimeEdit = Edit(this, 70, 90, 40, "70");
  WaveHeightEdit = Edit(this, 200, 90, 40, "80");
  WaveDeepEdit = Edit(this, 70, 114, 40, "20");
  HeatAlphaEdit = Edit(this, 200, 114, 40, "8");
  HeatWaveSpeedEdit = Edit(this, 70, 138, 40, "1");
  GroundAlphaEdit = Edit(this, 70, 180, 40, "40");
  CoverAlphaEdit = Edit(this, 200, 180, 40, "10");
  for (TFq_Editor* e : {HeatAlphaEdit, GroundAlphaEdit, CoverAlphaEdit}) {
    e->ShowHint = true;
    e->Hint = lighttext::kMaxHint;
  }
  LightNumsEdit->OnChange = [this] { LightNumsEditChange(1); };
  LightStartEdit->OnChange = [this] { LightNumsEditChange(2); };
  LightGapTimeEdit->OnChange = [this] { LightNumsEditChange(3); };
  WaveHeightEdit->OnChange = [this] { WaveHeightEditChange(1); };
  WaveDeepEdit->OnChange = [this] { WaveHeightEditChange(2); };
  ShowXEdit->OnChange = [this] { WaveHeightEditChange(3); };
  ShowYEdit->OnChange = [this] { WaveHeightEditChange(4); };
  HeatAlphaEdit->OnChange = [this] { WaveHeightEditChange(5); };
  HeatWaveSpeedEdit->OnChange = [this] { WaveHeightEditChange(6); };
  GroundAlphaEdit->OnChange = [this] { GroundAlphaEditChange(1); };
  CoverAlphaEdit->OnChange = [this] { GroundAlphaEditChange(2); };
  CloseButton = new TFq_Button(this);
  CloseButton->SetPicture("Btn_Close_s_1", Width - 22, 4, 17, 17, true, 0, 0, 17, 17);
  CloseButton->OnLeftUp = [this] { appear(); };
  Visible = false;
}

TForm7::~TForm7() {
  // Clears the global only if it points at this window, so the next ShowLightTuningForm builds a
  // new one.
  if (Form7 == this) Form7 = nullptr;
}

void TForm7::Paint() {
  // The base paints first, so that the labels end up on top of the panel.
  TFq_Form::Paint();
  const TPoint at = AbsolutePos();
  const auto label = [&](int32_t x, int32_t y, const std::string& text) {
    Tju_Chinese::DrawText12(at.X + x, at.Y + y, 0, kWhite, 0, 0, 0, text);
  };
  label(10, 4, lighttext::kCaption);
  label(10, 22, (std::string(ShowWaveLight ? "[x] " : "[ ] ") + lighttext::kWaveLight));
  label(10, 44, lighttext::kLightName);
  label(166, 44, "X,Y");
  label(10, 68, lighttext::kLightNums);
  label(140, 68, lighttext::kLightStart);
  label(10, 92, lighttext::kGapTime);
  label(140, 92, lighttext::kWaveHeight);
  label(10, 116, lighttext::kWaveDeep);
  label(140, 116, lighttext::kHeatAlpha);
  label(10, 140, lighttext::kWaveSpeed);
  label(10, 162, (std::string(ShowWaveGround ? "[x] " : "[ ] ") + lighttext::kWaveGround));
  label(140, 140, std::string(HightLight ? "[x] " : "[ ] ") + lighttext::kHighLight);
}

// Hides the window, whatever its name suggests; the close button calls it.
void TForm7::appear() {
  Hide();
}

// Counts pictures named Name01, Name02 and so on, stopping at the first gap: with 01, 02 and 04
// present the result is 2. 0 means there is no such light.
int32_t TForm7::CountFrames(const std::string& Name) {
  int32_t count = 0;
  for (int32_t i = 1; i <= kMaxFrames; ++i) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%02d", i);
    if (!HasPicture(Name + digits)) break;
    count = i;
  }
  return count;
}

// Tries the plain name first and then the eight direction codes in table order, so 10002 may give
// "S10002" or "S10002RU". The result lacks the frame digits, as CountFrames and Play expect.
std::string TForm7::FindLightPictureName(int32_t Number) {
  const std::string base = "S" + std::to_string(Number);
  if (HasPicture(base + "01")) return base;
  for (const char* code : kDirectionCodes)
    if (HasPicture(base + code + "01")) return base + code;
  return "";
}

void TForm7::LightNameEditChange() {
  TMAlphaLight* light = WeatherLight();
  if (!light) return;
  const std::string name = LightNameEdit->Text;
  // A full name is a letter and five digits, so shorter texts are taken as still being typed and
  // left alone.
  if (name.size() <= 5) return;
  const int32_t frames = CountFrames(name);
  // An unknown name puts the default text back without touching the light that is playing.
  if (frames == 0) {
    LightNameEdit->SetText(kDefaultLight);
    return;
  }
  if (EqualNoCase(name, light->PictureName)) return;
  // The count and start are stored through their own handler first, because the final Play takes
  // them from the light. Until that call the light still plays its old picture.
  LightNumsEdit->SetText(std::to_string(frames));
  LightNumsEditChange(1);
  LightStartEdit->SetText("1");
  LightNumsEditChange(2);
  light->Play(name, light->FrameCount, light->StartFrame, uint16_t(light->Interval));
}

void TForm7::LightNameUpDownClick(bool Up) {
  const std::string& name = LightNameEdit->Text;
  int32_t n = 0;
  // Takes the five digits after the first letter, so "S10002RU" counts from 10002 and its
  // direction code is ignored.
  if (name.size() < 6 || !Number(std::string_view(name).substr(1, 5), n)) return;
  // Steps over numbers without a picture until one is found. Leaving 10002 to 60001, or 10000
  // misses in a row, ends the search with the text unchanged.
  for (int32_t step = 0; step < 10000; ++step) {
    n += Up ? 1 : -1;
    if (n < 10002 || n > 60001) return;
    const std::string found = FindLightPictureName(n);
    if (found.empty()) continue;
    LightNameEdit->SetText(found);
    LightNameEditChange();
    return;
  }
}

// Null for an unknown tag, which makes the caller return; WaveEdit works the same way.
TFq_Editor* TForm7::LightEdit(int32_t Tag) const {
  return Tag == 1   ? LightNumsEdit
         : Tag == 2 ? LightStartEdit
         : Tag == 3 ? LightGapTimeEdit
                    : nullptr;
}

TFq_Editor* TForm7::WaveEdit(int32_t Tag) const {
  switch (Tag) {
    case 1:
      return WaveHeightEdit;
    case 2:
      return WaveDeepEdit;
    case 3:
      return ShowXEdit;
    case 4:
      return ShowYEdit;
    case 5:
      return HeatAlphaEdit;
    case 6:
      return HeatWaveSpeedEdit;
    default:
      return nullptr;
  }
}

void TForm7::LightNumsEditChange(int32_t Tag) {
  TMAlphaLight* light = WeatherLight();
  TFq_Editor* edit = LightEdit(Tag);
  if (!light || !edit) return;
  // An emptied edit becomes "0" and is handled again; the second pass finds text and goes on.
  if (edit->Text.empty()) {
    edit->SetText("0");
    LightNumsEditChange(Tag);
    return;
  }
  const int32_t current = Tag == 1   ? light->FrameCount
                          : Tag == 2 ? light->StartFrame
                                     : light->Interval;
  int32_t v = 0;
  // Signs, letters and numbers beyond 32 bits are refused by putting back the value in use.
  if (!AllOf(edit->Text, false) || !Number(edit->Text, v)) {
    edit->SetText(std::to_string(current));
    return;
  }
  // Limited before the narrowing cast, which would otherwise wrap: 300 is stored as 255, not 44.
  // The interval stops at 65535 because Play takes it as 16 bits.
  if (Tag == 1) light->FrameCount = uint8_t(std::min(v, 255));
  if (Tag == 2) light->StartFrame = uint8_t(std::min(v, 255));
  if (Tag == 3) light->Interval = std::min(v, 65535);
  const int32_t stored = Tag == 1   ? light->FrameCount
                         : Tag == 2 ? light->StartFrame
                                    : light->Interval;
  edit->SetText(std::to_string(stored));
  Restart(*light);
}

// Writes each value twice: into the weather's own setting and then into the light now playing. The
// weather comes first, so the setting is kept even when there is no light.
void TForm7::WaveHeightEditChange(int32_t Tag) {
  TRz_FieldWeather* weather = Weather();
  TFq_Editor* edit = WaveEdit(Tag);
  if (!weather || !edit) return;
  if (edit->Text.empty()) {
    edit->SetText("0");
    WaveHeightEditChange(Tag);
    return;
  }
  int32_t* field = nullptr;
  switch (Tag) {
    case 1:
      field = &weather->WaveBand;
      break;
    case 2:
      field = &weather->WaveAmplitude;
      break;
    case 3:
      field = &weather->OverlayX;
      break;
    case 4:
      field = &weather->OverlayY;
      break;
    case 5:
      field = &weather->OverlayBlend;
      break;
    default:
      field = &weather->WaveStep;
      break;
  }
  int32_t v = 0;
  // A lone "-" passes the character test but is not a number, so it too is replaced by the current
  // value.
  if (!AllOf(edit->Text, true) || !Number(edit->Text, v)) {
    edit->SetText(std::to_string(*field));
    return;
  }
  // Only the X and Y offsets may be negative; -5 as a wave height becomes 0.
  if (v < 0 && Tag != 3 && Tag != 4) v = 0;
  // The cap of 250 also keeps the later cast to uint8_t from wrapping.
  if (Tag == 5) v = std::min(v, kMaxAlpha);
  *field = v;
  edit->SetText(std::to_string(v));
  TMAlphaLight* light = weather->Overlay.get();
  if (!light) return;
  switch (Tag) {
    case 1:
      light->WaveHalfPeriod = v;
      break;
    case 2:
      light->WaveAmplitude = v;
      break;
    case 3:
      light->MapX = v;
      break;
    case 4:
      light->MapY = v;
      break;
    case 5:
      light->Intensity = uint8_t(v);
      break;
    default:
      light->WaveStep = v;
      break;
  }
}

// Sets the two strengths that live in the weather alone, so no light is needed or restarted.
void TForm7::GroundAlphaEditChange(int32_t Tag) {
  TRz_FieldWeather* weather = Weather();
  TFq_Editor* edit = Tag == 1 ? GroundAlphaEdit : Tag == 2 ? CoverAlphaEdit : nullptr;
  if (!weather || !edit) return;
  if (edit->Text.empty()) {
    edit->SetText("0");
    GroundAlphaEditChange(Tag);
    return;
  }
  int32_t v = 0;
  // Unlike the other handlers, a text that is not a number stays in the edit and the weather keeps
  // its value.
  if (!Number(edit->Text, v)) return;
  const int32_t clamped = std::clamp(v, 0, kMaxAlpha);
  // Rewrites the edit only when the limit changed the number: 400 becomes 250, while 40 is left as
  // typed.
  if (clamped != v) edit->SetText(std::to_string(clamped));
  (Tag == 1 ? weather->WaveStrength : weather->WashAlpha) = clamped;
}

void ShowLightTuningForm() {
  // Without the window handler nothing is created, so Form7 never points at a window that was not
  // added to it.
  if (!UIHandler) return;
  if (!Form7) {
    Form7 = new TForm7();
    UIHandler->AddWindow(Form7);
  }
  Form7->Show();
}
