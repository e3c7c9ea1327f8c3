/*
 * Builds the list of variants, keeps one of them selected and passes selections and buy requests
 * on as signals. init() fills the list and makes a first selection; once the pop-up is fully
 * visible, the requested variant is selected again and scrolled to. Cells are looked up by
 * stateId, and each holds its own copy of its DecorItemInfo, separate from args_.
 */
#include "avatar/ui/choose_avatar_decor_pop_up.h"

#include "app/widgets/gg_button.h"
#include "avatar/ui/avatar_decor_item.h"
#include "core/sound/sound_manager.h"
#include "core/ui/device_input.h"
#include "framework/ui/ui_kit_extensions.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/table.h"
#include "platform/ui/ui_root.h"
#include "world_view/map/episode_decor_editor.h"

REGISTER_COMPONENT(AvatarDecorItemsHolder);
REGISTER_COMPONENT(ChooseAvatarDecorPopUp);

namespace {

constexpr float SCROLL_STRENGTH = 8;

} // namespace

// Holds numbers only; applyHolderLayout() copies them to the real list when this arrangement is
// the one asked for.
void AvatarDecorItemsHolder::configure(const Attributes& attributes) {
    attributes.read("holderLayout", holderLayout_);
    attributes.read("holderPosition", position_);
    attributes.read("holderSize", size_);
    attributes.read("columnsCount", columnsCount_);
}

void ChooseAvatarDecorPopUp::createPopUp(GameScene& parent, Params params,
                                         Callback<void(ChooseAvatarDecorPopUp&)> callback,
                                         CallbackVoid onDropped) {
    openPopUp<ChooseAvatarDecorPopUp>(
        parent, "ChooseAvatarDecorPopUp",
        [params = std::move(params), callback](ChooseAvatarDecorPopUp& popUp) {
            // init() comes before the callback, so the selection made inside it is signalled
            // before the callback can add listeners. They first hear of the requested variant from
            // scrollToSelected().
            popUp.init(params);
            callback(popUp);
        },
        std::move(onDropped));
}

void ChooseAvatarDecorPopUp::configure(const Attributes& attributes) {
    PopUp::configure(attributes);
    attributes.read("changeDecorSound", changeDecorSound_);
}

void ChooseAvatarDecorPopUp::init(Params params) {
    args_ = std::move(params);
    backButton_->signalOnClick().AddListener(this, [this] { hideInitiated(); });
    // With no dim to stand for, the back key presses the back button, where a tap would reach it:
    // a lesson that shields the button shields it from the key too.
    DeviceInput::Instance().onBackPressed().subscribe(this, [this] {
        const Button* button = backButton_->baseButton();
        if (button && backButton_->isEnabled() &&
            UiRoot::widgetAt(button->worldCenter()) == button) {
            backButton_->onClick();
        }
    });
    initDecorItemsHolder();
    initOverscrollPanel();
}

void ChooseAvatarDecorPopUp::initDecorItemsHolder() {
    scrollPanel_->setDepth(myDepth() + 1);
    decorItemsTable_->destroyChildren();
    decorItemWidgets_.clear();
    // The column count is set before the cells are made; the reposition() after the loop then
    // places them.
    applyHolderLayout();

    const IEpisodeDecorEditor& editor = *args_.decorEditor;
    for (const DecorItemInfo& item : args_.decorItems) {
        const auto widget = instantiate<AvatarDecorItem>("decorItem", *decorItemsTable_);
        widget->sceneObject().setName("decor" + std::to_string(item.serverId));
        widget->init(item, editor.getStateSpriteIcon(item.stateId), *infoWidgetPlace_);
        widget->onDecorItemSelectClick.AddListener(
            this, [this](const std::string& stateId) { selectDecorItem(stateId); });
        widget->onDecorItemBuyClick.AddListener(
            this, [this](const std::string& stateId) { signalOnBuyDecorItem.Invoke(stateId); });
        decorItemWidgets_[item.stateId] = widget;
    }
    decorItemsTable_->reposition();
    scroll_->resetPosition();

    // The first selection falls back in three steps: the requested variant, the state that the
    // editor shows now, the first in the list. With no request and the editor at "b", "b" is
    // tried; if "b" has no cell, nothing is selected.
    std::string first = args_.selectedItemStateId;
    if (first.empty()) {
        first = editor.currentState();
    }
    if (first.empty() && !args_.decorItems.empty()) {
        first = args_.decorItems.front().stateId;
    }
    if (!first.empty()) {
        selectDecorItem(first);
    }
}

void ChooseAvatarDecorPopUp::applyHolderLayout() {
    for (AvatarDecorItemsHolder* layout :
         itemHolderLayouts_->findAll<AvatarDecorItemsHolder>(true)) {
        // The first arrangement that matches wins. If none does, the list keeps its present frame
        // and columns.
        if (layout->holderLayout() != args_.holderLayout) {
            continue;
        }
        itemsHolder_->setPosition(layout->position());
        itemsHolder_->setSize(layout->size());
        decorItemsTable_->setColumns(layout->columnsCount());
        decorItemsTable_->reposition();
        return;
    }
}

void ChooseAvatarDecorPopUp::initOverscrollPanel() {
    overscrollPanel_->setDepth(myDepth() + 2);
    // The lock card is placed once, when it opens, and does not follow its cell, so it goes as
    // soon as the list is dragged.
    scroll_->dragStarted.add(this, [this] { infoWidgetPlace_->destroyChildren(); });
}

// Choosing the selected variant again is not filtered out: the sound plays and the signal fires
// once more, which scrollToSelected() needs to reach listeners added after init().
void ChooseAvatarDecorPopUp::selectDecorItem(const std::string& stateId) {
    if (AvatarDecorItem* previous = selectedItem_.get()) {
        previous->setSelected(false);
    }
    AvatarDecorItem* widget = getDecorItemWidget(stateId);
    if (!widget) {
        return;
    }
    widget->setSelected(true);
    selectedItem_ = widget;
    SoundManager::playEffect(changeDecorSound_);
    signalOnSelectDecorItem.Invoke(stateId);
}

AvatarDecorItem* ChooseAvatarDecorPopUp::getDecorItemWidget(const std::string& stateId) const {
    const auto found = decorItemWidgets_.find(stateId);
    return found == decorItemWidgets_.end() ? nullptr : found->second.get();
}

// Changes the cell's copy only; the route updates its own list. A cell priced at 50 coins goes to
// the bought look, and the price of 0 also hides the currency icons.
void ChooseAvatarDecorPopUp::onDecorItemBought(const std::string& stateId) {
    if (AvatarDecorItem* widget = getDecorItemWidget(stateId)) {
        widget->itemInfo().isBought = true;
        widget->itemInfo().price = 0;
        widget->refreshItemWidgetLayout();
    }
}

void ChooseAvatarDecorPopUp::onPopUpFullyVisible() {
    // Listeners run before the scroll, so a requested variant is selected after whatever they
    // select.
    signalOnPopUpFullyVisible.Invoke();
    scrollToSelected();
}

// Does nothing without a request, so a variant that init() chose by fallback is not scrolled to.
Task<void> ChooseAvatarDecorPopUp::scrollToSelected() {
    if (args_.selectedItemStateId.empty()) {
        co_return;
    }
    selectDecorItem(args_.selectedItemStateId);
    if (AvatarDecorItem* selected = selectedItem_.get()) {
        const Vec2 target = UiKitExtensions::getTargetPosition(
            *scroll_, selected->sceneObject().worldPosition(), true);
        co_await scroll_->springTo(target, SCROLL_STRENGTH);
    }
}
