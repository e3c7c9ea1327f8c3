#pragma once

#include <string>

namespace server {

/// Whether SQLite's write-ahead log beside the file has lost frames that were written to it and
/// committed. SQLite itself stops reading a log at its first frame that fails its checksum, and
/// opens what came before without a word: so a garbled, cut or overwritten log would silently
/// take the last commits with it. A log is damaged when its index (the `-shm` file that an unclean
/// exit leaves) counts more frames than it holds whole, or when a frame that fails is followed by
/// one that was written after it. A log cut short in its last frame by a crash, before the commit
/// was done, is not.
bool isWriteAheadLogDamaged(const std::string& databasePath);

} // namespace server
