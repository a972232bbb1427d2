#pragma once
// The Friends tab of the social window: five friend entries a page with
// their portraits, texts, states and mail marks, ticks for mailing and
// removing, a double click to whisper.

#include <array>
#include <cstdint>
#include <memory>

class TFq_FixedForm;
class TFq_FixedButton;
class TFq_Editor;
class TFq_panel;
class TGy_ElementIconPanel;
class THuman;

class TSocialFriendsPage {
 public:
  static constexpr int32_t kRows = 5;

  explicit TSocialFriendsPage(TFq_FixedForm& Owner);
  ~TSocialFriendsPage();
  TSocialFriendsPage(const TSocialFriendsPage&) = delete;
  TSocialFriendsPage& operator=(const TSocialFriendsPage&) = delete;

  void Open();
  void Close();
  void Paint();
  // Window-relative; true when it fell on a row.
  bool DblClick(int32_t X, int32_t Y);

  void PaintFriendRows();
  void PrevFriendPage();
  void NextFriendPage();
  void ToggleFriendTick(int32_t Row);  // 1..5
  void MailTickedFriends();
  void RemoveTickedFriends();
  void SendRemoveFriend();
  void RemoveAllTicked();
  // The ticks went with a group letter: the count and the rows' boxes clear.
  void ForgetTicks();
  void OpenFriendMail(int32_t Row);    // 1..5
  void WhisperFriendRow(int32_t Row);  // 0..4
  // The entry shown in a row (1..5) of the current page.
  int32_t EntryOfRow(int32_t Row) const { return 5 * (FriendPage - 1) + Row - 1; }

  int32_t FriendPage = 1;
  int32_t FriendPageCount = 1;
  std::array<bool, kRows + 1> FriendRowTicked{};  // rows 1..5
  int32_t FriendTickedCount = 0;
  std::array<int32_t, kRows + 1> RowStates{};  // rows 1..5
  int32_t MailBlinkTick = 0;
  int32_t MailBlinkPhase = 0;

  struct Row {
    TFq_Editor* Name = nullptr;
    TFq_Editor* Text1 = nullptr;
    TFq_Editor* Text2 = nullptr;
    TGy_ElementIconPanel* Element = nullptr;
    TFq_panel* State = nullptr;
    TFq_panel* Class = nullptr;
    TFq_FixedButton* Mail = nullptr;
    TFq_panel* MailGrey = nullptr;
    TFq_FixedButton* Tick = nullptr;
    std::unique_ptr<THuman> Figure;
    bool Shown = false;  // holds an entry at the last paint
  };
  std::array<Row, kRows + 1> Rows;  // 1..5
  TFq_FixedButton* PrevArrow = nullptr;
  TFq_FixedButton* NextArrow = nullptr;
  TFq_FixedButton* SendMailButton = nullptr;
  TFq_FixedButton* DeleteButton = nullptr;

 private:
  void SetTickPictures();
  void ClearRowTicks();
  void DrawPageNumbers();
  void FillRow(int32_t Row, int32_t Entry);

  TFq_FixedForm& owner_;
  bool open_ = false;
};
