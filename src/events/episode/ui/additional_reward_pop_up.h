#pragma once

#include "app/scenes/pop_up.h"
#include "economy/rewards/transaction_benefit.h"
#include "economy/rewards/ui/prize_viewers_holder.h"

/// A fixed reward of the "Zodidavid Iveda" episode with a button that takes it. Nothing opens it
/// yet: the episode's end shows the same reward in the general reward pop-up.
class ZodidavidIvedaEpisodeAdditionalRewardPopUp final : public PopUp {
public:
    static constexpr char SCENE_NAME[] = "ZodidavidIvedaEpisodeAdditionalRewardPopUp";

    static void createPopUp(TransactionBenefit reward,
                            Callback<void(ZodidavidIvedaEpisodeAdditionalRewardPopUp&)> callback,
                            CallbackVoid onDropped = {});

    void init(const TransactionBenefit& reward);
    /// Raises `getRewardSignal`, then hides.
    void takeReward();

    SignalVoid getRewardSignal;

private:
    Child<GGButton> button_{this, "button"};
    Child<PrizeViewersHolder> prizeViewersHolder_{this};
};

/// Opens that pop-up, and grants the reward when its button is pressed.
class ZodidavidIvedaEpisodeAdditionalRewardRoute final : public Object {
public:
    /// The reward of content/events/premiere.json: 200 energy, two Split boosters and 50 crystals.
    static TransactionBenefit makeReward();

    void openRewardPopUp();
    void getReward() const;

    const TransactionBenefit reward = makeReward();
};
