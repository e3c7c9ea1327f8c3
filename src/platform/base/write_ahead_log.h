#pragma once

#include <optional>
#include <string>

/// Reads an SQLite database's write-ahead log before SQLite does. SQLite takes a log's frames up to
/// the first one that fails its checksum and passes over the rest without a word, so a damaged log
/// would lose committed writes silently. The log alone cannot tell a damaged last frame from one
/// that an unclean exit left half written, which SQLite rightly drops; so damage is called only
/// where it is certain: a header that fails its checksum, a broken frame with sound ones after it,
/// or fewer committed frames than the shared-memory index, left by an unclean exit, says there
/// were.
namespace WriteAheadLog {

/// What is wrong with the log beside the database at `path`, or nothing when it is sound, missing
/// and not missed, or only ends in a write that was never committed.
std::optional<std::string> damage(const std::string& path);

} // namespace WriteAheadLog
