#pragma once

#include "board/game/board_presentation.h"
#include "board/ui/merge_scene_theme.h"
#include "core/callbacks/signal.h"
#include "platform/scene/component.h"

class GGButton;
struct TableRenderingInfo;

/// One flight of stairs on the board, which shows whether it would take the item held over it.
class StairsRenderer : public Component {
public:
    void init(const TableStairsInfo& stairs, const TableRenderingInfo& info,
              const MergeSceneTheme& theme);
    void setTransitionStatus(TransitionStatus status);
    const TableStairsInfo& stairsInfo() const { return stairsInfo_; }
    GGButton& button() const { return *button_; }

    Signal<FloorDirection> signalOnClick;

private:
    Child<GGButton> button_{this};
    TableStairsInfo stairsInfo_;
    StairsTheme looks_;
    std::optional<TransitionStatus> status_;
};
