#include "features/mall/shopping_form.h"
#include "features/mall/shopping_manager.h"

// Stand-ins until the cart's and the mall window's own files land: a
// catalogue update keeps the cart lines as they are, and no mall window
// exists.
void TKz_ShoppingManager::RecheckCart() {}
TKz_ShoppingForm* ShoppingForm = nullptr;
TKz_ShoppingForm::~TKz_ShoppingForm() = default;
