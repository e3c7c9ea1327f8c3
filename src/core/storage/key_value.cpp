/*
 * Puts the prefix before each key and passes the call on to Preferences, with longs kept as
 * decimal text and booleans as 0 or 1. The prefix and the pause flag live in one process-wide
 * store, so setPrefix must come before the keys are used. Once init has run, a pause sets the flag
 * and flushes.
 */
#include "core/storage/key_value.h"

#include "core/timer/each_second.h"
#include "core/util/process_wide.h"
#include "platform/base/strings.h"
#include "platform/device/preferences.h"

namespace {

struct PlainStore : Object {
    std::string prefix;
    bool isInitDone = false;
    bool isGamePaused = false;
    SignalVoid signalBeforeFlush;
};

PlainStore& store() {
    return processWide<PlainStore>();
}

std::string prefixed(std::string_view key) {
    return store().prefix + std::string(key);
}

} // namespace

namespace KeyValue {

void setPrefix(std::string_view prefix) {
    // The prefix "game" turns the key "level" into "game.level"; an empty prefix still adds the
    // dot.
    store().prefix = std::string(prefix) + ".";
    init();
}

void init() {
    // A repeated setPrefix comes here again; without the flag, each pause would then flush twice.
    if (std::exchange(store().isInitDone, true)) {
        return;
    }
    EachSecond::Instance().signalOnPause.AddListener(&store(), [] {
        // Set first, so that listeners of the flush already see the game as paused.
        store().isGamePaused = true;
        flush();
    });
    EachSecond::Instance().signalOnResume.AddListener(&store(),
                                                      [] { store().isGamePaused = false; });
}

void flush() {
    // Listeners may still write to Preferences, so they must run before it is flushed.
    signalBeforeFlush().Invoke();
    Preferences::flush();
}

SignalVoid& signalBeforeFlush() {
    return store().signalBeforeFlush;
}

bool isGamePaused() {
    return store().isGamePaused;
}

int readInt(std::string_view key, int defaultValue) {
    return Preferences::getInt(prefixed(key), defaultValue);
}

int64_t readLong(std::string_view key, int64_t defaultValue) {
    return Strings::parseLong(readString(key)).value_or(defaultValue);
}

std::string readString(std::string_view key, std::string_view defaultValue) {
    return Preferences::getString(prefixed(key), defaultValue);
}

bool readBool(std::string_view key) {
    return readInt(key) != 0;
}

void writeInt(std::string_view key, int value) {
    Preferences::setInt(prefixed(key), value);
}

void writeLong(std::string_view key, int64_t value) {
    // A value such as 3000000000 would not fit writeInt.
    writeString(key, std::to_string(value));
}

void writeString(std::string_view key, std::string_view value) {
    Preferences::setString(prefixed(key), value);
}

void writeBool(std::string_view key, bool value) {
    writeInt(key, value ? 1 : 0);
}

bool hasKey(std::string_view key) {
    return Preferences::hasKey(prefixed(key));
}

void deleteKey(std::string_view key) {
    Preferences::deleteKey(prefixed(key));
}

} // namespace KeyValue
