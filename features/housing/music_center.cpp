// The music centre window: its track list from the sound folder, the page
// and row choice, and the selection sent to the server and kept on disk.
#include "features/housing/music_center.h"

#include <strings.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/map_rules.h"
#include "graphics/primitives.h"
#include "gui/input/input_device.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/connect.h"
#include "platform/clock.h"
#include "platform/display_globals.h"
#include "platform/files.h"
#include "player/player.h"
#include "text/chinese.h"

TMusicCenter* MusicCenterForm = nullptr;

namespace {
namespace music_centre {

constexpr uint32_t kRowWash = 0xFFFF00;  // TColor $00BBGGRR: cyan
constexpr uint8_t kRowWashAlpha = 80;
constexpr uint32_t kChosen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;

// The sizes are compared first because strncasecmp is told to read a.size() bytes of both, and a
// string_view need not end in a null.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Sound effects and the preset's own file are not tracks, nor are files
// too short to be music.
bool Skipped(const std::string& file) {
  // The limit itself still counts as too short: a file of 35,000 bytes is skipped, one of 35,001
  // is listed.
  constexpr uint64_t kShortest = 35'000;
  const std::string_view name(file);
  // Only the first three letters count, so "seb01.wav" and "WAV9904.wav" both drop out whatever
  // follows.
  if (name.size() >= 3 &&
      (SameText(name.substr(0, 3), "SEB") || SameText(name.substr(0, 3), "WAV")))
    return true;
  if (SameText(name, "BGM0011.WAV") || SameText(name, "9911.WAV")) return true;
  // A name that cannot be resolved to a path is skipped as well.
  const std::optional<std::string> path = platform::ResolvePath("sound\\" + file);
  // A regular file of at most 35,000 bytes is no music.
  return !path || platform::IsRegularFile(*path, kShortest);
}

}  // namespace music_centre
}  // namespace

TMusicCenter::TMusicCenter() {
  ClassTag = "TMusicCenter";
  SetPicture("form_MusicCenter", 230, 260, kWidth, kHeight, true, 0, 0, kWidth, kHeight);
  SetBorders(75, 90, 80, 53);
  TFq_FixedButton* small =
      NewActionButton(this, "Btn_Close_s_1", 205, 23, 17, 17, [this] { Hide(); });
  small->CloseSound = true;
  TFq_FixedButton* close =
      NewActionButton(this, "btn_Close_1", 72, 344, 88, 25, [this] { Hide(); });
  close->CloseSound = true;
  // The indicator is made first, so it lies above the Play button.
  PlayIndicator = NewPictureButton(this, "btn_m_Play", 60, 306, 21, 21);
  PlayIndicator->SetHint("play");
  PlayButton = NewPictureButton(this, "btn_m_Play", 60, 306, 21, 21);
  PlayButton->SetHint("play");
  // Only the Play button gets a handler. The indicator made above has the same place and size and
  // merely shows the state.
  PlayButton->OnLeftDown = [this] { PlayClick(); };
  StopButton = NewActionButton(this, "btn_m_Stop", 90, 306, 21, 21, [this] { StopClick(); });
  StopButton->SetHint("Time out");
  PrevButton = NewActionButton(this, "btn_m_Prev", 120, 306, 21, 21, [this] { PrevClick(); });
  PrevButton->SetHint("Previous");
  NextButton = NewActionButton(this, "btn_m_Next", 150, 306, 21, 21, [this] { NextClick(); });
  NextButton->SetHint("Next");
  NewActionButton(this, "Btn_ArrowUP_1", 112, 51, 11, 13, [this] {
    PageUp();
  })->SetHint("Previous");
  NewActionButton(this, "Btn_ArrowDn_1", 112, 273, 11, 13, [this] { PageDown(); })->SetHint("Next");
  ScanSoundFolder();
  Visible = false;
}

TMusicCenter::~TMusicCenter() {
  // The instance made early by MusicCenter() is never stored in the global, so the test keeps the
  // end of one object from clearing a pointer to another.
  if (MusicCenterForm == this) MusicCenterForm = nullptr;
}

// Rebuilds both lists from nothing. Three fixed names come first, so Files[i] is entry i + 3: the
// first file found is entry 3. An entry is only a position in this list, so the same number can
// mean another track after the folder changes.
void TMusicCenter::ScanSoundFolder() {
  Files.clear();
  // The length test keeps size() - 4 below from wrapping round and leaves out a file whose name
  // would be empty.
  for (std::string& file : platform::ListFiles("sound\\*.wav"))
    if (!music_centre::Skipped(file) && file.size() > 4) Files.push_back(std::move(file));
  Names.assign({"", "BGM0011", "BGM0047"});
  for (const std::string& file : Files)
    Names.push_back(file.substr(0, file.size() - 4));
}

// The search starts at 1 so that 0 can mean "not found". With duplicates the lower entry wins: if
// the folder also lists BGM0047.wav, that name still gives 2.
int32_t TMusicCenter::IndexOfName(std::string_view Name) const {
  for (size_t i = 1; i < Names.size(); ++i)
    if (music_centre::SameText(Names[i], Name)) return int32_t(i);
  return 0;
}

// Negative and too large numbers are tested before the index is used, so a stored entry such as -5
// gives an empty name.
std::string TMusicCenter::NameOf(int64_t Entry) const {
  return Entry >= 0 && size_t(Entry) < Names.size() ? Names[size_t(Entry)] : std::string();
}

// The indicator's visibility is the playing state itself; no other flag is kept beside it.
bool TMusicCenter::Playing() const {
  return PlayIndicator && PlayIndicator->Visible;
}

void TMusicCenter::SetPlaying(bool Flag) {
  if (PlayIndicator) PlayIndicator->Visible = Flag;
}

// Opening the window lights the indicator and selects an entry, but sends nothing, since
// SaveHouseMusic is not called.
void TMusicCenter::Show() {
  TFq_Form::Show();
  SyncPage();
  SetPlaying(true);
}

// Entries count from 1 and pages from 0, hence the - 1: entry 10 is on page 0, entry 11 on page 1.
// A stopped (0) or vanished entry falls back to the preset.
void TMusicCenter::SyncPage() {
  if (Current > 0 && Current <= Count()) {
    Page = (Current - 1) / kRows;
  } else {
    Current = 1;
    Page = 0;
  }
}

// Asking has an effect: an accepted call starts the next 1.5 s wait, so each action must ask once.
// A refused call leaves LastAction alone and does not lengthen the wait. LastAction 0 means
// nothing was accepted yet.
bool TMusicCenter::Gate() {
  if (Busy == 1) return false;
  const double now = GetTickCount();
  if (LastAction != 0 && now - LastAction < kActionGapMs) return false;
  LastAction = now;
  return true;
}

void TMusicCenter::PageUp() {
  if (Page >= 1) --Page;
}

void TMusicCenter::PageDown() {
  // The last page is (Count - 1) / 10: 20 entries end on page 1, 21 on page 2.
  if (Page < (Count() - 1) / kRows) ++Page;
}

void TMusicCenter::PlayClick() {
  if (!Gate()) return;
  SetPlaying(true);
  SaveHouseMusic();
}

// Entry 0 has the empty name, so stopping is sent and stored as a choice like the others.
void TMusicCenter::StopClick() {
  if (!Gate()) return;
  Current = 0;
  SetPlaying(false);
  SaveHouseMusic();
}

void TMusicCenter::NextClick() {
  // The gate is asked before the end of the list is tested, so a click on the last track also uses
  // up the 1.5 s.
  if (!Gate() || Current >= Count()) return;
  ++Current;
  Page = (Current - 1) / kRows;
  SaveHouseMusic();
}

void TMusicCenter::PrevClick() {
  if (!Gate() || Current <= 1) return;
  --Current;
  Page = (Current - 1) / kRows;
  SaveHouseMusic();
}

// Picks no row itself; it sends Current, which LeftButtonUp sets.
void TMusicCenter::DblClick() {
  TFq_Form::DblClick();
  if (Gate()) SaveHouseMusic();
}

// Every early return comes before Busy is set, so a selection that is not sent never locks the
// buttons.
void TMusicCenter::SaveHouseMusic() {
  if (!LocalPlayer) return;
  TPlayer& p = *LocalPlayer;
  if (p.HouseMusicEntry == Current) return;
  // Two entries can share one name, such as entry 2 and a BGM0047.wav from the folder; moving
  // between them changes nothing that is heard.
  if (NameOf(p.HouseMusicEntry) == NameOf(Current)) return;
  if (!IsKind0156(p.FloorKind)) return;
  if (Current > Count()) return;
  Busy = 1;
  // Send is handed only the message numbers, so the player's entry is updated before the call. It
  // also makes a repeat of the same choice stop at the first comparison.
  p.HouseMusicEntry = Current;
  if (FConnect) FConnect->Send(62, 61, 0);
  // The request is out: a file that cannot be written is only not kept.
  if (!platform::DirExists("User")) platform::CreateDir("User");
  const std::string line = HouseMusicLine(p.HouseMusicEntry);
  platform::WriteFileAtomic("User\\" + std::to_string(p.Id) + "MC.Txt", line.data(), line.size());
}

std::string HouseMusicLine(int32_t Entry) {
  return std::to_string(Entry) + "\r\n";
}

// Reading stops at the first character that is no digit: "12\r\n" gives 12 and "-5" gives -5. A
// stored 0 stays 0, so a stopped house differs from an empty text, which gives the preset.
int32_t ReadHouseMusicEntry(std::string_view Text) {
  size_t i = 0;
  while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\t'))
    ++i;
  const bool minus = i < Text.size() && Text[i] == '-';
  if (minus) ++i;
  int64_t value = 0;
  size_t digits = 0;
  // Nine digits reach at most 999,999,999, which fits the int32_t returned.
  for (; i < Text.size() && Text[i] >= '0' && Text[i] <= '9' && digits < 9; ++i, ++digits)
    value = value * 10 + (Text[i] - '0');
  if (digits == 0) return 1;
  return int32_t(minus ? -value : value);
}

int32_t TMusicCenter::RowAt(int32_t X, int32_t Y) const {
  const TPoint at = AbsolutePos();
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t top = at.Y + 75 + (i - 1) * kRowStep;
    // The lower bound belongs to the row and the upper one does not, so rows never overlap: 93
    // pixels below the window's top is row 1, 94 is row 2.
    if (X >= at.X + 41 && X < at.X + 41 + kRowWidth && Y >= top && Y < top + kRowStep) return i;
  }
  return 0;
}

std::string TMusicCenter::RowText(int32_t Entry, int32_t& Offset) const {
  std::string text = Entry == 1 ? "Preset music" : Entry == 2 ? "Angel Wings" : NameOf(Entry);
  // Counts 8 pixels a character: "Angel Wings" has 11, so (157 - 88) / 2 = 34. 19 characters still
  // fit with offset 2; 20 give a negative offset and are cut to 19.
  Offset = (kRowWidth - 8 * int32_t(text.size())) / 2;
  if (Offset < 0) {
    Offset = 0;
    if (Entry > 2 && text.size() > 19) text.resize(19);
  }
  return text;
}

void TMusicCenter::Paint() {
  namespace m = music_centre;
  TFq_Form::Paint();
  if (PlayButton && PlayButton->Look == 1) SetPlaying(false);
  if (Current == 0) SetPlaying(false);
  const TPoint at = AbsolutePos();
  // Worked out anew at each paint; LeftButtonUp relies on this value.
  HoverRow = InputDevice ? uint8_t(RowAt(InputDevice->MouseX, InputDevice->MouseY)) : 0;
  // The row length is ScreenWidth * 2 because a pixel of the 16-bit buffer takes two bytes.
  if (HoverRow != 0 && FrameBuffer)
    FillRectARGB16(ScreenWidth, ScreenHeight, FrameBuffer, int32_t(ScreenWidth) * 2, at.X + 41,
                   at.Y + 75 + (HoverRow - 1) * kRowStep, kRowWidth, 21,
                   ColorToARGB(m::kRowWashAlpha, m::kRowWash));
  for (int32_t i = 1; i <= kRows; ++i) {
    const int32_t n = Page * kRows + i;
    // Row 3 of page 1 is entry 13. Once one entry is past Count, the later rows are too.
    if (n > Count()) break;
    int32_t offset = 0;
    const std::string text = RowText(n, offset);
    Tju_Chinese::DrawText(at.X + 43 + offset, at.Y + 78 + (i - 1) * kRowStep, 0,
                          n == Current ? m::kChosen : m::kWhite, 0, Tju_Chinese::kOneLine, 16,
                          text);
  }
}

void TMusicCenter::LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::LeftButtonUp(Shift, X, Y);
  // Uses the row found by the last paint, not X and Y. The row may lie below the last track;
  // SaveHouseMusic turns down such an entry.
  if (HoverRow >= 1 && HoverRow <= kRows) Current = Page * kRows + HoverRow;
}

// Moving the mouse over the window refreshes the list, at most once in 2 s, so the disk is not
// read at every move.
void TMusicCenter::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TFq_Form::MouseMove(Shift, X, Y);
  const double now = GetTickCount();
  if (now - LastScan < kScanGapMs) return;
  LastScan = now;
  ScanSoundFolder();
}

TMusicCenter& MusicCenter() {
  if (MusicCenterForm) return *MusicCenterForm;
  // Made once and never deleted. The constructor does not set MusicCenterForm, so once the real
  // window exists callers get that one, and nothing chosen in the early object carries over.
  static TMusicCenter* early = new TMusicCenter();
  return *early;
}

void RegisterWindowClasses_music_center(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TMusicCenter", registration::WindowClass<TMusicCenter>("features/housing",
                                                                              {&MusicCenterForm}));
}
