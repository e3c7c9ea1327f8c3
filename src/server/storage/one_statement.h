#pragma once

#include "server/storage/storage.h"

#include <span>
#include <string>

namespace server {

/// The text of the changes as one statement, which gives the rows of the last: each of the others
/// goes into its WITH list, as does any list of their own, and its values are theirs in turn. Only
/// for changes that touch no row twice, as each part sees the rows as they stood before the
/// statement. An update joins the same statements each time: the text is made once on each thread
/// for each list of them, and stays good for as long as the thread.
const std::string& oneStatementText(std::span<const Change> changes);

} // namespace server
