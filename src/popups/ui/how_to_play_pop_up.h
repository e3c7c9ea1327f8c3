#pragma once

#include "platform/base/named_enum.h"
#include "platform/scene/component.h"
#include "popups/ui/message_designs.h"

NAMED_ENUM(HowToPlayLayout, Normal, WeekendTournament, BattlePassSeasonPass, EpisodeDecor,
           HalloweenEvent, TravelWorldZovorozev, ChristmasEvent);

/// Three pictures, each with an arrow after it, that pop up one by one.
class HowToPlayAnimation : public Component {
public:
    Task<void> startAnimation();

private:
    void onCreated() override;
};

/// Explains a feature. It stands beside the `MessagePopUp` of its layout, which holds one
/// `HowToPlayAnimation` named after each `HowToPlayLayout`.
class HowToPlayPopUp : public Component {
public:
    static void create(GameScene& parent, CallbackVoid onClose, HowToPlayLayout layout,
                       MessageOpened callback = {});

private:
    void play(HowToPlayLayout layout);
};
