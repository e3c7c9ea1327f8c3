#include "services/bridge/anr_check.h"

#include "core/util/process_wide.h"
#include "platform/base/log.h"
#include "services/bridge/java_methods.h"

namespace {

struct WatchdogMarker {
    std::string message;
    bool showDebug = false;
};

WatchdogMarker& marker() {
    return processWide<WatchdogMarker>();
}

} // namespace

void AnrCheck::setMessage(std::string_view newMessage) {
    if (newMessage.empty() || newMessage == message()) {
        return;
    }
    marker().message = newMessage;
    refreshMessage();
}

const std::string& AnrCheck::message() {
    return marker().message;
}

void AnrCheck::refreshMessage() {
    Log::guard([] {
        UJavaMethodStorage::getMethod("com/zorvana/anrcheck/AnrCheck", "setMessage",
                                      UJavaMethodSignature::VoidString)
            .callVoid(message().substr(0, MAX_LENGTH));
    });
    if (showDebug()) {
        Log::info("[AnrCheck] Message: {}", message());
    }
}

bool AnrCheck::showDebug() {
    return marker().showDebug;
}

void AnrCheck::setShowDebug(bool show) {
    marker().showDebug = show;
}

std::string AnrCheck::shortenName(std::string_view name) {
    constexpr std::size_t LETTERS_WITHOUT_CAPITALS = 4;
    std::string capitals(name);
    std::erase_if(capitals, [](char letter) { return letter < 'A' || letter > 'Z'; });
    return capitals.empty() ? std::string(name.substr(0, LETTERS_WITHOUT_CAPITALS)) : capitals;
}
