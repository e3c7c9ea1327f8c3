/*
 * Copies the counters into JSON when the action is built, then writes that copy into the player's
 * data.
 */
#include "analytics/user_info_save_action.h"

#include "analytics/accumulated_user_info.h"
#include "backend/player/player.h"

UserInfoSaveAction::UserInfoSaveAction(const AccumulatedUserInfo& userInfo)
    : userInfo_(userInfo.toJSON()) {}

void UserInfoSaveAction::updatePlayer(Player& player) {
    player.coreData.userInfo->fromJSON(userInfo_);
}
