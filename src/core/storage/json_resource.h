#pragma once

#include "core/callbacks/callbacks.h"
#include "core/json/json.h"
#include "platform/base/callback.h"
#include "platform/base/task.h"

/// Loads records from the JSON files that ship with the game. Text may be parsed on the thread
/// pool; records are always made on the main thread, where every `Object` lives.
namespace JsonResource {

/// The progress reported once the text is in memory, and once the record is made.
inline constexpr int STAGE_1 = 10;
inline constexpr int STAGE_3 = 100;

/// Throws when the resource is missing.
JSONObject readObject(std::string_view name);
/// Logs a missing resource and gives nothing. Reports `STAGE_1`.
Task<std::optional<JSONObject>> readObjectAsync(std::string name, CallbackPercents percents,
                                                bool parseInSeparateThread);
Task<JSONObject> parseJsonNewThread(std::string text);

template <class M>
JsonRecord<M> readResourceFromFile(std::string_view name) {
    return JSONObject::read<M>(readObject(name));
}

template <class M>
Task<JsonRecord<M>> readJsonNewThreadAsync(std::string text) {
    co_return JSONObject::read<M>(co_await parseJsonNewThread(std::move(text)));
}

/// Absent, and logged, when the resource is missing.
template <class M>
Task<OptionalJsonRecord<M>> readResourceFromFileAsync(std::string name,
                                                      CallbackPercents percents = {},
                                                      bool parseInSeparateThread = false) {
    const auto json = co_await readObjectAsync(name, percents, parseInSeparateThread);
    if (!json) {
        co_return {};
    }
    JsonRecord<M> record = JSONObject::read<M>(*json);
    percents(STAGE_3);
    co_return record;
}

template <class M>
Task<OptionalJsonRecord<M>> readResourceFromFileMultiThreaded(std::string name,
                                                              CallbackPercents percents = {}) {
    return readResourceFromFileAsync<M>(std::move(name), std::move(percents), true);
}

} // namespace JsonResource
