#pragma once

#include "platform/base/named_enum.h"

/// The special items that are dropped on another item. The player knows `Breakdown` as "Split".
NAMED_ENUM(Booster, Breakdown, Supercharger, CommonDuplicate, RareDuplicate, EpicDuplicate);
