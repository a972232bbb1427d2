// The loading routine: the picture packs, every window of the creation
// table, the late pictures and singletons and the animation sets, with a
// loading-screen frame between the steps; then loading is done.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "actors/scratch_humans.h"
#include "graphics/digit_pictures.h"
#include "graphics/mouse_info.h"
#include "gui/boxes/short_msg_panel.h"
#include "gui/boxes/talk_msg_form.h"
#include "gui/components/component.h"
#include "gui/forms/fixed_form.h"
#include "gui/forms/form.h"
#include "gui/input/input_device.h"
#include "gui/manager/ui_handler.h"
#include "login/role_image.h"
#include "platform/display_globals.h"
#include "platform/frame_clock.h"
#include "platform/hook_calls.h"
#include "platform/message_box.h"
#include "shell/loading/loading_pictures.h"
#include "shell/loading/pack_table.h"
#include "shell/loading/window_factories.h"
#include "shell/loading/window_table.h"
#include "shell/main_form.h"

namespace {

// A hidden window standing in for a class whose owner has not registered it;
// it is registered and takes part in order and visibility like the real one.
std::unique_ptr<TFq_Component> MakeStandIn(const shell::WindowRow& Row) {
  std::unique_ptr<TFq_Component> window;
  switch (Row.Base) {
    case shell::WindowBase::FixedForm:
      window = std::make_unique<TFq_FixedForm>();
      break;
    case shell::WindowBase::Form:
      window = std::make_unique<TFq_Form>();
      break;
    case shell::WindowBase::TalkMsgFormPlus:
      window = std::make_unique<TFq_TalkMsgFormPlus>();
      break;
    case shell::WindowBase::NotWindow:
      return nullptr;
  }
  window->ClassTag = Row.Class;
  window->Visible = false;
  return window;
}

// The shell's own rows: the chat window's input router and window manager.
bool MakeBuiltInObject(std::string_view Class) {
  if (Class == "TFq_HInputDevice") {
    if (!InputDevice2) InputDevice2 = new TFq_HInputDevice();
    return true;
  }
  if (Class == "TFq_UIHandler") {
    if (!UIHandler2) UIHandler2 = new TFq_UIHandler(InputDevice2);
    return true;
  }
  return false;
}

}  // namespace

void TForm1::LoadingFrame() {
  std::lock_guard<std::mutex> lock(PicDBMutex);
  DrawLoadingFrame(0);
}

namespace {

// Step 2: the packs in their order, each under the picture database's lock
// so that the set-up may go on using the database between them.
void OpenPacks(TForm1& Form, shell::PictureLoader& Loader) {
  for (const shell::PackStep& step : shell::PackTable()) {
    if (!shell::PackStepRuns(step, MemoryMode)) continue;
    if (step.FrameBefore) Form.LoadingFrame();
    Form.LoadingStep = std::string("2 ") + step.Name;
    const std::string path = ExeDir + step.Name;
    std::unique_lock<std::mutex> lock(Form.PicDBMutex);
    switch (step.Call) {
      case shell::PackCall::OpenPack:
        Loader.OpenPack(path);
        break;
      case shell::PackCall::OpenPackEx:
        Loader.OpenPackEx(path);
        break;
      case shell::PackCall::PreloadList:
        Loader.LoadPreloadList(path);
        break;
      case shell::PackCall::TgaFolder:
        Loader.LoadTgaFolder(path);
        lock.unlock();
        // The folder of TGA pictures is followed by one more frame.
        Form.LoadingFrame();
        break;
    }
  }
}

// Step 3: every row of the window table in order, a frame after each group.
void CreateWindows(TForm1& Form, const shell::WindowFactoryRegistry& Factories) {
  const auto rows = shell::WindowTable();
  std::map<std::string_view, int32_t> instances;
  TFq_Component* serverList = nullptr;
  for (size_t i = 0; i < rows.size(); ++i) {
    const shell::WindowRow& row = rows[i];
    const int32_t instance = instances[row.Class]++;
    const bool skipped =
        row.Condition == shell::RowCondition::NotShortMemory && MemoryMode == ShortMemory;
    if (!skipped) {
      Form.LoadingStep = std::string("3 ") + row.Class;
      if (row.Base == shell::WindowBase::NotWindow) {
        if (const registration::ObjectFactory* f = Factories.FindObject(row.Class)) {
          f->Create(instance);
          if (f->AfterCreate) f->AfterCreate(instance);
        } else {
          MakeBuiltInObject(row.Class);
        }
      } else {
        TFq_UIHandler* handler =
            row.Target == shell::WindowTarget::UIHandler2 ? UIHandler2 : UIHandler;
        if (!handler) throw std::runtime_error("no window manager");
        const registration::WindowFactory* f = Factories.FindWindow(row.Class);
        std::unique_ptr<TFq_Component> made(f ? f->Create() : MakeStandIn(row).release());
        if (!made) throw std::runtime_error("no window made");
        TFq_Component* window = made.get();
        window->ClassName = row.Class;
        if (f && f->Bind) f->Bind(window, instance);
        if (row.Step == shell::RowStep::HideOthersOff) {
          if (auto* box = dynamic_cast<TFq_TalkMsgFormPlus*>(window)) box->SetHideOthers(false);
        }
        handler->AddWindow(made.release());  // the manager frees its windows
        if (row.Step == shell::RowStep::TopZero) window->Top = 0;
        if (row.Step == shell::RowStep::ShowServerList && serverList) serverList->Show();
        if (f && f->AfterRegister) f->AfterRegister(window, instance);
        if (std::string_view(row.Class) == "TFq_SelectServer") serverList = window;
      }
    }
    if (i + 1 == rows.size() || rows[i + 1].Group != row.Group) Form.LoadingFrame();
  }
}

}  // namespace

void TForm1::LoadingThreadBody() {
  const shell::WindowFactoryRegistry& factories =
      WindowFactories ? *WindowFactories : shell::ProgramWindowFactories();
  const shell::TLoadingLinks& hooks = shell::LoadingLinks();
  shell::PictureLoader& loader = Pictures ? *Pictures : shell::PicDBLoader();
  // Waits until the set-up is done with what the rest needs (the picture
  // database, the data tables); false when the set-up failed.
  auto setupDone = [this] {
    setupReleased_.wait(false, std::memory_order_acquire);
    return !SetupFailed;
  };
  try {
    LoadingStep = "1";
    DetectExpansionLevel();
    if (!SetupHoldsPicDB && !setupDone()) return;
    OpenPacks(*this, loader);
    // Window constructors read the data tables.
    if (!setupDone()) return;
    CreateWindows(*this, factories);
    // The frame of step 4 is the one after the last group.
    LoadingStep = "4";
    {
      std::lock_guard<std::mutex> lock(PicDBMutex);
      LoadNumberPictures();
      LoadLetterPictures();
      if (!Cursor) Cursor = new Tux_Cursor();
    }
    LoadJmaSets();
    LoadingStep = "6";
    CreateScratchHumans();
    CreateScratchRoleImages();
    {
      std::lock_guard<std::mutex> lock(PicDBMutex);
      LoadingStep = "7";
      LoadGridPictures();
      LoadingStep = "8";
      LoadElementIconPictures();
    }
    LoadingStep = "9";
    links::Call(hooks.CreateScratchItemGrid);
    LoadingStep = "10";
    LoadingDone.store(1, std::memory_order_release);
    CloseEnabled.store(1, std::memory_order_release);
  } catch (...) {
    // Without this, no frame would ever run and the window could not be
    // closed: the main thread reports the step and ends the program.
    CloseEnabled.store(1, std::memory_order_release);
    LoadingFailed.store(1, std::memory_order_release);
    if (Platform.ShowFromWorker) Platform.ShowFromWorker();
  }
}

bool TForm1::ReportLoadingFailure() {
  if (LoadingFailed.load(std::memory_order_acquire) == 0) return false;
  if (!failureReported_) {
    failureReported_ = true;
    platform::ShowMessage(std::string(ProgramShortName) + " error: loading " + LoadingStep);
    platform::PostUserEvent(platform::UserEvent::Close);
  }
  return true;
}
