#include "app/full_disk_warning.h"

#include "core/text/translation.h"
#include "platform/base/main_loop.h"
#include "platform/device/data_folder.h"
#include "platform/stand_ins/ui/system_sheet.h"

namespace {

constexpr float SECONDS_BETWEEN_LOOKS = 1;
constexpr float SECONDS_BETWEEN_WARNINGS = 30;

/// A sheet and not a pop-up, since it must also show over a lesson and outlast a change of scene.
Task<bool> warn() {
    return SystemSheet::show(
        {.service = Translation::_("Storage"),
         .icon = "icons/warning",
         .title = Translation::_("The disk is full"),
         .detail = Translation::_("New progress cannot be saved."),
         .note = Translation::_(
             "Your last save is safe. Free some space, and saving goes on by itself."),
         .confirm = Translation::_("OK")});
}

} // namespace

Task<void> warnWhileDiskIsFull() {
    while (true) {
        co_await delaySeconds(SECONDS_BETWEEN_LOOKS);
        if (DataFolder::isFull()) {
            co_await warn();
            co_await delaySeconds(SECONDS_BETWEEN_WARNINGS);
        }
    }
}
