#pragma once

#include "app/scenes/scene_type.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"
#include "sales/sale_manager.h"

class SaleIcon;
class StickerColumn;
class WeekendTournamentButton;

/// The two columns at the map's sides, where running events and sales put their stickers. Each has
/// room for every sticker: those beyond its places fold away behind its last one.
class MapStickers : public Component {
public:
    /// Creates the stickers of all that is on offer now.
    void init(MergeSceneType sceneType);

    /// The first place that holds no sticker.
    SceneObject* nextFreeEventPlace() const { return nextFreePlace(*eventIconPlaces_); }
    SceneObject* nextFreeSalePlace() const { return nextFreePlace(*saleIconPlaces_); }
    /// Closes whichever column has its folded stickers open.
    void foldAway();
    /// Into the next free sale place, unless the sale has its icon already.
    void instantiateSaleIcon(const Sale& sale);

private:
    SceneObject* nextFreePlace(StickerColumn& places) const;
    void initSaleButtons();
    void initBattlePassButton();
    void initPiggyEventButton();
    void initWeekendSaleButton();
    void initChristmasEventButton();
    void initHalloweenEventButton();
    void initDailyBonusButton();
    void initTournamentButton();
    void initFreeVideoPrizeButton();
    void initGiftRushButton();
    void initCrystalsPayBackEventSticker();

    Child<StickerColumn> eventIconPlaces_{this, "eventIconPlaces"};
    Child<StickerColumn> saleIconPlaces_{this, "saleIconPlaces"};
    MergeSceneType sceneType_ = MergeSceneType::Default;
    std::vector<Ref<SaleIcon>> salesIcons_;
    Weak<WeekendTournamentButton> tournamentButton_;
};
