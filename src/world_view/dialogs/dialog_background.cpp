/*
 * Shows the picture behind a dialog's heroes in one of two widgets, one for the full screen and
 * one for half of it. `clear` parks both out of view, `showInitial` fades or slides the first one
 * in, `updateBackground` swaps pictures as phrases change, and `hide` moves them out and ends in
 * `clear` again. `setBackground` does the choosing for both entry points and keeps at most one of
 * the two active.
 */
#include "world_view/dialogs/dialog_background.h"

#include "core/tween/tween_manager.h"
#include "platform/base/lists.h"
#include "world/hero/dialog_heroes.h"

REGISTER_COMPONENT(DialogBackground);

namespace {

constexpr float BACKGROUND_APPEAR_TIME = 0.3f;
constexpr float BACKGROUND_BLACKOUT_TIME = 0.3f;

} // namespace

Task<void> DialogBackground::showInitial(const SerDialog& dialog) {
    clear();
    // The first background may belong to a later phrase, so the picture can be in place before its
    // hero speaks.
    const SerDialogPhrase* first = Lists::findIf(dialog.phrases, [](const SerDialogPhrase& phrase) {
        return !phrase.heroBackground.empty();
    });
    const std::optional<DialogBackgroundType> type = first ? setBackground(*first) : std::nullopt;

    UTweenManager& tween = UTweenManager::of(*this);
    if (type == DialogBackgroundType::FullScreen && full_->sprite()) {
        return tween.runActionAndWait(full_, UTweenAction::FadeToWidget(BACKGROUND_APPEAR_TIME, 1));
    }
    if (type && half_->sprite()) {
        return tween.runActionAndWait(halfSlider_,
                                      UTweenAction::MoveTo(BACKGROUND_APPEAR_TIME, 0, 0));
    }
    // With nothing to bring in, the caller still gets a task that it can await.
    return completedTask();
}

void DialogBackground::updateBackground(const SerDialogPhrase& phrase, DialogRole role) {
    // Only the half-screen picture belongs to one hero, so only it dims with her role.
    if (setBackground(phrase) == DialogBackgroundType::HalfOfTheScreen) {
        UTweenManager::of(*this).runAction(
            half_, UTweenAction::ColorToSprite(BACKGROUND_APPEAR_TIME, greyLevelOf(role)));
    }
}

std::optional<DialogBackgroundType> DialogBackground::setBackground(const SerDialogPhrase& phrase) {
    const MDialogHero* hero = MDialogHeroesHolder::Instance().getHero(phrase.hero);
    if (!hero) {
        // The picture already set stays when the hero is unknown.
        return std::nullopt;
    }
    const DialogBackgroundType type = hero->typeOfBackgroundSprite(phrase);
    const bool isFullScreen = type == DialogBackgroundType::FullScreen;
    (isFullScreen ? full_ : half_)->setImage(hero->getBackgroundSpriteForPhrase(phrase));
    full_->setActive(isFullScreen);
    halfHolder_->setActive(!isFullScreen && half_->sprite());
    return type;
}

void DialogBackground::hide() {
    UTweenManager& tween = UTweenManager::of(*this);
    tween.replaceActions(halfSlider_,
                         UTweenAction::MoveTo(BACKGROUND_BLACKOUT_TIME, halfHolder_->width(), 0));
    // Slide and fade both take 0.3 seconds, so clearing after the fade does not cut the slide
    // short.
    tween.replaceActions(full_, UTweenAction::FadeToWidget(BACKGROUND_BLACKOUT_TIME, 0)
                                    .then(UTweenAction::CallFunc([this] { clear(); })));
}

void DialogBackground::clear() {
    // The holder is switched on for its layout because the slider's parking place, one holder
    // width to the side, is read from it below.
    halfHolder_->setActive(true);
    halfHolder_->layOut();
    halfHolder_->setActive(false);
    half_->setImage("");
    half_->setColor({});
    halfSlider_->setX(halfHolder_->width());
    full_->setActive(false);
    full_->setImage("");
    full_->setAlpha(0);
}
