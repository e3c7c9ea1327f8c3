#include "core/debug/game_test_device.h"
#include "core/loading/loading_task_runner.h"
#include "core/text/translation.h"
#include "game/startup/essential_loading.h"
#include "platform/base/background.h"
#include "platform/device/application.h"
#include "platform/device/http.h"
#include "platform/device/immediate_gui.h"
#include "platform/device/preferences.h"
#include "platform/scene/layouts.h"
#include "platform/scene/stage.h"
#include "programs/common/screen_size.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/script/phrase.h"

#include <csignal>
#include <sys/resource.h>

namespace {

using enum Command::Role;

void setNetwork(Driver&, const Phrase& phrase) {
    using enum Http::Connectivity;
    const std::string& mode = phrase.text(0);
    Http::setConnectivity(mode == "on"             ? Online
                          : mode == "off"          ? Offline
                          : mode == "lose-a-reply" ? LoseOneReply
                                                   : LoseReplies);
}

/// With a limit of nothing on the size of files, every write fails as it does on a full disk.
void setDisk(Driver&, const Phrase& phrase) {
    BackgroundJob::waitForAll();
    Preferences::flush();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = phrase.text(0) == "full" ? 0 : limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void setLocale(Driver&, const Phrase& phrase) {
    Device::setLocale(phrase.text(0));
}

void resize(Driver&, const Phrase& phrase) {
    const std::optional<Vec2> size = parseScreenSize(phrase.text(0));
    if (!size) {
        Driver::fail("a size is like 540x960");
    }
    Screen::setSize(*size);
}

/// So that a script which turns the device round plays on at every size that it is run at.
void resizeBack(Driver& driver, const Phrase&) {
    Screen::setSize(driver.startScreenSize());
}

void switchDebugMenu(Driver&, const Phrase& phrase) {
    ImmediateGui::setEnabled(phrase.text(0) != "off");
    if (phrase.text(0) == "all") {
        UGameTestDevice::listEveryWidget();
    }
}

/// The texts of the device's language, as the game's start loads them, for layouts shown without
/// it.
void loadTexts(Driver& driver) {
    if (!Translation::isInitDone()) {
        const auto runner =
            makeRef<LoadingTaskRunner>("Texts", TranslationLoading::getLoadingTask());
        driver.await(runner->execute(), "the texts");
    }
}

/// `show` brings a layout's components to life; `preview` only draws it. Both in the language of
/// the device.
void showLayout(Driver& driver, const Phrase& phrase) {
    driver.leaveGameOut();
    loadTexts(driver);
    Stage::clear();
    if (phrase.text(0) == "show") {
        Layouts::loadScene(phrase.text(1));
    } else {
        Layouts::preview(phrase.text(1));
    }
    driver.runFrames();
}

const Command COMMANDS[] = {
    {"network on|off|lose-replies|lose-a-reply", setNetwork, Setting},
    {"disk full|free", setDisk},
    {"locale TAG", setLocale, Setting},
    {"resize SIZE", resize, Setting},
    {"resize back", resizeBack, Setting},
    {"debug-menu on|all|off", switchDebugMenu, Setting},
    {"show|preview LAYOUT", showLayout, Aside},
};

const StateKey OPENED_LINK{"openedLink", [] { return Application::lastOpenedUrl(); },
                           StateKey::When::Always};
const StateKey LANGUAGE{"language", [] { return Translation::language(); }, StateKey::When::Always};

} // namespace
