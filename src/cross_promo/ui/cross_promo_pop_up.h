#pragma once

#include "app/scenes/pop_up.h"
#include "app/widgets/candy_button.h"
#include "app/widgets/candy_label.h"
#include "cross_promo/cross_promo_task.h"
#include "framework/patterns/route_base.h"
#include "world_view/task_popup/task_one_row.h"

/// Another game of the maker: its title, its picture, and a button that plays or installs it.
class CrossPromoPopUp final : public PopUp {
public:
    static constexpr const char* SCENE_NAME = "CrossPromoPopUp";

    /// Over the active scene; the callback has the pop-up once it is filled.
    static void showPopUp(const CrossPromoPackage& package,
                          Callback<void(CrossPromoPopUp&)> callback, CallbackVoid onDropped);

    void init(const CrossPromoPackage& package);
    void setButtonText(bool isInstalled);

    SignalVoid signalOnButtonClick;

private:
    Child<SpriteWidget> background_{this, "background"};
    Child<CandyButton> button_{this, "button"};
};

/// Shows one promoted game to a player who has run out of energy, once a log-in.
class CrossPromoRoute final : public RouteBase<void> {
public:
    /// Calls back at once when no game may show.
    static void startRoute(CallbackVoid callback);
    static void handleClick(const CrossPromoPackage& package);

    CrossPromoPackage crossPromoPackage;

private:
    void performFirstAction() override;
};

/// The row of a promoted game in the task pop-up.
class CrossPromoItemOneRow final : public TaskOneRow {
public:
    Task<void> prepareToRemove() override { return completedTask(); }

private:
    void createRow() override;

    Child<CandyLabel> gameName_{this, "gameName"};
    Child<CandyButton> installButton_{this, "installButton"};
    Child<SpriteWidget> backgroundSprite_{this, "backgroundSprite"};
};
