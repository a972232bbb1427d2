#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"

class TEditor;
class TFq_Editor;
class TFq_FixedButton;
class TFq_HInputDevice;
class TFq_SelectText;
class TFq_panel;
class TTalkMsgForm;
class TChatEmoticonPanel;

// The rules both chat input bars follow: what Enter does with a typed line
// on each channel, channel choice, whisper partner, recent names, history
// and the unread-message blink. The bars supply the controls and say where
// they differ.
class TChatBarRules {
 public:
  virtual ~TChatBarRules();

  // --- Controls, made by the bar ----------------------------------------------
  TEditor* TextBox = nullptr;
  TFq_Editor* NameBox = nullptr;
  TFq_SelectText* RecentNames = nullptr;
  TFq_panel* RecentPanel = nullptr;
  TFq_FixedButton* ChannelButton = nullptr;
  TFq_panel* MenuFrame = nullptr;
  std::array<TFq_FixedButton*, 6> MenuButtons{};  // 1..5 shown
  std::unique_ptr<TChatEmoticonPanel> Emoticons;

  // --- State -------------------------------------------------------------------
  uint8_t Channel = 2;  // 1 world, 2 local, 3 whisper, 4 team, 5 guild, 6 alliance, 7 GM
  std::vector<std::string> History;  // oldest first, at most 10
  int32_t HistoryCount = 0;
  int32_t HistoryPos = 0;  // 1-based
  bool Blinking = false;
  uint8_t NoticeFrame = 0;
  uint32_t NoticeLastSwap = 0;
  uint32_t NoticeInterval = 800;
  std::string OutText;  // what the chat requests send
  bool GmYellBlock = false;
  uint32_t GmYellTime = 0;
  bool SystemBlock = false;
  uint32_t SystemBlockTime = 0;
  uint32_t WhisperTarget = 0;

  static constexpr int32_t kHistoryLines = 10;
  static constexpr int32_t kRecentNames = 10;

  // --- Operations ----------------------------------------------------------------
  // Enter in the text box.
  void SendLine();
  void SelectChannel(uint8_t C);
  // The channel restored from the saved layout.
  void SetChannelButton(uint8_t C);
  void NextChannel();
  void ToggleChannelMenu();
  void ChannelMenuClick(int32_t I);
  bool ChannelMenuOpen() const;
  void SetWhisperTarget(uint32_t Id);
  // Enter in the name box.
  void ConfirmWhisperName();
  void AddRecentWhisperName(const std::string& Name, bool ToFront);
  void RemoveRecentWhisperName(const std::string& Name);
  void RecentNameClick(int32_t Line);
  void TextBoxClick();
  void HistoryPrevious();
  void HistoryNext();
  void StartBlink() { Blinking = true; }
  void StopBlink() { Blinking = false; }
  void StopBlinkIfAllRead();
  // Local chat waits 8 s after a game master's world line or the server's
  // block; a game-master player is never held.
  void NoteGmYell();
  void NoteSystemBlock();
  // Entering the world.
  void ResetBar();
  bool TextBoxHasFocus() const;
  void EmoticonMouseDown(int32_t X, int32_t Y);
  void EmoticonMouseUp(int32_t X, int32_t Y);
  // The marked channel of the shared marks, 1..6; 0 when none is marked.
  uint8_t MarkedChannel();
  // The notice icon's frame for this paint.
  void StepNoticeFrame();

 protected:
  virtual bool IsDetachedBar() const = 0;
  // The marks and the menu table both bars share (the main bar's).
  virtual std::array<uint8_t, 8>& Marks() = 0;
  virtual std::array<uint8_t, 8>& MenuTable() = 0;
  // The log whose line colours follow the channel colours, and the log
  // that tells of a new whisper partner.
  virtual TTalkMsgForm* PartnerLog() const = 0;
  virtual TFq_HInputDevice* Device() const = 0;
  // The main bar widens its boxes for a new partner until the next layout.
  virtual void AfterWhisperTarget() {}
  // The channel menu's frame for the alliance (five entries) or without.
  virtual void PlaceMenuFrame(bool FiveEntries) = 0;

  void Focus(TFq_GrBasic* Control);
  void ShowChannelPicture(uint8_t C);
  void FillMenu();
  void ResizeRecentPanel();

 private:
  // True when the line may go out; says why not otherwise.
  bool PassesChannelRules(const std::string& T, bool SlashFilled, bool& ToHistory);
  bool ParseSlashCommand(const std::string& T);
  void Send(const std::string& T, bool SlashFilled);
  void KeepInHistory(const std::string& T);
};

// The chat input bar under the chat log of the game screen.
class TFq_InputBar : public TFq_FixedForm, public TChatBarRules {
 public:
  TFq_InputBar();
  ~TFq_InputBar() override;

  TFq_FixedButton* OldChannelButton = nullptr;
  std::array<TFq_FixedButton*, 13> SlotButtons{};  // 0-5, 7-12
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;
  TFq_FixedButton* SwitchButton = nullptr;
  std::array<uint8_t, 8> ChannelMarks{};  // 1..7, one set (7: game master)
  std::array<uint8_t, 8> MenuChannel{};   // channel behind menu entry 1..6
  std::string NoticePicture = "Anim_GotMailS_1";
  bool SlideOpen = false;
  uint8_t SlideStepNo = 0;
  bool ExtraButtonShown = true;
  uint8_t SavedLogMode = 0;
  uint32_t LayoutTime = 0;
  bool LayoutDone = false;

  void SetExtraButtonShown(bool Shown);
  void SetSlideOpen(bool Open);
  void SlideStep(uint8_t S);
  void ApplyChatLayout(uint8_t Mode);
  void LayoutControls(bool Compact);
  void ToggleDetachedChat();
  // Entering the world.
  void Reset();
  static bool IsShortcutKey(uint16_t Key, bool Alt);

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  bool IsDetachedBar() const override { return false; }
  std::array<uint8_t, 8>& Marks() override { return ChannelMarks; }
  std::array<uint8_t, 8>& MenuTable() override { return MenuChannel; }
  TTalkMsgForm* PartnerLog() const override;
  TFq_HInputDevice* Device() const override;
  void AfterWhisperTarget() override;
  void PlaceMenuFrame(bool FiveEntries) override;

 private:
  void ShowRow(bool Shown);
  void MenuHoverRule();
  void RecentHoverRule();
  bool compact_ = false;
  // The folded row of display modes 2 and 3 is set once, not every frame.
  uint8_t foldedMode_ = 0;
};

// The chat input bar at the foot of the detachable chat window.
class THv_InputBar : public TFq_Form, public TChatBarRules {
 public:
  THv_InputBar();
  ~THv_InputBar() override;

  TFq_FixedButton* ArchiveButton = nullptr;
  TFq_panel* ChannelPanel = nullptr;
  TFq_panel* InputPanel = nullptr;
  TFq_FixedButton* PrevButton = nullptr;
  TFq_FixedButton* NextButton = nullptr;

  // Called by the detachable window's Show and resize.
  void LayoutControls();
  void EmoticonMouseDown(int32_t X, int32_t Y);
  void EmoticonMouseUp(int32_t X, int32_t Y);
  void SetWhisperTarget(uint32_t Id);
  bool ChannelMenuOpen() const;
  bool TextBoxHasFocus() const;
  void SetExtraButtonShown(bool) {}
  void ChannelButtonClick();
  void ToggleChatArchive();
  void Reset() { ResetBar(); }

  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  bool IsDetachedBar() const override { return true; }
  std::array<uint8_t, 8>& Marks() override;
  std::array<uint8_t, 8>& MenuTable() override;
  TTalkMsgForm* PartnerLog() const override;
  TFq_HInputDevice* Device() const override;
  void PlaceMenuFrame(bool FiveEntries) override;

 private:
  // Used only while the game screen's bar does not exist (tests).
  std::array<uint8_t, 8> ownMarks_{};
  std::array<uint8_t, 8> ownMenu_{};
};

extern TFq_InputBar* InputBar;
extern THv_InputBar* DetachedInputBar;

// The chat objects in use: the detachable window's bar and log while that
// window is visible, else the game screen's. Either may be null.
struct TChatInUse {
  TChatBarRules* Bar = nullptr;
  TTalkMsgForm* Log = nullptr;
};
TChatInUse ChatInUse();

// For the message owners: the unread-message blink of the bar in use, and
// the whisper partner who went offline (reply 1/1).
void StartChatBlink();
void StopChatBlinkIfAllRead();
void ChatPartnerLeft(uint32_t Id);
