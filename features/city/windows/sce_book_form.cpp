// The blueprint book.
#include "features/city/windows/sce_book_form.h"

#include <cstdint>
#include <string_view>

#include "gui/manager/window_registry.h"
#include "gui/widgets/fixed_button.h"
#include "net/dispatcher.h"
#include "platform/display_globals.h"

TSceBookForm* SceBookForm = nullptr;

TSceBookForm::TSceBookForm() {
  ClassTag = "TSceBookForm";
  // 309 and 202 are half of the 619 by 405 window, rounded down, which centres it on the screen.
  SetPicture("Form_blueprint_1", ScreenWidth / 2 - 309, ScreenHeight / 2 - 202, kWidth, kHeight,
             true, 0, 0, kWidth, kHeight);
  // The book starts hidden and waits for the message handler below to show it.
  Visible = false;
  CloseButton = NewActionButton(this, "Btn_Close_s_1", kWidth - 22, 23, 17, 17, [this] { Hide(); });
  CloseButton->CloseSound = true;
}

TSceBookForm::~TSceBookForm() {
  if (SceBookForm == this) SceBookForm = nullptr;
}

void RegisterWindowClasses_sceBook(registration::WindowRegistry& Factories) {
  Factories.AddWindow("TSceBookForm",
                      registration::WindowClass<TSceBookForm>("features/city", {&SceBookForm}));
}

void RegisterSceBookMessages(net::Dispatcher& Handlers) {
  Handlers.on(
      23, 237,
      [](std::string_view) {
        // The global is read when the message arrives, not when the handler is registered, so a
        // book created later is found and a message without a book is ignored.
        if (SceBookForm) SceBookForm->Show();
      },
      "city");
}
