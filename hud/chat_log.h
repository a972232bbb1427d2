#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/forms/form.h"

class TFq_CharMsg;
class TFq_ScrollButton;
class TFq_FixedButton;
class TFq_SizeBtn;
struct TalkLayout;

// The chat log above the chat input bar: every subsystem tells the player
// something through AddMessage, which labels, filters, routes, stores and
// shows the line. The world log (TWorldMsgForm) is the same window shown
// above it while world chat is separated.
class TTalkMsgForm : public TFq_Form {
 public:
  TTalkMsgForm();

  TFq_CharMsg* ChatList = nullptr;  // children, owned by the window
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;
  TFq_SizeBtn* ResizeHandle = nullptr;
  TFq_FixedButton* ModeButton = nullptr;
  uint32_t LastWhisperSender = 0;
  bool LineClicked = false;
  TFq_FixedButton* LockButton = nullptr;
  std::array<std::string, 3> Pictures = {"Panel_TalkForm_1", "panel_TalkForm2_1", "panel10"};
  uint8_t BackgroundNo = 0;
  uint8_t DisplayMode = 1;
  bool Announcing = false;
  // The announcement being collected, and apart from it the text the ticker
  // is running, so neither cuts the other short.
  std::string PendingText;
  std::string TickerSource;
  std::string TickerText;
  std::vector<std::string> TickerQueue;
  uint32_t TickerLastStep = 0;
  uint32_t TickerDelay = 0;
  uint32_t TickerBaseDelay = 100;
  uint32_t TickerPos = 1;  // wide enough for any text
  uint8_t TickerRepeat = 0;
  bool Locked = false;
  TFq_FixedButton* SeparateButton = nullptr;
  bool WorldSeparated = false;
  bool CongratulationSeen = false;

  // --- The log's operations ----------------------------------------------------
  void AddMessage(uint32_t SenderId, const std::string& Text, uint8_t Kind, uint8_t ColorKind,
                  uint8_t Flag);
  void ClearLines();
  void ClearAll();
  void SetBackground(uint8_t N);
  // Entry Index (0..10) of the chat colour table; any other index leaves
  // the colour as it was.
  void SetKindColor(uint8_t Kind, uint8_t Index);
  virtual void ApplyDisplayMode();
  void SwitchMode();
  void ToggleLock();
  void ToggleSeparateWorld();
  void DblClickName(int32_t Line);
  void LayoutControls();
  virtual void LoadChatSettings();
  virtual void SaveChatSettings();
  // The main log after its resize keeps the world log directly above it.
  void AlignWorldLog();
  // One step of the announcement ticker (also drawn).
  void DrawTicker();

  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

  // A log of the detached chat window.
  virtual bool IsDetached() const { return false; }

 protected:
  virtual bool IsWorldLog() const { return false; }
  // After the resize handle changed the size.
  virtual void AfterResize() { AlignWorldLog(); }
  void FramePaintTree(TFq_HInputDevice& Device);
  // Step 9 of AddMessage: follow the new lines unless the view is locked.
  void KeepView(bool Own, int32_t Added);
  void SetWindowPicture(const std::string& Name);
  void ApplyModeCommon(bool ListShown);
  void ApplyLayout(const TalkLayout& Layout);
  TalkLayout CurrentLayout() const;
  // Dragged by its frame: the new place with the edges' corrections; not
  // dragged, the copy buttons close.
  void MoveByMouse(int32_t X, int32_t Y);
  // The ticker's step, drawn at (X, Y) while at most Limit bytes show.
  void DrawTickerAt(int32_t X, int32_t Y, int32_t Limit, int32_t Wrap);
};

// The world log: world-channel, system and announcement lines while world
// chat is separated. It stands directly above the main log.
class TWorldMsgForm : public TTalkMsgForm {
 public:
  TWorldMsgForm();

  // An already formatted line, kept in view like AddMessage's lines.
  void AddWorldLine(const std::string& Text, uint8_t ColorKind, uint32_t SenderId, bool Indent);
  void LoadChatSettings() override;
  void SaveChatSettings() override;
  // The world log after its resize keeps the main log directly below it.
  void AlignMainLog();

  void PaintTree(TFq_HInputDevice& Device) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

 protected:
  bool IsWorldLog() const override { return true; }
  void AfterResize() override { AlignMainLog(); }
};

// The chat log of the detachable chat window: the same lines as the main
// log (which hands it every message first), laid out to fill that window.
// The main log's separation flag rules it and its world log.
class ThvTalkMsgForm : public TTalkMsgForm {
 public:
  ThvTalkMsgForm();
  // The window system frees its windows at shutdown: the globals let go.
  ~ThvTalkMsgForm() override;

  bool IsDetached() const override { return true; }
  void ApplyDisplayMode() override;
  void Show() override;
  void Paint() override;
  void PaintTree(TFq_HInputDevice& Device) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  // World log shown by the main log's flag, both laid out, the button's
  // picture (zoom-in while separated).
  void ApplySeparation();

 protected:
  // The table of places inside the window's drawing area.
  void LayoutIn(int32_t AreaWidth, int32_t AreaHeight, bool WorldShown);
};

// The detached world log: the upper half of the window while world chat is
// separated.
class THv_WorldMsgForm : public ThvTalkMsgForm {
 public:
  THv_WorldMsgForm();
  void ApplyDisplayMode() override;
  void PaintTree(TFq_HInputDevice& Device) override;

 protected:
  bool IsWorldLog() const override { return true; }
};

extern TTalkMsgForm* TalkMsgForm;
extern TWorldMsgForm* WorldMsgForm;
// Both logs' layouts saved, of those that exist.
void SaveChatLogs();
// The detached chat window's logs; every line of the main and the world
// log is first given to them. Nil until that window exists.
extern TTalkMsgForm* DetachedTalkMsgForm;
extern TTalkMsgForm* DetachedWorldMsgForm;
