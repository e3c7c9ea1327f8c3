/*
 * Turns the command line into driver options, then plays a script from a file or from standard
 * input through one GameLives. The first line that fails ends the run, and the game is finished
 * only if all lines held. The outcome becomes the exit status: success, failure of the script's
 * run, or a separate status for a command line or script that can't be read. A data folder made
 * here lasts for this run alone.
 */
#include "platform/base/clock.h"
#include "platform/base/strings.h"
#include "platform/device/http.h"
#include "programs/command_line/command_line.h"
#include "programs/common/screen_size.h"
#include "programs/drive/game_lives.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {

// Kept apart from EXIT_FAILURE, so that a caller can tell a script that failed from one that could
// not be understood.
constexpr int EXIT_UNREADABLE = 2;

std::string describeLanguage() {
    const auto list = [](PhraseForm::Kind kind) {
        return Strings::join(PhraseForm::patterns(kind), "\n  ");
    };
    return fmt::format("Commands:\n  include FILE\n  {}\n\nTARGET:\n  {}\n\nCONDITION:\n  {}",
                       list(PhraseForm::Kind::Command), list(PhraseForm::Kind::Target),
                       list(PhraseForm::Kind::Condition));
}

bool runAll(GameLives& lives, const std::vector<ScriptLine>& lines) {
    // Stops at the first line that fails, so the lines after it do not run.
    return std::ranges::all_of(lines, [&](const ScriptLine& line) { return lives.run(line); });
}

/// Each line runs as it comes, so that another program can play in answer to what is printed.
bool runStandardInput(GameLives& lives) {
    std::string text;
    for (int number = 1; std::getline(std::cin, text); ++number) {
        // The number gives errors a place to point to: the third line read is "input:3". One line
        // of text may yield several script lines.
        if (!runAll(lives, Script::readLine({fmt::format("input:{}", number), text}, "."))) {
            return false;
        }
    }
    return true;
}

int drive(const DriverOptions& options, const std::string& script) {
    try {
        GameLives lives(options);
        // A file is read whole before its first line runs, while from standard input a ScriptError
        // can come after earlier lines have already been played.
        const bool hasHeld =
            script.empty() ? runStandardInput(lives) : runAll(lives, Script::readFile(script));
        // After a failed line the clean finish is skipped, and the end of the game is left to the
        // destructor of `lives`.
        return hasHeld && lives.finish() ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const ScriptError& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_UNREADABLE;
    }
}

} // namespace

int main(int argc, char** argv) {
    DriverOptions options;
    std::string script;
    std::string now = "2026-03-02T10:00:00";
    std::string size = "540x960";
    bool isQuiet = false;
    bool isVerbose = false;
    CommandLine line("Plays Glamfold by a script, without a window and on a virtual clock.");
    line.add("script", script, "The file to run; standard input if there is none");
    line.add("--data", options.dataPath, "The data folder; a fresh one if there is none");
    line.add("--seed", options.seed, "One seed gives one run").showingDefault();
    line.add("--now", now, "When the game starts, in UTC")
        .showingDefault()
        .check([](const std::string& text) { return CivilTime::parse(text) ? "" : "not a time"; });
    line.add("--size", size, "The screen in pixels")
        .showingDefault()
        .check([](const std::string& text) { return parseScreenSize(text) ? "" : "not a size"; });
    line.add("--backend", options.backendUrl, "A server to use in place of the built-in one");
    std::string certificates;
    line.add("--backend-certificate", certificates,
             "A PEM file to check the certificate of an https:// backend against, for one of its "
             "owner's own making")
        .existingFile();
    line.addFlag("-q,--quiet", isQuiet, "Log only warnings and errors");
    line.addFlag("-v,--verbose", isVerbose, "Log the debugging lines too");
    line.setFooter(describeLanguage());
    // A status here means that the program ends without playing. Zero stays success, and any other
    // value becomes EXIT_UNREADABLE.
    if (const std::optional<int> status = line.parse(argc, argv)) {
        return *status == 0 ? EXIT_SUCCESS : EXIT_UNREADABLE;
    }

    Http::setTrustedCertificates(certificates);
    // The checks on --now and --size have refused text that does not parse, so both results can be
    // dereferenced; a new default must parse as well.
    options.nowMs = CivilTime::parse(now)->toUtcMs();
    options.screenSize = *parseScreenSize(size);
    // With both flags given, quiet wins.
    Log::setPrintedLevel(isQuiet     ? Log::Level::Warning
                         : isVerbose ? Log::Level::Debug
                                     : Log::Level::Info);
    // Decided before the path is filled in, because afterwards a temporary folder looks like one
    // that the user named.
    const bool ownsData = options.dataPath.empty();
    if (ownsData) {
        options.dataPath = DataFolder::makeTemporary();
    }
    // The GameLives lives inside this call, so it is destroyed before the folder is removed below.
    const int status = drive(options, script);
    if (ownsData) {
        std::filesystem::remove_all(options.dataPath);
    }
    return status;
}
