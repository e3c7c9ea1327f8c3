/*
 * Pins down the rules of subjects: what counts as a change, who hears an emission, and when a
 * subscription ends. Each subscription belongs to a context, and handlers write short notes whose
 * order is then compared. Waiting for a value, routes and managers build on the same rules.
 * Several tests change the subject, its context or its owner from inside a handler, because an
 * emission must survive that.
 */
#include "framework/patterns/manager.h"
#include "framework/patterns/route_base.h"
#include "framework/subjects/root_subject_context.h"
#include "framework/subjects/subject_helpers.h"
#include "platform/scene/stage.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SubjectTest : public GameTest {
protected:
    Callback<void(const int&)> note(char letter) {
        return [this, letter](int value) { notes += letter + std::to_string(value); };
    }

    std::string notes;
    ManualSubjectContext context;
};

TEST_F(SubjectTest, EachKindHasItsOwnIdeaOfAChange) {
    EXPECT_FALSE(BehaviorSubject<int>(5).setValue(5));
    // NaN differs from itself in a plain comparison, which would make each repeated set look like
    // a change.
    EXPECT_FALSE(BehaviorSubject<float>(NAN).setValue(NAN));
    EXPECT_TRUE(BehaviorSubjectRepeat<int>(5).setValue(5));

    BehaviorSubjectList<int> list({1, 2});
    // Lists are compared by length and membership, not by order: {1, 1} has two items, both found
    // in {1, 2}, and so counts as unchanged. {1, 3, 3} differs from {1, 3} by its length.
    EXPECT_FALSE(list.setValue({2, 1}) || list.setValue({1, 1}));
    EXPECT_TRUE(list.setValue({1, 3}) && list.setValue({1, 3, 3}));

    BehaviorSubjectNotNull<Ref<Object>> held;
    // Nothing is held yet, so this subscription stays silent until the first object arrives. Null
    // and the object already held are both refused.
    held.subscribe(context, [this] { notes += 'A'; });
    EXPECT_TRUE(held.setValue(makeRef<Object>()));
    EXPECT_FALSE(held.setValue(nullptr) || held.setValue(held.value()));
    EXPECT_EQ(notes, "A");
}

TEST_F(SubjectTest, AnEmissionReachesThoseSubscribedAtItsStart) {
    Subject<int> subject;
    ManualSubjectContext doomed;
    subject.subscribe(doomed, [&] {
        // C joins during the first emission and hears only the second. B loses its context in the
        // same moment but still gets the 1, and the exception is logged without stopping the
        // others.
        subject.subscribe(context, note('C'));
        doomed.unsubscribeAll();
        throw std::runtime_error("broken");
    });
    subject.subscribe(doomed, note('B'));
    subject.emit(1);
    subject.emit(2);
    EXPECT_EQ(notes, "B1C2");
    EXPECT_THAT(takeErrors(), ElementsAre("broken"));
}

TEST_F(SubjectTest, ANestedEmissionRunsFirstAndTheThirdIsReported) {
    BehaviorSubject<int> subject(0);
    // Each value sets the next one before A hears the current one, so A notes 3, 2, 1. At 3 the
    // set repeats the held value and is refused, which ends the recursion.
    subject.subscribe(
        context, [&](int value) { subject.setValue(std::min(value + 1, 3)); }, SKIP_INITIAL);
    subject.subscribe(context, note('A'));
    subject.setValue(1);
    EXPECT_EQ(notes, "A0A3A2A1");
    EXPECT_THAT(takeErrors(), ElementsAre("REPEATED SUBJECT INVOCATION. INVOKE TIMES:2"));
}

TEST_F(SubjectTest, AHandlerMayDestroyTheSubjectsOwner) {
    auto subject = std::make_unique<BehaviorSubject<int>>(0);
    // This view shares the state of the subject, so the value can still be read once the owner is
    // gone.
    const IBehaviorSubjectReadonly<int> face = *subject;
    // The subject is destroyed in the middle of its own emission, and the handler after this one
    // must still be called.
    subject->subscribe(context, [&] { subject.reset(); }, SKIP_INITIAL);
    subject->subscribe(context, note('A'), SKIP_INITIAL);
    subject->setValue(1);
    runFrames();
    EXPECT_EQ(notes, "A1");
    EXPECT_EQ(face.value(), 1);
}

TEST_F(SubjectTest, SubscriptionsEndWithTheirSceneObjectOrContext) {
    Subject<int> subject;
    const Ref<Component> component = &Stage::createWith<Component>("listener");
    auto& child = Stage::createWith<ChildSubjectContext>("child");
    child.setParent(&getContext(*component));
    const auto derived = createChildContext(component);
    subject.subscribe(component, note('A'));
    subject.subscribe(child, note('B'));
    subject.subscribe(derived, note('C'));
    // Only the subscription call is handed this context. D hears the first emission but is gone by
    // the second.
    subject.subscribe(makeRef<ManualSubjectContext>(), note('D'));
    // The destruction takes effect during the frames that follow, so the first emission still
    // reaches the object and both contexts derived from it.
    component->sceneObject().destroy();
    subject.emit(1);
    runFrames();
    // Subscribing with a destroyed component is accepted without an exception, but E never hears
    // anything.
    subject.subscribe(component, note('E'));
    subject.emit(2);
    EXPECT_EQ(notes, "A1B1C1D1");
    EXPECT_TRUE(getCancellationToken(component).isCancelled());
}

TEST_F(SubjectTest, ABrokenContextSubscribesNothing) {
    Subject<int> subject;
    auto& orphan = Stage::createWith<ChildSubjectContext>("orphan");
    EXPECT_THROW(subject.subscribe(nullptr, note('A')), std::invalid_argument);
    EXPECT_THAT(
        [&] { subject.subscribe(orphan, note('B')); },
        testing::ThrowsMessage<std::logic_error>(HasSubstr("parent context missing orphan")));
    // A context that is its own parent would make the search for a root endless. The loop is
    // logged, and the subscription is refused.
    orphan.setParent(&orphan);
    EXPECT_THROW(subject.subscribe(orphan, note('C')), std::logic_error);
    subject.emit(1);
    EXPECT_EQ(notes, "");
    EXPECT_THAT(takeErrors(), ElementsAre("ChildSubjectContext circular found"));
}

TEST_F(SubjectTest, MergedSubjectsFollowEverySource) {
    BehaviorSubject<int> number(2);
    BehaviorSubject<bool> flag(true);
    Subject<> event;
    MergeBehaviorSubjects::merge(number, flag, [](int n, bool isOn) {
        return isOn ? n : 0;
    }).subscribe(context, note('M'));
    MergeBehaviorSubjects::mergeToSubject({event, flag}).subscribe(context, [this] {
        notes += '*';
    });
    runFrames();
    flag.setValue(false);
    // The merged result is 0 before and after this change, yet it is emitted again: a change of a
    // source is passed on without comparing results.
    number.setValue(3);
    event.emit();
    EXPECT_EQ(notes, "M2M2*M0*M0*");
}

TEST_F(SubjectTest, AWaitEndsWithTheValueOrWithItsContext) {
    BehaviorSubject<int> subject(1);
    const auto above = [&](int limit) {
        // The final -1 is the answer given if the context ends before a value fits.
        return waitForValue(subject, context, [limit](int value) { return value > limit; }, -1);
    };
    // The first wait is met by the 1 already held and keeps it when the subject moves to 2. The
    // second ends with that 2, and the third is ended by the context.
    const Task<int> waits[] = {above(0), above(1), above(9)};
    subject.setValue(2);
    context.unsubscribeAll();
    EXPECT_THAT(std::vector({waits[0].result(), waits[1].result(), waits[2].result()}),
                ElementsAre(1, 2, -1));
}

struct AnswerRoute : RouteBase<int> {
    explicit AnswerRoute(ISubject<int> answers) : answers(answers) {}
    void performFirstAction() override {
        // The subscription uses the route's own context, so it cannot outlast the route.
        answers.subscribe(context(), [this](int answer) { callCallback(answer); });
    }

    ISubject<int> answers;
};

TEST_F(SubjectTest, ARouteLivesUntilItHasAnsweredOnce) {
    Subject<int> answers;
    // Only a weak reference is kept, so the started route has to stay alive by other means until
    // it has answered.
    const Weak<AnswerRoute> route = makeRef<AnswerRoute>(answers);
    route->start([&](int answer) {
        note('R')(answer);
        // Emits again while the first answer is being delivered. The route must not answer a
        // second time, so the notes hold only R1.
        answers.emit(2);
    });
    runFrames();
    answers.emit(1);
    runFrames();
    EXPECT_EQ(notes, "R1");
    EXPECT_FALSE(route);
    // The subject already holds 7, so the route answers while it starts and the task is complete
    // at once.
    EXPECT_EQ(makeRef<AnswerRoute>(BehaviorSubject<int>(7))->startAsync().result(), 7);
}

struct SomeManager : Manager<SomeManager> {
    void init() override {}
    void onRelogin() override { ++relogins; }

    int relogins = 0;
};

TEST_F(SubjectTest, ReloginReplacesAManager) {
    // Holding a reference keeps the replaced instance readable after the relogin.
    const Ref<SomeManager> first = &SomeManager::Instance();
    EXPECT_TRUE(first->isInstanceActive());
    SomeManager::relogin();
    // The first instance has been replaced by now and does not hear this one.
    SomeManager::relogin();
    EXPECT_EQ(first->relogins, 1);
    EXPECT_NE(first.get(), &SomeManager::Instance());
    EXPECT_FALSE(first->isInstanceActive());
}

} // namespace
