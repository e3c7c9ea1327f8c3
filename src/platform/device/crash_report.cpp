/*
 * Keeps the latest log lines in a ring of fixed size and writes them out when a fatal signal
 * arrives. Path, metadata and lines are all prepared during normal running, so the handler only
 * opens a file and writes bytes. It then restores the earlier handler and lets the signal reach
 * it.
 */
#include "platform/device/crash_report.h"

#include "platform/base/log.h"
#include "platform/device/application.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::array FATAL_SIGNALS{SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV};

/// Keeps everything ready in memory, since a signal handler may not allocate.
class CrashRecorder final : public Log::Listener {
public:
    /// Never destroyed: the log may be written to until the very end.
    static CrashRecorder& instance() {
        static auto* recorder = new CrashRecorder;
        return *recorder;
    }

    void start(int lineCount) {
        const std::string& folder = Application::persistentDataPath();
        path_ = folder.empty() ? "" : folder + "/crash.txt";
        // A later call only refreshes the path; the ring keeps its first size, and the recorder is
        // attached once.
        if (!lines_.empty() || lineCount < 1) {
            return;
        }
        // Must come before attaching, since onLogged takes a remainder by the ring's size.
        lines_.resize(static_cast<size_t>(lineCount));
        Log::attach(*this);

        struct sigaction action{};
        action.sa_handler = [](int signal) { instance().onSignal(signal); };
        action.sa_flags = SA_ONSTACK;
        for (const int signal : FATAL_SIGNALS) {
            sigaction(signal, &action, &previousActions_.at(signal));
        }
    }

    std::string metadata;

private:
    struct Line {
        std::array<char, 240> text;
        size_t length = 0;
    };

    void onLogged(Log::Level, std::string_view text) override {
        Line& line = lines_[written_++ % lines_.size()];
        // Keeps at most 239 characters, leaving room for the newline.
        line.length = text.copy(line.text.data(), line.text.size() - 1);
        line.text[line.length++] = '\n';
    }

    void onSignal(int signal) const {
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
        bool isWriting = file >= 0 && write(file, metadata.data(), metadata.size()) >= 0;
        for (size_t i = 0; isWriting && i < lines_.size(); ++i) {
            // Starts at the oldest line: with 3 slots and 5 lines written, 5 % 3 is slot 2, which
            // holds the third line. Slots never filled have length 0 and add nothing.
            const Line& line = lines_[(written_ + i) % lines_.size()];
            isWriting = write(file, line.text.data(), line.length) >= 0;
        }
        // A faulting instruction runs again, and so reaches whoever handled the signal before.
        sigaction(signal, &previousActions_[signal], nullptr);
        // No instruction repeats an abort, so it is raised again. The signal is blocked while this
        // handler runs and is delivered to the restored one on return.
        if (signal == SIGABRT) {
            raise(signal);
        }
    }

    std::string path_;
    std::vector<Line> lines_;
    size_t written_ = 0;
    std::array<struct sigaction, NSIG> previousActions_{};
};

} // namespace

void CrashReport::setLogBufferSize(int lines) {
    CrashRecorder::instance().start(lines);
}

void CrashReport::setMetadata(std::string_view key, std::string_view value) {
    // Appends, so a key that is set twice appears twice.
    CrashRecorder::instance().metadata += fmt::format("{}: {}\n", key, value);
}
