/*
 * Declares the adapter through which framework code reaches the game's scene, player and video ads
 * by way of an interface.
 */
#pragma once

#include "framework/bootstrap/tessel_game_api.h"

/// The game's side of the framework.
class TesselGameApi : public Object, public ITesselGameApi {
public:
    IGameScene* activeScene() override;
    SubjectContextRef context() override;
    std::string playerId() override;
    IVideoAdsPort& rewardedVideos() override;
    IVideoAdsPort& interstitials() override;
};
