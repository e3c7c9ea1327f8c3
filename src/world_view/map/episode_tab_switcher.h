#pragma once

#include "framework/subjects/subject.h"
#include "platform/ui/widgets.h"
#include "world/content/episode_tab.h"

class TabButton;
class TabSwitcher;
struct EpisodeTabsSet;

/// A scene whose world has the episode's tabs.
class ITabScene {
public:
    virtual ~ITabScene() = default;
    virtual void switchToTab(EpisodeMainSceneTabType tab) = 0;
};

/// The bar that switches between an episode's views. Its buttons are named like the tabs.
class EpisodeMainSceneTabSwitcher : public Component {
public:
    EpisodeMainSceneTabSwitcher();
    ~EpisodeMainSceneTabSwitcher() override;

    /// Shows the buttons of the tabs that the set allows; all four without one.
    void init(const EpisodeTabsSet* tabsSet);
    /// Also to a tab that has no button on show.
    void switchToTab(EpisodeMainSceneTabType tab);
    TabButton& getTabButton(EpisodeMainSceneTabType tab) const;

    const IBehaviorSubjectReadonly<EpisodeMainSceneTabType>& activeTab() const {
        return activeTab_;
    }

private:
    void onCreated() override;

    Child<TabSwitcher> tabSwitcher_{this};
    Child<Table> buttonsTable_{this};
    BehaviorSubject<EpisodeMainSceneTabType> activeTab_{EpisodeMainSceneTabType::Main};
};
