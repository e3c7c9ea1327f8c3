/*
 * Sends each logged line either into the holding buffer of the current thread or, under one lock,
 * to standard error and then to the attached listeners. The formatting and exception helpers all
 * end in `write`, which makes that choice. `HeldLines` objects nest through the thread-local
 * pointer: each remembers the buffer before it and puts it back when destroyed, so they must end
 * in reverse order on the thread that made them.
 */
#include "platform/base/log.h"

#include "platform/base/held_lines.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <utility>
#include <vector>

namespace Log {
namespace {

spdlog::level::level_enum toPrinterLevel(Level level) {
    // Indexed by the value of `Level`, so the two orders must match.
    constexpr spdlog::level::level_enum LEVELS[] = {spdlog::level::debug, spdlog::level::info,
                                                    spdlog::level::warn, spdlog::level::err};
    return LEVELS[static_cast<int>(level)];
}

struct Outputs {
    Outputs() { printer.set_pattern("%T.%e %^%L%$ %v"); }

    // Recursive, so that a listener can log from `onLogged` without blocking itself; the `_st`
    // sink does no locking of its own.
    std::recursive_mutex mutex;
    spdlog::logger printer{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::vector<Listener*> listeners;
};

/// Never destroyed, so that statics can log at exit.
Outputs& outputs() {
    static auto* instance = new Outputs();
    return *instance;
}

/// The lines that this thread holds back (`HeldLines`), if it does.
thread_local std::vector<std::pair<Level, std::string>>* heldLines = nullptr;

} // namespace

void write(Level level, std::string_view line) {
    if (heldLines) {
        heldLines->emplace_back(level, line);
        return;
    }
    const std::lock_guard lock(outputs().mutex);
    outputs().printer.log(toPrinterLevel(level), line);
    for (Listener* listener : outputs().listeners) {
        listener->onLogged(level, line);
    }
}

void writeFormatted(Level level, fmt::string_view format, fmt::format_args arguments) {
    write(level, fmt::vformat(format, arguments));
}

void exception(const std::exception& exception, std::string_view prefix) {
    error("{}{}", prefix, exception.what());
}

void currentException(std::string_view prefix) {
    try {
        throw;
    } catch (const std::exception& caught) {
        exception(caught, prefix);
    } catch (...) {
        error("{}unknown exception", prefix);
    }
}

void setPrintedLevel(Level level) {
    outputs().printer.set_level(toPrinterLevel(level));
}

void attach(Listener& listener) {
    const std::lock_guard lock(outputs().mutex);
    outputs().listeners.push_back(&listener);
}

void detach(Listener& listener) {
    const std::lock_guard lock(outputs().mutex);
    std::erase(outputs().listeners, &listener);
}

HeldLines::HeldLines() : outer_(heldLines) {
    heldLines = &lines_;
}

HeldLines::~HeldLines() {
    heldLines = outer_;
}

void HeldLines::release() {
    // With the outer buffer back in place, `write` passes the lines one level out, or prints them
    // when there is none.
    heldLines = outer_;
    for (const auto& [level, line] : std::exchange(lines_, {})) {
        write(level, line);
    }
    heldLines = &lines_;
}

} // namespace Log
