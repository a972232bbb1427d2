#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "features/social/personal_profile.h"

class TFq_Editor;
class TFq_FixedButton;
class TFq_FixedForm;
class TFq_panel;
class TGy_ElementIconPanel;
class THuman;
class TSocialGamePage;

// What the personal page asks of code above it; each slot's neutral answer
// is noted.
struct TPersonalPageLinks {
  // The nickname holds no banned word (an empty one passes); neutral: true.
  std::function<bool(std::string_view text)> CheckNameText;
  // The player's guild name and his place in it ("Leader", "Vice" or
  // empty); neutral: not in a guild (both empty).
  std::function<std::pair<std::string, std::string>()> GuildCard;
};
TPersonalPageLinks& PersonalPageLinks();

// The personal page of the social window: the character card of the local
// player, the profile editors (nickname, birthday, online state) shared with
// the friend list's top, and the fate heart on the main screen.
class TSocialPersonalPage {
 public:
  explicit TSocialPersonalPage(TFq_FixedForm& Owner);
  ~TSocialPersonalPage();
  TSocialPersonalPage(const TSocialPersonalPage&) = delete;
  TSocialPersonalPage& operator=(const TSocialPersonalPage&) = delete;

  void Open();
  void Close();
  void Paint();

  // The shared profile controls at the friend list's places, shown; the
  // friend list page calls it when it opens.
  void ShowAtFriendList();
  // Hides the shared profile controls.
  void HideProfileControls();

  // --- Profile ---------------------------------------------------------------
  // The own-character record's birth bytes (year - 1900, month, day): the
  // profile keeps them and the editors show them.
  void ShowBirthDate(uint8_t Year, uint8_t Month, uint8_t Day);
  // The own-character record's nickname: the player, the editor and the
  // saved value take it.
  void ShowNickname(const std::string& Text);
  // The editors and the type choice from the stored profile.
  void LoadPersonalPage();
  void ChooseOnline();
  void ChooseBusy();
  void BirthdayEdited();
  void ClampBirthday();
  void ComputeSunSign();
  void SavePersonalSettings();    // OK
  void CancelPersonalSettings();  // Cancel, and hiding the window
  // Opening the friend list takes what the editors hold as saved.
  void KeepEditsAsSaved();
  void MarkSettingsDirty() { SettingsDirty = true; }
  // A nickname typed but not saved offers OK and Cancel.
  void CheckNicknameEdit();
  // Every frame while the match switch is on: the fate number and the heart.
  void UpdateFateHeart();
  // The frame's show step: a "0" month or day is shown empty again.
  void OnFrameShow();
  // The frame's hide step: the editors go back to the saved values.
  void OnFrameHide() { CancelPersonalSettings(); }

  // --- State -----------------------------------------------------------------
  std::string SavedNickname, SavedYear, SavedMonth, SavedDay;
  uint8_t PersonalType = 0;
  uint8_t SavedType = 0;
  uint8_t SunSign = 0;
  uint8_t FateNumber = 0;
  bool FateValid = false;
  // OK and Cancel are offered while set (the frame shows them by it).
  bool SettingsDirty = false;
  int32_t HeartPicture = -1;
  int32_t HeartWidth = 0;
  int32_t HeartFrameHeight = 0;
  uint8_t HeartFrame = 0;
  uint32_t HeartTick = 0;
  bool IsOpen = false;
  // The mini-game page whose ranking badges the card shows; set by the frame.
  TSocialGamePage* Badges = nullptr;

  // --- Controls (children of the owner) -------------------------------------------
  TFq_Editor* NicknameEditor = nullptr;
  TFq_Editor* YearEditor = nullptr;
  TFq_Editor* MonthEditor = nullptr;
  TFq_Editor* DayEditor = nullptr;
  TFq_FixedButton* OnlineRadio = nullptr;
  TFq_FixedButton* BusyRadio = nullptr;
  TGy_ElementIconPanel* ElementIcon = nullptr;
  TFq_panel* JobIcon = nullptr;

 private:
  // Writes an editor without counting it as the player's edit.
  void Write(TFq_Editor& Editor, const std::string& Text);
  void PlaceProfileControls(bool FriendList);
  void ShowRadios();
  void PaintCard();
  void DrawHeart();

  TFq_FixedForm& owner_;
  bool writing_ = false;
  std::unique_ptr<THuman> portrait_;
  std::unique_ptr<THuman> figure_;
};
