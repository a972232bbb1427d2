#pragma once
// The mall window's side windows in one include: the quantity, gift, box
// contents and item info card windows.
#include "features/mall/egg_info_form.h"
#include "features/mall/shopping_count_form.h"
#include "features/mall/shopping_gift_form.h"
#include "features/mall/shopping_index_item_form.h"
