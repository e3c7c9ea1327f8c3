#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

/// A few values that must outlive the preferences, above all the id with which the installation
/// logs in. They are kept apart from the preferences, in a file of the data folder that its owner
/// alone may read and that each change replaces whole, so that a preferences file that is lost or
/// damaged leaves them. Main thread only.
namespace PersistentValues {

/// Whether a data folder is open to keep them in.
bool isAvailable();
/// The empty text when there is none, or no folder.
std::string get(std::string_view key);
/// The empty text removes the value. False when the file could not be written; a key holds no
/// "=" and neither holds a line break.
bool set(std::string_view key, std::string_view value);
/// Several at once, in one replacement of the file: a kill keeps all of them or none.
bool set(std::initializer_list<std::pair<std::string_view, std::string_view>> entries);

} // namespace PersistentValues
