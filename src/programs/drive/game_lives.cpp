/*
 * Runs a script's lines in a child process, so that the game can be restarted or killed while the
 * script goes on. The parent forks a child when there is none, sends it one line and waits for one
 * Outcome, so the two sides take turns. The child serves lines until the socket closes, a line
 * fails or a line asks for a crash. Setting lines that held are kept and replayed at the start of
 * the next life, which also takes over the clock.
 */
#include "programs/drive/game_lives.h"

#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/strings.h"
#include "platform/device/preferences.h"
#include "programs/drive/game_state.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t LONGEST_LINE = 64 << 10;

/// The child's answer to a line.
struct Outcome {
    bool hasHeld = false;
    Driver::Ending ending = Driver::Ending::None;
    int64_t nowMs = 0;
};

/// Nothing once the parent has no more lines.
std::optional<ScriptLine> receiveLine(int socket) {
    std::string message(LONGEST_LINE, '\0');
    // A closed socket gives 0 and an error gives -1; both leave an empty message, in which no
    // separator is found.
    message.resize(std::max<ssize_t>(0, recv(socket, message.data(), message.size(), 0)));
    const size_t split = message.find('\0');
    if (split == message.npos) {
        return std::nullopt;
    }
    return ScriptLine{message.substr(0, split), message.substr(split + 1)};
}

void reportFailure(Driver& driver, const ScriptLine& line, std::string_view reason) {
    fmt::print(stderr, "{}: {}\n  failed: {}\n", line.place, line.text, reason);
    Log::guard([] { fmt::print(stderr, "  state: {}\n", GameState::all().ToString()); });
    Log::guard([&] {
        const std::string path = std::filesystem::temp_directory_path() /
                                 fmt::format("glamfold-failure-{}.png", getpid());
        driver.screenshot(path);
        fmt::print(stderr, "  screenshot: {}\n", path);
    });
}

Outcome runLine(Driver& driver, const ScriptLine& line) {
    try {
        driver.run(line.text);
    } catch (const std::exception& error) {
        reportFailure(driver, line, error.what());
        return {};
    }
    // Output must leave the buffer now, as a crash after this line would lose it.
    std::fflush(stdout);
    return {true, driver.ending(), Clock::nowMs()};
}

/// What was under way arrives first, so that every run is cut off at the same point.
[[noreturn]] void crash() {
    BackgroundJob::waitForAll();
    Preferences::flush();
    // SIGKILL cannot be caught, so no destructor or exit handler runs.
    std::raise(SIGKILL);
    std::abort();
}

/// The child's whole life; gives its exit status.
int live(const DriverOptions& options, int socket) {
    try {
        Driver driver(options);
        while (const std::optional<ScriptLine> line = receiveLine(socket)) {
            const Outcome outcome = runLine(driver, *line);
            // Sent before a crash, so that the parent still learns the time at which the next life
            // starts.
            send(socket, &outcome, sizeof outcome, MSG_NOSIGNAL);
            if (!outcome.hasHeld) {
                // Taking a failed game down would only bury the report.
                std::_Exit(EXIT_FAILURE);
            }
            if (outcome.ending == Driver::Ending::Crash) {
                crash();
            }
        }
        driver.endGame();
        if (const auto& missed = Driver::missedTargets(); !missed.empty()) {
            fmt::print("{} figures missed their targets: {}\n", missed.size(),
                       Strings::join(missed, "; "));
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "glamfold-drive: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace

GameLives::~GameLives() {
    finish();
}

bool GameLives::run(const ScriptLine& line) {
    if ((child_ == 0 && !begin()) || !pass(line)) {
        return false;
    }
    // Remembered only after it has held and after begin has replayed the earlier ones, so that a
    // new setting is not sent twice to the same life.
    if (Script::parseCommand(line.text).command().role == Command::Role::Setting) {
        settings_.push_back(line);
    }
    return true;
}

bool GameLives::finish() {
    return child_ == 0 || awaitEnd() == 0;
}

bool GameLives::begin() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0 || (child_ = fork()) < 0) {
        // A failed fork leaves -1 in child_, which the other methods would take for a running
        // child.
        child_ = 0;
        throw std::runtime_error("cannot start a process for the game");
    }
    if (child_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // While the child held a copy of the parent's end, the parent's closing its own would not
        // end receiveLine.
        close(ends[0]);
        // The script may be coming in there, and is the parent's to read.
        dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
        std::exit(live(options_, ends[1]));
    }
    // With no copy left in the parent, recv in pass returns when the child dies instead of waiting
    // for ever.
    close(ends[1]);
    socket_ = ends[0];
    // Raised after the fork, so the first life has the given seed and the next has one more: 1,
    // then 2.
    ++options_.seed;
    return std::ranges::all_of(settings_, [this](const ScriptLine& line) { return pass(line); });
}

bool GameLives::pass(const ScriptLine& line) {
    const std::string message = line.place + '\0' + line.text;
    Outcome outcome;
    send(socket_, message.data(), message.size(), MSG_NOSIGNAL);
    if (recv(socket_, &outcome, sizeof outcome, 0) != sizeof outcome) {
        fmt::print(stderr, "{}: {}\n  failed: the game ended\n", line.place, line.text);
    }
    // A failed or crashed child is expected to end badly, so its status is ignored; a restart has
    // to end with status 0.
    if (!outcome.hasHeld || outcome.ending == Driver::Ending::Crash) {
        awaitEnd();
    } else if (outcome.ending == Driver::Ending::Restart && awaitEnd() != 0) {
        fmt::print(stderr, "{}: {}\n  failed: the game did not end cleanly\n", line.place,
                   line.text);
        return false;
    }
    options_.nowMs = outcome.nowMs;
    return outcome.hasHeld;
}

int GameLives::awaitEnd() {
    // Closed before the wait, because a child that is still serving lines leaves its loop only
    // when the socket ends. Setting child_ back to 0 makes the next run begin a new life.
    close(std::exchange(socket_, -1));
    int status = 0;
    waitpid(std::exchange(child_, 0), &status, 0);
    return status;
}
