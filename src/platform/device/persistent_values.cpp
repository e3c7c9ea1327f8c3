/*
 * Keeps a small map of texts as "key=value" lines in one file, with no copy in memory. Each get
 * parses the file anew, and each set reads it, changes the map and writes it all back. Reading
 * forgives lines that it cannot parse, while set refuses entries that would make such lines.
 */
#include "platform/device/persistent_values.h"

#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "platform/device/data_folder.h"

#include <map>
#include <stdexcept>

namespace {

constexpr std::string_view FILE_NAME = "/persistent";

using Values = std::map<std::string, std::string, std::less<>>;

std::string filePath() {
    return DataFolder::current() + std::string(FILE_NAME);
}

/// A line that is not "key=value" is passed over: the others still count. So is a last line that
/// lacks its end, which the file was cut short in.
Values readAll() {
    Values values;
    std::string text = Files::read(filePath()).value_or("");
    // Cuts behind the last line break: "a=1\nb=2" becomes "a=1\n", and a text without a break
    // becomes empty.
    text.erase(text.find_last_of('\n') == text.npos ? 0 : text.find_last_of('\n') + 1);
    for (const std::string& line : Strings::split(text, '\n')) {
        // The first "=" divides the line, so a value may hold more of them: "a=b=c" gives "b=c"
        // under "a".
        if (const size_t split = line.find('='); split != line.npos && split > 0) {
            values.insert_or_assign(line.substr(0, split), line.substr(split + 1));
        }
    }
    return values;
}

} // namespace

namespace PersistentValues {

bool isAvailable() {
    return !DataFolder::current().empty();
}

std::string get(std::string_view key) {
    if (!isAvailable()) {
        return {};
    }
    const Values values = readAll();
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

bool set(std::string_view key, std::string_view value) {
    return set({{key, value}});
}

bool set(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
    // Every entry is checked before the file is touched, so a bad one among several changes
    // nothing.
    for (const auto& [key, value] : entries) {
        if (key.empty() || key.find_first_of("=\n") != key.npos || value.find('\n') != value.npos) {
            throw std::invalid_argument("A persistent value cannot be kept under that key");
        }
    }
    if (!isAvailable()) {
        return false;
    }
    Values values = readAll();
    for (const auto& [key, value] : entries) {
        if (value.empty()) {
            values.erase(std::string(key));
        } else {
            values.insert_or_assign(std::string(key), std::string(value));
        }
    }
    std::string text;
    for (const auto& [name, each] : values) {
        text += name + "=" + each + "\n";
    }
    return Files::write(filePath(), text);
}

} // namespace PersistentValues
