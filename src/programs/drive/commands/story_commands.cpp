/*
 * Checks the story's content for faults and tells scripts whether a dialog runs or types its
 * phrase on the map. Both conditions look their view up anew at each call, so they keep no pointer
 * between frames.
 */
#include "game/map/choose_level_scene.h"
#include "platform/base/strings.h"
#include "programs/drive/driver.h"
#include "programs/drive/script/phrase.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world_view/dialogs/dialog_phrase_typer.h"
#include "world_view/dialogs/main_dialog_viewer.h"
#include "world_view/tools/story_check.h"

namespace {

void checkStory(Driver&, const Phrase&) {
    // Loads the content and then the world only where no content is there yet, so the check also
    // works before the game has loaded.
    if (!WorldGameContent::Instance()) {
        WorldGameContent::load();
        WorldHolder::Instance().loadWorld();
    }
    const std::vector<std::string> findings = StoryCheck::run();
    if (!findings.empty()) {
        Driver::fail("the story has faults:\n  " + Strings::join(findings, "\n  "));
    }
}

// Null both when the map is not active and when it holds no such component; the conditions then
// read as false.
template <class T>
T* findOnMap() {
    const ChooseLevelScene* map = ChooseLevelScene::active();
    return map ? map->sceneObject().findInChildren<T>() : nullptr;
}

bool isDialogRunning(const Phrase&) {
    const auto* viewer = findOnMap<MainDialogViewer>();
    return viewer && viewer->isRunning();
}

bool isPhraseTyping(const Phrase&) {
    const auto* typer = findOnMap<DialogPhraseTyper>();
    return typer && typer->isTyping();
}

const Command CHECK_STORY{"check story", checkStory};
const Condition DIALOG{"dialog", isDialogRunning};
const Condition TYPING{"typing", isPhraseTyping};

} // namespace
