#pragma once

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>

/// The log, on standard error. Safe from any thread. An error is something that should never
/// happen in a sound game: tests and scenarios fail on one that they did not expect.
namespace Log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view line);
void writeFormatted(Level level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Debug, format, fmt::make_format_args(args...));
}
template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Info, format, fmt::make_format_args(args...));
}
template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Warning, format, fmt::make_format_args(args...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    writeFormatted(Level::Error, format, fmt::make_format_args(args...));
}

void exception(const std::exception& exception, std::string_view prefix = "");
/// Inside a `catch`: logs what was caught as an error.
void currentException(std::string_view prefix = "");

/// A catch-and-log edge: runs the function and tells whether it returned.
template <class F>
bool guard(F&& function, std::string_view prefix = "") {
    try {
        function();
        return true;
    } catch (...) {
        currentException(prefix);
        return false;
    }
}

/// Lines below this level are not printed (listeners still hear them). Info at the start.
void setPrintedLevel(Level level);

/// Hears every line between `attach` and `detach`, on the thread that logs it, one at a time.
class Listener {
public:
    virtual void onLogged(Level level, std::string_view line) = 0;

protected:
    ~Listener() = default;
};

void attach(Listener& listener);
void detach(Listener& listener);

} // namespace Log
