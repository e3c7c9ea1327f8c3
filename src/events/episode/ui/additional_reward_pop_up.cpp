/*
 * Shows one reward in a pop-up and grants it once the button is pressed. The route opens the
 * pop-up with its own `reward` and listens to `getRewardSignal`; a click raises that signal, the
 * route passes the reward to `TransactionBenefitProcessor`, and the pop-up hides.
 */
#include "events/episode/ui/additional_reward_pop_up.h"

#include "economy/rewards/event_tables.h"
#include "economy/rewards/transaction_benefit_processor.h"

REGISTER_COMPONENT(ZodidavidIvedaEpisodeAdditionalRewardPopUp);

void ZodidavidIvedaEpisodeAdditionalRewardPopUp::createPopUp(
    TransactionBenefit reward, Callback<void(ZodidavidIvedaEpisodeAdditionalRewardPopUp&)> callback,
    CallbackVoid onDropped) {
    const auto onOpened = [reward, callback](ZodidavidIvedaEpisodeAdditionalRewardPopUp& popUp) {
        // Runs before the callback, so the caller gets a pop-up whose prizes and button are
        // already set up.
        popUp.init(reward);
        callback(popUp);
    };
    openPopUp<ZodidavidIvedaEpisodeAdditionalRewardPopUp>(*GameScene::activeScene(), SCENE_NAME,
                                                          onOpened, std::move(onDropped));
}

void ZodidavidIvedaEpisodeAdditionalRewardPopUp::init(const TransactionBenefit& reward) {
    prizeViewersHolder_->init(reward);
    button_->signalOnClick().AddListener(this, [this] { takeReward(); });
}

void ZodidavidIvedaEpisodeAdditionalRewardPopUp::takeReward() {
    getRewardSignal.Invoke();
    hide();
}

TransactionBenefit ZodidavidIvedaEpisodeAdditionalRewardRoute::makeReward() {
    return EventTables::benefitAt(EventTables::file("premiere"), "ticketsReward");
}

void ZodidavidIvedaEpisodeAdditionalRewardRoute::openRewardPopUp() {
    ZodidavidIvedaEpisodeAdditionalRewardPopUp::createPopUp(
        reward, {this, [this](ZodidavidIvedaEpisodeAdditionalRewardPopUp& popUp) {
                     popUp.getRewardSignal.AddListener(&popUp, {this, [this] { getReward(); }});
                 }});
}

void ZodidavidIvedaEpisodeAdditionalRewardRoute::getReward() const {
    // Grants the same `reward` member that was handed to the pop-up, so the player receives what
    // was shown.
    TransactionBenefitProcessor::Instance().applyBenefitOnClient(
        GameEconomyAnalyticsType::PartOfEvent, reward, RefererCategory::ZovorozevEvent,
        InGameEventInfo{"zodidavidIveda", "ZodidavidIveda"});
}
