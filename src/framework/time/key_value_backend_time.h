/*
 * Stores times by key as server milliseconds: writeTime converts a device time first, and what
 * readTime gives is in server mode.
 */
#pragma once

#include "core/storage/key_value_reader.h"
#include "framework/time/backend_time.h"

namespace KeyValue {

inline BackendTime readTime(std::string_view key) {
    return BackendTime::createFromBackendTime(readLong(key));
}

inline void writeTime(std::string_view key, BackendTime time) {
    writeLong(key, time.asBackendTime());
}

} // namespace KeyValue

using KeyValueReaderBackendTime =
    KeyValueReader<BackendTime, KeyValue::readTime, KeyValue::writeTime>;
