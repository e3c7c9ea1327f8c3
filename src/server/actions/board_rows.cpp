#include "server/actions/action_table.h"

namespace server {

ActionRows boardRows() {
    return {};
}

} // namespace server
