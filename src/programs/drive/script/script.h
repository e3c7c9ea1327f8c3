#pragma once

#include "programs/drive/script/phrase.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A script that does not parse.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A line that holds a command.
struct ScriptLine {
    /// "file:line".
    std::string place;
    std::string text;
};

/// Reading scripts. All of it throws `ScriptError`.
namespace Script {

/// The commands of a file, with what it includes.
std::vector<ScriptLine> readFile(const std::string& path);
/// The commands that one line stands for: none, itself, or those of the file that it includes.
std::vector<ScriptLine> readLine(const ScriptLine& line, const std::string& folder);
Phrase parseCommand(std::string_view text);

} // namespace Script
