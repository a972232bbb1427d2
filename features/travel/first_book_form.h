#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace net {
class Composer;
class Dispatcher;
}  // namespace net

namespace registration {
class WindowRegistry;
}  // namespace registration

// One line of the guide name file: the number before the comma (kept,
// unused) and the caption after it.
struct TGuideEntry {
  int32_t Number = 0;
  std::string Caption;
};

inline constexpr int32_t kGuideMaps = 42;
inline constexpr int32_t kGuidePages = 21;
inline constexpr int32_t kGuideItemsPerMap = 10;

// Entries 1..42 belong to the maps of the same number; entry 0 is unused.
using TGuideEntries = std::array<TGuideEntry, kGuideMaps + 1>;

// What reading "\txt\GuideName.txt" gave: the entries read before a bad line
// and, for a bad line or a 43rd entry, its entry number (0 when none) with
// the text the player is told.
struct TGuideNames {
  TGuideEntries Entries{};
  int32_t BadEntry = 0;
  std::string Error;
};
TGuideNames ParseGuideNames(std::string_view text);

// The items that can be found on each map (1..42), in display order, 0
// after the last; row 0 is unused.
const std::array<std::array<uint16_t, kGuideItemsPerMap>, kGuideMaps + 1>& GuideMapItems();

// The guide book: 21 double pages of two maps each, with the maps' pictures,
// name plates, level captions and items, and for each map a "jump" (teleport
// with the book item, or for one mall point when the server opened the book)
// and a "leave" (the server's other way there). While it is open the
// always-visible interface is hidden and the book item's slot is reserved.
class TfirstBookForm : public TFq_FixedForm {
 public:
  static constexpr uint8_t kBusyKind = 19;
  static constexpr uint16_t kBookItem = 34227;
  static constexpr uint16_t kBookItem2 = 34255;
  static constexpr uint16_t kIntroMark = 13001;
  static constexpr std::string_view kNone = "None";

  TfirstBookForm();

  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* CloseButton2 = nullptr;
  TFq_FixedButton* BackButton = nullptr;
  TFq_FixedButton* ForwardButton = nullptr;
  TFq_FixedButton* JumpLeftButton = nullptr;
  TFq_FixedButton* JumpRightButton = nullptr;
  TFq_FixedButton* LeaveLeftButton = nullptr;
  TFq_FixedButton* LeaveRightButton = nullptr;

  uint8_t Page = 1;         // 1..21
  int32_t Backdrop = -1;    // the large picture behind the book; -1 not loaded
  uint8_t ChosenMap = 0;    // 1..42, 0 none
  uint8_t ItemSlot = 0;     // the book item's bag slot; 0 when the server opened the book
  std::string RequestText;  // the body of 23/134 after the codes
  TGuideEntries Guide{};
  std::array<std::string, 3> Captions;  // 1 left, 2 right; 0 always "None"

  // The page's pictures, -1 when missing.
  int32_t LeftMapPicture = -1;
  int32_t RightMapPicture = -1;
  int32_t LeftPlatePicture = -1;
  int32_t RightPlatePicture = -1;
  int32_t ItemFramePicture = -1;
  std::array<std::array<int32_t, kGuideItemsPerMap>, 2> ItemIcons{};  // left, right

  // Reads the guide name file; a bad line is logged and the entries read
  // before it stay.
  void ReadGuideNames();
  // The bag's use of a guide book item (the battle refusal is the bag's).
  void UseItem(uint8_t Slot);
  void OpenBook();
  void PageBack();
  void PageForward();
  void SetPageNames(int32_t P);
  void JumpLeft();
  void JumpRight();
  void LeaveLeft();
  void LeaveRight();
  void Leave();
  void Travel();
  void ClearTarget() { ChosenMap = 0; }
  // The frame's drawing while the book is open, before the windows paint.
  void DrawPages();
  void DrawItemLists();

  void Paint() override;
  void Hide() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

 private:
  void LoadPagePictures();
  void Jump(int32_t Map);
  void ShowPageButtons();
  void ForgetItemSlot();
};

extern TfirstBookForm* FirstBookForm;

// The three travel requests 23/129, 23/134 and 23/137 and the server's word
// 23/236 that opens the book.
void RegisterFirstBookMessages(net::Dispatcher& handlers, net::Composer& builders);
void RegisterWindowClasses_firstBook(registration::WindowRegistry& Factories);
