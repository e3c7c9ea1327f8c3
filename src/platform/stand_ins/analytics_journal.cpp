#include "platform/stand_ins/analytics_journal.h"

#include "core/json/json_masking.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/main_loop.h"
#include "platform/base/strings.h"
#include "platform/device/application.h"

#include <sys/stat.h>

#include <cstdio>

namespace {

std::size_t sizeOf(const std::string& path) {
    struct stat status{};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

/// The lines of one frame, written together at the start of the next: a move can report a dozen
/// events, and a file opened for each would cost the move more than its own work.
class Batch {
public:
    ~Batch() { flush(); }

    void add(const std::string& folder, std::string_view line) {
        // A batch that outlived its frame lost its flush to a shut-down loop.
        if (folder != folder_ || MainLoop::frameCount() != frame_ ||
            text_.size() + line.size() > AnalyticsJournal::MAX_BYTES) {
            flush();
        }
        if (text_.empty()) {
            folder_ = folder;
            frame_ = MainLoop::frameCount();
            MainLoop::post([] { AnalyticsJournal::flush(); });
        }
        text_ += line;
    }

    void flush() {
        if (text_.empty()) {
            return;
        }
        const std::string path = folder_ + "/analytics.jsonl";
        if (sizeOf(path) + text_.size() > AnalyticsJournal::MAX_BYTES) {
            std::rename(path.c_str(), (folder_ + "/analytics.old.jsonl").c_str());
        }
        Files::append(path, text_);
        text_.clear();
    }

private:
    std::string folder_;
    std::int64_t frame_ = -1;
    std::string text_;
};

/// The ids of payments and the store's receipts are the player's own: the file keeps that they
/// were reported, and not what they were.
constexpr std::string_view SECRET_KEYS[] = {"transaction", "transactionId", "transactionID",
                                            "receipt"};

Batch& batch() {
    static Batch lines;
    return lines;
}

} // namespace

void AnalyticsJournal::write(std::string_view service, std::string_view method,
                             const JSONObject& details) {
    if (Application::persistentDataPath().empty()) {
        return;
    }
    JSONObject entry{{"time", Clock::nowMs()}, {"service", service}, {"method", method}};
    for (const auto& [key, value] : details) {
        entry.setValue(key, value.clone());
    }
    maskSecrets(JSONType(entry), SECRET_KEYS);
    batch().add(Application::persistentDataPath(), entry.ToString() + '\n');
}

void AnalyticsJournal::flush() {
    batch().flush();
}

std::vector<JSONObject> AnalyticsJournal::read() {
    flush();
    std::vector<JSONObject> entries;
    const std::string path = Application::persistentDataPath() + "/analytics.jsonl";
    for (const std::string& line : Strings::split(Files::read(path).value_or(""), '\n')) {
        if (!line.empty()) {
            entries.emplace_back(line);
        }
    }
    return entries;
}
