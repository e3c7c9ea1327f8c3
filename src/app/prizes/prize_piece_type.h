#pragma once

#include "platform/base/named_enum.h"

/// The prizes that have a flying piece of their own.
NAMED_ENUM(PrizePieceType, None, Experience, Coins, Energy, Crystals, UnlimitedEnergy,
           BattlePassTicket, Avatar, InventorySlot, AvatarStroke, DisableAds, VipPass, Tickets,
           Candy, GeneratorsRecharge, Lollipop);
