#pragma once

#include "app/prizes/prize_flights.h"
#include "app/prizes/transaction_item.h"
#include "platform/ui/widgets.h"

class IPrizeFlyingPiece;

/// Shows one item of a reward or a price, as the piece that later flies to its counter. The piece
/// fills the widget named "previewSprite".
class PrizeViewer : public Component {
public:
    /// Replaces what it showed before.
    virtual void init(const Ref<ITransactionItem>& item);
    bool isInit() const { return static_cast<bool>(transactionItem_); }
    const Ref<ITransactionItem>& transactionItem() const { return transactionItem_; }
    /// For overlays; empty until `init`.
    const Ref<IPrizeFlyingPiece>& piece() const { return piece_; }
    void setSize(Vec2 size);

    /// From the viewer to the item's counter. Given parameters keep all but their origin and size.
    Task<void>
    launchAnimation(std::optional<SceneAnimationViewerParams> animationParams = {}) const;
    /// From the counter into the viewer: a price being paid.
    Task<void>
    launchReverseAnimation(std::optional<SceneAnimationViewerParams> animationParams = {}) const;

private:
    SceneAnimationViewerParams startingHere(SceneAnimationViewerParams params) const;

    Child<Widget> widget_{this};
    Child<Widget> previewSprite_{this, "previewSprite"};
    Ref<ITransactionItem> transactionItem_;
    Ref<IPrizeFlyingPiece> piece_;
};

/// Also names the item, on "nameLabel".
class PrizeViewerName : public PrizeViewer {
public:
    void init(const Ref<ITransactionItem>& item) override;

private:
    Child<Label> nameLabel_{this, "nameLabel"};
};

/// How an amount is written: "x1 500", "1 500" or "+1 500".
NAMED_ENUM(PrizeLabelStyle, Common, NoXBeforeLine, PlusBeforeLine);

/// Also tells the amount or the duration, on "quantityLabel".
class PrizeViewerQuantity : public PrizeViewer {
public:
    static std::string formatLabel(const ITransactionItem& item, PrizeLabelStyle style);

    void init(const Ref<ITransactionItem>& item) override;

private:
    void configure(const Attributes& attributes) override;

    Child<Label> quantityLabel_{this, "quantityLabel"};
    PrizeLabelStyle labelStyle_ = PrizeLabelStyle::Common;
    bool nameIfDoesNotSupportAmount_ = false;
};

/// Tells both.
class PrizeViewerNameQuantity : public PrizeViewerQuantity {
public:
    void init(const Ref<ITransactionItem>& item) override;

private:
    Child<Label> nameLabel_{this, "nameLabel"};
};

namespace PrizeViewersExtensions {

/// Flies each viewer that shows something, that far apart and never two in one frame. Ends when the
/// last piece has landed.
Task<void> startAnimations(std::vector<Ref<PrizeViewer>> prizeViewers, int msInterval,
                           bool isReverse);

} // namespace PrizeViewersExtensions
