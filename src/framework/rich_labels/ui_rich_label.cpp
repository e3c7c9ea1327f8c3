#include "framework/rich_labels/ui_rich_label.h"

#include "framework/rich_labels/rich_labels_manager.h"
#include "platform/scene/layouts.h"

REGISTER_ELEMENT(UIRichLabel, "richLabel");

void UIRichLabel::setText(std::string_view text) {
    source_ = text;
    // A text without markup can be shown before the emoji are loaded.
    const bool hasMarkup = !EmojiDatabase::getEmojiPlaceholders(source_).empty();
    Label::setText(hasMarkup ? RichLabelsManager::Instance().emojiDatabase().replaceEmoji(source_)
                             : source_);
}
