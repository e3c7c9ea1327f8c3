#pragma once

#include <optional>
#include <string>

#include "core/callbacks/callbacks.h"
#include "framework/bootstrap/payment_product_id.h"
#include "framework/time/backend_time.h"

class GameScene;

/// The season's Gold pass, as the store sells it: the running season, and the pass's own pop-ups.
/// The season pass answers it, wired by the roof.
class IStoreSeasonPass {
public:
    virtual ~IStoreSeasonPass() = default;

    /// The Gold pass as the store's own section sells it: its product and the season's end.
    struct GoldPassOffer {
        PaymentProductId product;
        BackendTime seasonEnd;
    };

    /// The id of the season that runs now, if one does.
    virtual std::optional<std::string> activeSeasonId() const = 0;
    /// The Gold pass's offer while a season runs whose Gold pass is not bought yet.
    virtual std::optional<GoldPassOffer> goldPassOffer() const = 0;
    /// The Gold pass's offer, on that scene.
    virtual void showInfo(GameScene& scene, CallbackSuccess onPurchased,
                          CallbackVoid onClose) const = 0;
    /// The season pass's own pop-up, once the Gold pass is bought.
    virtual void openMainPopUp() const = 0;
};
