#pragma once
// The public notice board and the guild notice board: one page of notices,
// the paging state the server keeps in step, and the rows a click opens.
// The guild board has no window of its own: the social window's guild
// notice page draws it through DrawList and wires its buttons to it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;

namespace notice_board {

inline constexpr uint8_t kPublicBoard = 1;
inline constexpr uint8_t kGuildBoard = 2;
inline constexpr size_t kNameBytes = 14;
inline constexpr size_t kTitleBytes = 30;
inline constexpr size_t kTextBytes = 152;
inline constexpr int32_t kMessageMs = 1300;
inline constexpr int32_t kPublicRows = 10;
inline constexpr int32_t kGuildRows = 6;
inline constexpr uint8_t kPublicPageCap = 25;
inline constexpr uint8_t kGuildPageCap = 16;

inline constexpr const char* kAtLastPage = "At the last page";
inline constexpr const char* kNeedLevel10 = "Can't send until LV10";

// The board's text colour (yellow) and the footer's (white), $00BBGGRR.
inline constexpr uint32_t kRowColour = 0x00FFFF;
inline constexpr uint32_t kFooterColour = 0xFFFFFF;
// The hovered row's wash: red 158, green 250, blue 254 at alpha 80.
inline constexpr uint32_t kHighlightColour = 0xFEFA9E;
inline constexpr uint8_t kHighlightAlpha = 80;

// "yyyy/mm/dd hh:nn:ss" of a notice time; empty for 0 or no date.
std::string NoticeTimeText(double Time);
// Pages of Count notices, PerPage a page; a count of 0 is one page.
int32_t PageCountOf(uint32_t Count, int32_t PerPage);

// The notice text of 82/2 and 82/12, the payload from the minor on: lengths
// running past the body yield what is there.
struct TNoticeText {
  std::string Title;
  int32_t AuthorId = 0;
  std::string Text;
};
TNoticeText ReadNoticeText(std::string_view Payload);

}  // namespace notice_board

// One row of a board.
struct TNoticeEntry {
  int32_t AuthorId = 0;  // 0: an empty row
  std::string Name;      // at most 14 bytes
  std::string Title;     // at most 30 bytes
  double Time = 0;       // days since 30 December 1899; 0 none
  std::string TimeText;  // formatted once, when the list arrives
};

class TNoticeBoardForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 658;
  static constexpr int32_t kHeight = 385;

  TNoticeBoardForm();
  ~TNoticeBoardForm() override;

  std::array<TNoticeEntry, 11> Entries{};  // rows 1..10; 0 stays empty
  std::array<int32_t, 11> NoticeIds{};     // 1..10
  int32_t SelectedId = 0;
  double SelectedTime = 0;
  uint8_t PageAsked = 1;
  int32_t PageCount = 0;
  int32_t CurrentPage = 0;
  uint8_t PreviousPage = 1;
  uint8_t BoardKind = notice_board::kPublicBoard;

  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* CloseButton = nullptr;
  TFq_FixedButton* AddNewButton = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* RefreshButton = nullptr;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

  virtual void DrawRowHighlight(int32_t X, int32_t Y);
  virtual void OpenNotice(int32_t Row);
  virtual void ShowNoticeText(std::string_view Payload);

  void ClearEntries();
  // 82/1 (and the guild's 82/11): the payload from the minor on.
  void RecvNoticeList(std::string_view Payload);
  virtual void RecvPageInfo(std::string_view Payload);
  virtual void PrevPage();
  virtual void NextPage();
  virtual void Refresh();
  virtual void AddNew();
  // The row (1..10) whose click rectangle holds the screen point; 0 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

 protected:
  // Pages asked with 82/2 here, 82/8 on the guild board.
  virtual void AskPage();
  void StepBack();
  void StepForward(uint8_t Cap);
  void ClearAndAskFirstPage();
};

class TOrgNoticeForm : public TNoticeBoardForm {
 public:
  TOrgNoticeForm();
  ~TOrgNoticeForm() override;

  // Member-table slots of each row's author (0..6); 0 none.
  std::array<uint8_t, 7> AuthorIndexes{};

  void Paint() override {}
  void DrawRowHighlight(int32_t, int32_t) override {}
  void OpenNotice(int32_t Row) override;
  void ShowNoticeText(std::string_view Payload) override;
  void RecvPageInfo(std::string_view Payload) override;
  void PrevPage() override;
  void NextPage() override;
  void Refresh() override;
  void AddNew() override;

  void DrawList(int32_t X, int32_t Y);
  void MatchAuthors();
  void ResetPaging();
  // 82/15: "Erased <name>[<title>] message".
  void RecvNoticeErased(std::string_view Payload);
  // The row (1..6) of the social window's double-click rectangles at a
  // point relative to that window; 0 none.
  static int32_t PageRowAt(int32_t X, int32_t Y);
  // A double click on the social window's row: the row's notice selected
  // and opened.
  void OpenPageRow(int32_t Row);

 protected:
  void AskPage() override;
};

extern TNoticeBoardForm* NoticeBoardForm;
extern TOrgNoticeForm* OrgNoticeForm;
