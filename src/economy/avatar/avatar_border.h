#pragma once

#include "platform/base/named_enum.h"

/// The border around an avatar, stored as the profile's `stroke`.
NAMED_ENUM(BorderType, Simple, Vip);
