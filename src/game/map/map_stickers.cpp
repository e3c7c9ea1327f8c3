#include "game/map/map_stickers.h"

#include "economy/daily_bonus/daily_bonus_manager.h"
#include "economy/daily_bonus/ui/daily_bonus_button.h"

REGISTER_COMPONENT(MapStickers);

void MapStickers::init(MergeSceneType sceneType) {
    sceneType_ = sceneType;
    // TODO(sales): initSaleButtons
    // TODO(events): initPiggyEventButton, initTournamentButton, initBattlePassButton,
    // initWeekendSaleButton, initHalloweenEventButton, initChristmasEventButton
    initDailyBonusButton();
    // TODO(events): initFreeVideoPrizeButton, initGiftRushButton, initCrystalsPayBackEventSticker,
    // and each event's start signal makes its sticker too.
}

SceneObject* MapStickers::nextFreePlace(const SceneObject& places) const {
    // An event's own map keeps the top of both columns clear for its progress bar.
    const size_t first = sceneType_ == MergeSceneType::Zovorozev ? 1 : 0;
    for (size_t i = first; i < places.children().size(); ++i) {
        if (places.children()[i]->children().empty()) {
            return places.children()[i].get();
        }
    }
    return nullptr;
}

void MapStickers::initDailyBonusButton() {
    SceneObject* place = nextFreeEventPlace();
    if (place && sceneType_ != MergeSceneType::Zovorozev &&
        DailyBonusManager::isMinLevelReached() &&
        DailyBonusManager::Instance().getDailyBonusMode() != DailyBonusMode::NotAvailable) {
        DailyBonusButton::create(*place);
    }
}
