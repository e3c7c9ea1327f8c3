/*
 * Keeps button and page pairs whose position in the list is the tab's id, and tells them which one
 * is shown. The layout's names are stored by configure, resolved to components in onCreated and
 * wired in init. From then on a click hands the button's id to switchToTab, which hides the old
 * pair, shows the new one and then publishes the id through currentTab_.
 */
#include "framework/ui/tab_switcher.h"

REGISTER_COMPONENT(TabSwitcher);

void TabSwitcher::init() {
    // The flag is set before any wiring, so when the first frame calls again after an early call
    // by hand, no button gets a second click listener.
    if (std::exchange(isInitMade_, true)) {
        return;
    }
    for (int id = 0; id < tabCount(); ++id) {
        wire(id);
    }
    const int current = currentTab_.value();
    setShown(current, true);
    for (int id = 0; id < tabCount(); ++id) {
        if (id != current) {
            setShown(id, false);
        }
    }
}

void TabSwitcher::addTab(PopUpTab* tab, TabButtonBase& button) {
    tabButtonPairs_.push_back({tab, &button});
    // Before init the pair is only stored, since init wires the whole list.
    if (isInitMade_) {
        const int id = tabCount() - 1;
        wire(id);
        setShown(id, false);
    }
}

void TabSwitcher::switchToTab(int tabId) {
    if (!isInitMade_ || tabId == currentTab_.value() || tabId >= tabCount() ||
        locker_.isBlocked()) {
        return;
    }
    // currentTab_ must still hold the old id here, which is one reason why it is set last.
    setShown(currentTab_.value(), false);
    setShown(tabId, true);
    currentTab_.setValue(tabId);
}

SubjectLocker::Lock TabSwitcher::lockSwitch(const SubjectContextRef& context) {
    return isInitMade_ ? locker_.block(context) : SubjectLocker::Lock();
}

void TabSwitcher::setDepth(int parentDepth) {
    for (const TabButtonPair& pair : tabButtonPairs_) {
        if (pair.tab) {
            pair.tab->setDepth(parentDepth);
        }
    }
}

void TabSwitcher::refreshTabs() {
    for (int id = 0; id < tabCount(); ++id) {
        setShown(id, false);
    }
    setShown(currentTab_.value(), true);
}

void TabSwitcher::configure(const Attributes& attributes) {
    if (const Attribute* tabs = attributes.find("tabs")) {
        declaredTabs_ = tabs->pairs();
    }
    currentTab_.setValue(attributes.get<int>("currentTab").value_or(0));
}

void TabSwitcher::onCreated() {
    // Ids follow the declared order: "a: p; b: q" gives a the id 0 and b the id 1 if no tab was
    // added before.
    for (const auto& [button, page] : std::exchange(declaredTabs_, {})) {
        addTab(page.value.empty() ? nullptr : &sceneObject().get<PopUpTab>(page.value),
               sceneObject().get<TabButtonBase>(button.value));
    }
}

void TabSwitcher::wire(int tabId) {
    const auto [tab, button] = tabButtonPairs_[tabId];
    if (tab) {
        tab->setTabId(tabId);
    }
    button->init(tabId);
    button->signalOnClick().AddListener(this, [this](int clicked) { switchToTab(clicked); });
}

void TabSwitcher::setShown(int tabId, bool shown) {
    // Callers pass currentTab_ on unchecked, and a layout may name a tab that does not exist; then
    // nothing is shown.
    if (tabId < 0 || tabId >= tabCount()) {
        return;
    }
    const auto [tab, button] = tabButtonPairs_[tabId];
    if (tab) {
        shown ? tab->onShow() : tab->onHide();
    }
    button->setButtonState(shown ? TabButtonState::Active : TabButtonState::NotActive);
}
