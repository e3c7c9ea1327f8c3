/*
 * Ties the social action names to their handlers. The avatar, nickname and stroke handlers write
 * to one `profile` object in the player's record, while closing a request goes to the database
 * instead.
 */
#include "server/actions/action_table.h"
#include "server/friends_endpoints.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::string_view PROFILE = "profile";

void changeAvatar(Action& action) {
    JSONObject profile = objectAt(action.player, PROFILE);
    const std::string customAvatar = action.data.getString("customAvatar", "");
    // A custom avatar wins over a number sent with it, and the stored number stays as it was.
    if (!customAvatar.empty()) {
        profile.set("customAvatar", customAvatar);
        return;
    }
    const int avatar = action.data.getInt("avatar");
    // Emptied so that the two kinds never stand together; a number of -3 is stored as 1, but 0
    // stays 0.
    profile.set("customAvatar", "");
    profile.set("avatar", avatar < 0 ? 1 : avatar);
}

void changeNickname(Action& action) {
    JSONObject profile = objectAt(action.player, PROFILE);
    // Both names are written each time, so one left out of the data erases its stored value.
    profile.set("nickname", action.data.getString("nick", ""));
    profile.set("petName", action.data.getString("petName", ""));
}

void changeStroke(Action& action) {
    // A stroke of -2 is stored as 0.
    objectAt(action.player, PROFILE).set("stroke", std::max(action.data.getInt("stroke"), 0));
}

/// Closes a request to the player; the record itself does not change.
void closeRequestOf(Action& action) {
    if (!action.database) {
        throw Refusal("no requests here");
    }
    closeRequest(*action.database, action.player.get<std::string>("id"),
                 requireText(action.data, "requestId"));
}

} // namespace

ActionRows socialRows() {
    return {
        {"social.change-avatar", Operation::inPlace(changeAvatar)},
        {"social.change-nickname", Operation::inPlace(changeNickname)},
        {"social.change-stroke", Operation::inPlace(changeStroke)},
        {"merge.super.friend.requests.save",
         replace("mergeData.superFriendRequests", "superFriendRequests")},
        {"social.requests.close-request", Operation::inPlace(closeRequestOf)},
    };
}

} // namespace server
