#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/lists/select_text.h"

// A read-only text viewer: keeps the last 100 messages and word-wraps them
// into display lines by its width (8 pixels a byte); clicks go through it.
class TFq_SelectTextPlus : public TFq_SelectText {
 public:
  static constexpr size_t kMaxMessages = 100;
  struct TMessageInfo {
    uint16_t LineCount = 0;  // display lines the message made
    uint16_t Color16 = 0;
    int32_t Value = 0;
  };

  explicit TFq_SelectTextPlus(TFq_GrBasic* Parent = nullptr);

  int32_t CharsPerLine = 0;  // bytes of a display line: the width div 8
  std::vector<std::string> Messages;
  std::vector<TMessageInfo> MessageInfo;
  std::vector<int32_t> LineValues;  // per display line, its message's value
  bool TopAligned = true;           // false: a short text sits at the bottom

  void AddMessage(const std::string& Text, uint16_t Color16, bool Indent, int32_t Value);
  void AddWrappedLine(const std::string& Text, uint16_t Color16, int32_t Value);
  void ClearAll();

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void DeleteLine(int32_t Index) override;
  void Clear() override;
  void Paint() override;
  bool HitTest(int32_t X, int32_t Y) override;
};
