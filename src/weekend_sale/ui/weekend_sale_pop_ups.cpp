/*
 * Fills the sale's announcement pop-up and keeps the map's sticker in step with the sale's end.
 * The pop-up only reports a tap on its go button through a signal, while the sticker starts the
 * store route itself. Neither keeps sale data: the style is passed in, and the end time is read
 * from the manager.
 */
#include "weekend_sale/ui/weekend_sale_pop_ups.h"

#include "app/icons/global_icon_storage.h"
#include "core/text/translation.h"
#include "economy/rewards/ui/prize_viewers_holder.h"
#include "weekend_sale/ui/weekend_sale_event_route.h"

REGISTER_COMPONENT(WeekendSaleStartPopUp);
REGISTER_COMPONENT(WeekendSaleEventButton);

// The start pop-up

void WeekendSaleStartPopUp::createPopUp(WeekendSaleStyle saleStyle,
                                        Callback<void(WeekendSaleStartPopUp&)> callback,
                                        CallbackVoid onDropped) {
    openInActiveScene<WeekendSaleStartPopUp>(
        SCENE_NAME,
        [saleStyle, callback](WeekendSaleStartPopUp& popUp) {
            // The style is set before the callback, so the caller gets a filled pop-up to add its
            // listeners to.
            popUp.init(saleStyle);
            if (callback) {
                callback(popUp);
            }
        },
        std::move(onDropped));
}

void WeekendSaleStartPopUp::init(WeekendSaleStyle saleStyle) {
    goButton_->signalOnClick().AddListener(this, [this] { onGoButtonClick(); });
    saleStyleLayout_->setState(saleStyle);
    switch (saleStyle) {
    case WeekendSaleStyle::GreaterSale:
        setTitle(Translation::_("Greater Sale"));
        break;
    case WeekendSaleStyle::FashionWeekend:
        setTitle(Translation::_("Fashion Weekend"));
        break;
    default:
        setTitle(Translation::_("Weekend Sale"));
    }
}

void WeekendSaleStartPopUp::onGoButtonClick() {
    // Taps during the closing are dropped, so a listener that hides the pop-up and opens the store
    // is not run again.
    if (!hideStarted()) {
        signalOnGoButtonClick.Invoke();
    }
}

// The sticker

Ref<WeekendSaleEventButton> WeekendSaleEventButton::create(SceneObject& parentWidget) {
    const TemplateStorage& stickers = GlobalIconStorage::Instance().eventButtons;
    return stickers.getExtensionTemplateObject("WeekendSaleEventButton")
        .create<WeekendSaleEventButton>(parentWidget);
}

void WeekendSaleEventButton::onFirstFrame() {
    timer_->startTimer(weekendSaleManager().eventEndTime());
    button_->signalOnClick().AddListener(this, [] {
        WeekendSaleEventRoute::startRoute(WeekendSaleRoutePlacement::OnEventButtonClick, [] {});
    });
    timer_->signalOnTimeUp.AddListener(this, [this] { sceneObject().setActive(false); });
}

// Undoes the hiding done on time-up: a later sale has a new end, so the timer is started afresh on
// it.
void WeekendSaleEventButton::refresh() {
    sceneObject().setActive(true);
    timer_->startTimer(weekendSaleManager().eventEndTime());
}
