/*
 * Keeps the message box service in force behind a global pointer and provides two services: one
 * records requests, the other shows them through SDL. While none is installed, MessageBoxes hands
 * out the recorder, so ShowMessage and other callers need no check. The pointer does not own the
 * service, which must stay alive while installed. Texts are converted when the SDL box is shown,
 * so a converter installed late applies from the next box on.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/quit_signal.h"

namespace platform {
namespace {

MessageBoxService* g_service = nullptr;
MessageBoxTextConverter g_convert = nullptr;

std::string ToUtf8(const std::string& text) {
  return g_convert ? g_convert(text) : text;
}

class SdlBox : public MessageBoxService {
 public:
  int Show(const std::string& Title, const std::string& Text,
           const std::vector<std::string>& Buttons) override {
    // An empty list becomes one label, so the index of the last button is at least 0.
    const std::vector<std::string> labels =
        Buttons.empty() ? std::vector<std::string>{"OK"} : Buttons;
    // Once the program is asked to end no box waits for a person: it
    // answers as closed.
    if (QuitRequested()) return int(labels.size()) - 1;
    // The button data points into these strings, so they are all built first and stay unchanged
    // until the SDL call returns.
    std::vector<std::string> utf8;
    utf8.reserve(labels.size());
    for (const std::string& b : labels)
      utf8.push_back(ToUtf8(b));
    std::vector<SDL_MessageBoxButtonData> data(utf8.size());
    const int last = int(utf8.size()) - 1;
    for (int i = 0; i <= last; ++i) {
      data[size_t(i)].buttonid = i;
      data[size_t(i)].text = utf8[size_t(i)].c_str();
      data[size_t(i)].flags = 0;
      // A single button is both first and last and gets both flags.
      if (i == 0) data[size_t(i)].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
      if (i == last) data[size_t(i)].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    const std::string title = ToUtf8(Title);
    // The game breaks a box's lines with a lone CR, as Windows boxes do.
    std::string text = ToUtf8(Text);
    // "a\rb" becomes "a\nb", while "a\r\nb" stays as it is.
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) text[i] = '\n';
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = title.c_str();
    box.message = text.c_str();
    box.numbuttons = int(data.size());
    box.buttons = data.data();
    int pressed = -1;
    // Lives until the function returns and so spans the blocking SDL call.
    const NativeModalScope modal;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
      std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
      return 0;
    }
    // SDL leaves -1 when the box is closed without a button; that counts as the last one.
    return pressed < 0 || pressed > last ? last : pressed;
  }
};

}  // namespace

int RecordingMessageBox::Show(const std::string& Title, const std::string& Text,
                              const std::vector<std::string>& Buttons) {
  Log.push_back({Title, Text, Buttons});
  return Answer;
}

MessageBoxService& MessageBoxes() {
  static RecordingMessageBox recording;
  return g_service ? *g_service : recording;
}

void SetMessageBoxService(MessageBoxService* service) {
  g_service = service;
}

MessageBoxService& SdlMessageBox() {
  static SdlBox box;
  return box;
}

void SetMessageBoxTextConverter(MessageBoxTextConverter convert) {
  g_convert = convert;
}

void ShowMessage(const std::string& Text) {
  MessageBoxes().Show("", Text, {"OK"});
}

}  // namespace platform
