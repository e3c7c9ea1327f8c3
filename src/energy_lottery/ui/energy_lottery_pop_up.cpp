/*
 * Shows the ticket grid, its purchase buttons and a small panel that leads to the lottery. Prizes,
 * counts and prices are read from the manager at each redraw, which follows its availability
 * subject, a scratch or a purchase. A click starts the fade, grants the prize, then refreshes the
 * whole grid, where a ticket still fading waits for its fade to end. Purchases are coroutines, so
 * they check that their widget still exists before touching it.
 */
#include "energy_lottery/ui/energy_lottery_pop_up.h"

#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "economy/rewards/transaction_items.h"
#include "energy_lottery/energy_lottery_manager.h"
#include "platform/base/main_loop.h"

#include <fmt/core.h>

REGISTER_COMPONENT(EnergyScratchTicketWidget);
REGISTER_COMPONENT(EnergyLotteryPopUp);
REGISTER_COMPONENT(EnergyLotteryMiniPopUp);

namespace {

constexpr float SCRATCH_SECONDS = 0.3f;
constexpr Color WIN_LABEL_OUTLINE{68, 28, 145, 255};
/// Of half the font's size, as the outlines of the layouts go.
constexpr float WIN_LABEL_OUTLINE_WIDTH = 0.16f;

EnergyLotteryManager& lottery() {
    return EnergyLotteryManager::Instance();
}

} // namespace

// A ticket

void EnergyScratchTicketWidget::init(int index) {
    // Set first, since showPrize and refresh look the ticket up by it.
    index_ = index;
    showPrize();
    button_->signalOnClick().AddListener(this, [this] { onClick(); });
    refresh();
}

void EnergyScratchTicketWidget::reInit() {
    showPrize();
    refresh();
}

void EnergyScratchTicketWidget::showPrize() {
    if (const EnergyScratchTicket* ticket = lottery().getTicket(index_)) {
        prizeViewer_->init(makeRef<EnergyTransactionItem>(ticket->prize));
    }
}

Task<void> EnergyScratchTicketWidget::refresh() {
    const Ref<EnergyScratchTicketWidget> self(this);
    // A redraw during the fade would cut it short, so wait it out; the ticket is read only
    // afterwards and so is up to date.
    while (isAnimationRunning_ && !isGone()) {
        co_await nextFrame();
    }
    if (isGone()) {
        co_return;
    }
    const EnergyScratchTicket* ticket = lottery().getTicket(index_);
    if (ticket && ticket->scratched) {
        spriteFront_->setActive(false);
        prize_->setAlpha(1);
        canScratch_ = false;
        co_return;
    }
    spriteFront_->setActive(true);
    spriteFront_->setAlpha(1);
    prize_->setAlpha(0);
    const bool open = lottery().lotteryAvailable().value();
    layout_->setState(open ? ScratchTicketLayout::Enabled : ScratchTicketLayout::Disabled);
    canScratch_ = open;
}

void EnergyScratchTicketWidget::onClick() {
    if (isAnimationRunning_ || !canScratch_) {
        return;
    }
    canScratch_ = false;
    // Started before the grant so that isAnimationRunning_ is already set when the event below
    // causes a refresh; otherwise the cover would vanish at once instead of fading.
    scratchAnimation();
    applyReward();
    onTicketScratch.Invoke();
    prizeViewer_->launchAnimation();
}

void EnergyScratchTicketWidget::applyReward() {
    const EnergyScratchTicket* ticket = lottery().getTicket(index_);
    // Checked again because the record may have changed since the last refresh set canScratch_.
    if (ticket && !ticket->scratched && lottery().lotteryAvailable().value()) {
        lottery().scratchTicket(index_);
    }
}

Task<void> EnergyScratchTicketWidget::scratchAnimation() {
    const Ref<EnergyScratchTicketWidget> self(this);
    isAnimationRunning_ = true;
    UTweenManager& tween = UTweenManager::of(*this);
    // Both fades run together, so this takes 0.3 seconds rather than 0.6.
    co_await whenAll(std::vector<Task<void>>{
        tween.runActionAndWait(*spriteFront_, UTweenAction::FadeToWidget(SCRATCH_SECONDS, 0)),
        tween.runActionAndWait(*prize_, UTweenAction::FadeToWidget(SCRATCH_SECONDS, 1))});
    isAnimationRunning_ = false;
}

// The pop-up

void EnergyLotteryPopUp::createPopUp(Callback<void(EnergyLotteryPopUp&)> callback,
                                     CallbackVoid onDropped) {
    openInActiveScene<EnergyLotteryPopUp>(
        SCENE_NAME,
        [callback](EnergyLotteryPopUp& popUp) {
            // The callback gets a pop-up whose tickets and listeners are already in place.
            popUp.init();
            callback(popUp);
        },
        std::move(onDropped));
}

void EnergyLotteryPopUp::init() {
    setTitle(Translation::_("Energy Lottery"));
    setWinLabelText();
    // Subscribing delivers the present value too, which draws the buttons for the first time.
    lottery().lotteryAvailable().subscribe(
        context_, weakly(this, [this](bool open) { refreshLayout(open); }));
    crystalsButton_->signalOnClick().AddListener(this, [this] { handleCrystalsClick(); });
    videoButton_->signalOnClick.AddListener(this, [this] { handleWatchRvClick(); });
    refreshButton_->signalOnClick().AddListener(this, [this] { handleRefresh(); });
    ticketGrid_->destroyChildren();
    for (int index = 0; index < EnergyLotteryManager::TICKETS_COUNT; ++index) {
        const Ref<EnergyScratchTicketWidget> widget =
            instantiate<EnergyScratchTicketWidget>("scratchTicket", *ticketGrid_);
        widget->sceneObject().setName(fmt::format("ticket{}", index));
        widget->init(index);
        // One scratch can close the rest, so every ticket is redrawn, not just the one clicked.
        widget->onTicketScratch.AddListener(this, [this] { refreshWidgets(); });
        widgets_.push_back(widget);
    }
}

void EnergyLotteryPopUp::setWinLabelText() {
    const std::string count =
        fmt::format("<size=150%>{0}:high_voltage:</size>", EnergyLotteryManager::MAX_PRIZE.value());
    // The text is known only at run time, hence fmt::runtime. A translation may move {count}, but
    // a field of another name would throw.
    winLabel_->setText(
        fmt::format(fmt::runtime(Translation::_("Win up to {count} with each coupon!")),
                    fmt::arg("count", count)));
    winLabel_->setOutlineColor(WIN_LABEL_OUTLINE);
    // A font size of 50 gives 0.16 * 50 / 2 = 4.
    winLabel_->setOutlineWidth(WIN_LABEL_OUTLINE_WIDTH * winLabel_->fontSize() / 2);
}

void EnergyLotteryPopUp::refreshLayout(bool lotteryAvailable) {
    const EnergyLotteryManager& manager = lottery();
    // The order decides: with all tickets scratched the refresh offer comes first, and
    // NotAvailable shows when no refresh is left. A free scratch comes before a purchase, and the
    // state with a video before crystals alone.
    if (manager.canRefresh()) {
        buttonsLayout_->setState(LotteryButtonsStatus::CanRefresh);
    } else if (lotteryAvailable) {
        buttonsLayout_->setState(LotteryButtonsStatus::FreeScratch);
    } else if (manager.isAllScratched()) {
        buttonsLayout_->setState(LotteryButtonsStatus::NotAvailable);
    } else if (manager.canShowVideo()) {
        buttonsLayout_->setState(LotteryButtonsStatus::CanBuy);
    } else {
        buttonsLayout_->setState(LotteryButtonsStatus::CanBuyCrystalsOnly);
    }
    crystalsButton_->setCoinsQuantity(manager.getCrystalsPrice());
    refreshButton_->setCoinsQuantity(EnergyLotteryManager::refreshPrice());
}

// The result is not needed: after a refused purchase the redraw just shows the tickets as they
// were.
Task<void> EnergyLotteryPopUp::handleCrystalsClick() {
    const Ref<EnergyLotteryPopUp> self(this);
    co_await lottery().buyWithCrystals();
    if (!isGone()) {
        refreshWidgets();
    }
}

Task<void> EnergyLotteryPopUp::handleWatchRvClick() {
    const Ref<EnergyLotteryPopUp> self(this);
    co_await lottery().buyWithVideo();
    if (!isGone()) {
        refreshWidgets();
    }
}

Task<void> EnergyLotteryPopUp::handleRefresh() {
    const Ref<EnergyLotteryPopUp> self(this);
    co_await lottery().refreshLotteryPaid();
    if (!isGone()) {
        // A bought set has new prizes, which refresh alone would not show.
        reinitWidgets();
        refreshLayout(lottery().lotteryAvailable().value());
    }
}

void EnergyLotteryPopUp::refreshWidgets() {
    for (const Ref<EnergyScratchTicketWidget>& widget : widgets_) {
        widget->refresh();
    }
}

void EnergyLotteryPopUp::reinitWidgets() {
    for (const Ref<EnergyScratchTicketWidget>& widget : widgets_) {
        widget->reInit();
    }
}

// The panel in the energy pop-up

void EnergyLotteryMiniPopUp::init() {
    if (!EnergyLotteryManager::isFeatureActive()) {
        sceneObject().setActive(false);
        return;
    }
    EnergyLotteryManager& manager = lottery();
    // Draws today's set first if needed, so that the price and the first layout belong to it.
    manager.tryRefreshLottery();
    // The countdown's end is no player update, so the manager has to be asked to work the
    // availability out again.
    timerButton_->signalOnTimeUp.AddListener(this, [] { lottery().tryRefreshLottery(); });
    playNowButton_->signalOnClick().AddListener(this, [this] { onPlayNowClick(); });
    playNowButton_->setCoinsQuantity(manager.getCrystalsPrice());
    openLotteryButton_->signalOnClick().AddListener(this, [this] { onLotteryClick.Invoke(); });
    manager.lotteryAvailable().subscribe(context_,
                                         weakly(this, [this](bool open) { refresh(open); }));
}

void EnergyLotteryMiniPopUp::refresh(bool lotteryAvailable) {
    const EnergyLotteryManager& manager = lottery();
    if (lotteryAvailable) {
        buttonsLayout_->setState(LotteryButtonsLayout::OpenLottery);
        return;
    }
    buttonsLayout_->setState(manager.canBuyScratchWithCrystals()
                                 ? LotteryButtonsLayout::WaitModeBuyout
                                 : LotteryButtonsLayout::WaitMode);
    // Only the waiting states need the countdown; it runs to the next slot or, when today's
    // sessions or tickets are used up, to the next day.
    timerButton_->startTimer(manager.nextLotteryTime());
}

Task<void> EnergyLotteryMiniPopUp::onPlayNowClick() {
    const Ref<EnergyLotteryMiniPopUp> self(this);
    // The lottery opens only once the scratch is paid for and the session given back.
    if (co_await lottery().buyReturnToPreviousSession() && !isGone()) {
        onLotteryClick.Invoke();
    }
}
