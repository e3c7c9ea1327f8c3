#pragma once

#include "platform/scene/component.h"
#include "platform/ui/panel.h"

/// What scenes and pop-ups share: a root panel that is stacked over everything opened before it.
class ISceneLayer : public Component {
public:
    /// The depth that its root panel was given.
    int myDepth() const { return myDepth_; }
    Panel& rootPanel() const { return *rootPanel_; }

    /// Takes the next free depth. The first is 15.
    static int NextDepth();
    /// Above every scene and pop-up that is open now.
    static int TopDepth();
    static int TopMostDepth();

protected:
    void takeNextDepth();

private:
    Child<Panel> rootPanel_{this};
    int myDepth_ = 20;
};
