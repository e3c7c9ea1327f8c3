#pragma once

#include "platform/base/cancellation.h"
#include "platform/base/weak.h"
#include "platform/ui/skeleton_widget.h"
#include "platform/ui/widgets.h"
#include "world/content/ser_dialogs.h"
#include "world/hero/hero_transition_animation.h"

class HeroController;
class HeroDefinition;
class WorldRenderer;

/// A speaker stands full size and bright; a listener smaller and dimmed.
NAMED_ENUM(DialogRole, Speaker, Listener);

/// How bright whatever belongs to a hero in that role is.
constexpr float greyLevelOf(DialogRole role) {
    return role == DialogRole::Speaker ? 1 : 0.8f;
}

/// How much colour a hero in that role keeps. A listener loses some with her light, so that she
/// looks further off and not tinted.
constexpr float saturationOf(DialogRole role) {
    return role == DialogRole::Speaker ? 1 : 0.7f;
}

/// Shows a dialog's hero as an animated figure, framed by her dialog zone.
class DialogHeroSkeletonViewer : public Component {
public:
    DialogHeroSkeletonViewer();
    ~DialogHeroSkeletonViewer() override;

    void initViewer(HeroPosition heroPosition) { heroPosition_ = heroPosition; }
    void setWorldRenderer(WorldRenderer& worldRenderer);
    /// Replaces the hero that it held.
    void initSkeletonHero(const Ref<HeroDefinition>& hero);

    Task<void> showHero(DialogRole role, HeroTransitionAnimation heroAnimation);
    Task<void> hideHero();
    Task<void> hideAndDestroyHero();
    void stopHero();

private:
    void onDestroyed() override;
    /// Null without a hero.
    SkeletonWidget* figure() const;
    void placeHero(const HeroDefinition& hero);
    bool shouldFlipHero(const HeroDefinition& hero) const;
    void destroyCurrentSkeletonHero();
    Task<void> playHeroAnimation(HeroTransitionAnimation heroAnimation);

    Child<Widget> skeletonHolder_{this};
    HeroPosition heroPosition_ = HeroPosition::Left;
    Weak<WorldRenderer> worldRenderer_;
    Ref<HeroController> heroController_;
    CancellationSource entrance_;
    CancellationSource emotion_;
    bool isHeroEmotionRunning_ = false;
};

/// Shows a dialog's hero as a picture.
class DialogHeroSpriteViewer : public Component {
public:
    void initViewer(HeroPosition heroPosition);
    void setSprite(const std::string& heroSprite) { sprite_->setImage(heroSprite); }

    void showHero(DialogRole role);
    void hideHero();
    void stopHero();

private:
    Child<SpriteWidget> sprite_{this};
};
