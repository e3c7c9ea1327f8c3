/*
 * Starts the game from its command line and reports what goes wrong. `main` fills the options,
 * sets the certificates and hands over to `play`, which takes the data folder, opens the window
 * and the sound, and runs the engine until it ends. Failures reach `main` as exceptions, which
 * become a message and a failing exit status.
 */
#include "core/debug/game_test_device.h"
#include "platform/audio/audio.h"
#include "platform/device/application.h"
#include "platform/device/data_folder.h"
#include "platform/device/engine.h"
#include "platform/device/http.h"
#include "platform/device/window.h"
#include "platform/scene/layouts.h"
#include "platform/stand_ins/analytics_sdks.h"
#include "programs/command_line/command_line.h"
#include "programs/common/game_process.h"
#include "programs/common/screen_size.h"

#include <fmt/core.h>

namespace {

struct Options {
    std::string dataPath = DataFolder::defaultPath();
    std::string backendUrl;
    std::string size;
    std::string layout;
    std::string invite;
};

void play(const Options& options) {
    // A desktop's log-out may end the game while it still loads: it saves and ends all the same.
    Engine::endOnSignals();
    // Declared first so that it goes last, but opened only once the data folder is ours.
    std::optional<Window> window;
    GameProcess game(options.dataPath, options.backendUrl);
    // Set before `launch()`, so that the label is in place when the game starts.
    if (!options.invite.empty()) {
        AttributionSdk::setInstallClickLabel(options.invite);
    }
    window.emplace("Glamfold", parseScreenSize(options.size), DataFolder::current() + "/window");
    Audio::open();
    // Only a GLAMFOLD_DEV build offers `--layout`; in others this stays empty and the game is
    // launched.
    if (options.layout.empty()) {
        game.launch();
    } else {
        Layouts::loadScene(options.layout);
    }
    Engine::runIn(*window);
    // Comes before the failure is looked at, so the window's place is kept even when the game has
    // failed.
    window->rememberPlace();
    if (!Application::failure().empty()) {
        // Leaving by an exception destroys the window and the game process before `main` shows the
        // message.
        throw std::runtime_error(Application::failure());
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CommandLine line("Glamfold, a merge-puzzle game.");
    line.add("--data", options.dataPath, "The folder of the saved game").showingDefault();
    line.add("--backend", options.backendUrl, "A server to use in place of the built-in one");
    line.add("--invite", options.invite,
             "A new installation comes from a friend's invite link with this code");
    std::string certificates;
    line.add("--backend-certificate", certificates,
             "A PEM file to check the certificate of an https:// backend against, for one of its "
             "owner's own making")
        .existingFile();
    line.add("--size", options.size, "The window's size, such as 540x960")
        .check([](const std::string& text) { return parseScreenSize(text) ? "" : "not a size"; });
#ifdef GLAMFOLD_DEV
    line.add("--layout", options.layout, "Show a layout, such as dev/gallery, and no game");
    line.addFlag("--all-panels", UGameTestDevice::listEveryWidget,
                 "List every panel in the debug menu");
#endif
    // A status means that the command line has already settled the run, so the program ends before
    // a data folder or window is opened.
    if (const std::optional<int> status = line.parse(argc, argv)) {
        return *status;
    }

    // Has to come before `play`, which is where the game and its backend are started.
    Http::setTrustedCertificates(certificates);
    try {
        play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "glamfold: {}\n", error.what());
        // Shown in a window as well, since a game started from a desktop may have no terminal to
        // print to.
        Window::showFatalError(error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
