#include "server/actions/action_table.h"

namespace server {

ActionRows analyticsRows() {
    return {};
}

} // namespace server
