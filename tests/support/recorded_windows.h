#pragma once
// The window classes an owner registers, kept by name as given, for tests
// that make and bind them without the program's window table.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "gui/manager/window_registry.h"

namespace fixtures {

class RecordedWindows final : public registration::WindowRegistry {
 public:
  void AddWindow(std::string_view Class, registration::WindowFactory Factory) override {
    windows_.insert_or_assign(std::string(Class), std::move(Factory));
  }
  void AddObject(std::string_view Class, registration::ObjectFactory Factory) override {
    objects_.insert_or_assign(std::string(Class), std::move(Factory));
  }
  const registration::WindowFactory* FindWindow(std::string_view Class) const {
    const auto it = windows_.find(Class);
    return it == windows_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, registration::WindowFactory, std::less<>> windows_;
  std::map<std::string, registration::ObjectFactory, std::less<>> objects_;
};

}  // namespace fixtures
