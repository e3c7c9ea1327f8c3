#pragma once

#include "app/scenes/black_overlay.h"
#include "framework/bootstrap/tessel_game_api.h"
#include "platform/base/weak.h"
#include "platform/scene/component.h"
#include "platform/ui/panel.h"

class GameScene;

/// The spinner over a scene while a short operation runs. Shows and hides are counted, and the
/// scene's routes are blocked while it is up.
class LoadingOverlay : public Component, public ISceneLoadingWidget {
public:
    void show() override;
    void hide() override;
    bool isShown() const { return shown_ > 0; }

private:
    void onCreated() override;
    void coolDown();

    Child<Panel> panel_{this};
    Child<BlackOverlay> overlay_{this};
    Child<SceneObject> loadingOuter_{this, "loadingOuter"};
    Child<SceneObject> loadingInner_{this, "loadingInner"};
    Weak<GameScene> blockedScene_;
    int shown_ = 0;
};
