#pragma once

#include "core/callbacks/callbacks.h"
#include "platform/base/task.h"
#include "platform/base/weak.h"
#include "world_view/decor_chooser/choose_decor_params.h"

class ChooseDecorPopUp;
class GameScene;

/// One choice of decor from start to end: it works out the variants on offer, lets the player pick
/// one in the chooser, buys it if need be, saves it, and calls back exactly once.
class ChooseDecorRoute : public Object {
public:
    static void startChooseDecore(GameScene& parent, ChooseDecorParams args, CallbackVoid callback);
    /// Whether the remote configuration spares new players the choice for this task.
    static bool shouldApplyOneDecor(const SerTask& task);

    ChooseDecorRoute(GameScene& parent, ChooseDecorParams args, CallbackVoid callback);
    ~ChooseDecorRoute() override;

    // For the chooser.
    const ChooseDecorParams& args() const { return args_; }
    const std::vector<DecorVariantState>& decorVariants() const { return decorVariants_; }
    /// The state of each variant.
    const std::vector<std::string>& buttonStates() const { return buttonStates_; }
    /// The variant that shows a state; the first if none does.
    int getButtonId(const std::string& state) const;
    /// While a purchase is pending, and from the moment a save or a cancel has begun.
    bool isBusy() const { return isBusy_; }
    /// Shows a state in the world, along with the groups that follow it.
    void preview(const std::string& state, bool isInitial) const;
    void onApproveDecor();
    void onCancelDecor();

private:
    void start();
    void buildVariants();
    std::vector<DecorVariantState>
    createDecorVariantStates(const std::vector<int>& serverIds) const;
    void normalizeOwnedVariants();
    Task<void> showChooseDecorPopUp();
    void applyDecor(int index);

    bool isRouteSelectedDecorBought(int serverId) const;
    PurchaseMode getDecorPurchaseMode(int serverId) const;
    int getPriceForServerId(int serverId) const;
    void tryToBuyMissingDecor(int serverId);
    Task<void> buyForCrystals(int serverId);
    Task<void> buyForVideo(int serverId);
    void rejectPaidDecor();

    Task<void> saveActiveDecor();
    void undoEditing() const;
    void hidePopUp() const;
    int stateToServerId(const std::string& state) const;
    void callCallback() { std::exchange(callback_, {})(); }

    Weak<GameScene> parentScene_;
    ChooseDecorParams args_;
    CallbackVoid callback_;
    /// It holds this route; empty while the choice is made without it.
    Weak<ChooseDecorPopUp> popup_;
    std::vector<DecorVariantState> decorVariants_;
    std::vector<DecorVariantState> freeDecorVariants_;
    std::vector<std::string> buttonStates_;
    bool isBusy_ = false;
};
