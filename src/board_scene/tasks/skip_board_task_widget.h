#pragma once

#include "app/widgets/candy_button.h"
#include "framework/ads/rewarded_video_button.h"
#include "platform/ui/widgets.h"
#include "world/board_tasks/board_tasks_skip_manager.h"

/// The bubble that offers to skip a task, for a video or for crystals.
class SkipBoardTaskWidget : public Component {
public:
    /// Shows today's price, and the video if there is one left.
    void updateWidget();
    void showWidget();
    void hideWidget(bool immediate);
    bool isShown() const { return isShown_; }

    Signal<BoardTaskSkipType> signalOnSkipTaskClick;

private:
    void onCreated() override;

    Child<StateLayout> skipWidgetLayout_{this};
    Child<RewardedVideoButton> videoButton_{this, "skipForVideo"};
    Child<CandyButton> crystalsButton_{this, "skipForCrystals"};
    bool isShown_ = false;
};
