#pragma once

#include "core/callbacks/signal.h"
#include "framework/subjects/subject.h"
#include "framework/subjects/subject_locker.h"
#include "platform/scene/component.h"

#include <vector>

enum class TabButtonState { NotActive, Active };

/// A page that a `TabSwitcher` shows and hides.
class IPopUpTab {
public:
    virtual ~IPopUpTab() = default;

    virtual int tabId() const = 0;
    virtual void setDepth(int depth) = 0;
    virtual void onShow() = 0;
    virtual void onHide() = 0;
};

/// The component that the game's tab pages derive from.
class PopUpTab : public Component, public IPopUpTab {
public:
    int tabId() const override { return tabId_; }
    virtual void setTabId(int tabId) { tabId_ = tabId; }

private:
    int tabId_ = 0;
};

/// The button that selects a tab.
class ITabButton {
public:
    virtual ~ITabButton() = default;

    virtual void setButtonState(TabButtonState state) = 0;
    virtual void init(int tabId) = 0;
    /// Carries the tab's id.
    virtual Signal<int>& signalOnClick() = 0;
};

/// The component that the game's tab buttons derive from.
class TabButtonBase : public Component, public ITabButton {};

/// Pages between tabs, each with a button and an id that is its position.
///
/// A layout names them as `tabs="button: page; button: page"`, where a page may be left empty, and
/// the first one shown as `currentTab`.
class TabSwitcher : public Component {
public:
    /// Wires the tabs and shows the current one. The first frame does it if nobody has.
    void init();
    /// `tab` may be null: a button without a page.
    void addTab(PopUpTab* tab, TabButtonBase& button);
    /// Does nothing while a lock is held, or before `init`.
    void switchToTab(int tabId);
    /// Forbids switching until the context or the lock ends. No lock before `init`.
    SubjectLocker::Lock lockSwitch(const SubjectContextRef& context);
    void setDepth(int parentDepth);
    /// Hides every page, then shows the current one again.
    void refreshTabs();

    /// Changes after both pages have been told.
    const IBehaviorSubjectReadonly<int>& currentTab() const { return currentTab_; }
    int tabCount() const { return static_cast<int>(tabButtonPairs_.size()); }

private:
    struct TabButtonPair {
        Ref<PopUpTab> tab;
        Ref<TabButtonBase> button;
    };

    void configure(const Attributes& attributes) override;
    void onCreated() override;
    void onFirstFrame() override { init(); }
    void wire(int tabId);
    void setShown(int tabId, bool shown);

    std::vector<std::pair<Attribute, Attribute>> declaredTabs_;
    std::vector<TabButtonPair> tabButtonPairs_;
    BehaviorSubject<int> currentTab_;
    SubjectLocker locker_{this};
    bool isInitMade_ = false;
};
