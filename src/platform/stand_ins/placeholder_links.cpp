/*
 * Recognizes links that lead to an app store or to a ".example" host, and shows a sheet in place
 * of the page.
 */
#include "platform/stand_ins/placeholder_links.h"

#include "platform/stand_ins/ui/system_sheet.h"

namespace {

bool isStorePage(std::string_view url) {
    return url.starts_with("market://") || url.starts_with("amzn://");
}

std::string_view hostOf(std::string_view url) {
    constexpr std::string_view SCHEME_END = "://";
    const size_t schemeEnd = url.find(SCHEME_END);
    if (schemeEnd == std::string_view::npos) {
        return {};
    }
    url.remove_prefix(schemeEnd + SCHEME_END.size());
    return url.substr(0, url.find('/'));
}

} // namespace

bool PlaceholderLinks::isPlaceholder(std::string_view url) {
    return isStorePage(url) || hostOf(url).ends_with(".example");
}

void PlaceholderLinks::show(const std::string& url) {
    const bool isStore = isStorePage(url);
    using SystemSheet::_;
    SystemSheet::show({.service = isStore ? _("Test store") : _("Test browser"),
                       .icon = isStore ? "icons/star_gold" : "icons/globe",
                       .title = isStore ? _("Store page") : _("Web page"),
                       .detail = isStore ? _("Ratings and updates") : std::string(hostOf(url)),
                       .note = _("This is a placeholder.\nNo page is opened."),
                       .confirm = _("OK")});
}
