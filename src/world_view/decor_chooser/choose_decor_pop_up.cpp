/*
 * Draws the row of decor variants and turns clicks into calls on the route, which owns the
 * variants, their states and the purchase. One index addresses a variant in the route's lists and
 * in the row of items alike. Selecting an item previews its state in the world, and approval later
 * reads that state back from the decor editor, so no selected index is stored here.
 */
#include "world_view/decor_chooser/choose_decor_pop_up.h"

#include "core/sound/sound_manager.h"
#include "core/text/translation.h"
#include "platform/base/lists.h"
#include "world_view/map/episode_decor_editor.h"

REGISTER_COMPONENT(ChooseDecorOneItem);
REGISTER_COMPONENT(ChooseDecorInfoLabel);
REGISTER_COMPONENT(ChooseDecorPopUp);

namespace {

constexpr int ITEMS_COUNT_TO_SHOW_SCROLL_ARROWS = 4;

DecorIconMode iconModeOf(const DecorVariantState& variant) {
    switch (variant.mode) {
    case PurchaseMode::Free:
        return DecorIconMode::Free;
    case PurchaseMode::Video:
        return DecorIconMode::Video;
    case PurchaseMode::RealMoney:
        return DecorIconMode::RealMoney;
    // The remaining modes, RandomForCrystals among them, are shown as a price in crystals.
    default:
        return DecorIconMode::Crystals;
    }
}

} // namespace

void ChooseDecorOneItem::init(const DecorVariantState& variant, Ref<Sprite> decorSprite) {
    const DecorIconMode mode = iconModeOf(variant);
    // A crystals variant priced 0 gets the Free icon, while one priced 1 keeps the crystals icon.
    const bool costsNothing = mode == DecorIconMode::Crystals && variant.price < 1;
    oneItemStateLayout_->setState(costsNothing ? DecorIconMode::Free : mode);
    icon_->setSprite(std::move(decorSprite));
}

void ChooseDecorOneItem::setSelected(bool isSelected) {
    selection_->setState(isSelected ? "Selected" : "Normal");
}

void ChooseDecorInfoLabel::setVideoMode() {
    infoLabel_->setText(Translation::_("Watch"));
    infoPanelStateLayout_->setState(DecorIconMode::Video);
}

void ChooseDecorInfoLabel::setCrystalsMode(int price) {
    infoLabel_->setText(std::to_string(price));
    infoPanelStateLayout_->setState(DecorIconMode::Crystals);
}

void ChooseDecorPopUp::init(ChooseDecorRoute& route) {
    // The route is set first, since building the items and accepting clicks both read it. The
    // items must exist before the layout, and the layout must be done before the scroll view can
    // tell whether it has to move.
    route_ = &route;
    for (int index = 0; index < Lists::count(route.decorVariants()); ++index) {
        initDecorItem(index);
    }
    noButton_->sceneObject().setActive(!route.args().hideCancelButton());
    sceneObject().layOut();
    scroll_->resetPosition();
    arrows_->setActive(Lists::count(decors_) >= ITEMS_COUNT_TO_SHOW_SCROLL_ARROWS &&
                       scroll_->shouldMove());

    // Both buttons approve alike; the route looks up the variant's purchase mode and decides
    // between saving, a video and crystals.
    onClick(*yesButton_, [this] { route_->onApproveDecor(); });
    onClick(*watchButton_, [this] { route_->onApproveDecor(); });
    onClick(*noButton_, [this] {
        hide();
        route_->onCancelDecor();
    });
    // The label is placed once for each selection and would not follow the row, so a drag hides it
    // until the next selection.
    scroll_->dragStarted.add(this, [this] { infoLabel_->sceneObject().setActive(false); });

    selectItem(route.getButtonId(route.args().decorEditor->stateBefore()));
}

void ChooseDecorPopUp::initDecorItem(int index) {
    const auto item = instantiate<ChooseDecorOneItem>("decorItem", *itemList_);
    item->sceneObject().setName("decor" + std::to_string(index + 1));
    item->init(route_->decorVariants()[index],
               route_->args().decorEditor->getStateSpriteIcon(route_->buttonStates()[index]));
    onClick(item->button(), [this, index] { selectItem(index, false); });
    decors_.push_back(item);
}

void ChooseDecorPopUp::onClick(GGButton& button, CallbackVoid action) {
    // The check runs at click time, so a purchase or save begun later blocks these buttons too.
    button.signalOnClick().AddListener(this, [this, action] {
        if (canAcceptClicks()) {
            action();
        }
    });
}

void ChooseDecorPopUp::onPopUpFullyVisible() {
    const Params& args = route_->args();
    // Replaces the selection that init made. A state that is not on offer falls back to the first
    // variant.
    if (const auto state = args.task->getStateByServerId(args.preSelectedItemServerId)) {
        selectItem(route_->getButtonId(*state));
    }
}

void ChooseDecorPopUp::selectItem(int index, bool isInitial) {
    for (const Ref<ChooseDecorOneItem>& item : decors_) {
        item->setSelected(item == decors_[index]);
    }
    route_->preview(route_->buttonStates()[index], isInitial);
    SoundManager::playEffect("decor_choose");
    // Scrolling comes before the info panel, which takes its place from where the button ends up.
    setScrollToDisplayItem(decors_[index]->button().widget());
    showInfoPanel(index);
}

void ChooseDecorPopUp::setScrollToDisplayItem(const Widget& item) {
    // The soft edges are cut off the view, so that an item does not stop under them. With a view
    // from 20 to 480, an item from 450 to 550 moves the content by 480 - 550 = -70.
    const Rect view = scroll_->rect().grown(-scroll_->softness());
    const Rect box = item.rectIn(*scroll_);
    if (box.max.x > view.max.x) {
        scroll_->moveRelative({view.max.x - box.max.x, 0});
    } else if (box.min.x < view.min.x) {
        scroll_->moveRelative({view.min.x - box.min.x, 0});
    }
}

void ChooseDecorPopUp::showInfoPanel(int index) {
    const DecorVariantState& variant = route_->decorVariants()[index];
    const DecorIconMode mode = iconModeOf(variant);
    SceneObject& panel = infoLabel_->sceneObject();
    // Free and RealMoney variants show no panel, though the text below is still set.
    panel.setActive(mode == DecorIconMode::Video || mode == DecorIconMode::Crystals);
    if (mode == DecorIconMode::Video) {
        infoLabel_->setVideoMode();
    } else {
        infoLabel_->setCrystalsMode(variant.price);
    }
    panel.setX(decors_[index]->button().widget().rectIn(*panel.parent()).center().x);
}
