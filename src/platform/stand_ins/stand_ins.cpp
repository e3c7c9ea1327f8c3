#include "platform/stand_ins/stand_ins.h"

#include "core/util/process_wide.h"
#include "platform/base/files.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/ordered.h"
#include "platform/device/application.h"

namespace {

constexpr std::string_view ASK = "ask";

struct StandInAnswers {
    OrderedMap<std::string, std::string> byService;
};

std::string folder() {
    return Application::persistentDataPath() + "/stand_ins";
}

std::string pathOf(std::string_view service) {
    return fmt::format("{}/{}.json", folder(), service);
}

} // namespace

bool StandIns::isKnownAnswer(std::string_view service, std::string_view answer) {
    static const OrderedMap<std::string_view, std::vector<std::string_view>> ANSWERS = {
        {"store", {"ok", "cancel", "fail", "pending"}},
        {"ads", {"ok", "closed", "none", "silent"}},
        {"social", {"ok", "cancel"}},
        {"apple", {"ok", "fail"}},
        {"notifications", {"open", "refused"}},
        {"support", {"fail"}},
    };
    const auto* answers = ANSWERS.find(service);
    return answers && (answer == ASK || Lists::contains(*answers, answer));
}

bool StandIns::setAnswer(std::string_view service, std::string_view answer) {
    if (!isKnownAnswer(service, answer)) {
        return false;
    }
    processWide<StandInAnswers>().byService.set(std::string(service), std::string(answer));
    return true;
}

std::string StandIns::answer(std::string_view service) {
    return processWide<StandInAnswers>().byService.valueOr(std::string(service), std::string(ASK));
}

JSONObject StandIns::load(std::string_view service) {
    if (Application::persistentDataPath().empty()) {
        return {};
    }
    const std::optional<std::string> text = Files::read(pathOf(service));
    return text ? JSONObject(*text) : JSONObject();
}

bool StandIns::save(std::string_view service, const JSONObject& state) {
    if (Application::persistentDataPath().empty() ||
        (Files::makeFolder(folder()) && Files::write(pathOf(service), state.ToString()))) {
        return true;
    }
    Log::error("[StandIns] Cannot write {}", pathOf(service));
    return false;
}
