#pragma once

#include "board/board_screens.h"

/// The screens that the board's rules ask for, from the board scene and the routes that it opens.
class BoardSceneScreens final : public IBoardScreens {
public:
    void openMergeLevelScene(Ref<IMergeTableController> board, Ref<ITaskController> tasks) override;
    const MergeSceneTheme& mainSceneTheme() const override;
    const MergeSceneTheme& travelWorldZovorozevTheme() const override;
    Ref<IMergeConsumablesActionsFactory> consumablesActionsFactory() const override;
    Ref<Sprite> getSpriteForItem(const MergeItem& item) const override;
    void showNotEnoughEnergy(const CurrentEvent& currentEvent) override;
    void showInterstitial(VideoAdReferrer placement, const CurrentEvent& currentEvent) override;
    void openTrainDeliveries() override;
    void openItemInfo(const MergeItem& item) override;
};
