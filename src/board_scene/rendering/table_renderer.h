#pragma once

#include <vector>

#include "board/model/point.h"
#include "platform/base/callback.h"
#include "platform/ui/quad_widget.h"

/// Cuts a floor's chequered surface and its frame from a theme's atlas.
///
/// The atlas is five slots square and is itself the drawing of a framed board: three cells by
/// three, with a hole in the middle. The two tones of the cells are its slots (1, 1) and (2, 1),
/// counted from the bottom left.
namespace TableRenderer {

/// The quads in board space, in drawing order. Holes in the board get a frame too.
std::vector<QuadWidget::Quad> createNormalTable(Size size, float cellWidth,
                                                const Callback<bool(Point)>& shouldRenderCell);

} // namespace TableRenderer
