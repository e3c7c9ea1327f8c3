/*
 * Lays the board out once per game and then runs two kinds of repeating timers, one for idle
 * animations and one for merge hints. init fits the table into its wrapper, builds the floors and
 * the content renderer from the result, and starts the idle timers. Each timer is a delayed call
 * that plans its successor, so a chain lasts until a callback declines to go on. Hint chains are
 * told apart by moveId_, idle chains stop when the game runner is gone.
 */
#include "board_scene/merge_basic_animation.h"

#include "app/widgets/tutorial_arrow.h"
#include "board/game/merge_game_runner.h"
#include "board/game/merge_mechanics.h"
#include "board/tables/merge_table_controller_interface.h"
#include "board_scene/info/merge_info_panel.h"
#include "board_scene/merge_user_input.h"
#include "board_scene/rendering/each_floor_renderer.h"
#include "board_scene/rendering/table_content_renderer.h"
#include "board_scene/scene_buttons.h"
#include "board_scene/tasks/pending_content_widget.h"
#include "core/tween/tween_manager.h"
#include "platform/base/presence.h"
#include "platform/ui/widget.h"

REGISTER_COMPONENT(MergeBasicAnimation);

namespace {

// In seconds.
constexpr float FIRST_IDLE_ANIMATIONS = 0.75f;
constexpr float IDLE_ANIMATIONS_DELAY = 2.5f;
constexpr float FIRST_FREQUENT_ANIMATIONS = 0.5f;
constexpr float FREQUENT_ANIMATIONS_DELAY = 1.5f;
constexpr float FIRST_HINT = 2;
constexpr float HINT_INTERVAL = 2;

} // namespace

MergeBasicAnimation::MergeBasicAnimation() = default;
MergeBasicAnimation::~MergeBasicAnimation() = default;

void MergeBasicAnimation::init(MergeGameRunner& gameRunner) {
    gameRunner_ = &gameRunner;
    tween_ = &UTweenManager::of(*this);

    // Layout comes first because the size of tableWrap_ is read right after it, and every later
    // measure follows from that size.
    sceneObject().layOut();
    tableRenderingInfo_ =
        TableRenderingInfo::fitting(gameRunner.table().getSize(), tableWrap_->size());
    tableRenderingInfo_.inputZone = userInputZone_.get();
    // Touches and dragged items share one coordinate area: both zones get the same size and
    // offset. Content of 800 by 600 puts each at (-400, -300).
    for (Widget* zone : {userInputZone_.get(), dragZone_.get()}) {
        zone->setSize(tableRenderingInfo_.contentSize());
        zone->setPosition(-tableRenderingInfo_.contentSize() / 2);
    }
    // The floors take the finished rendering info, including the input zone set above, so this
    // can't move up.
    eachFloorRenderer_->initFloors(gameRunner.mergeTableController(), gameRunner.table(),
                                   tableRenderingInfo_);
    contentRenderer_ = makeRef<TableContentRenderer>(*this);

    planIdleAnimations(IdleAnimationsType::Normal, FIRST_IDLE_ANIMATIONS, IDLE_ANIMATIONS_DELAY);
    planIdleAnimations(IdleAnimationsType::Frequent, FIRST_FREQUENT_ANIMATIONS,
                       FREQUENT_ANIMATIONS_DELAY);
}

// The renderer was made with a reference to this component, so it is let go as soon as the
// component is destroyed.
void MergeBasicAnimation::onDestroyed() {
    contentRenderer_ = nullptr;
}

MergeRules& MergeBasicAnimation::mergeRules() const {
    return gameRunner_->mergeRules();
}

const MergeSceneTheme& MergeBasicAnimation::globalTheme() const {
    return gameRunner_->mergeTableController().sceneTheme();
}

// Widgets and dragged items have one panel for the whole board. Any other layer belongs to a
// floor, found by the z of the point once it is snapped to the table: flying items go to its
// animation zone, the rest to its items zone.
SceneObject& MergeBasicAnimation::getPanel(ZDepth layer, Point point) const {
    if (layer == ZDepth::TableWidgetsDepth) {
        return *tableWidgetsPanel_;
    }
    if (layer == ZDepth::DraggingDepth) {
        return *dragZone_;
    }
    const FloorNode& floor =
        eachFloorRenderer_->getFloorNode(tableRenderingInfo_.tableSize.snapPointToTable(point).z);
    return layer == ZDepth::FlyingDepth ? *floor.animationZone : *floor.itemsZone;
}

// Normal animations come at 0.75, 3.25 and 5.75 seconds and so on, frequent ones at 0.5, 2 and
// 3.5. An absent player skips a round, but the next is still planned, so the rhythm goes on when
// they return.
void MergeBasicAnimation::planIdleAnimations(IdleAnimationsType type, float delay, float interval) {
    tween_->delayTime(delay, [this, type, interval] {
        if (!gameRunner_) {
            return;
        }
        // They ask the player to go on; with nobody there, the board stays still.
        if (!PlayerPresence::isAway()) {
            contentRenderer_->playIdleAnimations(gameRunner_->table(), type);
            if (type == IdleAnimationsType::Frequent) {
                pendingContentWidget_->playIdleAnimation(type);
            }
        }
        planIdleAnimations(type, interval, interval);
    });
}

void MergeBasicAnimation::onMoveEnd() {
    // Raising the id retires an earlier chain, so two calls in a row leave one chain running. The
    // hint then shows 2, 4 and 6 seconds after the move.
    planHint(++moveId_, FIRST_HINT);
}

void MergeBasicAnimation::showHintImmediately() {
    planHint(++moveId_, 0);
}

// A chain planned with id 5 dies once onMoveStart has made moveId_ 6: the waiting callback still
// carries 5, shows nothing and plans nothing more.
void MergeBasicAnimation::planHint(int moveId, float delay) {
    tween_->delayTime(delay, [this, moveId] {
        if (moveId == moveId_ && gameRunner_) {
            if (!PlayerPresence::isAway()) {
                gameRunner_->mergeMechanics().showHint();
            }
            planHint(moveId, HINT_INTERVAL);
        }
    });
}
