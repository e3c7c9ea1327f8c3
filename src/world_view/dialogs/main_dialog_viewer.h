#pragma once

#include "core/callbacks/signal.h"
#include "platform/base/cancellation.h"
#include "platform/scene/component.h"
#include "world/content/ser_dialogs.h"

class DialogBackground;
class DialogHeroSlot;
class DialogPhraseTyper;
class GGButton;
class Panel;
class SerTask;
class WorldRenderer;

/// Plays one dialog over the map: two heroes, the one who speaks and the one who listens, above a
/// box into which the phrases are typed. It is the layout "dialogs/dialog_viewer".
class MainDialogViewer : public Component {
public:
    MainDialogViewer();
    ~MainDialogViewer() override;

    /// The world whose main hero lends the dialogs her look.
    void setWorldRenderer(WorldRenderer& worldRenderer);
    void setDepth(int depth);

    /// `callback` hears true once the dialog has left the screen, skipped or not, and false at once
    /// while another is running.
    void startDialog(Ref<SerTask> task, SerDialog dialog, CallbackSuccess callback);
    bool isRunning() const { return activeDialog_.has_value(); }
    /// Completes the phrase, or goes on to the next.
    void skipPhrase();
    void onSkipWholeDialogClick();

    SignalVoid signalOnDialogStarted;
    /// Just before the callback.
    SignalVoid signalOnDialogFinished;

private:
    void onCreated() override;
    void onDestroyed() override;

    Task<void> showDialog();
    void showBorder();
    void showNextPhrase();
    Task<void> showPhrase(int index);
    const SerDialogPhrase* getListenerPhrase(int index) const;
    Task<void> hideDialog();
    void hideBorder();

    Child<Panel> myPanel_{this};
    Child<SceneObject> topBorder_{this, "topBorder"};
    Child<SceneObject> bottomBorder_{this, "bottomBorder"};
    Child<SceneObject> dialogBackgroundNode_{this, "dialogBox"};
    Child<DialogBackground> heroBackground_{this};
    Child<DialogHeroSlot> leftHero_{this, "leftHero"};
    Child<DialogHeroSlot> rightHero_{this, "rightHero"};
    Child<DialogPhraseTyper> textViewer_{this};
    Child<SceneObject> tapHint_{this, "tapHint"};
    Child<GGButton> buttonDialogBackground_{this, "dialogBackground"};
    Child<GGButton> buttonClickEater_{this, "clickEater"};
    Child<GGButton> buttonSkip_{this, "skipButton"};

    Ref<SerTask> activeTask_;
    std::optional<SerDialog> activeDialog_;
    CallbackSuccess dialogCallback_;
    /// Cancelled when the dialog begins to hide.
    CancellationSource showing_;
    /// The index of the next phrase.
    int activePhrase_ = 0;
    bool isDialogSkipped_ = false;
    /// The side that spoke last.
    std::optional<HeroPosition> lastHero_;
};
