#pragma once

#include "core/storage/json_resource.h"

/// Reads a record from the JSON text of a resource that is already in memory.
namespace TextAssetsExtensions {

template <class T>
JsonRecord<T> readJson(std::string_view text) {
    return JSONObject::read<T>(JSONObject(text));
}

/// The same, parsed on the thread pool.
template <class T>
Task<JsonRecord<T>> readJsonAsync(std::string text) {
    return JsonResource::readJsonNewThreadAsync<T>(std::move(text));
}

} // namespace TextAssetsExtensions
