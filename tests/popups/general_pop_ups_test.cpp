/*
 * Covers the message pop-ups, the consent to the terms and the timing of the rate prompt. Pop-ups
 * are opened on the test scene and answered by taps, and their callbacks add words to one shared
 * list, whose order shows which answer came first. The consent and the prompt's history live in
 * KeyValue, which the tests write beforehand and read afterwards.
 */
#include "core/storage/key_value.h"
#include "popups/ui/message_designs.h"
#include "popups/ui/prompt_routes.h"
#include "popups/ui/terms_of_service.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using namespace EnsureTermsOfServiceRoute;

class GeneralPopUpsTest : public SceneTest {
protected:
    // The callback keeps the fixture's address, so it must not be called after the test has ended.
    CallbackVoid note(std::string answer) {
        return [this, answer] { answers.push_back(answer); };
    }

    std::vector<std::string> answers;
};

TEST_F(GeneralPopUpsTest, MessageAnswersOnceAndAsClosedWhenItCannotOpen) {
    NotificationPopUp::create(*scene, note("yes"), note("no"));
    // The notification already holds the scene, so this one cannot open and answers at once,
    // before any tap: hence "dropped" stands first.
    InWorkPopUp::create(*scene, note("dropped"));
    SceneObject& popUp = settledPopUp().sceneObject();
    tap(popUp.get<Widget>("yesButton"));
    tap(popUp.get<Widget>("noButton"));
    tap(popUp.get<Widget>("closeButton"));
    EXPECT_THAT(answers, ElementsAre("dropped", "yes"));
}

TEST_F(GeneralPopUpsTest, OnlyAcceptClosesTheTermsAndStoresTheConsent) {
    InWorkPopUp::create(*scene, {}); // The first request for the terms is dropped.
    const Task<void> route = startRoute();
    runFrames(3);
    // Rejecting, tapping outside, going back and a plain request to hide all leave the route
    // waiting.
    tapInPopUp("buttonReject");
    tap(OUTSIDE);
    send(InputEvent::Type::Back);
    settledPopUp().hideInitiated();
    tapInPopUp("buttonReconsider");
    EXPECT_FALSE(route.isDone() || hasConsent());

    tapInPopUp("buttonAccept");
    await(route);
    // The last digit of the seconds is left open, as time passes while the pop-up is answered.
    EXPECT_THAT(KeyValue::readString(TERMS_KEY), testing::StartsWith("03/02/2026 10:00:0"));
    // With the consent stored, a new route has nothing to ask and is done at once.
    EXPECT_TRUE(startRoute().isDone());
}

TEST_F(GeneralPopUpsTest, UpdatedTermsKeepTheDateOfTheFirstConsent) {
    // An earlier consent that is no date, so that any rewriting of it would show.
    KeyValue::writeString(TERMS_KEY, "long ago");
    const Task<void> route = startRoute();
    tapInPopUp("infoButton");
    EXPECT_TRUE(settledPopUp().sceneObject().get("updatedPrivacyFullText").isActive());
    tapInPopUp("buttonAccept");
    await(route);
    EXPECT_EQ(KeyValue::readString(TERMS_KEY), "long ago");
}

TEST_F(GeneralPopUpsTest, RatePromptComesBackAfterEverLongerGaps) {
    // Nothing shows below level 3. Unrated, a gap of 5 launches is enough at launch 19 but not at
    // 20, where 10 are enough by launch 25. Once rated, 40 are enough at launch 90, while at 119 a
    // gap of 49 is not and at 120 one of 50 is.
    const struct {
        int level, launch, lastShown;
        bool isRated, isDue;
    } cases[] = {
        {2, 1, 0, false, false},  {3, 1, 0, false, true},    {3, 19, 15, false, false},
        {3, 19, 14, false, true}, {3, 20, 15, false, false}, {3, 25, 15, false, true},
        {3, 25, 15, true, false}, {3, 90, 50, true, true},   {3, 119, 70, true, false},
        {3, 120, 70, true, true},
    };
    for (const auto& [level, launch, lastShown, isRated, isDue] : cases) {
        KeyValue::writeInt("rate.shown", lastShown);
        KeyValue::writeInt("rate.liked", isRated);
        EXPECT_EQ(RateMiniRoute::isTimeToShow(level, launch), isDue) << launch << ", " << lastShown;
    }
}

} // namespace
