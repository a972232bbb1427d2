#pragma once
// A window registry that keeps what the owners register, by class, so a
// test can make and bind the windows as the loading routine would.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "gui/components/component.h"
#include "gui/manager/window_registry.h"

class WindowRegistryRecorder : public registration::WindowRegistry {
 public:
  void AddWindow(std::string_view Class, registration::WindowFactory Factory) override {
    EXPECT_TRUE(Windows.emplace(std::string(Class), std::move(Factory)).second) << Class;
  }
  void AddObject(std::string_view Class, registration::ObjectFactory Factory) override {
    EXPECT_TRUE(Objects.emplace(std::string(Class), std::move(Factory)).second) << Class;
  }

  // Makes the Instance-th row's window of Class, binds it and runs the
  // owner's steps after registering (null when the class was not
  // registered); the caller owns it.
  TFq_Component* Make(const std::string& Class, int32_t Instance = 0) const {
    const auto it = Windows.find(Class);
    if (it == Windows.end()) return nullptr;
    TFq_Component* window = it->second.Create();
    if (it->second.Bind) it->second.Bind(window, Instance);
    if (it->second.AfterRegister) it->second.AfterRegister(window, Instance);
    return window;
  }

  std::map<std::string, registration::WindowFactory> Windows;
  std::map<std::string, registration::ObjectFactory> Objects;
};
