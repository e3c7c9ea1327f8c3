#pragma once

#include <string_view>

/// When the process crashes, leaves its last log lines in "crash.txt" in the data folder.
namespace CrashReport {

/// Starts to keep that many lines, and to watch for a crash.
void setLogBufferSize(int lines);
/// Heads the report.
void setMetadata(std::string_view key, std::string_view value);

} // namespace CrashReport
