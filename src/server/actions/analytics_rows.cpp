/*
 * Ties the one analytics action to a replace of the user info in the player's record.
 */
#include "server/actions/action_table.h"

namespace server {

ActionRows analyticsRows() {
    return {{"analytics.user-info.save", replace("coreData.userInfo", "userInfo")}};
}

} // namespace server
