#pragma once

#include "app/prizes/prize_piece_type.h"
#include "framework/ui/prize_contract.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite_widget.h"

/// One piece of a prize on its way.
class PrizeFlyingPiece : public Component, public IPrizeFlyingPiece {
public:
    /// For a prize that flies with its own picture.
    static Ref<IPrizeFlyingPiece> create(SceneObject& parent, const Ref<Sprite>& sprite);
    static Ref<IPrizeFlyingPiece> create(SceneObject& parent, PrizePieceType consumableType);

    /// Plays its sound; pieces that land close together sound once.
    void onAnimationFinished() override;
    void setSize(Vec2 size) override { spriteWidget_->setSize(size); }
    Widget& widget() const override { return *spriteWidget_; }

private:
    void configure(const Attributes& attributes) override;
    void onFirstFrame() override;

    Child<SpriteWidget> spriteWidget_{this};
    std::string takeOffSound_;
    std::string sound_;
};
