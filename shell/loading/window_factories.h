#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/manager/window_registry.h"

// The program's registry of window classes (gui/manager/window_registry.h),
// checked against the window table's rows.
namespace shell {

// Calls the loading routine makes into subsystems that are not built yet.
// The program's wiring (app/) fills them; an empty one is skipped.
struct TLoadingLinks {
  std::function<void()> CreateScratchItemGrid;  // items: over the item table
};

class WindowFactoryRegistry final : public registration::WindowRegistry {
 public:
  // Throws std::logic_error for a class without a window row (AddWindow) or
  // without an object row (AddObject), and for a class registered before
  // (naming both owners).
  void AddWindow(std::string_view Class, registration::WindowFactory Factory) override;
  void AddObject(std::string_view Class, registration::ObjectFactory Factory) override;

  const registration::WindowFactory* FindWindow(std::string_view Class) const;
  const registration::ObjectFactory* FindObject(std::string_view Class) const;

 private:
  void CheckFree(std::string_view Class, const std::string& Owner) const;

  std::map<std::string, registration::WindowFactory, std::less<>> windows_;
  std::map<std::string, registration::ObjectFactory, std::less<>> objects_;
};

// The program's registry, filled from its registration list.
WindowFactoryRegistry& ProgramWindowFactories();

TLoadingLinks& LoadingLinks();
void ResetLoadingLinks();
void ResetProgramWindowFactories();

}  // namespace shell
