/*
 * Ties the tutorial save to the statuses that decide lessons' free decors.
 */
#include "server/actions/action_table.h"

namespace server {

ActionRows tutorialRows() {
    return {{"merge.tutorial.save", replace("mergeData.tutorialStatuses", "tutorialStatuses")}};
}

} // namespace server
