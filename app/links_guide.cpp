// The guide book: the bag's guide book items open it.
#include "app/links.h"
#include "features/travel/first_book_form.h"
#include "items/item_use.h"

void WireGuideLinks() {
  ItemUseLinks().OpenGuideBook = [](uint8_t slot) {
    if (FirstBookForm) FirstBookForm->UseItem(slot);
  };
}
