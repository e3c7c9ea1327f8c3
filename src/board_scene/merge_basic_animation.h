#pragma once

#include "board/game/board_presentation.h"
#include "board_scene/rendering/table_rendering_info.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"

class ButtonInventoryAnimations;
class EachFloorRenderer;
class MergeGameRunner;
class MergeInfoPanel;
class MergeRules;
class MergeUserInput;
class PendingContentWidget;
class TableContentRenderer;
class TutorialArrow;
class UTweenManager;
class Widget;
struct MergeSceneTheme;

/// The sounds of the board.
namespace BasicAnimationAssets {
inline constexpr std::string_view soundMerge = "merge";
inline constexpr std::string_view soundCreateMergeObject = "item_create";
inline constexpr std::string_view soundCreatorReady = "generator_ready";
inline constexpr std::string_view soundBlockedMerge = "merge_blocked";
inline constexpr std::string_view soundSwapBlockedMerge = "item_swap";
} // namespace BasicAnimationAssets

/// The rendering root of the board scene. It lays the board out, tells its renderers where to hang,
/// and keeps the rhythm of the idle animations and of the merge hint.
class MergeBasicAnimation : public Component {
public:
    MergeBasicAnimation();
    ~MergeBasicAnimation() override;

    void init(MergeGameRunner& gameRunner);

    /// These are for as long as the game runs.
    MergeGameRunner& gameRunner() const { return *gameRunner_; }
    MergeRules& mergeRules() const;
    const MergeSceneTheme& globalTheme() const;

    const TableRenderingInfo& tableRenderingInfo() const { return tableRenderingInfo_; }
    TableContentRenderer& contentRenderer() const { return *contentRenderer_; }
    UTweenManager& tween() const { return *tween_; }
    MergeUserInput& userInput() const { return *userInput_; }
    /// The board's own hand, which lives in board space.
    TutorialArrow& tutorialArrow() const { return *tutorialArrow_; }
    MergeInfoPanel& infoPanel() const { return *infoPanel_; }
    PendingContentWidget& pendingContentWidget() const { return *pendingContentWidget_; }
    ButtonInventoryAnimations& inventoryAnimations() const { return *inventoryAnimations_; }

    /// The parent of whatever is drawn in that layer at that point.
    SceneObject& getPanel(ZDepth layer, Point point) const;
    /// Builds a template among the resting items of the point's floor.
    template <class T>
    Ref<T> placeTemplate(std::string_view name, Point point) const {
        return instantiate<T>(name, getPanel(ZDepth::ItemsNormal, point));
    }

    /// Calls the hint off.
    void onMoveStart() { ++moveId_; }
    /// Hints at a pair after a while, and again and again until the next move.
    void onMoveEnd();
    void showHintImmediately();

private:
    void planIdleAnimations(IdleAnimationsType type, float delay, float interval);
    void planHint(int moveId, float delay);
    void onDestroyed() override;

    Child<EachFloorRenderer> eachFloorRenderer_{this};
    Child<Widget> tableWrap_{this, "tableWrap"};
    Child<Widget> userInputZone_{this, "userInputZone"};
    Child<Widget> dragZone_{this, "dragZone"};
    Child<Widget> tableWidgetsPanel_{this, "tableWidgetsPanel"};
    Child<MergeUserInput> userInput_{this};
    Child<TutorialArrow> tutorialArrow_{this, "boardHand"};
    Child<ButtonInventoryAnimations> inventoryAnimations_{this};
    Child<MergeInfoPanel> infoPanel_{this};
    Child<PendingContentWidget> pendingContentWidget_{this};
    Weak<MergeGameRunner> gameRunner_;
    Ref<UTweenManager> tween_;
    Ref<TableContentRenderer> contentRenderer_;
    TableRenderingInfo tableRenderingInfo_;
    int moveId_ = 0;
};
