/*
 * Shows a bubble of requirement buttons over a mixer, and scales it in and out. The theme has to
 * be given through init first, as the buttons take their count colour from it. After that, show
 * places the bubble and fills it through refresh, which can also be called alone when the amounts
 * change, and each click on a button is passed on as signalOnInfoClick with its item.
 */
#include "board_scene/rendering/mixer_item_pop_up.h"

#include <fmt/core.h>

#include "app/widgets/gg_button.h"
#include "board/ui/all_merge_items_rendering.h"
#include "board/ui/merge_scene_theme.h"
#include "core/tween/tween_manager.h"
#include "platform/base/arithmetic.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(MixerItemPopUp);

namespace {

constexpr float SCALE_DURATION = 0.1f;
constexpr Vec2 ABOVE_MIXER{0, 60};

} // namespace

void MixerItemPopUp::init(const MergeSceneTheme& theme) {
    background_->setImage(theme.mixerPopUpBackground);
    corner_->setImage(theme.mixerPopUpCorner);
    countColor_ = theme.requirementCountLabelColor;
    // Starts at nothing, so that the first show has something to grow from.
    sceneObject().setScale(0);
}

void MixerItemPopUp::show(const std::vector<MergeItemRequirement>& requirements,
                          Vec2 mixerPosition) {
    isVisible_ = true;
    // The position comes before refresh, which ends in keepOnScreen and reads the world x set
    // here.
    sceneObject().setWorldPosition(mixerPosition + ABOVE_MIXER);
    refresh(requirements);
    scaleTo(1);
}

void MixerItemPopUp::hide() {
    isVisible_ = false;
    scaleTo(0);
}

void MixerItemPopUp::scaleTo(float scale) {
    UTweenManager::of(*this).replaceActions(*this, UTweenAction::ScaleTo(SCALE_DURATION, scale));
}

void MixerItemPopUp::refresh(const std::vector<MergeItemRequirement>& requirements) {
    const bool isComplete = MergeItemRequirementExtensions::isRequirementComplete(requirements);
    // This is apart from isVisible_, which follows show and hide alone: a complete list is
    // inactive even while isVisible() is true.
    sceneObject().setActive(!isComplete);
    // An equal list keeps its buttons; a changed one is rebuilt as a whole.
    if (requirements != lastViewedRequirement_) {
        lastViewedRequirement_ = requirements;
        for (const Ref<SceneObject>& old : requirementsHolder_->children()) {
            old->setActive(false);
            old->destroy();
        }
        for (const MergeItemRequirement& requirement : requirements) {
            addRequirement(requirement);
        }
    }
    keepOnScreen();
}

void MixerItemPopUp::addRequirement(const MergeItemRequirement& requirement) {
    const MergeItem* item = requirement.item();
    // A requirement whose item can't be found gets no button.
    if (!item) {
        return;
    }
    const Ref<GGButton> button = instantiate<GGButton>("requirement", *requirementsHolder_);
    button->signalOnClick().AddListener(this, [this, item] { signalOnInfoClick.Invoke(item); });

    SceneObject& viewer = button->sceneObject();
    viewer.get<SpriteWidget>("picture").setSprite(AllMergeItemsRendering::getSpriteForItem(*item));
    viewer.get("completedMark").setActive(requirement.isRequirementComplete());
    Label& count = viewer.get<Label>("countLabel");
    count.setActive(!requirement.isRequirementComplete());
    count.setText(fmt::format("{0}/{1}", requirement.currentAmount, requirement.amount));
    count.setColor(countColor_);
}

// The tail stays on the mixer while the body slides in from the edge.
void MixerItemPopUp::keepOnScreen() {
    body_->layOut();
    // Half a body is taken off each side, so that clamping the centre keeps both edges inside.
    // With a safe width of 0 to 1000 and a body of 200, the centre may lie in 100 to 900; a pop-up
    // at 950 gives the body an x of 900 - 950 = -50.
    const Rect room = UiRoot::safeRect().grown({-body_->width() / 2, 0});
    const float x = sceneObject().worldPosition().x;
    body_->setX(Math::clamp(x, room.min.x, room.max.x) - x);
}
