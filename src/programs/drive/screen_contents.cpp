#include "programs/drive/screen_contents.h"

#include "platform/base/strings.h"
#include "platform/device/immediate_gui.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "programs/drive/text_catalogue.h"

#include <algorithm>
#include <cctype>

namespace {

using ScreenContents::Item;

/// The centre of the item with the highest rank above 0.
template <class Rank>
std::optional<Vec2> findBest(Rank rankOf) {
    std::optional<Vec2> best;
    int bestRank = 1;
    for (const Item& item : ScreenContents::all()) {
        const int match = rankOf(item);
        if (const int rank = 2 * match + item.tappable; match > 0 && rank >= bestRank) {
            bestRank = rank;
            best = item.rect.center();
        }
    }
    return best;
}

bool endsWithNames(std::string_view path, const std::vector<std::string>& wanted) {
    const std::vector<std::string> names = Strings::split(path, '/');
    auto name = names.begin();
    for (size_t i = 0; i + 1 < wanted.size(); ++i, ++name) {
        name = std::find(name, names.end() - 1, wanted[i]);
        if (name == names.end() - 1) {
            return false;
        }
    }
    return names.back() == wanted.back();
}

std::string onOneLine(std::string_view text) {
    return std::string(Strings::trim(Strings::replaceAll(text, "\n", " ")));
}

/// 2 where the shown text is the wanted one, 1 where it holds it, 0 otherwise.
int matchOf(std::string_view shown, std::string_view wanted) {
    return shown == wanted ? 2 : int(Strings::contains(shown, wanted));
}

/// Whether the byte can be part of a word: an ASCII letter, or any byte of a character beyond
/// ASCII, as every letter of Korean, Japanese or Russian is.
bool isWordByte(char byte) {
    return std::isalpha(static_cast<unsigned char>(byte)) ||
           static_cast<unsigned char>(byte) >= 0x80;
}

/// As `matchOf`, but a text held in a longer one counts only as whole words: the Korean OK, 확인,
/// is not held in 연결을 확인하고 ("check the connection").
int wordMatchOf(std::string_view shown, std::string_view wanted) {
    if (shown == wanted) {
        return 2;
    }
    for (size_t at = shown.find(wanted); !wanted.empty() && at != std::string_view::npos;
         at = shown.find(wanted, at + 1)) {
        const size_t end = at + wanted.size();
        const bool startsWord =
            at == 0 || !isWordByte(shown[at - 1]) || !isWordByte(wanted.front());
        const bool endsWord =
            end == shown.size() || !isWordByte(shown[end]) || !isWordByte(wanted.back());
        if (startsWord && endsWord) {
            return 1;
        }
    }
    return 0;
}

/// In another language, a text also matches where the language's own wording of it shows: the
/// shown text read back as English, or the wanted one as the language says it.
int translatedMatchOf(const TextCatalogue& catalogue, std::string_view shown,
                      std::string_view wanted, const std::vector<std::string>& translations) {
    int best = 0;
    for (const std::string& english : catalogue.englishOf(shown)) {
        best = std::max(best, matchOf(onOneLine(english), wanted));
    }
    for (const std::string& translation : translations) {
        best = std::max(best, wordMatchOf(onOneLine(shown), onOneLine(translation)));
    }
    return best;
}

Item toItem(UiRoot::VisibleWidget seen) {
    const Rect pixels{UiRoot::toPixels(seen.rect.min), UiRoot::toPixels(seen.rect.max)};
    return {std::move(seen.path), std::move(seen.text), pixels, seen.tappable};
}

} // namespace

std::vector<Item> ScreenContents::all() {
    std::vector<Item> items;
    for (UiRoot::VisibleWidget& seen : UiRoot::visibleWidgets()) {
        items.push_back(toItem(std::move(seen)));
    }
    for (const ImmediateGui::ShownControl& control : ImmediateGui::shownControls()) {
        items.push_back({"debug-menu", control.text, control.rect, true});
    }
    return items;
}

std::vector<Item> ScreenContents::controls() {
    std::vector<Item> items;
    for (UiRoot::VisibleWidget& seen : UiRoot::visibleWidgets()) {
        if (seen.tappable && seen.widget->acceptsInput()) {
            items.push_back(toItem(std::move(seen)));
        }
    }
    return items;
}

std::optional<Vec2> ScreenContents::findText(std::string_view text) {
    const std::string wanted = onOneLine(text);
    const TextCatalogue* catalogue = TextCatalogue::running();
    const std::vector<std::string> translations =
        catalogue ? catalogue->translationsOf(text) : std::vector<std::string>();
    return findBest([&](const Item& item) {
        const int match = matchOf(onOneLine(item.text), wanted);
        return catalogue && match < 2
                   ? std::max(match, translatedMatchOf(*catalogue, item.text, wanted, translations))
                   : match;
    });
}

std::optional<Vec2> ScreenContents::findWidget(std::string_view path) {
    return findBest([wanted = Strings::split(path, '/')](const Item& item) {
        return int(endsWithNames(item.path, wanted));
    });
}
