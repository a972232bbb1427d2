// The notebook, the star sky's exit window and the star sky's rows in the
// start-up, return and window tables.
#include <string>

#include "actors/light.h"
#include "features/events/star_system.h"
#include "features/events/task_view.h"
#include "graphics/mrg_data.h"
#include "graphics/pic_db.h"
#include "gui/manager/ui_handler.h"
#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "platform/registration.h"

Pv_StarSysExit* StarSysExit = nullptr;
Pv_NoteBook* NoteBook = nullptr;

namespace {

// A button as wide as its picture and a third of its height (three looks).
TFq_FixedButton* NoteBookButton(TFq_GrBasic* parent, const std::string& picture, int32_t x,
                                int32_t y, const std::string& hint) {
  // Both sizes stay 0 when the picture cannot be found, and the button is still created.
  int32_t w = 0, h = 0;
  if (PicDB) {
    const int32_t index = PicDB->IndexOrLoad(picture);
    if (index >= 0) {
      w = PicDB->PicWidth(index);
      // A picture 66 pixels high gives a button 22 high.
      h = PicDB->PicHeight(index) / 3;
    }
  }
  TFq_FixedButton* b = NewPictureButton(parent, picture, x, y, w, h);
  b->SetHint(hint);
  return b;
}

void ToggleBookWindow(TFq_Component* window) {
  // A window that does not exist yet makes the click do nothing.
  if (!window) return;
  if (window->Visible)
    window->Hide();
  else
    window->Show();
}

}  // namespace

Pv_StarSysExit::Pv_StarSysExit() {
  ClassTag = "Pv_StarSysExit";
  Movable = false;
  CloseButton = NoteBookButton(this, "Btn_Minimize_1", 0, 0, "Close");
  SetPosition(780, 10);
  // The window is exactly as large as its button, so the button has to be created first.
  SetSize(CloseButton->Width, CloseButton->Height);
  CloseButton->OnLeftUp = [this] {
    // The sky goes on being drawn while it darkens; only this button disappears at once.
    if (StarSystem) StarSystem->StartFade();
    Hide();
  };
  // Stays hidden until OpenSky shows it.
  Visible = false;
}

Pv_StarSysExit::~Pv_StarSysExit() {
  if (StarSysExit == this) StarSysExit = nullptr;
}

Pv_NoteBook::Pv_NoteBook() {
  ClassTag = "Pv_NoteBook";
  int32_t w = 0, h = 0;
  if (PicDB) {
    const int32_t index = PicDB->IndexOrLoad("Form_NoteBook");
    w = PicDB->PicWidth(index);
    h = PicDB->PicHeight(index);
  }
  SetPicture("Form_NoteBook", 300, 150, w, h, false, 0, 0, 0, 0);
  Books[0] = NoteBookButton(this, "Btn_MissionBook", 63, 58, "Quest query");
  Books[1] = NoteBookButton(this, "Btn_MonsterBook", 63, 99, "Siege data");
  Books[2] = NoteBookButton(this, "Btn_StarBook", 63, 142, "Char intro");
  CloseButton = NoteBookButton(this, "btn_close_1", 80, 190, "Close window");
  SmallCloseButton = NoteBookButton(this, "btn_close_s_1", 173, 26, "Close window");
  // The quest log shows its lists as they are; it is not refreshed first.
  Books[0]->OnLeftUp = [] { ToggleBookWindow(Ux_TaskView); };
  // The window is looked up by class name at each click, so this code keeps no pointer that could
  // go stale.
  Books[1]->OnLeftUp = [] { ToggleBookWindow(WindowOfClass("TZi_CellectionForm")); };
  Books[2]->OnLeftUp = [] {
    // OpenSky decides for itself whether the sky may open, so a click can have no effect.
    if (StarSystem) StarSystem->OpenSky();
  };
  CloseButton->OnLeftUp = [this] { HideWindow(); };
  SmallCloseButton->OnLeftUp = [this] { HideWindow(); };
  Visible = false;
}

void Pv_NoteBook::OpenPage(uint8_t APage, bool AStarSky) {
  // Pages 1 to 3 map to Books[0] to Books[2]. Any other number returns before Page, StarSky or the
  // window changes.
  if (APage < 1 || APage > Books.size()) return;
  Page = APage;
  StarSky = AStarSky ? 1 : 0;
  Show();
  // Acts exactly like a click on the book. Pages 1 and 2 therefore toggle, so a quest log that is
  // already open gets closed, while page 3 calls OpenSky.
  if (Books[APage - 1]->OnLeftUp) Books[APage - 1]->OnLeftUp();
}

Pv_NoteBook::~Pv_NoteBook() {
  if (NoteBook == this) NoteBook = nullptr;
}

void RegisterStartup_starSystem(registration::StartupRegistry& tables) {
  tables.RegisterCreate("Pv_StarSystem", [] {
    // The test keeps an existing star system and its unlocked stars if this step runs again.
    if (!StarSystem) StarSystem = new Pv_StarSystem();
  });
  registration::RegisterDeleteOnFree(tables, "Pv_StarSystem", StarSystem);
}

void RegisterStarSystemReturn(registration::StepRegistry& returns) {
  returns.Register("StarSystem", [] {
    // The object survives the return to the server list; ClearForReturn only resets its fields,
    // without touching windows or music.
    if (StarSystem) StarSystem->ClearForReturn();
  });
}

void RegisterWindowClasses_starSystem(registration::WindowRegistry& factories) {
  using registration::WindowClass;
  // The globals are passed by address; each window's destructor sets its own back to null if it
  // still points to that window.
  factories.AddWindow("Pv_NoteBook", WindowClass<Pv_NoteBook>("events", {&NoteBook}));
  factories.AddWindow("Pv_StarSysExit", WindowClass<Pv_StarSysExit>("events", {&StarSysExit}));
}
