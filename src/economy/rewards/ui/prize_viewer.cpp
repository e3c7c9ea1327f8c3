/*
 * Fills a prize viewer from a transaction item and flies that item between the viewer and its
 * counter. The base init asks the item for its piece, puts it inside the preview widget and
 * remembers the item, which the launch methods later hand to PrizeDestinations. Derived viewers
 * run the base init first and then write their labels. startAnimations launches a list of viewers
 * at intervals and then waits for their flights together.
 */
#include "economy/rewards/ui/prize_viewer.h"

#include "core/text/numbers_format.h"
#include "core/text/time_format.h"
#include "framework/ui/prize_contract.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/scene/state_layout.h"

REGISTER_COMPONENT(PrizeViewer);
REGISTER_COMPONENT(PrizeViewerName);
REGISTER_COMPONENT(PrizeViewerQuantity);
REGISTER_COMPONENT(PrizeViewerNameQuantity);

namespace {

constexpr float LANDING_SCALE = 0.2f;
constexpr float LEAVING_SCALE = 0.3f;
/// The lines that a prize's name may take in the place of its amount.
constexpr int NAME_LINES = 2;

} // namespace

void PrizeViewer::init(const Ref<ITransactionItem>& item) {
    // A null item leaves the earlier piece and item in place, so a viewer that never had a real
    // one still reports isInit as false.
    if (!item) {
        Log::error("[Caught] PrizeViewer : ITransactionItem is NULL");
        return;
    }
    // A viewer can be filled again; the old piece must go, or it would stay in the preview beside
    // the new one.
    if (piece_) {
        piece_->widget().destroy();
    }
    piece_ = item->getFlyingPiece(*previewSprite_);
    piece_->widget().fill();
    transactionItem_ = item;
}

void PrizeViewer::setSize(Vec2 size) {
    widget_->setSize(size);
    widget_->layOut();
}

Task<void>
PrizeViewer::launchAnimation(std::optional<SceneAnimationViewerParams> animationParams) const {
    // The default end scale applies when no parameters are given; a caller that passes them must
    // set its own scale.
    if (!animationParams) {
        animationParams.emplace().endScale = LANDING_SCALE;
    }
    // A plain call, not a coroutine: the origin is measured now, not when the task is awaited.
    return PrizeDestinations::startAnimation(transactionItem_, startingHere(*animationParams));
}

Task<void> PrizeViewer::launchReverseAnimation(
    std::optional<SceneAnimationViewerParams> animationParams) const {
    if (!animationParams) {
        animationParams.emplace().startScale = LEAVING_SCALE;
    }
    return PrizeDestinations::startReverseAnimation(transactionItem_,
                                                    startingHere(*animationParams));
}

SceneAnimationViewerParams PrizeViewer::startingHere(SceneAnimationViewerParams params) const {
    params.originPosition = previewSprite_->worldCenter();
    params.size = previewSprite_->size();
    return params;
}

void PrizeViewerName::init(const Ref<ITransactionItem>& item) {
    PrizeViewer::init(item);
    if (item) {
        nameLabel_->setTextKey(item->itemName());
    }
}

std::string PrizeViewerQuantity::formatLabel(const ITransactionItem& item, PrizeLabelStyle style) {
    // Durations ignore the style. A count of 5 reads "x5", "5" or "+5", depending on the style.
    if (item.amountType() == AmountType::Time) {
        return TimeFormatMS::formatTime(item.amount());
    }
    const std::string number = NumbersFormat::formatLongNumber(item.amount());
    if (style == PrizeLabelStyle::NoXBeforeLine) {
        return number;
    }
    return (style == PrizeLabelStyle::PlusBeforeLine ? "+" : "x") + number;
}

void PrizeViewerQuantity::init(const Ref<ITransactionItem>& item) {
    PrizeViewer::init(item);
    if (!item) {
        return;
    }
    quantityLabel_->setActive(item->supportAmount() || nameIfDoesNotSupportAmount_);
    // A name needs more room than an amount, which a layout may give it in a variant.
    if (auto* states = sceneObject().component<StateLayout>();
        states && states->hasVariant("Name")) {
        // Set both ways, because a viewer that showed a name may be filled again with an amount.
        states->setState(item->supportAmount() ? "Amount" : "Name");
    }
    if (item->supportAmount()) {
        quantityLabel_->setText(formatLabel(*item, labelStyle_));
    } else {
        // A name takes two lines where an amount takes one, so that a long one stays legible.
        TextFormat format = quantityLabel_->block().format();
        // A layout that already allows several lines keeps its own limit.
        if (format.maxLines == 1) {
            format.maxLines = NAME_LINES;
            quantityLabel_->setFormat(format);
        }
        // The non-empty key also marks this label as a name for PrizeViewersHolder, which evens
        // the sizes of such labels.
        quantityLabel_->setTextKey(item->itemName());
    }
}

void PrizeViewerQuantity::configure(const Attributes& attributes) {
    attributes.read("labelStyle", labelStyle_);
    attributes.read("nameIfDoesNotSupportAmount", nameIfDoesNotSupportAmount_);
}

void PrizeViewerNameQuantity::init(const Ref<ITransactionItem>& item) {
    PrizeViewerQuantity::init(item);
    if (item) {
        nameLabel_->setTextKey(item->itemName());
    }
}

Task<void> PrizeViewersExtensions::startAnimations(std::vector<Ref<PrizeViewer>> prizeViewers,
                                                   int msInterval, bool isReverse) {
    std::vector<Task<void>> flights;
    for (const Ref<PrizeViewer>& viewer : prizeViewers) {
        // Checked at each turn, since a viewer may be destroyed during the delays before its own
        // launch.
        if (viewer.isAlive() && viewer->isInit()) {
            flights.push_back(isReverse ? viewer->launchReverseAnimation()
                                        : viewer->launchAnimation());
            // Also runs after the last launch, but not for skipped viewers: with 100 ms, three
            // viewers are launched near 0, 100 and 200, and the joint wait begins near 300.
            co_await delayMs(msInterval);
        }
    }
    co_await whenAll(std::move(flights));
}
