/*
 * Runs as a chain of callbacks: wait for the name step, open the pop-up, then listen for its
 * hiding or for a chosen friend. The ways out meet in onEnd, which hands control back to the
 * caller.
 */
#include "social/friends/ui/farm_friends_route.h"

#include "backend/player/player_short.h"
#include "social/friends/ui/friend_visit_scene.h"
#include "social/friends/ui/friends_pop_up.h"
#include "social/ui/profile/edit_profile_pop_up.h"

void FarmFriendsRoute::startRoute(FriendVisitSceneReferrer visitReferrer, CallbackVoid callback) {
    GameScene* scene = GameScene::activeScene();
    if (!scene) {
        if (callback) {
            callback();
        }
        return;
    }
    makeRef<FarmFriendsRoute>(*scene, visitReferrer, std::move(callback))->start();
}

FarmFriendsRoute::FarmFriendsRoute(GameScene& scene, FriendVisitSceneReferrer visitReferrer,
                                   CallbackVoid callback)
    : scene_(&scene), finalCallback_(std::move(callback)), friendVisitReferrer_(visitReferrer) {}

Task<void> FarmFriendsRoute::openFriendsPopUp() {
    // startRoute keeps no reference of its own once start returns, so this one holds the route
    // alive across the wait.
    const Ref<FarmFriendsRoute> self = this;
    co_await EnsurePlayerNameRoute::startRoute();
    // The scene is held weakly and may be gone after the wait; the caller still gets its callback.
    if (!scene_) {
        onEnd();
        co_return;
    }
    FriendsPopUp::createPopUp(*scene_, friendVisitReferrer_,
                              {this, [this](FriendsPopUp& popUp) { onFriendsPopUpOpened(popUp); }},
                              {this, [this] { onEnd(); }});
}

void FarmFriendsRoute::onFriendsPopUpOpened(FriendsPopUp& popUp) {
    popUp.signalOnHide.AddListener(this, {this, [this] { onEnd(); }});
    popUp.signalOnVisitFriend.AddListener(
        this, {this, [this](const Ref<IPlayerShort>& player) { onVisitFriend(player); }});
}

void FarmFriendsRoute::onVisitFriend(const Ref<IPlayerShort>& friendPlayer) {
    FriendVisitScene::openVisitFriend(
        {.friendPlayer = friendPlayer, .visitSceneReferrer = friendVisitReferrer_});
    onEnd();
}

void FarmFriendsRoute::onEnd() {
    // The callback is emptied before it runs, so a pop-up that hides after a visit has begun finds
    // nothing left to call.
    if (CallbackVoid callback = std::exchange(finalCallback_, {})) {
        callback();
    }
}
