#include "minigames/sport_manage.h"

TSportManage* SportManage = nullptr;
