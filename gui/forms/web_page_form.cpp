/*
 * Keeps the state of a web page window, while the page itself is handed to OpenWebPage.
 * Construction and Resize both end in FormResize, which derives the browser area from Bounds, and
 * both ways of asking for a page go through Navigate.
 */
#include "gui/forms/web_page_form.h"

#include <cstdint>
#include <string>

#include "platform/browser.h"
#include "platform/settings.h"

TForm2::TForm2() {
  FormCreate();
}

void TForm2::FormCreate() {
  Bounds = {0, 0, 800, 600};
  FormResize();
}

void TForm2::FormResize() {
  // A window of 800 x 600 gives 5, 5, 785, 565.
  WebBrowser1 = {5, 5, 5 + Bounds.Width() - 20, 5 + Bounds.Height() - 40};
}

void TForm2::Resize(int32_t Width, int32_t Height) {
  Bounds.Right = Bounds.Left + Width;
  Bounds.Bottom = Bounds.Top + Height;
  FormResize();
}

bool TForm2::Navigate(const std::string& Address, int32_t /*Flags*/) {
  LastAddress = Address;
  return OpenWebPage(Address);
}

bool TForm2::ShowSaleNet() {
  // The page is named by a setting, never by a message; none set opens
  // nothing.
  return Navigate(platform::ClientSettings().Get("market.url"), 1);
}

bool TForm2::ShowPage(const std::string& Title, const std::string& Address) {
  // Caption and LastAddress change even when opening fails; only Shown depends on the result.
  Caption = Title;
  const bool opened = Navigate(Address, 0);
  Shown = opened;
  return opened;
}

TForm2& Form2() {
  static TForm2 form;
  return form;
}
