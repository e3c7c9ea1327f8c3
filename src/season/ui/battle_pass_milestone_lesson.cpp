#include "season/ui/battle_pass_milestone_lesson.h"

#include "core/text/translation.h"
#include "framework/ui/ui_kit_extensions.h"
#include "platform/base/main_loop.h"
#include "platform/ui/scroll_view.h"
#include "season/ui/battle_pass_main_pop_up.h"
#include "season/ui/battle_pass_milestones.h"
#include "tutorials/tutorial_manager.h"
#include "tutorials/tutorial_progress.h"

namespace {

constexpr std::int64_t DELAY_BEFORE_CENTERING_MS = 600;
constexpr float CENTERING_STRENGTH = 6;
constexpr Vec2 HIGHLIGHT_RADIUS{2400, 260};
constexpr float ARROW_SIZE = 200;
constexpr float ARROW_DISTANCE = 220;
/// Where the map's experience counter stands, as a share of the screen's height.
constexpr float TOP_PANEL_HEIGHT = 0.86f;

TutorialProgress& progress() {
    return *TutorialManager::Instance().TutorialBattlePassMilestone;
}

} // namespace

void Tutorial_BattlePassMilestone::startTutorial(GameScene& scene, BattlePassMainPopUp& popUp,
                                                 std::vector<int> stages) {
    chooseLevelScene_ = &scene;
    mainPopUp_ = &popUp;
    milestoneStages_.assign(stages.begin(), stages.end());
    progress().markAsStarted();
    blockGUI_.blockLayer(scene.sceneObject());
    blockGUI_.blockLayer(popUp.sceneObject());
    popUp.popUpScrollView().setDragEnabled(false);
    // A pop-up hidden by its countdown or the back key must not leave the map held back.
    popUp.signalOnHide.AddListener(this, [this] {
        if (!ended()) {
            onEnd();
        }
    });
    selectNextMilestone();
}

Task<void> Tutorial_BattlePassMilestone::selectNextMilestone() {
    const Ref<Tutorial_BattlePassMilestone> self(this);
    if (milestoneStages_.empty() || !mainPopUp_) {
        co_return onEnd();
    }
    const int stage = milestoneStages_.front();
    milestoneStages_.pop_front();
    for (const Ref<BattlePassMilestoneRow>& row : mainPopUp_->milestoneRows()) {
        if (row->milestoneStage() == stage) {
            milestoneWidget_ = row;
        }
    }
    if (!milestoneWidget_) {
        co_return onEnd();
    }
    milestoneWidget_->setTutorialMode(true);
    co_await delayMs(DELAY_BEFORE_CENTERING_MS);
    if (ended() || !mainPopUp_ || !milestoneWidget_) {
        co_return onEnd();
    }
    co_await UiKitExtensions::smoothCenterOnAsync(
        mainPopUp_->popUpScrollView(), milestoneWidget_->sceneObject(), CENTERING_STRENGTH);
    if (ended() || !mainPopUp_ || !milestoneWidget_ || !chooseLevelScene_) {
        co_return onEnd();
    }
    BattlePassMilestoneRow& row = *milestoneWidget_;
    blockGUI_.ignoreLayer(row.sceneObject());
    if (row.variantWidgets().empty()) {
        co_return onEnd();
    }
    const Vec2 rowCenter = row.sceneObject().worldPosition();
    const Vec2 tileCenter = row.variantWidgets().front()->sceneObject().worldPosition();
    TutorialConfig config;
    config.hintPosition = TutorialHintPosition::Center;
    config.textBlockDesign = TutorialTextBlockDesign::NoContinueButton;
    config.customGirlY = (screenHeightAt(TOP_PANEL_HEIGHT) + rowCenter.y) / 2;
    config.tutorialArrow = TutorialArrowConfig::arrow(tileCenter, TutorialArrowConfig::BELOW,
                                                      ARROW_DISTANCE, ARROW_SIZE);
    // Over the pop-up, whose layer lies above the map's.
    addOverlay(createCircleOverlayStatic(*mainPopUp_, getCurrentMilestoneStageText(),
                                         CircleConfig::createOval(rowCenter, HIGHLIGHT_RADIUS),
                                         config))
        .signalSkipTutorialClick.AddListener(this, [this] { onSkip(); });
    row.signalOnMilestoneVariantSelected.AddListener(this, [this] { onVariantSelected(); });
}

void Tutorial_BattlePassMilestone::onVariantSelected() {
    if (ended()) {
        return;
    }
    releaseRow();
    hideOverlay();
    if (!milestoneStages_.empty()) {
        selectNextMilestone();
        return;
    }
    isChosen_ = true;
    if (mainPopUp_) {
        mainPopUp_->onMilestoneTutorialEnd();
    }
    onEnd();
}

void Tutorial_BattlePassMilestone::onSkip() {
    isChosen_ = true;
    if (mainPopUp_) {
        mainPopUp_->onMilestoneTutorialEnd();
    }
    onEnd();
}

void Tutorial_BattlePassMilestone::releaseRow() {
    if (const Ref<BattlePassMilestoneRow> row = milestoneWidget_.lock()) {
        row->signalOnMilestoneVariantSelected.RemoveListener(this);
        row->setTutorialMode(false);
    }
    milestoneWidget_ = nullptr;
}

void Tutorial_BattlePassMilestone::onEndAdditionalAction() {
    releaseRow();
    if (mainPopUp_) {
        mainPopUp_->popUpScrollView().setDragEnabled(true);
    }
    if (isChosen_) {
        progress().markAsFinished();
    } else {
        progress().cancelStart();
    }
}

std::string Tutorial_BattlePassMilestone::getCurrentMilestoneStageText() {
    return Translation::_("Choose your first milestone prize");
}
