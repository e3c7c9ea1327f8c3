#pragma once

#include "core/storage/key_value.h"
#include "platform/device/preferences.h"

#include <optional>

/// One stored value: read on first use, then cached, and written only when it changes.
/// Hold one as a member, not as a static, whose cache would outlive a test's store.
template <class T, auto read, auto write>
class KeyValueReader {
public:
    explicit KeyValueReader(std::string key) : key_(std::move(key)) {}

    const T& value() const {
        if (!currentValue_) {
            currentValue_ = read(key_);
        }
        return *currentValue_;
    }

    void setValue(const T& newValue) {
        if (!(value() == newValue)) {
            currentValue_ = newValue;
            write(key_, newValue);
        }
    }

    /// Forgets the cache, for a key that was written by other means.
    void refresh() { currentValue_.reset(); }

private:
    std::string key_;
    mutable std::optional<T> currentValue_;
};

/// The stores' getters with their defaults filled in.
namespace StoredValue {

inline int readInt(std::string_view key) {
    return KeyValue::readInt(key);
}
inline int64_t readLong(std::string_view key) {
    return KeyValue::readLong(key);
}
inline std::string readString(std::string_view key) {
    return KeyValue::readString(key);
}
inline bool readRawBool(std::string_view key) {
    return Preferences::getInt(key) > 0;
}
inline int readRawInt(std::string_view key) {
    return Preferences::getInt(key);
}
inline std::string readRawString(std::string_view key) {
    return Preferences::getString(key);
}

} // namespace StoredValue

using KeyValueReaderBool = KeyValueReader<bool, KeyValue::readBool, KeyValue::writeBool>;
using KeyValueReaderInt = KeyValueReader<int, StoredValue::readInt, KeyValue::writeInt>;
using KeyValueReaderLong = KeyValueReader<int64_t, StoredValue::readLong, KeyValue::writeLong>;
using KeyValueReaderString =
    KeyValueReader<std::string, StoredValue::readString, KeyValue::writeString>;

// Developers' switches, which are kept outside the game's key prefix.
using GameTestReaderBool = KeyValueReader<bool, StoredValue::readRawBool, Preferences::setInt>;
using GameTestReaderInt = KeyValueReader<int, StoredValue::readRawInt, Preferences::setInt>;
using GameTestReaderString =
    KeyValueReader<std::string, StoredValue::readRawString, Preferences::setString>;
