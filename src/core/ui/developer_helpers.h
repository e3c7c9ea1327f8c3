#pragma once

#include "core/json/json.h"
#include "platform/base/build_kind.h"
#include "platform/base/log.h"

#include <string_view>

namespace UBuild {

inline constexpr bool isDebugBuild = IS_DEV_BUILD;

} // namespace UBuild

namespace EditorError {

inline void showEditorError(std::string_view text) {
    Log::write(Log::Level::Error, text);
}

} // namespace EditorError

namespace Clonner {

/// A copy of a record that shares nothing with it, made by writing it and reading it back.
template <class T>
JsonRecord<T> DeepClone(const T& record) {
    return JSONObject::read<T>(record.toJSON());
}

} // namespace Clonner
