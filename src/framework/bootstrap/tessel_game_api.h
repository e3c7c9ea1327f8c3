#pragma once

#include "framework/subjects/subject_context.h"

#include <string>

class IVideoAdsPort;

/// A scene's busy indicator. It counts: every `show` needs its `hide`.
class ISceneLoadingWidget {
public:
    virtual ~ISceneLoadingWidget() = default;

    virtual void show() = 0;
    virtual void hide() = 0;
};

/// A full-screen scene, as far as the framework uses one.
class IGameScene {
public:
    virtual ~IGameScene() = default;

    virtual ISceneLoadingWidget* loadingIndicator() = 0;
    virtual void showToast(const std::string& message) = 0;
};

/// The game as the framework sees it.
class ITesselGameApi {
public:
    virtual ~ITesselGameApi() = default;

    /// Null while no scene is open.
    virtual IGameScene* activeScene() = 0;
    /// The managers' context, which ends at re-authentication.
    virtual SubjectContextRef context() = 0;
    virtual std::string playerId() = 0;

    virtual IVideoAdsPort& rewardedVideos() = 0;
    virtual IVideoAdsPort& interstitials() = 0;
};

/// What the game hands to the framework's loading.
struct TesselFeatures {
    Ref<ITesselGameApi> api;
};
