#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gui/boxes/talk_msg_form.h"

// Timed screen messages: a rolling list of up to five recent lines, each
// with its own display time; the box closes with the time of the newest.
class TGy_TalkMsgFormPlus_1 : public TFq_TalkMsgFormPlus {
 public:
  struct TEntry {
    int32_t DurationMs = 0;
    uint32_t Added = 0;  // FrameTime when pushed
    std::string Text;    // at most 255 bytes
  };
  static constexpr int32_t kMaxEntries = 5;

  TGy_TalkMsgFormPlus_1();

  // Entries 1..QueueCount are used; 0 stays empty.
  std::array<TEntry, 11> Queue{};
  uint8_t QueueCount = 0;
  bool FollowMsgBox = true;  // sits 10 px under a visible MsgBox

  void PaintTree(TFq_HInputDevice& Device) override;
  void ShowMessage(const std::string& AText, int32_t ADurationMs, bool AModal,
                   bool IndentWrapped) override;

  void QueuePush(int32_t ADurationMs, const std::string& AText);
  // Index counts from 1 (0 means 1); the matching panel line goes too.
  void QueueRemove(int32_t Index);
  void QueueClear();
};

// The same at mid-screen, not following MsgBox.
class TGy_TalkMsgFormPlus_2 : public TGy_TalkMsgFormPlus_1 {
 public:
  TGy_TalkMsgFormPlus_2();
};

extern TGy_TalkMsgFormPlus_2* TimedMsgBox2;
extern TGy_TalkMsgFormPlus_1* TimedMsgBox3;
