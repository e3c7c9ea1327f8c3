#include "app/scenes/loading_scene.h"

#include "app/loading/episode_downloads.h"
#include "app/scenes/pop_up.h"
#include "core/loading/loading_task_runner.h"
#include "core/text/translation.h"
#include "core/util/process_wide.h"
#include "framework/time/backend_time_manager.h"
#include "platform/base/arithmetic.h"
#include "platform/base/build_kind.h"
#include "platform/base/log.h"
#include "platform/render/atlas.h"
#include "platform/render/sprite.h"
#include "platform/scene/layouts.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"

#include <utility>

REGISTER_COMPONENT(LoadingBar);
REGISTER_COMPONENT(LoadingScene);

namespace {

constexpr int COVER_LIFT = 5000;

struct InteractiveLoading {
    bool isActive = false;
    std::vector<CallbackVoid> pendingCallbacks;
};

Task<void> runAndTrace(Ref<LoadingTaskRunner> runner, std::string heading) {
    co_await runner->execute();
    if constexpr (IS_DEV_BUILD) {
        Log::debug("{}\n{}", heading, runner->mainTrace()->toStringTrace());
    }
}

void endInteractiveLoading(const CallbackVoid& callback) {
    InteractiveLoading& loading = processWide<InteractiveLoading>();
    loading.isActive = false;
    BackendTimeManager::resumeTimeChecks();
    Log::guard(callback);
    for (const CallbackVoid& planAgain : std::exchange(loading.pendingCallbacks, {})) {
        planAgain();
    }
}

} // namespace

void LoadingBar::onCreated() {
    if (!Translation::isInitDone()) {
        textsKey_ = textsLabel_->textKey();
        textsLabel_->setText(Translation::textBeforeLoading(textsKey_));
    }
    updatePercents(0);
}

void LoadingBar::updatePercents(float percents) {
    if (Translation::isInitDone() && !textsKey_.empty()) {
        textsLabel_->setTextKey(std::exchange(textsKey_, {}));
    }
    percentsLabel_->setText(fmt::format("{}%", Math::roundToInt(percents)));
    loadingLine_->setValue(percents / 100);
}

bool LoadingScene::IsInteractiveLoadingActive() {
    return processWide<InteractiveLoading>().isActive;
}

void LoadingScene::executeLoadingTaskInteractive(std::string_view loadingTag, Style style,
                                                 Ref<ILoadingTaskV2> task,
                                                 CallbackVoid originalCallback) {
    if (std::exchange(processWide<InteractiveLoading>().isActive, true)) {
        Log::error("{}: LoadingScene multiple interactive tasks", loadingTag);
        return;
    }
    BackendTimeManager::pauseTimeChecks();
    finishLoadingAsync(style, std::move(task), std::move(originalCallback));
}

void LoadingScene::planLoadingTaskForNowOrLater(std::string loadingTag, Style style,
                                                Ref<ILoadingTaskV2> task,
                                                CallbackVoid originalCallback) {
    if (!IsInteractiveLoadingActive()) {
        executeLoadingTaskInteractive(loadingTag, style, task, originalCallback);
        return;
    }
    processWide<InteractiveLoading>().pendingCallbacks.emplace_back(
        [=] { planLoadingTaskForNowOrLater(loadingTag, style, task, originalCallback); });
}

Ref<ILoadingTaskV2> LoadingScene::getLoadingTask(Style style,
                                                 Callback<void(LoadingScene&)> callback) {
    const std::string name = style == Style::LoadingLevel ? "LoadingLevel" : "Loading";
    return getBasicOpenSceneLoadingTask<LoadingScene>(name, [=](LoadingScene& scene) {
        scene.style_ = style;
        callback(scene);
    });
}

Task<void> LoadingScene::finishLoadingAsync(Style style, Ref<ILoadingTaskV2> task,
                                            CallbackVoid callback) {
    Ref<LoadingScene> scene;
    const auto open = getLoadingTask(style, [&scene](LoadingScene& opened) { scene = &opened; });
    co_await runAndTrace(makeRef<LoadingTaskRunner>("LoadingScene.Open", open), "Loading Scene:");

    if (scene) {
        scene->showProgressAndLogo(style == Style::Loading);
        co_await scene->runLoadingTask(task);
    } else {
        Log::error("Failed to open Loading Scene");
        co_await runAndTrace(makeRef<LoadingTaskRunner>("LoadingScene.Background", task),
                             "Loading Scene2:");
    }
    endInteractiveLoading(callback);
}

Task<void> LoadingScene::runLoadingTask(Ref<ILoadingTaskV2> task) {
    const auto runner = makeRef<LoadingTaskRunner>("Load", std::move(task));
    lastRunner_ = runner;
    if (loadingBar_) {
        runner->onProgressPercents().subscribe(
            this, [this](int percents) { loadingBar_->updatePercents(percents); });
    }
    IEpisodeDownloads::current().currentDownload().subscribe(
        this, [this](const Ref<IEpisodeDownloads::DownloadInfo>& download) {
            downloadLabel_->setText(download ? download->toString() : "");
            if (download) {
                progressBar_->setActive(true);
            }
        });
    return runAndTrace(runner, "Load Result:");
}

void LoadingScene::onAwake() {
    // What the old scene no longer shows, such as a room's pictures from before a task or those of
    // the pop-up that sent the player on, would otherwise lie in memory beside the loading screen's
    // picture while it fades in; and so would shared pages beyond a scene's share, which the board
    // fills with every item it has met. The old scene claims again at once what shows through.
    Atlas::instance().tidy();
    showProgressAndLogo(false);
    blockInGameRoutes(); // For good: no route runs on this scene.
    adjustDepth();
    signalOnPopUpOpened.AddListener(this, [this](const Ref<PopUp>& popUp) {
        adjustDepth();
        popUp->signalOnHide.AddListener(this, [this] { adjustDepth(); });
    });
}

// The scene that it replaced is gone now, and the next is yet to be built: what the atlas holds is
// done with but for this screen's own pictures, which come back at once, and so are the layouts
// that the old scene and its pop-ups were built from. The shared pages start over too: what the
// old scene left on them would lie beside the next scene's pictures for as long as that is shown,
// and a scene rebuilt after a reload would claim new room for every picture it had before.
void LoadingScene::onStartFullyVisible() {
    isShownWhole_ = true;
    Atlas::instance().clear();
    Layouts::letGoOfUnused();
}

// What is built under it is not seen yet, so no frame waits for its pictures: they arrive over
// the next frames, and the scene switch lifts this cover once they are there. Meanwhile what it
// covers is not drawn, only has its pictures sent.
void LoadingScene::onUpdate() {
    if (isLifted_) {
        return;
    }
    const bool covers = isRaised() && isShownWhole_;
    Atlas::instance().allowLateness(covers);
    if (covers) {
        UiRoot::coverThisFrame(sceneObject());
    }
}

// Its picture is as large as the screen, and the next loading screen is minutes away. So is the
// next showing of the logo, which has a texture of its own: kept until it went unseen long enough,
// it would lie beside the pictures of the scene that comes next and of the pop-ups that open on it.
void LoadingScene::onDestroyed() {
    if (const Ref<Sprite>& picture = loadingBackground_->foregroundWidget().sprite()) {
        picture->letGo();
    }
    const SpriteWidget* logo = gameLogo_ ? gameLogo_->component<SpriteWidget>() : nullptr;
    if (logo && logo->sprite()) {
        logo->sprite()->letGo();
    }
    GameScene::onDestroyed();
}

void LoadingScene::showProgressAndLogo(bool show) {
    progressBar_->setActive(show);
    if (gameLogo_) {
        gameLogo_->setActive(show);
    }
}

// It hides the next scene while that is being built, but not a pop-up of its own.
bool LoadingScene::isRaised() const {
    const bool covers = style_ == Style::Loading || style_ == Style::WithoutProgressAndLogo;
    return covers && popUps().empty();
}

// The next scene shows through from here on, so what it shows first is awaited, not seen to arrive.
void LoadingScene::onInverseFadeInDepthSet(int depth) {
    isLifted_ = true;
    Atlas::instance().endLateness();
    loadingBackground_->setDepth(depth);
}

void LoadingScene::adjustDepth() {
    const int depth = myDepth() + (isRaised() ? COVER_LIFT : 0);
    rootPanel().setDepth(depth);
    loadingBackground_->setDepth(depth);
}
