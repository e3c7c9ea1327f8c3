#pragma once

#include <string_view>

/// The steps that a new player takes, in their order.
namespace FirstSessionEvent {

struct Info {
    int id;
    std::string_view title;
};

inline constexpr Info OpenGame{1, "OpenGame"};
inline constexpr Info InitialDialog_DialogStart{2, "InitialDialog_DialogStart"};
inline constexpr Info InitialDialog_DialogFinished{3, "InitialDialog_DialogFinished"};
inline constexpr Info MergeScene_StartLoading{4, "MergeScene_StartLoading"};
inline constexpr Info HowToPlay_TutorialStarted{5, "HowToPlay_TutorialStarted"};
inline constexpr Info HowToPlay_TutorialFinished{6, "HowToPlay_TutorialFinished"};
inline constexpr Info FirstTask_TutorialStarted{7, "FirstTask_TutorialStarted"};
inline constexpr Info FirstTask_TutorialFinished{8, "FirstTask_TutorialFinished"};
inline constexpr Info SecondTask_TutorialStarted{9, "SecondTask_TutorialStarted"};
inline constexpr Info SecondTask_TutorialFinished{10, "SecondTask_TutorialFinished"};
inline constexpr Info MapTask_TutorialStarted{11, "MapTask_TutorialStarted"};
inline constexpr Info Task1_Start{12, "MapTask1_Start"};
inline constexpr Info Task2_Start{13, "MapTask2_Start"};
inline constexpr Info Task3_Start{14, "MapTask3_Start"};
inline constexpr Info Task4_Start{15, "MapTask4_Start"};
inline constexpr Info Task5_Start{16, "MapTask5_Start"};
inline constexpr Info Task6_Start{17, "MapTask6_Start"};
inline constexpr Info Task7_Start{18, "MapTask7_Start"};
inline constexpr Info Task8_Start{19, "MapTask8_Start"};
inline constexpr Info Task9_Start{20, "MapTask9_Start"};

} // namespace FirstSessionEvent

/// The funnel of the first session: reports each step once for a player, and those that were
/// passed over as skipped.
namespace FirstSession {

/// Reads which steps are done. Until then nothing is recorded.
void init();
void logFirstSessionStep(const FirstSessionEvent::Info& step);
bool isFirstSessionFinished();

} // namespace FirstSession
