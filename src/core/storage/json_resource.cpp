/*
 * Both readers fetch the whole text before any parsing, so a missing resource is found first. The
 * asynchronous one then parses either where it resumes or through parseJsonNewThread.
 */
#include "core/storage/json_resource.h"

#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/device/resources.h"

namespace {

std::string missingMessage(std::string_view name) {
    return "Can't load Resource " + std::string(name);
}

} // namespace

namespace JsonResource {

JSONObject readObject(std::string_view name) {
    const std::optional<std::string> text = Resources::readText(name);
    if (!text) {
        throw std::runtime_error(missingMessage(name));
    }
    return JSONObject(*text);
}

Task<std::optional<JSONObject>> readObjectAsync(std::string name, CallbackPercents percents,
                                                bool parseInSeparateThread) {
    std::optional<std::string> text = co_await Resources::readTextAsync(name);
    if (!text) {
        Log::error("{}", missingMessage(name));
        co_return std::nullopt;
    }
    // STAGE_3 is left to readResourceFromFileAsync, which still has to make the record.
    percents(STAGE_1);
    if (parseInSeparateThread) {
        co_return co_await parseJsonNewThread(std::move(*text));
    }
    co_return JSONObject(*text);
}

Task<JSONObject> parseJsonNewThread(std::string text) {
    // The job owns the text, since this function's parameter is gone once it returns.
    return runOnWorker([text = std::move(text)] { return JSONObject(text); });
}

} // namespace JsonResource
