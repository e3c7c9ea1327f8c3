/*
 * Explicitly instantiates the Section template for PendingFreeItems in this source file.
 */
#include "board/discoveries/pending_free_items.h"

#include "backend/player/section_definition.h"

template class Section<PendingFreeItems>;
