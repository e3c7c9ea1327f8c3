/*
 * Shows the next three gifts of the ladder in three rows that are reused as the player climbs. A
 * press passes from a row to the pop-up and on to its listener, which handles the claim; the
 * pop-up itself grants nothing. The manager's signals then start either the step animation, which
 * turns the rows round and refills them, or the closing one. Both are coroutines that keep the
 * pop-up alive and, after their waits, check whether it has been destroyed meanwhile.
 */
#include "gift_rush/ui/gift_rush_main_pop_up.h"

#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "economy/payments/product_id.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/ui/gift_rush_tutorial.h"
#include "platform/base/main_loop.h"
#include "popups/store/ui/weekend_sale_stickers.h"

REGISTER_COMPONENT(GiftRushOneGiftRow);
REGISTER_COMPONENT(GiftRushMainPopUp);

namespace {

using Type = GiftRushOfferPurchaseType;

GiftRushEventManager& rush() {
    return GiftRushEventManager::Instance();
}

} // namespace

// A row

void GiftRushOneGiftRow::onFirstFrame() {
    // One handler serves all three buttons, of which init leaves one active. It reads the index at
    // the time of the press, so it stays right when the row is refilled for another step.
    const auto press = [this] {
        if (!isUnavailable_) {
            signalOnGetGiftButtonClick.Invoke(rewardIndex_);
        }
    };
    freeButton_->signalOnClick().AddListener(this, press);
    buyButton_->signalOnClick().AddListener(this, press);
    rewardedVideoButton_->signalOnClick.AddListener(this, press);
}

// Called again each time the row is reused, so it must set everything that an earlier step or an
// animation may have changed.
void GiftRushOneGiftRow::init(int index) {
    rewardIndex_ = index;
    GiftRushEventManager& manager = rush();
    const Type type = manager.getOfferTypeByIndex(index);
    const DailyOffer* offer = manager.getOfferByIndex(index);
    background_->setState(type);
    freeButton_->sceneObject().setActive(type == Type::Free);
    buyButton_->sceneObject().setActive(type == Type::RealMoney);
    rewardedVideoButton_->sceneObject().setActive(type == Type::RewardedVideo);
    freeButton_->setButtonText(Translation::_("Free"));
    const std::optional<PaymentProductId> product = manager.getRewardPaymentProductId(index);
    // A product without a known price leaves the button's text empty.
    const std::optional<InAppPrice> price = product ? ProductId::priceById(*product) : std::nullopt;
    buyButton_->setButtonText(price ? price->ToString() : "");
    // A paid step that has no offer keeps its row, but stays locked and ignores presses even when
    // its turn comes.
    isUnavailable_ = type == Type::RealMoney && !offer;

    // stepAnimation moves the lock away and fades it out, so a reused row would otherwise have an
    // invisible lock.
    lockNode().setPosition({0, 0});
    lockNode().setAlpha(1);
    setLocked(!manager.isCurrentIndex(index) || isUnavailable_);

    // The offer is tested first, since without one there is no gift to show.
    const bool hasGift = offer && prizeViewersHolder_->init(offer->gift);
    prizeViewersHolder_->sceneObject().setActive(hasGift);
    const bool hasBonus =
        type == Type::RealMoney && hasGift && weekendSaleBonusSticker_->init(offer->gift);
    weekendSaleBonusSticker_->setActive(hasBonus);
}

void GiftRushOneGiftRow::setLocked(bool locked) {
    lockNode().setActive(locked);
}

Task<void> GiftRushOneGiftRow::launchFlyAnimations() const {
    return prizeViewersHolder_->launchFlyAnimations(0);
}

// The pop-up

void GiftRushMainPopUp::createPopUp(Callback<void(GiftRushMainPopUp&)> callback,
                                    CallbackVoid onDropped) {
    openInActiveScene<GiftRushMainPopUp>(
        SCENE_NAME,
        [callback](GiftRushMainPopUp& popUp) {
            // Runs before the caller's callback, which therefore receives a pop-up whose rows are
            // filled and connected.
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void GiftRushMainPopUp::init() {
    setTitle(Translation::_("Gift Rush"));
    // Ends as the pop-up is destroyed, with its tweens, though the animations still hold it.
    token_ = getCancellationToken(this);
    timer_->startTimer(rush().getEventEndTime());
    timer_->signalOnTimeUp.AddListener(this, [this] { signalOnTimeUp.Invoke(); });
    // Kept from top to bottom. stepAnimation rotates this list, so a position in it, not the name
    // of a row, tells which gift a row shows.
    giftRows_ = {row0_.get(), row1_.get(), row2_.get()};
    fillRows();
    // Connected once: later steps reuse these same three rows.
    for (GiftRushOneGiftRow* row : giftRows_) {
        row->signalOnGetGiftButtonClick.AddListener(
            this, [this](int index) { onGetGiftButtonClick(index); });
    }
    // The manager can outlive the pop-up, so both callbacks hold it weakly.
    rush().signalOnCurrentStepChanged.subscribe(context_, weakly(this, [this] { stepAnimation(); }),
                                                true);
    rush().signalOnEventFinished.subscribe(context_, weakly(this, [this] { closingAnimation(); }),
                                           true);
}

// Fills the rows a second time after init, which picks up a step that changed in between.
void GiftRushMainPopUp::onFirstFrame() {
    fillRows();
}

void GiftRushMainPopUp::onPopUpFullyVisible() {
    tutorial_ = Tutorial_GiftRush::tryToStart(*this);
}

// Row k shows the k-th gift still to claim. At step 5 of seven the gifts 5 and 6 fill two rows,
// and the third is hidden.
void GiftRushMainPopUp::fillRows() {
    const std::vector<int> indexes = rush().getListOfAvailableIndexes();
    for (size_t k = 0; k < giftRows_.size(); ++k) {
        const bool shown = k < indexes.size();
        giftRows_[k]->sceneObject().setActive(shown);
        if (shown) {
            giftRows_[k]->init(indexes[k]);
        }
    }
}

// Presses during an animation are dropped, because the rows are then changing places and gifts.
void GiftRushMainPopUp::onGetGiftButtonClick(int index) {
    if (isAnimationRunning_ || hideStarted()) {
        return;
    }
    // Remembered for the animation: by the time it runs, the manager's current step is already the
    // next one.
    savedIndex_ = index;
    onCollectRewardButtonClick.Invoke(index);
}

// Flies the gift out of the top row, which still shows the claimed step as the rows have not been
// refilled. Paid gifts are left out.
Task<void> GiftRushMainPopUp::launchFlyAnimation(int index) {
    const Ref<GiftRushMainPopUp> self(this);
    GiftRushOneGiftRow* first = firstRow();
    if (rush().getOfferByIndex(index) && first &&
        rush().getOfferTypeByIndex(index) != Type::RealMoney) {
        co_await Ref<GiftRushOneGiftRow>(first)->launchFlyAnimations();
    }
}

// False when the pop-up was destroyed during the flight, and the caller must then stop. The
// running flag is raised here, but only stepAnimation lowers it; after closingAnimation presses
// stay blocked while the pop-up hides.
Task<bool> GiftRushMainPopUp::flyClaimedGift() {
    const Ref<GiftRushMainPopUp> self(this);
    const CancellationToken token = token_;
    isAnimationRunning_ = true;
    co_await launchFlyAnimation(savedIndex_);
    co_return !token.isCancelled();
}

Task<void> GiftRushMainPopUp::stepAnimation() {
    const Ref<GiftRushMainPopUp> self(this);
    const CancellationToken token = token_;
    if (!co_await flyClaimedGift()) {
        co_return;
    }
    // The list holds plain pointers, so these references keep the rows alive across the waits.
    const Ref<GiftRushOneGiftRow> first(giftRows_[0]);
    const Ref<GiftRushOneGiftRow> second(giftRows_[1]);
    const Ref<GiftRushOneGiftRow> third(giftRows_[2]);
    // All three places are noted before anything moves, as they are the targets of the moves
    // below.
    const Vec2 firstAt = first->sceneObject().position();
    const Vec2 secondAt = second->sceneObject().position();
    const Vec2 thirdAt = third->sceneObject().position();
    UTweenManager& tween = UTweenManager::of(*this);

    // The claimed row shrinks away while the next one's lock flies off.
    // The curve bends through (x, y + 50) on its way up; the tween takes its middle point.
    const Vec2 lockAt = second->lockNode().position();
    const Vec2 lockEnd{0, lockAt.y - 500};
    // The middle of such a curve is (start + 2 * bend + end) / 4. From (0, 0), with the bend at
    // (0, 50) and the end at (0, -500), that is (0, -400) / 4 = (0, -100).
    const Vec2 lockMiddle = (lockAt + (lockAt + Vec2{0, 50}) * 2 + lockEnd) / 4;
    // The three run together, so the wait lasts as long as the lock's 0.8 seconds, not the sum.
    co_await whenAll(std::vector<Task<void>>{
        tween.runActionAndWait(first->sceneObject(), UTweenAction::ScaleTo(0.4f, 0)),
        tween.runActionAndWait(second->lockNode(),
                               UTweenAction::MoveToBezier(0.8f, lockMiddle, lockEnd)),
        tween.runActionAndWait(second->lockNode(), UTweenAction::FadeToWidget(0.8f, 0))});
    if (token.isCancelled()) {
        co_return;
    }
    second->lockNode().setActive(false);
    co_await tween.runActionAndWait(second->sceneObject(), UTweenAction::MoveTo(0.3f, firstAt));
    if (token.isCancelled()) {
        co_return;
    }
    // Held without waiting and joined with the last animations below, so the claimed row can be
    // prepared in the meantime.
    Task<void> thirdMoves =
        tween.runActionAndWait(third->sceneObject(), UTweenAction::MoveTo(0.3f, secondAt));
    // Rows A, B, C become B, C, A: the claimed row goes to the bottom to show the next gift. This
    // must precede fillRows, which deals out the steps by position.
    giftRows_ = {second.get(), third.get(), first.get()};
    // Parked at full size far from its place for one frame. With the third place at y = -200 it
    // waits at -2000, then starts from -300 and glides to -200.
    first->sceneObject().setPosition({thirdAt.x, thirdAt.y * 10});
    first->sceneObject().setScale(1);
    co_await nextFrame(token);
    if (token.isCancelled()) {
        co_return;
    }
    // The second row now shows the current step and is unlocked. If fewer than three gifts are
    // left, the reused row is hidden.
    fillRows();
    first->sceneObject().setPosition({thirdAt.x, thirdAt.y * 1.5f});
    first->sceneObject().setScale(0);
    co_await whenAll(std::vector<Task<void>>{
        tween.runActionAndWait(first->sceneObject(), UTweenAction::MoveTo(0.3f, thirdAt)),
        tween.runActionAndWait(first->sceneObject(), UTweenAction::ScaleTo(0.4f, 1)),
        std::move(thirdMoves)});
    // Presses are accepted again only now, when the rows rest in their new places.
    if (!token.isCancelled()) {
        isAnimationRunning_ = false;
    }
}

// Follows the end of the event: the claimed gift flies, the top row shrinks, and the pop-up hides
// only after that, unless it has been destroyed by then.
Task<void> GiftRushMainPopUp::closingAnimation() {
    const Ref<GiftRushMainPopUp> self(this);
    const CancellationToken token = token_;
    if (!co_await flyClaimedGift()) {
        co_return;
    }
    if (GiftRushOneGiftRow* first = firstRow()) {
        co_await UTweenManager::of(*this).runActionAndWait(first->sceneObject(),
                                                           UTweenAction::ScaleTo(0.4f, 0));
    }
    if (!token.isCancelled()) {
        hide();
    }
}
