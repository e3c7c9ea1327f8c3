#pragma once

#include "app/scenes/pop_up.h"
#include "avatar/ui/choose_avatar_decor_params.h"
#include "platform/base/weak.h"
#include "platform/ui/widgets.h"

#include <map>

class AvatarDecorItem;
class GGButton;
class Grid;
class ScrollView;

/// One arrangement of the chooser's list: where its frame stands, how big it is, and in how many
/// columns the variants go.
class AvatarDecorItemsHolder : public Component {
public:
    AvatarDecorHolderLayout holderLayout() const { return holderLayout_; }
    Vec2 position() const { return position_; }
    Vec2 size() const { return size_; }
    int columnsCount() const { return columnsCount_; }

private:
    void configure(const Attributes& attributes) override;

    AvatarDecorHolderLayout holderLayout_ = AvatarDecorHolderLayout::OneColumn;
    Vec2 position_;
    Vec2 size_;
    int columnsCount_ = 1;
};

/// The variants of one avatar task, in one column for make-up and in two for clothes, beside the
/// avatar that wears the selected one. It reports selections and buy requests and saves nothing:
/// its route decides.
class ChooseAvatarDecorPopUp : public PopUp {
public:
    using Params = ChooseAvatarDecorParams;

    static void createPopUp(GameScene& parent, Params params,
                            Callback<void(ChooseAvatarDecorPopUp&)> callback,
                            CallbackVoid onDropped);

    void init(Params params);
    void selectDecorItem(const std::string& stateId);
    AvatarDecorItem* getDecorItemWidget(const std::string& stateId) const;
    void onDecorItemBought(const std::string& stateId);

    const Params& args() const { return args_; }
    AvatarDecorItem* selectedItem() const { return selectedItem_.get(); }
    GGButton& backButton() const { return *backButton_; }

    bool needsTopPanel() const override { return true; }
    bool isSnapshotsAllowed() const override { return false; }

    Signal<std::string> signalOnSelectDecorItem;
    Signal<std::string> signalOnBuyDecorItem;
    SignalVoid signalOnPopUpFullyVisible;

private:
    void configure(const Attributes& attributes) override;
    void onPopUpFullyVisible() override;
    void initDecorItemsHolder();
    void applyHolderLayout();
    void initOverscrollPanel();
    Task<void> scrollToSelected();

    Child<Widget> itemsHolder_{this, "itemsHolder"};
    Child<ScrollView> scroll_{this};
    Child<Panel> scrollPanel_{this, "scrollPanel"};
    Child<Panel> overscrollPanel_{this, "overscrollPanel"};
    Child<SceneObject> infoWidgetPlace_{this, "infoWidgetPlace"};
    Child<Grid> decorItemsTable_{this, "decorItemsTable"};
    Child<GGButton> backButton_{this, "backButton"};
    Child<SceneObject> itemHolderLayouts_{this, "itemHolderLayouts"};

    std::string changeDecorSound_;
    Params args_;
    Weak<AvatarDecorItem> selectedItem_;
    std::map<std::string, Ref<AvatarDecorItem>> decorItemWidgets_;
};
