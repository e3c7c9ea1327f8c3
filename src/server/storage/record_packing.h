#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// A player's record as SQLite keeps it: packed, so that a revision fills about one page of the
/// file and of its log rather than four. Records stored as text before are read as they stand.
std::string packRecord(std::string_view text);
/// The record's text, from either form; none if the packed form is damaged.
std::optional<std::string> unpackRecord(std::string_view stored);

} // namespace server
