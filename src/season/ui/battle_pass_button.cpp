/*
 * Puts the running season's sticker on a scene and keeps it in step with the season manager. The
 * sticker is made from the season's own template, then wires its tap, countdown and badge once.
 * The spawner adds a second subscription to the same reward count, which slides the holder out and
 * back. When the season finishes, the sticker hides itself, and one made by the spawner is also
 * destroyed.
 */
#include "season/ui/battle_pass_button.h"

#include "app/icons/global_icon_storage.h"
#include "app/scenes/game_scene.h"
#include "core/tween/tween_manager.h"
#include "platform/base/main_loop.h"
#include "season/battle_pass_manager.h"
#include "world_view/task_icon.h"

REGISTER_COMPONENT(BattlePassButton);
REGISTER_COMPONENT(BattlePassButtonSpawner);

namespace {

BattlePassManager& manager() {
    return BattlePassManager::Instance();
}

} // namespace

Ref<BattlePassButton> BattlePassButton::create(SceneObject& parent) {
    const Ref<BattlePassSeason> season = manager().getActiveBattlePassEvent();
    if (!season || !manager().isBattlePassActive()) {
        return nullptr;
    }
    const TemplateStorage& stickers = GlobalIconStorage::Instance().eventButtons;
    const Ref<BattlePassButton> button =
        stickers.getExtensionTemplateObject(season->battlePassButtonTemplate())
            .create<BattlePassButton>(parent);
    if (button) {
        button->init();
    }
    return button;
}

// The exchange returns the old flag, so a second call leaves before it could add the listeners
// twice. A season that is no longer active hides the sticker with nothing wired.
void BattlePassButton::init() {
    if (std::exchange(isInit_, true)) {
        return;
    }
    const Ref<BattlePassSeason> season = manager().getActiveBattlePassEvent();
    if (!manager().isBattlePassActive() || !season) {
        return hide();
    }
    battlePassButton_->signalOnClick().AddListener(this, [season] {
        season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnStickerClick, [] {});
    });
    battlePassBackwardTimer_->signalOnTimeUp.AddListener(this, [this, season] {
        // The season's end is planned as a route of the scene, not started from the timer's
        // signal. With no active scene nothing is planned, but the sticker hides all the same.
        if (GameScene* scene = GameScene::activeScene()) {
            scene->planInGameRoute([season] {
                season->startBattlePassRoute(MergeBattlePassRoutePlacement::OnTimeUp, [] {});
            });
        }
        hide();
    });
    battlePassBackwardTimer_->startTimer(manager().getEnd());
    manager().signalOnBattlePassFinish.subscribe(this, [this] { hide(); });
    // Subscribed without SKIP_INITIAL, so the badge starts from the current count; the spawner
    // skips that value and slides only on later changes.
    manager().readyToTakeRewards().subscribe(
        this, [this](int count) { changeAttentionIconStatus(count); });
}

void BattlePassButton::changeAttentionIconStatus(int readyToTakeItems) {
    if (!attentionIcon_) {
        return;
    }
    attentionIcon_->sceneObject().setActive(readyToTakeItems > 0);
    attentionIcon_->setNumber(readyToTakeItems);
}

void BattlePassButton::hide() {
    sceneObject().setActive(false);
}

void BattlePassButtonSpawner::spawnButton() {
    if (!manager().isBattlePassActive()) {
        return;
    }
    const Ref<BattlePassButton> button = BattlePassButton::create(*buttonPlace_);
    if (!button) {
        return;
    }
    buttonPlace_->setActive(true);
    // The subscription belongs to the sticker, while the weak wrapper covers the spawner, which
    // the callback uses and which may go first.
    manager().readyToTakeRewards().subscribe(button.get(),
                                             weakly(this,
                                                    [this](int count) {
                                                        if (count > 0) {
                                                            showLevelUp();
                                                        }
                                                    }),
                                             SKIP_INITIAL);
    manager().signalOnBattlePassFinish.subscribe(button.get(),
                                                 [button] { button->sceneObject().destroy(); });
}

void BattlePassButtonSpawner::configure(const Attributes& attributes) {
    attributes.read("slideBy", slideBy_);
    attributes.read("slideDuration", slideDuration_);
    attributes.read("visibleDelayMs", visibleDelayMs_);
}

// With the default values one show takes 0.3 s out, 1 s of waiting and 0.3 s back. A count that
// arrives meanwhile is dropped, not queued.
Task<void> BattlePassButtonSpawner::showLevelUp() {
    const Ref<BattlePassButtonSpawner> self(this);
    if (std::exchange(isShowing_, true)) {
        co_return;
    }
    UTweenManager& tween = UTweenManager::of(*this);
    // Read only after the guard: in the middle of a slide this would take a passing position for
    // the place at rest. From x = 400 the default offset leads to 240 and back to 400.
    const Vec2 rest = buttonPlace_->position();
    if (co_await tween.runActionAsync(
            *buttonPlace_,
            UTweenAction::MoveTo(slideDuration_, rest + slideBy_).eased(Easing::EaseOut))) {
        co_await delayMs(visibleDelayMs_, getCancellationToken(this));
    }
    // The way back is tried even if the first slide was cut short, so the holder does not stay out
    // of place.
    if (!isGone()) {
        co_await tween.runActionAsync(
            *buttonPlace_, UTweenAction::MoveTo(slideDuration_, rest).eased(Easing::EaseIn));
        isShowing_ = false;
    }
}
