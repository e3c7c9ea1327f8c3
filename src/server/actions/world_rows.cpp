#include "server/actions/action_table.h"

namespace server {

ActionRows worldRows() {
    return {};
}

} // namespace server
