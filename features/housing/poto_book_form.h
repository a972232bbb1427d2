#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/forms/fixed_form.h"

class TFq_panel;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The photo book: page by page, full screen, the photos of the marks the
// player has collected, twenty a page. A photo plays its film; the book
// comes back at the same page when the film ends. While it is open the
// in-game interface is hidden and the book's music plays.
class TPotoBookForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kPhotosPerPage = 20;
  static constexpr uint16_t kSpecialPosition = 2;
  static constexpr uint16_t kSpecialMark = 50337;

  TPotoBookForm();
  ~TPotoBookForm() override;

  int32_t Background = -1;  // the large picture "PhotoBook"
  int32_t DigitPicture = -1;
  std::array<TFq_panel*, kPhotosPerPage + 1> Panels{};  // 1..20
  uint8_t Page = 1;
  uint8_t PageCount = 1;
  int32_t PressedPhoto = 0;
  uint8_t SkipRelease = 0;
  std::string AlternateFilm;  // played after the current film; empty none
  uint8_t MusicStarted = 0;

  // The furniture or the item in the bag, after the caller hid the
  // interface: from page 1, the release that opened it ignored.
  void OpenFromUse();
  // Any other opener (the extra bag): at the page last viewed.
  void Show() override { Open(); }
  void Open();
  void RecalcPages();
  void Hide() override;
  void Paint() override;
  void PressTag(int32_t Tag);
  void ClickPhoto(int32_t Tag);
  void PrevPage();
  void NextPage();
  void ShowPage(uint8_t Number);
  void ClearPanels();
  // The special-photo row (1-based) of photo position p; 0 when none.
  static int32_t SpecialIndex(int32_t Position);
  // Film and picture names of photo position p: prefix and four digits.
  static std::string PhotoName(const char* Prefix, int32_t Position);

 private:
  uint8_t CountPages() const;
  static bool Collected(uint16_t Mark);
};

extern TPotoBookForm* PhotoBook;

void RegisterWindowClasses_potoBook(registration::WindowRegistry& Factories);
