/*
 * Prepares the process and starts the initial loading. Launcher::initGame makes the wiring first,
 * then sets up crash reports, backend time, the interface's shape, assets and translations, and
 * starts the loading after all of these. A process-wide flag stops a second run after the wiring.
 */
#include "game/startup/launcher.h"

#include "app/full_disk_warning.h"
#include "core/text/time_utils.h"
#include "core/util/process_wide.h"
#include "framework/assets/asset_address_loader.h"
#include "framework/time/backend_time_manager.h"
#include "game/startup/essential_loading.h"
#include "game/startup/game_wiring.h"
#include "game/startup/initial_game_loader.h"
#include "platform/base/guid.h"
#include "platform/base/log.h"
#include "platform/device/application.h"
#include "platform/device/crash_report.h"
#include "platform/ui/ui_root.h"
#include "services/bridge/anr_check.h"

namespace {

/// After a longer pause the server must be asked for the time again.
constexpr int64_t PAUSE_TOLERANCE = TimeUtilsMS::minutes(5);
constexpr int CRASH_LOG_LINES = 50;

struct Launch {
    bool isDone = false;
};

} // namespace

void Launcher::initGame() {
    GameWiring::connect();
    // The exchange sets the flag and returns its old value: the first call gets false and goes on,
    // the second gets true and leaves. As the flag is set before the work, a call made during the
    // set-up leaves too.
    if (std::exchange(processWide<Launch>().isDone, true)) {
        return;
    }
    AnrCheck::setShowDebug(false);

    const std::string culture = Device::locale();
    Log::info("[Launcher] Culture {}", culture);
    CrashReport::setLogBufferSize(CRASH_LOG_LINES);
    CrashReport::setMetadata("SessionId", Guid::random().toString());
    CrashReport::setMetadata("Culture", culture);

    TimeUtilsMS::setBackendTimeOnly(true);
    TimeUtilsMS::setDebugAdjustTime(0);
    BackendTimeManager::start();
    BackendTimeManager::setMinimumPauseTimeTillBackendUpdate(PAUSE_TOLERANCE);

    PassiveLauncher::configureAspectRatio();
    AssetAddressSupport::init();
    TranslationLoading::configure();
    InitialGameLoader::startInitialLoading();
    warnWhileDiskIsFull();
}

void PassiveLauncher::configureAspectRatio() {
    // The ratio is width to height: a screen of 1000 by 1600 has 0.625 and gets a column 800 wide,
    // while 1000 by 2200 has about 0.45 and stays as it is.
    UiRoot::setMaxSafeAspect(0.5f);
}
