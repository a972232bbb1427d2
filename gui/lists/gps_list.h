#pragma once
#include <string>
#include <vector>

#include "gui/lists/select_text.h"

// The travel point list: a line may carry a second, smaller line under it.
class TGPSList : public TFq_SelectText {
 public:
  explicit TGPSList(TFq_GrBasic* Parent = nullptr);

  std::vector<std::string> SecondLines;  // per line; a single space means none

  // Windows call it once after each AddLine.
  void AddSubLine(const std::string& Text);
  void Clear() override;

 protected:
  void DrawLineText(size_t Index, int32_t X, int32_t Y) override;
};
