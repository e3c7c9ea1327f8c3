/*
 * Blocks a panel of six buttons twice, exempts one, releases it and compares the names of those
 * that accept input at each stage. The lambda counts inactive buttons too, so "hidden" can appear
 * in its list.
 */
#include "tutorials/ui/overlay/block_gui.h"

#include "support/screen_test.h"

namespace {

using BlockGUITest = ScreenTest;

TEST_F(BlockGUITest, GivesBackExactlyWhatItTook) {
    const Ref<SceneObject> screen = load(R"(<panel>
        <button name="wanted" size="100"/> <button name="other" size="100"/>
        <button name="hidden" size="100" active="false"/> <button name="off" size="100"/>
        <button name="disabled" size="100" enabled="false"/> <button name="closing" size="100"/>
    </panel>)");
    const auto live = [&] {
        std::string names;
        for (const Button* button : screen->findAll<Button>(true)) {
            names += button->acceptsInput() ? button->name() + " " : "";
        }
        return names;
    };
    screen->get<Button>("off").setInputEnabled(false);

    BlockGUI block;
    block.blockLayer(*screen);
    // The repeated call must not take a blocked button for one that was off already, or "other"
    // would stay dead after the release.
    block.blockLayer(*screen);
    block.ignoreLayer(screen->get("wanted"));
    EXPECT_EQ(live(), "wanted ");

    screen->get("closing").destroy();
    runFrames(2);
    // "closing" is gone by now, and "off" and "disabled" took no input before the block, so none
    // of the three may appear.
    block.unblockGUI();
    EXPECT_EQ(live(), "wanted other hidden ");

    // The lists outlive the release, so a second one does the same again.
    screen->get<Button>("other").setInputEnabled(false);
    block.unblockGUI();
    EXPECT_EQ(live(), "wanted other hidden ");
}

} // namespace
