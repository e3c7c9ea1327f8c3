#pragma once

#include "core/callbacks/signal.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The plain store of small settings, under the game's key prefix.
namespace KeyValue {

/// Every later key is `prefix.key`. Also calls `init`.
void setPrefix(std::string_view prefix);
/// From now on the store is flushed whenever the game is paused, which includes its exit.
void init();
/// Returns once everything written so far is on the disk, encrypted records included.
void flush();
/// Fires at the start of `flush`, for writers that still hold something back.
SignalVoid& signalBeforeFlush();
/// True from a pause to the resume: the game may end at any moment, so writes must not wait.
bool isGamePaused();

int readInt(std::string_view key, int defaultValue = 0);
int64_t readLong(std::string_view key, int64_t defaultValue = 0);
std::string readString(std::string_view key, std::string_view defaultValue = {});
bool readBool(std::string_view key);

void writeInt(std::string_view key, int value);
void writeLong(std::string_view key, int64_t value);
void writeString(std::string_view key, std::string_view value);
void writeBool(std::string_view key, bool value);

bool hasKey(std::string_view key);
void deleteKey(std::string_view key);

} // namespace KeyValue
