#pragma once

#include "app/scenes/choose_level_scene_params.h"
#include "core/callbacks/callbacks.h"
#include "platform/base/object.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"

class FriendsPopUp;
class GameScene;
class IPlayerShort;

/// Opens the friends pop-up over the active scene, once the player has a name, and turns the
/// pop-up's choice of a friend into a visit. It calls back once: when the pop-up closes or a visit
/// starts.
class FarmFriendsRoute : public Object {
public:
    static void startRoute(FriendVisitSceneReferrer visitReferrer, CallbackVoid callback);

    FarmFriendsRoute(GameScene& scene, FriendVisitSceneReferrer visitReferrer,
                     CallbackVoid callback);

    void start() { openFriendsPopUp(); }

private:
    Task<void> openFriendsPopUp();
    void onFriendsPopUpOpened(FriendsPopUp& popUp);
    void onVisitFriend(const Ref<IPlayerShort>& friendPlayer);
    void onEnd();

    Weak<GameScene> scene_;
    CallbackVoid finalCallback_;
    FriendVisitSceneReferrer friendVisitReferrer_;
};
