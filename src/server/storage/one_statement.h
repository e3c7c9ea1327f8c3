#pragma once

#include "server/storage/storage.h"

#include <span>
#include <string>

namespace server {

/// The changes as one statement, which gives the rows of the last: each of the others goes into
/// its WITH list, as does any list of their own. Only for changes that touch no row twice, as each
/// part sees the rows as they stood before the statement. `text` keeps the statement's text.
Change asOneStatement(std::span<const Change> changes, std::string& text);

} // namespace server
