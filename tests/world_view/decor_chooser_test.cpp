/*
 * Runs the choice of a decor variant from its start to the saved id, against an editor that only
 * remembers a state string. A test fills the task through offer(), then choose() starts the route.
 * Results gather in saved, the ids given to the save callback, and in ends, the count of end
 * callbacks. Both keep growing over several choose() calls in one test unless they are cleared.
 * Ownership is read back from the shared TaskManager, the same controller that the route is given.
 */
#include "support/economy_test.h"
#include "world/content/world_game_content.h"
#include "world/content/world_holder.h"
#include "world/task_manager.h"
#include "world_view/decor_chooser/choose_decor_pop_up.h"
#include "world_view/map/episode_decor_editor.h"

namespace {

// Both setters store the state at once, so a test can compare currentState() right after a tap.
// Confirming returns a finished task and leaves state_ alone, so the route has no animation to
// wait for.
class TestEditor : public IEpisodeDecorEditor {
public:
    explicit TestEditor(const std::string& state) : IEpisodeDecorEditor(state), state_(state) {}

    std::string currentState() const override { return state_; }
    Ref<Sprite> getStateSpriteIcon(const std::string&) const override { return nullptr; }
    void setDecorStateImmediate(const std::string& state) override { state_ = state; }
    void setDecorState(const std::string& state, bool) override { state_ = state; }
    Task<void> confirmDecorState(std::string) override { return completedTask(); }
    void undoDecorEditing() override { state_ = stateBefore(); }

private:
    std::string state_;
};

class DecorChooserTest : public EconomyTest {
protected:
    DecorChooserTest() {
        WorldGameContent::load();
        WorldHolder::Instance().loadWorld();
        await(TaskManager::Instance().init());
        task->fullTaskId = {"episode-1", 4};
        // The names are editor states and the numbers are the ids that get saved. 11 and 12 are
        // also the variants passed by choose(), while 21 and 22 are the ids offered for a price.
        task->serverIds = {{"a", 11}, {"b", 12}, {"paid", 21}, {"twin", 22}};
    }

    void offer(int freeCount, std::vector<SerTask::PricePair> paid) {
        task->activeOldFreeDecorsCount = freeCount;
        // The order is rebuilt from scratch, so a second offer() in a test replaces the first. It
        // has to be filled before the prices are moved away below.
        task->paidDecorOrder.clear();
        for (const SerTask::PricePair& price : paid) {
            task->paidDecorOrder.push_back(price.serverId);
        }
        task->paidDecorPrices = std::move(paid);
    }

    void choose(const std::string& stateBefore = "default",
                TaskPricingMode mode = TaskPricingMode::FirstChoice) {
        // A new editor for each call keeps the state of an earlier choice out of the next one.
        editor = makeRef<TestEditor>(stateBefore);
        ChooseDecorRoute::startChooseDecore(
            *scene,
            {.decorEditor = editor,
             .task = task,
             .variants = {.valInt1 = 11, .valInt2 = 12},
             .pricingMode = mode,
             .worldTaskController = TaskManager::Instance().mainTasks(),
             .saveStateCallback = [this](const SerTask&, int serverId,
                                         TaskPricingMode) { saved.push_back(serverId); }},
            [this] { ++ends; });
    }

    // Asks about the task's current fullTaskId, so a test that changes the id also changes what is
    // asked here.
    bool owns(int serverId) const {
        return TaskManager::Instance().mainTasks()->isDecorBought(task->fullTaskId, serverId);
    }

    Ref<SerTask> task = makeRef<SerTask>();
    Ref<TestEditor> editor;
    std::vector<int> saved;
    int ends = 0;
};

TEST_F(DecorChooserTest, WithNothingToChooseItEndsWithoutThePopUp) {
    // Neither paid entry counts as something to choose, which leaves one free variant, and 11 is
    // saved without a tap.
    offer(1, {{21, 5, PurchaseMode::DecorSale}, {22, 5, PurchaseMode::Crystals, true}});
    choose();
    EXPECT_EQ(saved, std::vector{11});

    offer(0, {});
    choose();
    // Still the 11 of the first round: an empty offer saves nothing and reports one error, yet it
    // calls the end callback, which makes ends 2.
    EXPECT_EQ(saved, std::vector{11});
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(DecorChooserTest, ASinglePaidVariantIsOwnedWithItsGroupFromTheMomentItIsPaid) {
    // The server takes the price of its own table, so the variant and its price are the story's.
    task->fullTaskId = {"episode-1", 3};
    task->serverIds = {{"a", 11}, {"b", 12}, {"paid", 21}, {"twin", 13}};
    offer(0, {{21, 15, PurchaseMode::Crystals}});
    // Ties 13 to 21, so paying for 21 must make both owned.
    task->paidDecorGroups = {{{21, 13}}};
    const int before = crystals();
    choose();
    Ref<PopUp> chooser = &settledPopUp();
    EXPECT_EQ(chooser->sceneObject().get<Label>("infoLabel").text(), "15");

    chooser->sceneObject().get<GGButton>("yesButton").onClick();
    // Checked before any frame runs: ownership may not wait for the pop-up to close.
    EXPECT_TRUE(owns(21) && owns(13));
    // A second tap during the approval must not charge again: the total falls by 15, not 30, and
    // 21 is saved once.
    chooser->sceneObject().get<GGButton>("yesButton").onClick();
    runFor(3);
    sync();
    EXPECT_EQ(crystals(), before - 15);
    EXPECT_EQ(saved, std::vector{21});
    EXPECT_EQ(ends, 1);
}

TEST_F(DecorChooserTest, TapsAfterAnApproveOrACancelDoNothing) {
    offer(2, {});
    // Approving after picking decor2 saves 12. Cancelling saves 11, the id of state "a" in which
    // the editor started.
    for (const auto& [button, serverId] : {std::pair{"yesButton", 12}, {"noButton", 11}}) {
        saved.clear();
        choose("a", TaskPricingMode::EditExisting);
        tapInPopUp("decor2");
        SceneObject& chooser = settledPopUp().sceneObject();
        // Only the first click decides. The other three follow with no frame in between, so they
        // reach a pop-up that has already been answered.
        for (const char* name : {button, "decor1", "yesButton", "noButton"}) {
            chooser.get<GGButton>(name).onClick();
        }
        EXPECT_EQ(saved, std::vector{serverId});
        EXPECT_EQ(editor->currentState(), task->getStateByServerId(serverId));
        // Lets this pop-up go before the next round opens its own.
        runFor(1);
    }
    EXPECT_EQ(ends, 2);
}

TEST_F(DecorChooserTest, ARealMoneyVariantShowsNoPriceAndCannotBeApproved) {
    // Free variants come before paid ones: decor1 is 11, decor2 is 21 and decor3 is 22.
    offer(1, {{21, 5, PurchaseMode::Crystals}, {22, 1, PurchaseMode::RealMoney}});
    choose();
    tapInPopUp("decor2");
    EXPECT_TRUE(settledPopUp().sceneObject().get("infoPanel").isActive());
    tapInPopUp("decor3");
    EXPECT_FALSE(settledPopUp().sceneObject().get("infoPanel").isActive());
    // The refused approval leaves the pop-up open, so another variant can still be picked and
    // approved.
    tapInPopUp("yesButton");
    EXPECT_TRUE(saved.empty());
    tapInPopUp("decor1");
    tapInPopUp("yesButton");
    EXPECT_EQ(saved, std::vector{11});
}

TEST_F(DecorChooserTest, ItWaitsForAPendingPopUpAndOwnsWhatIsShown) {
    offer(1, {{21, 5, PurchaseMode::Video}});
    PopUp::openPopUp<PopUp>(*scene, "InWorkPopUp", [](PopUp& other) { other.hide(); });
    choose("paid", TaskPricingMode::EditExisting);
    // The editor starts in "paid", so 21 is already shown and becomes owned at once, even while
    // the other pop-up is pending.
    EXPECT_TRUE(owns(21));
    runFrames(5);
    tapInPopUp("yesButton");
    EXPECT_EQ(saved, std::vector{21});
}

} // namespace
