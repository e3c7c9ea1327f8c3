#pragma once

#include "app/backgrounds/combined_centered_background.h"
#include "app/scenes/game_scene.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"

class LoadingTaskRunner;

/// Shows how far a loading has come.
class LoadingBar : public Component {
public:
    void updatePercents(float percents);

private:
    void onCreated() override;

    /// "Loading...". The first loading screen opens before the texts are loaded: it reads its
    /// word from the files, and follows the language once that has loaded.
    Child<Label> textsLabel_{this, "textsLabel"};
    std::string textsKey_;
    Child<Label> percentsLabel_{this, "percentsLabel"};
    Child<ProgressBar> loadingLine_{this, "loadingLine"};
};

/// Covers the screen while a task runs, until that task has opened the next scene. One such
/// interactive loading runs at a time.
class LoadingScene : public GameScene {
public:
    enum class Style { LoadingDoNotCover, Loading, LoadingLevel, WithoutProgressAndLogo };

    /// Refused with an error while another is running.
    static void executeLoadingTaskInteractive(std::string_view loadingTag, Style style,
                                              Ref<ILoadingTaskV2> task,
                                              CallbackVoid originalCallback = {});
    /// Waits its turn instead.
    static void planLoadingTaskForNowOrLater(std::string loadingTag, Style style,
                                             Ref<ILoadingTaskV2> task,
                                             CallbackVoid originalCallback = {});
    static bool IsInteractiveLoadingActive();
    /// The task that opens the loading scene itself.
    static Ref<ILoadingTaskV2> getLoadingTask(Style style, Callback<void(LoadingScene&)> callback);

    /// Empty until the scene has been given a task.
    const Ref<LoadingTaskRunner>& lastRunner() const { return lastRunner_; }

private:
    static Task<void> finishLoadingAsync(Style style, Ref<ILoadingTaskV2> task,
                                         CallbackVoid callback);
    Task<void> runLoadingTask(Ref<ILoadingTaskV2> task);
    void showProgressAndLogo(bool show);
    /// Whether it stands above every other scene, until it fades out.
    bool isRaised() const;
    void adjustDepth();

    void onAwake() override;
    void onStartFullyVisible() override;
    void onUpdate() override;
    void onDestroyed() override;
    void onInverseFadeInDepthSet(int depth) override;
    bool stayOnTopWhenAppear() const override { return true; }
    bool stayOnTopWhenDisappear() const override { return true; }

    OptionalChild<LoadingBar> loadingBar_{this};
    Child<CombinedCenteredBackground> loadingBackground_{this};
    Child<SceneObject> progressBar_{this, "progressBar"};
    OptionalChild<SceneObject> gameLogo_{this, "gameLogo"};
    Child<Label> downloadLabel_{this, "downloadLabel"};
    Style style_ = Style::Loading;
    /// Set once it has faded in, and once it has begun to fade out over the next scene.
    bool isShownWhole_ = false;
    bool isLifted_ = false;
    Ref<LoadingTaskRunner> lastRunner_;
};
