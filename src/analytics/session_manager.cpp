/*
 * Numbers the launches in KeyValue: init must run once per launch, since each call adds one, and
 * the number reads 0 before it.
 */
#include "analytics/session_manager.h"

#include "core/storage/key_value.h"
#include "core/util/process_wide.h"

namespace {

constexpr const char* STORAGE_LAUNCH_ID_KEY = "launch_id";

struct Launch {
    int number = 0;
};

} // namespace

void SessionManager::init() {
    processWide<Launch>().number = KeyValue::readInt(STORAGE_LAUNCH_ID_KEY) + 1;
    KeyValue::writeInt(STORAGE_LAUNCH_ID_KEY, getLaunchOnTheDevice());
}

int SessionManager::getLaunchOnTheDevice() {
    return processWide<Launch>().number;
}
