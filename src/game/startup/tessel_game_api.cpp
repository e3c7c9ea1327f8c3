/*
 * Keeps no state: each method asks the game's own singletons and statics afresh, so the framework
 * sees the scene, context or player of the moment of the call.
 */
#include "game/startup/tessel_game_api.h"

#include "app/scenes/game_scene.h"
#include "backend/player/api.h"
#include "backend/player/local_api.h"
#include "backend/player/player.h"
#include "services/ads/rewarded_ads_port.h"

IGameScene* TesselGameApi::activeScene() {
    return GameScene::activeScene();
}

SubjectContextRef TesselGameApi::context() {
    return LocalApi::ManagersContext();
}

// Needs a current player, whose id it reads directly.
std::string TesselGameApi::playerId() {
    return Api::Instance().currentPlayer()->fullId;
}

IVideoAdsPort& TesselGameApi::rewardedVideos() {
    return RewardedAdsPort::of(AdType::RewardedVideo);
}

IVideoAdsPort& TesselGameApi::interstitials() {
    return RewardedAdsPort::of(AdType::Interstitial);
}
