/*
 * Keeps one process-wide map of facades by class name and writes each recorded call as text.
 * WindowFacade returns references into map nodes, which later insertions leave valid but
 * ResetWindowFacades leaves dangling.
 */
#include "gui/manager/window_facade.h"

#include <functional>
#include <map>
#include <utility>

namespace gui {
namespace {

std::map<std::string, TWindowFacade, std::less<>>& Facades() {
  static std::map<std::string, TWindowFacade, std::less<>> facades;
  return facades;
}

}  // namespace

void TWindowFacade::Record(std::string_view Name, std::initializer_list<int64_t> Args) {
  std::string call(Name);
  if (Args.size() != 0) {
    call += '(';
    bool first = true;
    for (const int64_t a : Args) {
      if (!first) call += ',';
      call += std::to_string(a);
      first = false;
    }
    call += ')';
  }
  Calls.push_back(std::move(call));
}

TWindowFacade& WindowFacade(std::string_view Class) {
  auto& facades = Facades();
  // The transparent comparator lets find take the string_view directly; a key string is built only
  // on first use.
  auto it = facades.find(Class);
  if (it == facades.end()) it = facades.emplace(std::string(Class), TWindowFacade{}).first;
  return it->second;
}

void ResetWindowFacades() {
  Facades().clear();
}

}  // namespace gui
