/*
 * Chooses how a script's bundles are hosted: `slow` and `fail` have their own modes, and `none`
 * means they count as installed.
 */
#include "platform/device/bundles.h"
#include "programs/drive/script/phrase.h"

namespace {

void setDownloads(Driver&, const Phrase& phrase) {
    using enum Bundles::Hosting;
    const std::string& mode = phrase.text(0);
    Bundles::setHosting(mode == "slow" ? Slow : mode == "fail" ? Failing : Installed);
}

const Command DOWNLOADS{"downloads none|slow|fail", setDownloads, Command::Role::Setting};

} // namespace
