#include "platform/stand_ins/analytics_journal.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

std::string journalPath() {
    return Application::persistentDataPath() + "/analytics.jsonl";
}

std::size_t sizeOf(const std::string& path) {
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

} // namespace

void AnalyticsJournal::write(std::string_view service, std::string_view method,
                             const JSONObject& details) {
    if (Application::persistentDataPath().empty()) {
        return;
    }
    JSONObject entry{{"time", Clock::nowMs()}, {"service", service}, {"method", method}};
    for (const auto& [key, value] : details) {
        entry.setValue(key, value);
    }
    const std::string line = entry.ToString() + '\n';
    const std::string path = journalPath();
    if (sizeOf(path) + line.size() > MAX_BYTES) {
        const std::string oldPath = Application::persistentDataPath() + "/analytics.old.jsonl";
        std::rename(path.c_str(), oldPath.c_str());
    }
    Files::append(path, line);
}

std::vector<JSONObject> AnalyticsJournal::read() {
    std::vector<JSONObject> entries;
    for (const std::string& line : Strings::split(Files::read(journalPath()).value_or(""), '\n')) {
        if (!line.empty()) {
            entries.emplace_back(line);
        }
    }
    return entries;
}
