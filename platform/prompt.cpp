#include "platform/prompt.h"

#include "platform/browser.h"
#include "platform/message_box.h"

namespace platform {

AgreementAnswer MessageBoxPrompt::AskAgreement(const std::string& title, const std::string& text,
                                               const std::string& agreeCaption,
                                               const std::string& disagreeCaption) {
  const int pressed = boxes_.Show(title, text, {agreeCaption, disagreeCaption});
  if (pressed == 0) return AgreementAnswer::Agree;
  if (pressed == 1) return AgreementAnswer::DisAgree;
  return AgreementAnswer::Closed;
}

void MessageBoxPrompt::ShowAnnouncement(const std::string& title, const std::string& pageName,
                                        const std::string& pagePath,
                                        const std::string& playCaption) {
  // The play button comes last, where a box puts Escape and closing: every
  // way of closing goes on, and only "Open page" asks again. The count bounds
  // a box that keeps answering the same button.
  const std::string text = "Announcements: " + pageName;
  if (pagePath.empty()) {
    boxes_.Show(title, text, {playCaption});
    return;
  }
  const std::vector<std::string> buttons{kOpenPageCaption, playCaption};
  for (int round = 0; round < 100 && boxes_.Show(title, text, buttons) == 0; ++round)
    browser_.OpenLocalFile(pagePath);
}

AgreementAnswer PresetPrompt::AskAgreement(const std::string& title, const std::string& text,
                                           const std::string& agreeCaption,
                                           const std::string& disagreeCaption) {
  Agreements.push_back({title, text, {agreeCaption, disagreeCaption}});
  return answer_;
}

void PresetPrompt::ShowAnnouncement(const std::string& title, const std::string&,
                                    const std::string& pagePath, const std::string& playCaption) {
  Announcements.push_back({title, pagePath, {playCaption}});
}

}  // namespace platform
