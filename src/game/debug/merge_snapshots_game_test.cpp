/*
 * Shows one page at a time, picked by currentMode_, on top of the functions in
 * MergeSnapshotsUtilities. The None page is the menu; the others lead back to it through Cancel
 * or, apart from the export, once their work is done. A page picked by a button appears at the
 * next draw. The pages share the chosen snapshot and the code text, and the menu clears that text,
 * so import and export start empty.
 */
#include "backend/auth/api_user_id.h"
#include "backend/player/local_api.h"
#include "backend/player/merge_player.h"
#include "core/debug/game_test_widget.h"
#include "core/json/json.h"
#include "game/debug/merge_snapshots.h"
#include "platform/device/application.h"

namespace {

using namespace MergeSnapshotsUtilities;

/// Makes, applies and passes on snapshots of the game.
class MergeSnapshotsGameTest : public UGameTestWidget {
public:
    std::string getName() const override { return "Snapshots Save-Load"; }
    bool isActive() const override {
        return parent().isPlaying() && LocalApi::Instance().currentPlayer();
    }

    void drawWidget() override {
        Header("Snapshots");
        // Import and New have no use for the chosen snapshot, and Delete must keep the one it asks
        // about, so the choice is not offered there.
        if (currentMode_ == EditMode::None || currentMode_ == EditMode::Export) {
            drawChoice();
        }
        switch (currentMode_) {
        case EditMode::None:
            // Returns at once, since the menu needs no Cancel button.
            return drawMenu();
        case EditMode::Import:
            drawImport();
            break;
        case EditMode::Export:
            drawExport();
            break;
        case EditMode::New:
            drawNew();
            break;
        case EditMode::Delete:
            drawDelete();
            break;
        }
        modeButton("Cancel", EditMode::None);
    }

private:
    enum class EditMode { None, Import, Export, New, Delete };

    void modeButton(std::string_view label, EditMode mode) {
        if (Button(label)) {
            currentMode_ = mode;
        }
    }

    void drawChoice() {
        const auto nameOf = [](const SnapshotStorage& snapshot) { return snapshot.displayName(); };
        auto chosen = Dropdown("Snapshot", currentSnapshot_, getSnapshots(), nameOf);
        // During an export another choice makes the text stale; once it is cleared, drawExport()
        // builds the new one in the same draw.
        if (chosen && currentSnapshot_ && nameOf(*chosen) != nameOf(*currentSnapshot_)) {
            snapshotCode_.clear();
        }
        currentSnapshot_ = std::move(chosen);
    }

    void drawMenu() {
        snapshotCode_.clear();
        if (currentSnapshot_) {
            // In this state applySnapshot() skips the backend and resets the local progress only.
            if (!ApiUserId::hasDeviceId()) {
                Label("Logged out. Apply snapshot");
            }
            if (Button("Apply snapshot")) {
                applySnapshot(*currentSnapshot_);
            }
            modeButton("Delete snapshot", EditMode::Delete);
            modeButton("Export snapshot", EditMode::Export);
        }
        Header("New Snapshot");
        modeButton("Import new snapshot", EditMode::Import);
        modeButton("Create new snapshot", EditMode::New);
        if (Button("Switch to old")) {
            switchToOldKey();
        }
    }

    void drawNew() {
        newName_ = TextField("Name", newName_);
        if (!newName_.empty() && Button("Save")) {
            addSnapshot(createSnapshot(newName_));
            currentMode_ = EditMode::None;
        }
    }

    void drawExport() {
        if (snapshotCode_.empty() && currentSnapshot_) {
            snapshotCode_ = currentSnapshot_->toJSON().ToString();
        }
        Label("Code:");
        // The result is dropped, so typing in the area does not change what Copy takes.
        TextArea(snapshotCode_);
        if (Button("Copy")) {
            Application::setClipboardText(snapshotCode_);
        }
    }

    void drawImport() {
        Label("Insert code:");
        snapshotCode_ = TextArea(snapshotCode_);
        if (!snapshotCode_.empty() && Button("Save")) {
            importSnapshot(snapshotCode_);
            currentMode_ = EditMode::None;
        }
        if (Button("Paste")) {
            snapshotCode_ = Application::clipboardText();
        }
    }

    void drawDelete() {
        // A snapshot is sure to be there: this page is entered only from the menu while one is
        // chosen, and drawChoice() does not run here.
        Label("Delete: " + currentSnapshot_->displayName() + "?");
        if (Button("Delete")) {
            deleteSnapshot(*currentSnapshot_);
            currentMode_ = EditMode::None;
        }
    }

    EditMode currentMode_ = EditMode::None;
    // A copy, not a reference into getSnapshots(), whose entries move when one is added or
    // deleted.
    std::optional<SnapshotStorage> currentSnapshot_;
    std::string snapshotCode_;
    std::string newName_;
};

} // namespace

REGISTER_GAME_TEST_DEVICE_WIDGET(MergeSnapshotsGameTest, 42);
