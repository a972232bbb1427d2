#include "features/mall/shopping_manager.h"

// Stand-in until the cart's own file lands: a catalogue update keeps the cart
// lines as they are.
void TKz_ShoppingManager::RecheckCart() {}
