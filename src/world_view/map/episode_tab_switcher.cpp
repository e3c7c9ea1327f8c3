/*
 * Runs the bar of tab buttons and publishes the current tab as an enum value. Ids of the
 * TabSwitcher are cast to the enum and back, so tabs are registered in the enum's order.
 */
#include "world_view/map/episode_tab_switcher.h"

#include "app/widgets/tab_button.h"
#include "platform/base/lists.h"
#include "world/content/episode_package.h"

REGISTER_COMPONENT(EpisodeMainSceneTabSwitcher);

using Tab = EpisodeMainSceneTabType;

EpisodeMainSceneTabSwitcher::EpisodeMainSceneTabSwitcher() = default;
EpisodeMainSceneTabSwitcher::~EpisodeMainSceneTabSwitcher() = default;

void EpisodeMainSceneTabSwitcher::onCreated() {
    for (const Tab tab : enumValues<Tab>()) {
        tabSwitcher_->addTab(nullptr, getTabButton(tab));
    }
    tabSwitcher_->init();
    tabSwitcher_->currentTab().subscribe(this,
                                         [this](int tabId) { activeTab_.setValue(Tab{tabId}); });
}

void EpisodeMainSceneTabSwitcher::init(const EpisodeTabsSet* tabsSet) {
    for (const Tab tab : enumValues<Tab>()) {
        // A hidden button stays registered, so the ids of the others do not shift.
        getTabButton(tab).sceneObject().setActive(!tabsSet || Lists::contains(tabsSet->tabs, tab));
    }
    buttonsTable_->reposition();
}

void EpisodeMainSceneTabSwitcher::switchToTab(Tab tab) {
    tabSwitcher_->switchToTab(static_cast<int>(tab));
}

TabButton& EpisodeMainSceneTabSwitcher::getTabButton(Tab tab) const {
    // The Main tab's button is looked up as "tabMain".
    return buttonsTable_->get<TabButton>("tab" + enumName(tab));
}
