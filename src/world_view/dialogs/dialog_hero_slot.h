#pragma once

#include "platform/scene/state_layout.h"
#include "world_view/dialogs/dialog_hero_viewers.h"

struct MDialogHero;

/// One side of a dialog: the hero who stands there, as a figure or a picture, and her name plate.
class DialogHeroSlot : public Component {
public:
    void setWorldRenderer(WorldRenderer& renderer) { skeletonViewer_->setWorldRenderer(renderer); }
    /// Without a hero, the one who stands there takes the role.
    void showHero(const MDialogHero* hero, const SerDialogPhrase& phrase, DialogRole role);
    void hideHero();

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void updateHero(const MDialogHero& hero, const SerDialogPhrase& phrase);
    void stopTweens();

    Child<DialogHeroSkeletonViewer> skeletonViewer_{this};
    Child<DialogHeroSpriteViewer> spriteViewer_{this};
    Child<StateLayout> nameNode_{this, "namePlate"};
    Child<Label> nameLabel_{this, "heroName"};
    HeroPosition heroPosition_ = HeroPosition::Left;
    /// The name of the hero who stands there.
    std::optional<std::string> currentHeroId_;
    HeroAnimationType animationType_ = HeroAnimationType::Sprite;
};
