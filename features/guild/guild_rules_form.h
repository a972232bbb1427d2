#pragma once
// The guild rules editor: the leader rewrites the guild's rules and OK
// sends them (39/9); the server hands the new rules to every member (39/11).

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/forms/form.h"
#include "gui/lists/memo.h"

class TFq_FixedButton;
class TFq_panel;
class TFq_ScrollButton;
namespace net {
class Composer;
class Dispatcher;
}  // namespace net
namespace registration {
class WindowRegistry;
}

// The rules text area: a full text is told at every key.
class TWk_ModifyMemo : public TFq_Memo {
 public:
  static constexpr int32_t kLimit = 200;
  using TFq_Memo::TFq_Memo;
  void KeyChar(uint16_t Ch) override;
};

class TFq_ChangeDeclareForm : public TFq_Form {
 public:
  static constexpr int32_t kWidth = 334, kHeight = 421;

  TFq_ChangeDeclareForm();
  ~TFq_ChangeDeclareForm() override;

  TFq_panel* TextPanel = nullptr;
  TWk_ModifyMemo* Memo = nullptr;
  TFq_ScrollButton* ScrollBar = nullptr;
  TFq_FixedButton* UpButton = nullptr;
  TFq_FixedButton* DownButton = nullptr;
  TFq_FixedButton* SmallCloseButton = nullptr;
  TFq_FixedButton* OkButton = nullptr;
  TFq_FixedButton* CancelButton = nullptr;
  uint8_t TextStyle = 0;

  void SetColor(uint32_t Colour) override;
  // Starts from the guild's current rules.
  void Show() override;
  void OkClick();
  // Opened beside Opener: its left edge, 76 pixels below its top.
  void ToggleBeside(const TFq_GrBasic& Opener);
  // 39/11: the rules every member now sees.
  static void RecvRules(std::string_view Data);
};

extern TFq_ChangeDeclareForm* ChangeDeclareForm;

void RegisterWindowClasses_guildRules(registration::WindowRegistry& Factories);
// Request 39/9 (the memo's text) and reply 39/11.
void RegisterGuildRulesMessages(net::Dispatcher& Handlers, net::Composer& Builders);
