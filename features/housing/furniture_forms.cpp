#include "features/housing/furniture_forms.h"

TTransmitFurForm* TransmitFurForm = nullptr;
