/*
 * Shows the player's experience level on the button, reports a click through signalOnLevelClick,
 * and points an arrow at the button for new players until they click it.
 */
#include "game/map/play_button.h"

#include "economy/experience/experience_manager.h"
#include "platform/render/sprite.h"
#include "tutorials/tutorial_manager.h"
#include "world/content/episode_package.h"

REGISTER_COMPONENT(PlayButton);

void PlayButton::onFirstFrame() {
    ExperienceManager::Instance().currentLevel().subscribe(
        this, [this](int level) { labelLevelNumber_->setText(std::to_string(level)); });
    ggButton()->signalOnClick().AddListener(this, [this] {
        signalOnLevelClick.Invoke(LevelManager::currentLevel());
        TutorialManager::Instance().TutorialLevelArrow->markAsFinished();
        hideArrow();
    });
    showArrowToNewPlayer();
}

void PlayButton::showArrowToNewPlayer() {
    // Level 3 still shows the arrow, level 4 does not. Calling this after hideArrow() brings the
    // arrow back while the level is within that range.
    arrow_->setActive(LevelManager::currentLevel() <= LAST_LEVEL_WITH_ARROW);
}

void PlayButton::hideArrow() {
    arrow_->setActive(false);
}

void PlayButton::setSpriteFromThem(const EpisodeTheme& theme) {
    if (const Ref<Sprite> sprite = Sprite::find(theme.playButton)) {
        ggButton()->setBackgroundSprite(sprite);
    }
}
