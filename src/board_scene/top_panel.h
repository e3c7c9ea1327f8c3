#pragma once

#include "app/prizes/prize_destination.h"
#include "app/prizes/top_panel_prize_destinations.h"
#include "economy/referer.h"
#include "economy/wallet/currency.h"
#include "platform/ui/widgets.h"

class GameStoreButton;
class PopUp;

/// The currency bar of the board and the map: five counters, each also a button, and the way to the
/// store. While a pop-up that needs it is open, it stands above everything and takes no taps.
class TopPanel : public Component, public ITopPanelPrizeDestinations {
public:
    TopPanel();

    IPrizeDestination* coins() override { return coins_.get(); }
    IPrizeDestination* tickets() override { return tickets_.get(); }
    IPrizeDestination* energy() override { return energy_.get(); }
    IPrizeDestination* experience() override { return experience_.get(); }
    IPrizeDestination* crystals() override { return crystals_.get(); }
    /// The tickets go on following their balance.
    SubjectLocker::Lock blockAutoUpdate(const SubjectContextRef& context) override;

    /// Null where the layout has none.
    GameStoreButton* shopButton() const { return shopButton_.get(); }

    // What its scene asks for, and gets whenever the bar is not raised.
    void setDepth(int depth);
    void setPanelVisibility(bool isVisible);
    /// Shows either the tickets or the coins.
    void setPreferredSoftCurrency(CurrencyType currency);
    void onPopUpOpened(PopUp& popUp);

    /// Whether it is raised.
    bool isAnimationMode() const { return animationRequests_ > 0; }
    void enableAnimationMode();
    void disableAnimationMode();

private:
    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void connect(AutoUpdatePrizeDestination& counter, void (TopPanel::*action)());

    void refreshDepth();
    void refreshVisibility();
    void setVisibility(bool isVisible);

    void openShopPopUp();
    void onTaskButtonClick();
    void onEnergyClick();
    void onExperienceClick();

    Child<Panel> destinationsPanel_{this};
    OptionalChild<GameStoreButton> shopButton_;
    Child<AutoUpdatePrizeDestination> crystals_{this, "crystals"};
    Child<AutoUpdatePrizeDestination> energy_{this, "energy"};
    Child<AutoUpdatePrizeDestination> experience_{this, "experience"};
    Child<AutoUpdatePrizeDestination> coins_{this, "coins"};
    Child<AutoUpdatePrizeDestination> tickets_{this, "tickets"};

    RefererCategory refererCategory_ = RefererCategory::LevelScene;
    SubjectLocker locker_{this};
    int savedDepth_ = 0;
    bool savedVisibility_ = true;
    int animationRequests_ = 0;
};
