/*
 * Holds one shared link table; a reset empties its slots again.
 */
#include "panels/panel_links.h"

namespace {
TPanelLinks panelLinksTable;
}

TPanelLinks& PanelLinks() {
  return panelLinksTable;
}

void ResetPanelLinks() {
  panelLinksTable = TPanelLinks{};
}
