/*
 * Answers a remote switch by negating its disabling line, so a line that reads true turns the
 * feature off.
 */
#include "app/config/game_features.h"

#include "framework/remote_config/remote_config.h"

bool GameFeatures::RemoteSwitch::operator()() const {
    return !RemoteConfig::getBool(RC_KEY, disablingLine);
}
