#pragma once

#include "platform/base/owned.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

/// A program's command line: its options, the help that `--help` prints from them, and the reading
/// and checking of the arguments. Every program reads its arguments through this one class, so
/// that the parser, which lives in headers alone, is compiled once for all of them.
class CommandLine {
public:
    /// One option once added, to say more of what it takes.
    class Option {
    public:
        /// The help shows the value that it holds now as its default.
        Option& showingDefault();
        /// Refuses a value for which `reason` gives a text; `description` tells the help what the
        /// value must be.
        Option& check(std::function<std::string(const std::string&)> reason,
                      std::string description = {});
        /// Refuses a path where there is no file.
        Option& existingFile();
        /// Refuses a number outside `min` to `max`, both taken.
        Option& range(int min, int max);
        Option& required();
        /// Takes several values in one argument, between these.
        Option& delimiter(char separator);
        /// Is read from this environment variable when the arguments do not give it.
        Option& environment(std::string name);

    private:
        friend class CommandLine;
        explicit Option(CLI::Option& option) : option_(&option) {}

        CLI::Option* option_;
    };

    explicit CommandLine(std::string description);
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// The options added from now on show the values that they hold as their defaults.
    void showDefaults();

    Option add(std::string name, std::string& value, std::string help = {});
    Option add(std::string name, int& value, std::string help = {});
    Option add(std::string name, std::uint64_t& value, std::string help = {});
    Option add(std::string name, float& value, std::string help = {});
    Option add(std::string name, std::vector<std::string>& values, std::string help = {});
    void addFlag(std::string name, bool& isGiven, std::string help = {});
    void addFlag(std::string name, std::function<void()> onGiven, std::string help = {});

    /// Printed below the options in the help.
    void setFooter(std::string footer);

    /// Reads the arguments. Nothing when the program goes on; otherwise the help or the error
    /// has been printed and this is the status that the program ends with.
    std::optional<int> parse(int argc, char** argv);

private:
    Owned<CLI::App> app_;
};
