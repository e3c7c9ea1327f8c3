/*
 * Keeps the answer that each service is told to give and the JSON file in which it remembers
 * things. setAnswer stores an answer only after isKnownAnswer accepts it, and a service without
 * one reads as "ask". Answers stay in memory and end with the process, while what save writes can
 * be read by load in a later run. installedApps takes its list from the same answers.
 */
#include "platform/stand_ins/stand_ins.h"

#include "core/util/process_wide.h"
#include "platform/base/files.h"
#include "platform/base/lists.h"
#include "platform/base/log.h"
#include "platform/base/ordered.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"
#include "platform/stand_ins/ui/system_sheet.h"

namespace {

constexpr std::string_view ASK = "ask";
/// Names any packages, not one of a few answers.
constexpr std::string_view INSTALLED_APPS = "installed-apps";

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
    // Tested before the table, as its value is a free list. An empty list is refused; setting
    // "ask" is what makes installedApps return nothing again.
    if (service == INSTALLED_APPS) {
        return !answer.empty();
    }
    const auto* answers = ANSWERS.find(service);
    // A service that is not in the table gives false even for "ask".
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
    // A file that cannot be read gives the same empty object as a first run.
    return text ? JSONObject(*text) : JSONObject();
}

bool StandIns::save(std::string_view service, const JSONObject& state) {
    // Without a data folder nothing is written and the result is still true, so callers go on with
    // what they hold in memory.
    if (Application::persistentDataPath().empty() ||
        (Files::makeFolder(folder()) && Files::write(pathOf(service), state.ToString()))) {
        return true;
    }
    Log::error("[StandIns] Cannot write {}", pathOf(service));
    return false;
}

std::vector<std::string> StandIns::installedApps() {
    const std::string apps = answer(INSTALLED_APPS);
    if (apps == ASK) {
        return {};
    }
    std::vector<std::string> ids;
    // Empty pieces are dropped: "a.b,,c.d," gives the two ids "a.b" and "c.d".
    for (const std::string& id : Strings::split(apps, ',')) {
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    return ids;
}

void StandIns::launchApp(std::string_view package) {
    using SystemSheet::_;
    SystemSheet::show({.service = _("Test launcher"),
                       .icon = "icons/play",
                       .title = std::string(package),
                       .detail = _("The game would open now."),
                       .note = _("This is a placeholder.\nNo app is started."),
                       .confirm = _("OK")});
}
