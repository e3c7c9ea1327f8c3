#include "app/loading/load_game.h"
#include "app/scenes/loading_scene.h"
#include "app/scenes/pop_up.h"
#include "platform/base/strings.h"
#include "platform/scene/stage.h"
#include "programs/drive/driver.h"
#include "programs/drive/game_state.h"
#include "programs/drive/screen_contents.h"
#include "programs/drive/script/phrase.h"

#include <algorithm>

namespace {

/// What scripts call the scenes; any other goes by its own name.
constexpr std::pair<std::string_view, std::string_view> SCENE_NAMES[] = {
    {"ChooseLevelScene", "map"}, {"MergeLevelScene", "board"}};
constexpr std::string_view CONSENT_POP_UP = "TermsOfServicePopUp";
constexpr std::string_view CONSENT_BUTTON = "buttonAccept";

/// "StorePopUp", "store_pop_up" and "store" are one name.
bool isSameName(std::string_view one, std::string_view other) {
    const auto essence = [](std::string_view name) {
        std::string letters = Strings::toLower(name);
        std::erase_if(letters, [](char c) { return c == '_' || c == '-'; });
        return Strings::replaceAll(Strings::replaceAll(letters, "popup", ""), "scene", "");
    };
    return essence(one) == essence(other);
}

std::string scriptNameOf(std::string_view scene) {
    for (const auto& [own, forScripts] : SCENE_NAMES) {
        if (isSameName(scene, own)) {
            return std::string(forScripts);
        }
    }
    return std::string(scene);
}

/// A scene counts only once the loading screen has left it.
std::string sceneName() {
    const GameScene* scene = GameScene::activeScene();
    const bool isCovered = std::ranges::any_of(Stage::roots(), [](const Ref<SceneObject>& root) {
        return root->component<LoadingScene>() != nullptr;
    });
    if (!scene || isCovered || LoadingScene::IsInteractiveLoadingActive()) {
        return "loading";
    }
    return scriptNameOf(scene->sceneObject().root().name());
}

/// From the bottom up. One that is still flying in cannot be tapped yet, and so does not count.
std::vector<std::string> popUpNames() {
    std::vector<std::string> names;
    if (const GameScene* scene = GameScene::activeScene()) {
        for (const Ref<PopUp>& popUp : scene->popUps()) {
            if (popUp->fullyVisible()) {
                names.push_back(popUp->sceneObject().root().name());
            }
        }
    }
    return names;
}

bool isPopUpOpen(std::string_view name) {
    return std::ranges::any_of(popUpNames(),
                               [name](const std::string& open) { return isSameName(open, name); });
}

/// Also none that is opening or closing, either of which would catch a tap.
bool hasNoPopUp(const Phrase&) {
    return !PopUp::isOpenPending() &&
           std::ranges::none_of(Stage::roots(), [](const Ref<SceneObject>& root) {
               return root->component<PopUp>() != nullptr;
           });
}

/// Nothing is open or about to open by itself, and no lesson waits for the player.
bool isAtRest(const Phrase& phrase) {
    return GameState::isLoaded() && sceneName() != "loading" && hasNoPopUp(phrase) &&
           !GameScene::activeScene()->routeLocker().isBlocked() &&
           GameState::at("tutorial").isNull();
}

void start(Driver& driver, const Phrase&) {
    driver.waitUntil(
        [&] {
            if (isPopUpOpen(CONSENT_POP_UP)) {
                if (const std::optional<Vec2> button = ScreenContents::findWidget(CONSENT_BUTTON)) {
                    driver.tap(*button);
                }
            }
            return GameState::isLoaded() && sceneName() != "loading";
        },
        "the first scene");
}

const Command START{"start", start};

const Condition CONDITIONS[] = {
    {"scene NAME",
     [](const Phrase& phrase) { return isSameName(sceneName(), scriptNameOf(phrase.text(0))); }},
    {"popup NAME", [](const Phrase& phrase) { return isPopUpOpen(phrase.text(0)); }},
    {"no popup", hasNoPopUp},
    {"at rest", isAtRest},
};

const StateKey STATE_KEYS[] = {
    {"scene", sceneName, StateKey::When::Always},
    {"popups", popUpNames, StateKey::When::Always},
};

} // namespace

bool GameState::isLoaded() {
    // A reload drops the managers at once, and the server's time is valid again before they are
    // back.
    return LoadGame::IsGameReady() && !LoadGame::isTimeInvalid() && !LoadGame::isReloading();
}
