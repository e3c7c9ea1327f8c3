#pragma once

// Everything that the source file of a screen usually needs.

#include "platform/scene/component.h"
#include "platform/scene/state_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/table.h"
