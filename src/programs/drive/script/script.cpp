/*
 * Turns script files and single lines into a flat list of command lines, with includes replaced by
 * the commands they lead to. A file is read line by line, and a line that includes another file
 * leads back to reading a file, one level deeper. Each command is parsed as it is read, so a
 * mistake in any of the files throws before a list is returned.
 */
#include "programs/drive/script/script.h"

#include "platform/base/files.h"
#include "platform/base/strings.h"

#include <fmt/core.h>

#include <filesystem>

namespace {

// The first file has depth 0, so the 17th include inside one another throws. That is how a circle
// is noticed.
constexpr int DEEPEST_INCLUDE = 16;

/// Takes a text in quotes, in which `\"`, `\\` and `\n` are escapes, off the start of `line`.
std::string takeQuoted(std::string_view& line) {
    std::string text;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            line.remove_prefix(i + 1);
            return text;
        }
        // A backslash takes the next character as it stands, except that `n` becomes a line break,
        // so `\"` does not close the text.
        const bool isEscape = line[i] == '\\' && i + 1 < line.size();
        i += isEscape;
        text += isEscape && line[i] == 'n' ? '\n' : line[i];
    }
    throw ScriptError("a quote is not closed");
}

// A `#` or a quote counts only where a word starts: `a #b` gives one word, and so does `a#b`.
std::vector<ScriptWord> splitWords(std::string_view line) {
    std::vector<ScriptWord> words;
    while (!(line = Strings::trim(line)).empty() && !line.starts_with('#')) {
        if (line.starts_with('"')) {
            words.push_back({takeQuoted(line), true});
        } else {
            words.push_back({std::string(line.substr(0, line.find_first_of(" \t")))});
            line.remove_prefix(words.back().text.size());
        }
    }
    return words;
}

std::vector<ScriptLine> readFileAt(const std::string& path, int depth);

std::vector<ScriptLine> readLineAt(const ScriptLine& line, const std::filesystem::path& folder,
                                   int depth) {
    try {
        const std::vector<ScriptWord> words = splitWords(line.text);
        if (words.empty()) {
            return {};
        }
        // The path may be quoted, to hold spaces. It is taken from the folder of the including
        // file, unless it is absolute.
        if (words.size() == 2 && words[0].text == "include") {
            return readFileAt(folder / words[1].text, depth + 1);
        }
        // Called only for what it throws; the line goes on as text.
        Script::parseCommand(line.text);
        return {line};
    } catch (const ScriptError& error) {
        // Each level puts its place in front, so an error in an included file reads "main.txt:3:
        // part.txt:7: ...".
        throw ScriptError(fmt::format("{}: {}", line.place, error.what()));
    }
}

std::vector<ScriptLine> readFileAt(const std::string& path, int depth) {
    if (depth > DEEPEST_INCLUDE) {
        throw ScriptError("the includes run in a circle");
    }
    const std::optional<std::string> source = Files::read(path);
    if (!source || Files::isFolder(path)) {
        throw ScriptError("cannot read " + path);
    }
    std::vector<ScriptLine> commands;
    int number = 0;
    for (const std::string& text : Strings::split(*source, '\n')) {
        // Blank lines and remarks are counted too, so that the number is that of the line in the
        // file.
        const ScriptLine line{fmt::format("{}:{}", path, ++number), text};
        for (ScriptLine& command :
             readLineAt(line, std::filesystem::path(path).parent_path(), depth)) {
            commands.push_back(std::move(command));
        }
    }
    return commands;
}

} // namespace

std::vector<ScriptLine> Script::readFile(const std::string& path) {
    return readFileAt(path, 0);
}

std::vector<ScriptLine> Script::readLine(const ScriptLine& line, const std::string& folder) {
    return readLineAt(line, folder, 0);
}

Phrase Script::parseCommand(std::string_view text) {
    std::optional<Phrase> phrase = PhraseForm::match(PhraseForm::Kind::Command, splitWords(text));
    if (!phrase) {
        throw ScriptError(
            fmt::format("no command reads \"{}\" (--help lists them)", Strings::trim(text)));
    }
    return std::move(*phrase);
}
