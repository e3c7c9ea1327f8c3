/*
 * Sets up one stairs button from the board's geometry and the theme, passes its clicks on with the
 * direction of the stairs, and swaps its background as the transition status changes.
 */
#include "board_scene/rendering/stairs_renderer.h"

#include "app/widgets/gg_button.h"
#include "board_scene/rendering/table_rendering_info.h"
#include "platform/render/sprite.h"

REGISTER_COMPONENT(StairsRenderer);

void StairsRenderer::init(const TableStairsInfo& stairs, const TableRenderingInfo& info,
                          const MergeSceneTheme& theme) {
    stairsInfo_ = stairs;
    const FloorDirection direction = stairs.floorDirection;
    looks_ = direction == FloorDirection::Up ? theme.stairsUp : theme.stairsDown;
    // Needs looks_ from the line above. The status is still empty on the first init, which differs
    // from None, so the normal sprite does get set.
    setTransitionStatus(TransitionStatus::None);

    Widget& widget = button_->widget();
    widget.setName(stairs.stairsId());
    widget.setSize(info.sizeOf(stairs.size));
    widget.setPosition(info.centerOf(stairs.position, stairs.size));
    widget.setDepth(info.getBaseDepth(ZDepth::BelowNormal, stairs.position));
    button_->signalOnClick().AddListener(this,
                                         [this, direction] { signalOnClick.Invoke(direction); });
}

void StairsRenderer::setTransitionStatus(TransitionStatus status) {
    // An unchanged status returns here, before the sprite is looked up again.
    if (std::exchange(status_, status) == status) {
        return;
    }
    button_->setBackgroundSprite(Sprite::get(status == TransitionStatus::Allowed ? looks_.active
                                             : status == TransitionStatus::Restricted
                                                 ? looks_.blocked
                                                 : looks_.normal));
}
