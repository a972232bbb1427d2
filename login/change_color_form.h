#pragma once
#include <cstdint>

// The clothes colour-change window. For now only the two fields the item
// table sets before the window opens; the window itself layers on these.
class TZi_ChangeColorForm {
 public:
  int32_t Mode = 0;      // 1, 2 or 3: which dye
  uint8_t ItemFlag = 0;  // 0 dye chosen by sub-kind, 1 by item id
};

extern TZi_ChangeColorForm* ChangeColorForm;

// The dye an item chose, kept by the window for when it opens; nothing while
// there is no window.
void SetChangeColorMode(int32_t Mode, uint8_t ItemFlag);
