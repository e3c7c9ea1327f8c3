/*
 * Instantiates the section template for the saved offers, so its members are compiled here.
 */
#include "board/offers/board_task_item_offer.h"

#include "backend/player/section_definition.h"

template class Section<BoardTaskItemOffersState>;
