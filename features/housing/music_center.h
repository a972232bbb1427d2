#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gui/forms/form.h"

class TFq_FixedButton;

namespace registration {
class WindowRegistry;
}  // namespace registration

// The music centre: the house tracks, ten to a page, with Play, Stop,
// Previous and Next. Entry 0 is empty, 1 the preset "BGM0011", 2 "BGM0047",
// then the wave files found under "sound\" (each name less its extension).
// A choice is sent (62/61) and stored in "User\<id>MC.Txt"; the server's
// house music reply plays it, confirms the entry and clears Busy.
class TMusicCenter : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 242;
  static constexpr int32_t kHeight = 379;
  static constexpr int32_t kRows = 10;
  static constexpr int32_t kRowStep = 19;
  static constexpr int32_t kRowWidth = 157;
  static constexpr double kActionGapMs = 1500;
  static constexpr double kScanGapMs = 2000;

  TMusicCenter();
  ~TMusicCenter() override;

  // Lists the folder again.
  void ScanSoundFolder();
  // The first entry 1..Count whose name equals Name ignoring letter case;
  // 0 when none.
  int32_t IndexOfName(std::string_view Name) const;
  // Entry 0..Count's name; empty for any other entry.
  std::string NameOf(int64_t Entry) const;
  uint16_t Count() const { return uint16_t(Names.size() - 1); }

  void Show() override;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  void SyncPage();
  void PageUp();
  void PageDown();
  void PlayClick();
  void StopClick();
  void NextClick();
  void PrevClick();
  // Applies and stores the selection: sent and written only when it
  // changes what plays on a furniture floor.
  void SaveHouseMusic();
  // The row 1..10 under the screen point, 0 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // A row's text and its left offset within the row.
  std::string RowText(int32_t Entry, int32_t& Offset) const;
  bool Playing() const;
  void SetPlaying(bool Flag);

  std::vector<std::string> Names{"", "BGM0011", "BGM0047"};
  std::vector<std::string> Files;  // the listed files with their extension
  int32_t Current = 0;
  int32_t Page = 0;
  uint8_t HoverRow = 0;
  uint8_t Busy = 0;
  double LastAction = 0;
  double LastScan = 0;
  uint8_t SceneMusic = 0;
  TFq_FixedButton* PlayIndicator = nullptr;
  TFq_FixedButton* PlayButton = nullptr;
  TFq_FixedButton* StopButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

 private:
  // Play, Stop, Next, Previous and the double click: refused while a reply
  // is awaited and within 1.5 s of the last accepted one.
  bool Gate();
};

extern TMusicCenter* MusicCenterForm;

// The house's music centre: the window once made, else one made on first
// use (tests and the start before the windows exist).
TMusicCenter& MusicCenter();

// The per-character music file "User\<id>MC.Txt": its one line, and the
// first integer of its first line (leading blanks and a minus sign allowed,
// at most nine digits); 1 when the text holds none.
std::string HouseMusicLine(int32_t Entry);
int32_t ReadHouseMusicEntry(std::string_view Text);

void RegisterWindowClasses_music_center(registration::WindowRegistry& Factories);
