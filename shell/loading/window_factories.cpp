/*
 * Keeps the factories from which the loading routine makes its windows and other objects.
 * Registration comes first and is checked against the window table, so a misspelt or doubly
 * registered class fails there with an exception. The routine then looks up each row's class and
 * falls back to its own object when the lookup gives null. The registry and the links are
 * function-local statics, created on first use.
 */
#include "shell/loading/window_factories.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "shell/loading/window_table.h"

namespace shell {
namespace {

// The row must also be of the wanted kind: a class whose rows are all NotWindow fails the check
// for AddWindow.
bool HasRow(std::string_view Class, bool Window) {
  const auto rows = WindowTable();
  return std::any_of(rows.begin(), rows.end(), [&](const WindowRow& row) {
    return Class == row.Class && (row.Base != WindowBase::NotWindow) == Window;
  });
}

}  // namespace

// Both maps are searched, so a class cannot be registered once as a window and again as an object.
void WindowFactoryRegistry::CheckFree(std::string_view Class, const std::string& Owner) const {
  const std::string* earlier = nullptr;
  if (const auto it = windows_.find(Class); it != windows_.end()) earlier = &it->second.Owner;
  if (const auto it = objects_.find(Class); it != objects_.end()) earlier = &it->second.Owner;
  if (earlier) {
    throw std::logic_error(std::string(Class) + " is registered by " + *earlier + " and again by " +
                           Owner);
  }
}

void WindowFactoryRegistry::AddWindow(std::string_view Class, registration::WindowFactory Factory) {
  if (!HasRow(Class, true)) throw std::logic_error(std::string(Class) + " has no window row");
  if (!Factory.Create) throw std::logic_error(std::string(Class) + ": no constructor given");
  // This check must precede the emplace, which would silently keep the earlier factory for a
  // duplicate class.
  CheckFree(Class, Factory.Owner);
  windows_.emplace(std::string(Class), std::move(Factory));
}

void WindowFactoryRegistry::AddObject(std::string_view Class, registration::ObjectFactory Factory) {
  if (!HasRow(Class, false)) throw std::logic_error(std::string(Class) + " has no object row");
  if (!Factory.Create) throw std::logic_error(std::string(Class) + ": no constructor given");
  CheckFree(Class, Factory.Owner);
  objects_.emplace(std::string(Class), std::move(Factory));
}

// The pointer stays valid while further classes are added, since std::map does not move its
// entries.
const registration::WindowFactory* WindowFactoryRegistry::FindWindow(std::string_view Class) const {
  const auto it = windows_.find(Class);
  return it == windows_.end() ? nullptr : &it->second;
}

const registration::ObjectFactory* WindowFactoryRegistry::FindObject(std::string_view Class) const {
  const auto it = objects_.find(Class);
  return it == objects_.end() ? nullptr : &it->second;
}

namespace {
std::unique_ptr<WindowFactoryRegistry>& Program() {
  static std::unique_ptr<WindowFactoryRegistry> registry;
  return registry;
}
}  // namespace

TLoadingLinks& LoadingLinks() {
  static TLoadingLinks links;
  return links;
}

// Assigns empty links to the same object, so references from LoadingLinks stay valid.
void ResetLoadingLinks() {
  LoadingLinks() = TLoadingLinks{};
}

WindowFactoryRegistry& ProgramWindowFactories() {
  if (!Program()) Program() = std::make_unique<WindowFactoryRegistry>();
  return *Program();
}

// Destroys the registry, so references to it and factory pointers found in it must no longer be
// used. The next ProgramWindowFactories call starts an empty one.
void ResetProgramWindowFactories() {
  Program().reset();
}

}  // namespace shell
