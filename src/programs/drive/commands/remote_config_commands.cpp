// The tuning values that the server sends.

#include "framework/remote_config/remote_config_manager.h"
#include "programs/drive/driver.h"
#include "programs/drive/script/phrase.h"

namespace {

/// Holds until the next log-in brings the server's own value again.
void setLine(Driver& driver, const Phrase& phrase) {
    RemoteConfigPackage package = RemoteConfigManager::Instance().remoteConfig();
    package.getOrCreate(phrase.text(0))
        .configLines.set(phrase.text(1),
                         {phrase.text(1), RemoteConfigDataType::Integer, phrase.number(2), {}});
    RemoteConfigManager::Instance().setRemoteConfig(std::move(package));
    driver.runFrames();
}

const Command GIVEN_REMOTE{"given remote ENTRY KEY N", setLine};

} // namespace
