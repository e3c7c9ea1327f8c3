#pragma once

/// A scene whose buttons a developer can hide, for a clean picture.
class IHideUI {
public:
    virtual ~IHideUI() = default;

    virtual void hideAllUI(bool showUI) = 0;
};
