/*
 * Wraps the CLI11 parser so that programs need not include it. Each option is bound to a variable
 * of the caller, which parse fills in, so those variables must live until parse has returned.
 * Adding an option gives a light handle to the parser's own option, and the handle's methods
 * return it again for chaining.
 */
#include "programs/command_line/command_line.h"

#include <CLI/CLI.hpp>

// The value is taken at this call, so the variable must hold its default before it.
CommandLine::Option& CommandLine::Option::showingDefault() {
    option_->capture_default_str();
    return *this;
}

CommandLine::Option&
CommandLine::Option::check(std::function<std::string(const std::string&)> reason,
                           std::string description) {
    // An empty text from the function lets the value through.
    option_->check(std::move(reason), std::move(description));
    return *this;
}

CommandLine::Option& CommandLine::Option::existingFile() {
    option_->check(CLI::ExistingFile);
    return *this;
}

CommandLine::Option& CommandLine::Option::range(int min, int max) {
    option_->check(CLI::Range(min, max));
    return *this;
}

CommandLine::Option& CommandLine::Option::required() {
    option_->required();
    return *this;
}

// With ',' the single argument "a,b" fills a list with "a" and "b".
CommandLine::Option& CommandLine::Option::delimiter(char separator) {
    option_->delimiter(separator);
    return *this;
}

CommandLine::Option& CommandLine::Option::environment(std::string name) {
    option_->envname(std::move(name));
    return *this;
}

CommandLine::CommandLine(std::string description)
    : app_(Owned<CLI::App>::make(std::move(description))) {}

// Defined here because destroying the parser needs its full type, which the header only declares.
CommandLine::~CommandLine() = default;

void CommandLine::showDefaults() {
    app_->option_defaults()->always_capture_default();
}

CommandLine::Option CommandLine::add(std::string name, std::string& value, std::string help) {
    return Option(*app_->add_option(std::move(name), value, std::move(help)));
}

CommandLine::Option CommandLine::add(std::string name, int& value, std::string help) {
    return Option(*app_->add_option(std::move(name), value, std::move(help)));
}

CommandLine::Option CommandLine::add(std::string name, std::uint64_t& value, std::string help) {
    return Option(*app_->add_option(std::move(name), value, std::move(help)));
}

CommandLine::Option CommandLine::add(std::string name, float& value, std::string help) {
    return Option(*app_->add_option(std::move(name), value, std::move(help)));
}

CommandLine::Option CommandLine::add(std::string name, std::vector<std::string>& values,
                                     std::string help) {
    return Option(*app_->add_option(std::move(name), values, std::move(help)));
}

void CommandLine::addFlag(std::string name, bool& isGiven, std::string help) {
    app_->add_flag(std::move(name), isGiven, std::move(help));
}

// The function runs inside parse, so whatever it captures must still be alive then.
void CommandLine::addFlag(std::string name, std::function<void()> onGiven, std::string help) {
    app_->add_flag_callback(std::move(name), std::move(onGiven), std::move(help));
}

void CommandLine::setFooter(std::string footer) {
    app_->footer(std::move(footer));
}

std::optional<int> CommandLine::parse(int argc, char** argv) {
    try {
        app_->parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives as a ParseError: exit then prints the help and gives 0,
        // while a real error gives another status.
        return app_->exit(error);
    }
    return std::nullopt;
}
