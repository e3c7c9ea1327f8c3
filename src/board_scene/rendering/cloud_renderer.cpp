/*
 * Shows one cloud as a button laid over its cells, and turns a tap into either a message or a
 * request to unlock. init places it in the locked state, and showCanUnlockAnimation switches the
 * picture and the meaning of a tap together through lockActive_. The cloud does not remove itself
 * when tapped: it reports through signalUnlockCloud and goes away when runDestroyAnimation is
 * called.
 */
#include "board_scene/rendering/cloud_renderer.h"

#include <fmt/core.h>

#include "app/scenes/game_scene.h"
#include "app/widgets/gg_button.h"
#include "board_scene/rendering/table_rendering_info.h"
#include "core/text/translation.h"
#include "core/tween/tween_manager.h"
#include "platform/render/sprite.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(CloudRenderer);

namespace {

/// How much wider and taller than its cells the picture is, in cells.
constexpr float OVERHANG = 0.1f;
constexpr float DESTROY_DURATION = 0.3f;

} // namespace

void CloudRenderer::init(const TableCloudInfo& cloud, const TableRenderingInfo& info) {
    // Stored before showPicture, which builds the sprite name from its size.
    cloudInfo_ = cloud;
    Widget& widget = button_->widget();
    widget.setName("Cloud_" + cloud.cloudId);
    widget.setSize(info.sizeOf(cloud.size));
    widget.setPosition(info.centerOf(cloud.position, cloud.size));
    widget.setDepth(info.getBaseDepth(ZDepth::CloudsDepth, cloud.position));
    // The margin depends on the cell and not on the cloud: cells of 100 units make any cloud's
    // picture 10 units wider and higher.
    background_->setSize(widget.size() + Vec2{OVERHANG, OVERHANG} * info.cellSize);
    showPicture("locked");
    experienceLevel_->setText(std::to_string(cloud.level));
    button_->signalOnClick().AddListener(this, [this] { onLockClick(); });
}

// Puffs do not stretch well, so the usual shapes have pictures of their own.
void CloudRenderer::showPicture(std::string_view look) {
    // A ready cloud of 2 by 3 cells looks for board/clouds/ready_2x3. If there is none, the 3x3
    // picture of the same look is drawn at the size set in init.
    const Ref<Sprite> fitting = Sprite::find(
        fmt::format("board/clouds/{}_{}x{}", look, cloudInfo_.size.width, cloudInfo_.size.height));
    background_->setSprite(fitting ? fitting
                                   : Sprite::get(fmt::format("board/clouds/{}_3x3", look)));
}

void CloudRenderer::onLockClick() {
    if (lockActive_) {
        signalUnlockCloud.Invoke(cloudInfo_);
    } else {
        GameScene::activeScene()->showToast(
            Translation::_("You need more experience to remove the cloud"));
    }
}

void CloudRenderer::showCanUnlockAnimation() {
    lockActive_ = true;
    states_->setState("CanUnlock");
    showPicture("ready");
}

void CloudRenderer::runDestroyAnimation() {
    // Input goes off first, so a tap during the 0.3 seconds of shrinking cannot ask for the unlock
    // again.
    button_->widget().setInputEnabled(false);
    UTweenManager::of(*this).runAction(*this, UTweenAction::ScaleTo(DESTROY_DURATION, 0)
                                                  .eased(Easing::EaseInBack)
                                                  .then(UTweenAction::RemoveFromParent()));
}
