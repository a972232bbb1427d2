#pragma once
#include <string>
#include <vector>

// The two questions of the program start: the licence agreement and the
// announcement page. Texts are byte strings in the game's code page; the
// message-box form converts them at its edge.
namespace platform {

class Browser;
class MessageBoxService;

enum class AgreementAnswer { Agree, DisAgree, Closed };

class StartPrompt {
 public:
  virtual ~StartPrompt() = default;
  virtual AgreementAnswer AskAgreement(const std::string& title, const std::string& text,
                                       const std::string& agreeCaption,
                                       const std::string& disagreeCaption) = 0;
  // Shows the announcement until the player goes on. pagePath is the page's
  // absolute path, empty when the page is missing.
  virtual void ShowAnnouncement(const std::string& title, const std::string& pageName,
                                const std::string& pagePath, const std::string& playCaption) = 0;
};

inline constexpr const char* kOpenPageCaption = "Open page";

// Asks through message boxes: the agreement with its two buttons (the first
// agrees, the second refuses, anything else is a close); the announcement
// with, when the page exists, "Open page" (opens it in the browser and asks
// again) and the play button last.
// The readable text of an HTML page for a plain box: tags and the contents
// of script and style elements dropped, paragraph and line breaks kept as
// line ends, runs of blanks made one, the common entities decoded, and at
// most maxBytes kept (cut at a line end where one is near).
std::string PageText(const std::string& html, size_t maxBytes = 2000);

class MessageBoxPrompt : public StartPrompt {
 public:
  MessageBoxPrompt(MessageBoxService& boxes, Browser& browser) : boxes_(boxes), browser_(browser) {}
  AgreementAnswer AskAgreement(const std::string& title, const std::string& text,
                               const std::string& agreeCaption,
                               const std::string& disagreeCaption) override;
  void ShowAnnouncement(const std::string& title, const std::string& pageName,
                        const std::string& pagePath, const std::string& playCaption) override;

 private:
  MessageBoxService& boxes_;
  Browser& browser_;
};

// Where no person can answer: the agreement gets a preset answer and the
// announcement is passed over. Records what was asked.
class PresetPrompt : public StartPrompt {
 public:
  explicit PresetPrompt(AgreementAnswer answer) : answer_(answer) {}
  AgreementAnswer AskAgreement(const std::string& title, const std::string& text,
                               const std::string& agreeCaption,
                               const std::string& disagreeCaption) override;
  void ShowAnnouncement(const std::string& title, const std::string& pageName,
                        const std::string& pagePath, const std::string& playCaption) override;

  struct Asked {
    std::string Title, Text;
    std::vector<std::string> Buttons;
  };
  std::vector<Asked> Agreements;
  std::vector<Asked> Announcements;  // Text holds the page path

 private:
  AgreementAnswer answer_;
};

}  // namespace platform
