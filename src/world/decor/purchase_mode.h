#pragma once

#include "platform/base/named_enum.h"

/// How a decor variant is obtained.
NAMED_ENUM(PurchaseMode, RealMoney, RandomForCrystals, Video, Free, Crystals, DecorSale, Coins,
           SteppedVideo);

/// What saving a decor means: a task without a choice, its first choice, or a later change.
NAMED_ENUM(TaskPricingMode, NoDecor, FirstChoice, EditExisting);

/// One variant that the decor chooser offers.
struct DecorVariantState {
    int serverId = 0;
    int price = 0;
    PurchaseMode mode = PurchaseMode::Free;

    bool operator==(const DecorVariantState&) const = default;
};
