#pragma once

class MergeGameRunner;

/// The lessons that teach a paid action by making its first use free. The info panel tries each
/// whenever it offers that action for the selected item.
namespace InfoPanelLessons {

void trySpeedUp(MergeGameRunner& gameRunner);
void tryOpenChest(MergeGameRunner& gameRunner);
/// For a bubble that can be had for a video or for crystals.
void tryBubbleUnlock(MergeGameRunner& gameRunner);

} // namespace InfoPanelLessons
