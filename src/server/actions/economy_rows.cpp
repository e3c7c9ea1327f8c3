#include "server/actions/action_table.h"

namespace server {

ActionRows economyRows() {
    return {};
}

} // namespace server
