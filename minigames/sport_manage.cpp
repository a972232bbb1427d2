#include "minigames/sport_manage.h"

#include "platform/singletons.h"

TSportManage* SportManage = nullptr;
[[maybe_unused]] const bool kTrackedSportManage =
    platform::TrackSingleton("SportManage", SportManage);
