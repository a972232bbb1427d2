#include "actors/craft_panel.h"

TCraftPanelResult DrawCraftPanel(const TCraftJobInputs&, int32_t, int32_t, bool) {
  return {};
}
