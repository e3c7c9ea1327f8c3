#pragma once

#include "platform/base/object.h"

#include <cstdint>
#include <string>
#include <vector>

class IPrizeDestination;
class IPrizeFlyingPiece;
class ISceneFlyAnimationViewer;
class ITopPanelPrizeDestinations;
class Panel;
class SceneObject;

enum class AmountType {
    Quantity,
    /// A duration in milliseconds.
    Time,
};

/// A scene that receives flying prizes. A target that it lacks is null.
class IScenePrizeDestinations {
public:
    virtual ~IScenePrizeDestinations() = default;

    /// Drawn above the scene's pop-ups.
    virtual Panel* topDepthPanel() = 0;
    virtual ITopPanelPrizeDestinations* topPanelPrizeDestinations() = 0;
    virtual IPrizeDestination* itemsPrizeDestination() = 0;
    virtual IPrizeDestination* inventoryPrizeDestination() = 0;
    virtual IPrizeDestination* playerAvatarPrizeDestination() = 0;
    virtual ISceneFlyAnimationViewer* flyAnimationViewer() = 0;
};

/// One thing that a reward or a price shows, and that flies to or from its counter.
class ITransactionItem : public Object {
public:
    virtual std::int64_t amount() const = 0;
    /// Whether the amount is worth showing.
    virtual bool supportAmount() const { return true; }
    /// A translation key.
    virtual std::string itemName() const = 0;
    virtual AmountType amountType() const { return AmountType::Quantity; }
    virtual IPrizeDestination* getDestination(IScenePrizeDestinations& prizeScene) const = 0;
    /// Makes a new picture of it under the parent.
    virtual Ref<IPrizeFlyingPiece> getFlyingPiece(SceneObject& parent) const = 0;
};

using TransactionItems = std::vector<Ref<ITransactionItem>>;
