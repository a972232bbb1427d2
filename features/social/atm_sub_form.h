#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/forms/fixed_form.h"

class TFq_FixedButton;
class TFq_ScrollButton;
class TFq_SelectText;
namespace registration {
class WindowRegistry;
}  // namespace registration

// The house ATM transfer's pick list ("Form_ATM_List"): the names of the
// player's friends and guild members, each source switched by its check,
// each name once. A name picked while its player is online becomes the
// transfer's receiver. The marriage partner list is this window with a
// choice of its own.
class TATMSubForm : public TFq_FixedForm {
 public:
  static constexpr int32_t kWidth = 228;
  static constexpr int32_t kHeight = 321;

  TATMSubForm();
  ~TATMSubForm() override;

  // Filter 1 the friends, 2 the guild members; both on at the start.
  bool FriendsOn = true;
  bool GuildOn = true;
  TFq_FixedButton* FriendsFilter = nullptr;
  TFq_FixedButton* GuildFilter = nullptr;
  TFq_SelectText* NameList = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;

  void Show() override;
  void Hide() override;
  // The list again from the sources switched on.
  void Fill();
  void ToggleFilter(int32_t Filter);
  // The list's line event.
  virtual void SelectLine(int32_t Line);

 protected:
  // The same list under another window class, which keeps its own global.
  explicit TATMSubForm(const char* Tag);
};

// What the pick list asks of the ATM above it.
struct TAtmListLinks {
  // The transfer window's receiver becomes the picked name (neutral:
  // nothing).
  std::function<void(const std::string& Name)> SetReceiver;
};
TAtmListLinks& AtmListLinks();

extern TATMSubForm* AtmSubForm;

// The names the list shows: friends first, then guild members, each name
// once, empty names left out.
std::vector<std::string> PickListNames(bool Friends, bool Guild);

void RegisterWindowClasses_atmSubForm(registration::WindowRegistry& Factories);
