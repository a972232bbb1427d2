// The developer's module bar: the debug menu's "test" entry shows it.
#include "app/links.h"
#include "features/travel/module_forms.h"
#include "hud/menus/debug_menu.h"

void WireTravelModuleLinks() {
  DebugMenuLinks().ShowModuleBar = [] {
    if (ModuleBar) ModuleBar->Show();
  };
}
