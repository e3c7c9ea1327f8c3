/*
 * Hands out panel depths from one counter shared by the whole process, which grows by 5 at each
 * request, so a later layer lies over earlier ones.
 */
#include "app/scenes/scene_layer.h"

#include "core/util/process_wide.h"

namespace {

struct DepthCounter {
    int last = 10;
};

} // namespace

int ISceneLayer::NextDepth() {
    return processWide<DepthCounter>().last += 5;
}

int ISceneLayer::TopDepth() {
    return processWide<DepthCounter>().last + 100;
}

int ISceneLayer::TopMostDepth() {
    return processWide<DepthCounter>().last + 1000;
}

void ISceneLayer::takeNextDepth() {
    myDepth_ = NextDepth();
    rootPanel_->setDepth(myDepth_);
}
