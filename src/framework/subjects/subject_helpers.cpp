/*
 * Builds subjects out of other sources: several subjects, a signal, or the tick of each second.
 */
#include "framework/subjects/subject_helpers.h"

#include "core/timer/each_second.h"
#include "core/util/process_wide.h"

namespace {

class AnyOfSubjects final : public SubjectBase {
public:
    explicit AnyOfSubjects(std::vector<ISubject<>> subjects) : subjects_(std::move(subjects)) {}

    // Adds nothing to this subject's own listeners, since the sources call the handler directly.
    // With two sources that each hand over a current value, a new subscriber is called twice at
    // once unless it skips the initial value.
    void subscribe(const SubjectContextRef& context, Handler handler, bool skipInitial) override {
        for (const ISubject<>& subject : subjects_) {
            subject.subscribe(context, [handler] { handler(nullptr); }, skipInitial);
        }
    }

private:
    std::vector<ISubject<>> subjects_;
};

struct SecondsCounter : Object {
    SecondsCounter() {
        EachSecond::Instance().signalEachSecond.AddListener(
            this, [this] { count.setValue(count.value() + 1); });
    }

    BehaviorSubject<int> count{1};
};

} // namespace

ISubject<> MergeBehaviorSubjects::mergeToSubject(std::vector<ISubject<>> subjects) {
    return ISubject<>(makeRef<AnyOfSubjects>(std::move(subjects)));
}

ISubject<> convertToSubject(SignalVoid& signal) {
    const Ref<SubjectBase> subject = makeRef<SubjectBase>();
    // The listener owns the subject, which therefore lives on with the signal even if the caller
    // keeps no face of it.
    signal.AddListener(nullptr, [subject] { subject->invoke(nullptr); });
    return ISubject<>(subject);
}

const IBehaviorSubjectReadonly<int>& SubjectGenerators::eachSecond() {
    return processWide<SecondsCounter>().count;
}
