/*
 * Runs one dialog from opening to close as a chain of coroutines. startDialog stores the task, the
 * dialog and the callback, showDialog opens the scene, and then showNextPhrase and showPhrase call
 * each other, with a tap after each completed phrase, until the phrases run out or the skip button
 * is pressed. Both ways lead to hideDialog, which cancels showing_ to stop pending waits and runs
 * the callback last. The viewer counts as busy while activeDialog_ is set, and that includes the
 * time it takes to hide.
 */
#include "world_view/dialogs/main_dialog_viewer.h"

#include "analytics/analytics_manager.h"
#include "app/widgets/gg_button.h"
#include "core/sound/sound_manager.h"
#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/main_loop.h"
#include "platform/ui/ui_root.h"
#include "world/content/ser_task.h"
#include "world/hero/dialog_heroes.h"
#include "world_view/dialogs/dialog_background.h"
#include "world_view/dialogs/dialog_hero_slot.h"
#include "world_view/dialogs/dialog_phrase_typer.h"

REGISTER_COMPONENT(MainDialogViewer);

namespace {

constexpr float OPENING_SECONDS = 2;
constexpr float TYPING_DELAY = 0.1f;
constexpr float HIDING_SECONDS = 0.6f;
constexpr int PHRASE_SOUND_GAP_MS = 250;
// Full width and no height, so the borders open and close vertically.
constexpr Vec2 COLLAPSED{1, 0};

// With a UI root 1200 high this is y = -600. It is computed at each call, so it follows the
// current size.
Vec2 dialogHiddenPosition() {
    return {0, -UiRoot::size().y / 2};
}

UTweenAction after(float seconds, const UTweenAction& action) {
    return UTweenAction::DelayTime(seconds).then(action);
}

} // namespace

MainDialogViewer::MainDialogViewer() = default;
MainDialogViewer::~MainDialogViewer() = default;

void MainDialogViewer::onCreated() {
    sceneObject().setActive(false);
    buttonDialogBackground_->signalOnClick().AddListener(this, [this] { skipPhrase(); });
    buttonClickEater_->signalOnClick().AddListener(this, [this] { skipPhrase(); });
    buttonSkip_->signalOnClick().AddListener(this, [this] { onSkipWholeDialogClick(); });
    textViewer_->signalOnFinishedTyping.AddListener(this, [this] { tapHint_->setActive(true); });
}

// The callback is dropped without being called, so whoever started the dialog hears nothing.
void MainDialogViewer::onDestroyed() {
    showing_.cancel();
    dialogCallback_ = {};
}

void MainDialogViewer::setWorldRenderer(WorldRenderer& worldRenderer) {
    leftHero_->setWorldRenderer(worldRenderer);
    rightHero_->setWorldRenderer(worldRenderer);
}

void MainDialogViewer::setDepth(int depth) {
    myPanel_->setDepth(depth);
}

void MainDialogViewer::startDialog(Ref<SerTask> task, SerDialog dialog, CallbackSuccess callback) {
    // activeDialog_ is reset only at the end of hideDialog, so a start during the hiding animation
    // is refused too.
    if (activeDialog_) {
        Log::warning("The dialog is running");
        callback(false);
        return;
    }
    activeTask_ = std::move(task);
    activeDialog_ = std::move(dialog);
    dialogCallback_ = std::move(callback);
    // hideDialog leaves the previous source cancelled, and its token would stop the waits of this
    // dialog at once.
    showing_ = {};
    activePhrase_ = 0;
    isDialogSkipped_ = false;
    lastHero_.reset();
    AnalyticsManager::Instance().logStartDialog(*activeTask_, activeDialog_->id);
    showDialog();
}

Task<void> MainDialogViewer::showDialog() {
    // The token is kept for the whole coroutine, because startDialog replaces showing_ for the
    // next dialog.
    const CancellationToken token = showing_.token();
    sceneObject().setActive(true);
    for (SceneObject* border : {topBorder_.get(), bottomBorder_.get()}) {
        // A border tween left over from the last hide would overwrite the scale set here.
        UTweenManager::of(*this).stopAllActions(border);
        border->setScale(COLLAPSED);
    }
    dialogBackgroundNode_->setPosition(dialogHiddenPosition());
    tapHint_->setActive(false);
    signalOnDialogStarted.Invoke();

    co_await heroBackground_->showInitial(*activeDialog_);
    // showInitial gets no token, so a skip during it is noticed only here. Otherwise the borders
    // would open on a dialog that is closing.
    token.throwIfCancelled();
    showBorder();
    co_await delaySeconds(OPENING_SECONDS, token);
    showNextPhrase();
}

void MainDialogViewer::showBorder() {
    UTweenManager& tween = UTweenManager::of(*this);
    // The top border opens from 0 to 0.4 s, the bottom one from 0.4 to 1 s, and the box slides in
    // from 1 to 1.6 s, all before the first phrase at 2 s.
    tween.runAction(topBorder_, UTweenAction::ScaleTo(0.4f, 1));
    tween.runAction(bottomBorder_, after(0.4f, UTweenAction::ScaleTo(0.6f, 1)));
    tween.runAction(dialogBackgroundNode_,
                    after(1, UTweenAction::MoveTo(0.6f, 0, 0).eased(Easing::EaseOutBack)));
}

void MainDialogViewer::showNextPhrase() {
    if (activePhrase_ < Lists::count(activeDialog_->phrases)) {
        // The index moves on before the phrase is shown, so the phrase on screen is activePhrase_
        // - 1. With three phrases, the fourth call hides the dialog.
        showPhrase(activePhrase_++);
    } else {
        hideDialog();
    }
}

Task<void> MainDialogViewer::showPhrase(int index) {
    const MDialogHeroesHolder& heroes = MDialogHeroesHolder::Instance();
    // Points into activeDialog_, which is reset only after showing_ has been cancelled.
    const SerDialogPhrase& phrase = activeDialog_->phrases[index];
    const bool isOnLeft = phrase.heroPosition == HeroPosition::Left;

    if (const MDialogHero* speaker = heroes.getHero(phrase.hero)) {
        // The exchange stores this side and yields the previous one. For sides left, left, right
        // the sound is asked for at the first and third phrases, since lastHero_ starts empty.
        if (std::exchange(lastHero_, phrase.heroPosition) != phrase.heroPosition) {
            SoundManager::playEffectOnce("dialog_phrase", PHRASE_SOUND_GAP_MS);
        }
        (isOnLeft ? leftHero_ : rightHero_)->showHero(speaker, phrase, DialogRole::Speaker);
    }
    const SerDialogPhrase* listener = getListenerPhrase(index);
    if (listener) {
        (isOnLeft ? rightHero_ : leftHero_)
            ->showHero(heroes.getHero(listener->hero), *listener, DialogRole::Listener);
    }
    // The background follows the hero on the right, whether speaking or listening. If the left
    // side speaks and nobody is on the right, it stays as it was.
    if (!isOnLeft) {
        heroBackground_->updateBackground(phrase, DialogRole::Speaker);
    } else if (listener) {
        heroBackground_->updateBackground(*listener, DialogRole::Listener);
    }

    textViewer_->clean();
    tapHint_->setActive(false);
    co_await delaySeconds(TYPING_DELAY, showing_.token());
    textViewer_->typePhrase(phrase, weakly(this, [this] { showNextPhrase(); }));
}

/// Whoever speaks next on the other side, or else whoever spoke there last.
const SerDialogPhrase* MainDialogViewer::getListenerPhrase(int index) const {
    const std::vector<SerDialogPhrase>& phrases = activeDialog_->phrases;
    const SerDialogPhrase* listener = nullptr;
    // For sides left, right, left, right and index 2, phrase 1 is kept first, then phrase 3
    // replaces it and ends the search. Without phrase 3 the answer is phrase 1, and null if the
    // other side has no phrases.
    for (int i = 0; i < Lists::count(phrases); ++i) {
        if (phrases[i].heroPosition != phrases[index].heroPosition) {
            listener = &phrases[i];
            if (i > index) {
                break;
            }
        }
    }
    return listener;
}

void MainDialogViewer::skipPhrase() {
    textViewer_->skip();
}

void MainDialogViewer::onSkipWholeDialogClick() {
    // The source is cancelled as soon as hiding begins, so a second press cannot log or hide
    // again.
    if (!activeDialog_ || showing_.isCancelled()) {
        return;
    }
    // Before the first phrase there is nothing on screen to report, and activePhrase_ - 1 would be
    // -1.
    if (activePhrase_ > 0) {
        isDialogSkipped_ = true;
        const SerDialogPhrase& onScreen = activeDialog_->phrases[activePhrase_ - 1];
        AnalyticsManager::Instance().logSkipDialog(*activeTask_, onScreen.text, onScreen.hero);
    }
    hideDialog();
}

Task<void> MainDialogViewer::hideDialog() {
    showing_.cancel();
    leftHero_->hideHero();
    rightHero_->hideHero();
    if (!isDialogSkipped_) {
        AnalyticsManager::Instance().logFinishDialog(*activeTask_, activeDialog_->id);
    }
    textViewer_->clean();
    tapHint_->setActive(false);
    hideBorder();
    heroBackground_->hide();

    // The 0.6 s cover hideBorder, whose last tween ends at 0.3 + 0.3 s. A false result ends here,
    // with neither signal nor callback.
    if (!co_await UTweenManager::of(*this).runActionAsync(
            myPanel_, UTweenAction::DelayTime(HIDING_SECONDS))) {
        co_return;
    }
    signalOnDialogFinished.Invoke();
    sceneObject().setActive(false);
    activeDialog_.reset();
    // The dialog is reset and the callback moved out before the call, so the callback may start
    // another dialog without having its new state wiped.
    std::exchange(dialogCallback_, {})(true);
}

void MainDialogViewer::hideBorder() {
    UTweenManager& tween = UTweenManager::of(*this);
    // Replacing also ends the opening tweens, which may still run after an early skip.
    tween.replaceActions(
        dialogBackgroundNode_,
        UTweenAction::MoveTo(0.3f, dialogHiddenPosition()).eased(Easing::EaseInBack));
    for (SceneObject* border : {topBorder_.get(), bottomBorder_.get()}) {
        tween.replaceActions(border, after(0.3f, UTweenAction::ScaleTo(0.3f, COLLAPSED)));
    }
}
