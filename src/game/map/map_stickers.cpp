/*
 * Puts the stickers of running events and sales into two columns beside the map. init() stores the
 * scene type and then runs one step per feature, which asks a column for a free place and creates
 * its sticker there if the feature is on offer. As the column gives out its first empty place, the
 * order of those steps is the order of the stickers from the top. Several steps also subscribe to
 * their feature's start signal, so that a feature starting while the map is open goes through the
 * same code. On a Zovorozev scene most event steps do nothing, but sales and the crystals payback
 * still get their stickers.
 */
#include "game/map/map_stickers.h"

#include "app/scenes/game_scene.h"
#include "app/scenes/map_scene.h"
#include "economy/daily_bonus/daily_bonus_manager.h"
#include "events/christmas/ui/christmas_event_button.h"
#include "events/halloween/ui/halloween_event_button.h"
#include "free_video_prize/free_video_prize_manager.h"
#include "free_video_prize/ui/free_video_prize_pop_ups.h"
#include "game/map/sticker_column.h"
#include "gift_rush/gift_rush_event_manager.h"
#include "gift_rush/ui/gift_rush_button.h"
#include "payback/crystals_pay_back_event_manager.h"
#include "payback/ui/crystals_pay_back_event_pop_up.h"
#include "piggy/piggy_event_manager.h"
#include "piggy/ui/piggy_event_sticker.h"
#include "platform/base/log.h"
#include "popups/ui/daily_bonus/daily_bonus_button.h"
#include "sales/ui/sale_widgets.h"
#include "season/ui/battle_pass_button.h"
#include "tournament/ui/weekend_tournament_button.h"
#include "tournament/ui/weekend_tournament_route.h"
#include "tournament/weekend_tournament_manager.h"
#include "weekend_sale/ui/weekend_sale_pop_ups.h"
#include "weekend_sale/weekend_sale_event_manager.h"

#include <stdexcept>

REGISTER_COMPONENT(MapStickers);

void MapStickers::init(MergeSceneType sceneType) {
    // Must come before the steps below: they read it to choose a place and to decide whether they
    // apply to this scene.
    sceneType_ = sceneType;
    initSaleButtons();
    initPiggyEventButton();
    initTournamentButton();
    // The same method serves the opening and a later start, since it refreshes a sticker that is
    // still alive instead of adding another.
    WeekendTournamentManager::Instance().signalOnTournamentStart.subscribe(
        this, [this] { initTournamentButton(); });
    initBattlePassButton();
    initWeekendSaleButton();
    initHalloweenEventButton();
    initChristmasEventButton();
    initDailyBonusButton();
    initFreeVideoPrizeButton();
    initGiftRushButton();
    initCrystalsPayBackEventSticker();
}

// Asking can itself change the column: when all its places are taken, it makes a new one. A place
// that the caller then leaves empty is not lost, as the next call finds it again.
SceneObject* MapStickers::nextFreePlace(StickerColumn& places) const {
    // An event's own map keeps the top of both columns clear for its progress bar.
    return &places.nextFreePlace(sceneType_ == MergeSceneType::Zovorozev ? 1 : 0);
}

void MapStickers::foldAway() {
    eventIconPlaces_->setFoldoutShown(false);
    saleIconPlaces_->setFoldoutShown(false);
}

void MapStickers::initSaleButtons() {
    // Covers the sales active at this moment; one that starts later needs its own call to
    // instantiateSaleIcon().
    for (const Sale& sale : SaleManager::Instance().activeSales().value()) {
        instantiateSaleIcon(sale);
    }
}

void MapStickers::instantiateSaleIcon(const Sale& sale) {
    const std::string saleId = sale.info->saleId();
    // Icons destroyed in the meantime are dropped first, because the loop below calls into each
    // one that is left.
    std::erase_if(salesIcons_, [](const Ref<SaleIcon>& icon) { return !icon.isAlive(); });
    for (const Ref<SaleIcon>& icon : salesIcons_) {
        // Sales are compared by id, so two Sale objects with the same id share one icon. An icon
        // without a sale matches nothing.
        if (icon->concreteSale() && icon->concreteSale()->info->saleId() == saleId) {
            return;
        }
    }
    SceneObject* place = nextFreeSalePlace();
    if (!place) {
        Log::warning("No more place for sale icons");
        return;
    }
    const Ref<SaleIcon> icon = SaleIcon::create(*place, sale);
    if (!icon) {
        Log::exception(std::runtime_error("Sale icon is missing"));
        return;
    }
    salesIcons_.push_back(icon);
    // Each icon listens for itself and ignores the end of other sales. The id is captured as a
    // copy because the sale passed in is only a reference, and the icon may be gone by the time
    // its sale ends.
    SaleManager::Instance().saleFinished().subscribe(this, [this, icon, saleId](const Sale& ended) {
        if (ended.info->saleId() == saleId && icon.isAlive()) {
            // Taken off the list before it hides, so that the same sale id counts as not shown and
            // can get a new icon.
            std::erase(salesIcons_, icon);
            icon->hide();
        }
    });
}

void MapStickers::initTournamentButton() {
    if (sceneType_ == MergeSceneType::Zovorozev ||
        !WeekendTournamentManager::Instance().isTournamentActive()) {
        return;
    }
    // The reference is weak: once the sticker has been destroyed, lock() gives nothing and a new
    // one is created below.
    if (const Ref<WeekendTournamentButton> sticker = tournamentButton_.lock()) {
        sticker->refresh();
        return;
    }
    SceneObject* place = nextFreeEventPlace();
    if (!place) {
        return;
    }
    const Ref<WeekendTournamentButton> sticker = WeekendTournamentButton::create(*place);
    if (!sticker) {
        return;
    }
    tournamentButton_ = sticker;
    sticker->signalOnClick.AddListener(
        this, [] { WeekendTournamentRoute::startRoute(TournamentRoutePlacement::OnStickerClick); });
    sticker->signalOnTimeUp.AddListener(this, [] {
        // The scene is looked up when the time runs out, not when the sticker is made. The route
        // is planned on that scene, whereas a click starts it directly; with no active scene
        // nothing is planned.
        if (GameScene* scene = GameScene::activeScene()) {
            scene->planInGameRoute(
                [] { WeekendTournamentRoute::startRoute(TournamentRoutePlacement::OnTimeUp); });
        }
    });
}

void MapStickers::initPiggyEventButton() {
    SceneObject* place = nextFreeEventPlace();
    if (place && sceneType_ != MergeSceneType::Zovorozev &&
        PiggyEventManager::Instance().isPiggyEventActive()) {
        PiggyEventSticker::create(*place);
    }
}

void MapStickers::initChristmasEventButton() {
    if (sceneType_ != MergeSceneType::Zovorozev) {
        // A function is passed instead of a place, so that no place is asked of the column before
        // the button needs one.
        ChristmasEventButton::createOrRefresh(sceneObject(),
                                              [this] { return nextFreeEventPlace(); });
    }
}

void MapStickers::initWeekendSaleButton() {
    WeekendSaleEventManager& sale = WeekendSaleEventManager::Instance();
    const auto place = [this, &sale] {
        if (sceneType_ == MergeSceneType::Zovorozev || !sale.isEventActive()) {
            return;
        }
        // An event that starts again while its sticker is still on the map refreshes that sticker,
        // so the column never gets two from here.
        if (auto* sticker = sceneObject().findInChildren<WeekendSaleEventButton>()) {
            return sticker->refresh();
        }
        if (SceneObject* free = nextFreeEventPlace()) {
            WeekendSaleEventButton::create(*free);
        }
    };
    place();
    sale.signalOnEventStart.subscribe(this, place);
}

void MapStickers::initFreeVideoPrizeButton() {
    const auto place = [this] {
        if (sceneType_ == MergeSceneType::Zovorozev ||
            !FreeVideoPrizeManager::isFreeVideoPrizeActive() ||
            sceneObject().findInChildren<FreeVideoPrizeButton>()) {
            return;
        }
        if (SceneObject* free = nextFreeEventPlace()) {
            FreeVideoPrizeButton::create(*free);
        }
    };
    place();
    // A new offer that starts while the button is up changes nothing here, as the check above
    // returns early.
    FreeVideoPrizeManager::Instance().signalOnNewOfferStart.subscribe(this, place);
}

void MapStickers::initGiftRushButton() {
    GiftRushEventManager& rush = GiftRushEventManager::Instance();
    const auto place = [this, &rush] {
        if (sceneType_ == MergeSceneType::Zovorozev || !rush.isEventActive() ||
            sceneObject().findInChildren<GiftRushButton>()) {
            return;
        }
        if (SceneObject* free = nextFreeEventPlace()) {
            GiftRushButton::create(*free);
        }
    };
    place();
    rush.signalOnEventStart.subscribe(this, place);
}

void MapStickers::initCrystalsPayBackEventSticker() {
    CrystalsPayBackEventManager& payback = CrystalsPayBackEventManager::Instance();
    const auto place = [this, &payback] {
        // Unlike the other event steps that use this column, this one does not look at the scene
        // type, so the sticker also appears on a Zovorozev scene, from the second place down.
        if (!payback.isEventActive() ||
            sceneObject().findInChildren<CrystalsPayBackEventSticker>()) {
            return;
        }
        if (SceneObject* free = nextFreeEventPlace()) {
            CrystalsPayBackEventSticker::create(*free);
        }
    };
    place();
    payback.signalOnEventStart.subscribe(this, place);
}

void MapStickers::initHalloweenEventButton() {
    // This button is handed the whole map scene instead of a place in the column; outside a
    // MapScene there is nothing to attach it to.
    if (auto* map = sceneObject().findInParents<MapScene>();
        map && sceneType_ != MergeSceneType::Zovorozev) {
        HalloweenEventButton::createOrRefresh(*map);
    }
}

void MapStickers::initDailyBonusButton() {
    SceneObject* place = nextFreeEventPlace();
    if (place && sceneType_ != MergeSceneType::Zovorozev &&
        DailyBonusManager::isMinLevelReached() &&
        DailyBonusManager::Instance().getDailyBonusMode() != DailyBonusMode::NotAvailable) {
        DailyBonusButton::create(*place);
    }
}

void MapStickers::initBattlePassButton() {
    // A season started by this scene's start routes gets its sticker at the next opening.
    if (SceneObject* place = nextFreeEventPlace();
        place && sceneType_ != MergeSceneType::Zovorozev) {
        BattlePassButton::create(*place);
    }
}
