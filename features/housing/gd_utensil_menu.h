#pragma once
#include <cstdint>
#include <string>

// The right-click text of a piece: "Selected #R#B" and the item name cut to
// 32 bytes, then "/#R/#B, " and " to..".
std::string FurnitureMenuText(const std::string& ItemName);
