#pragma once

#include "platform/base/object.h"

class IMergeTableController;
class ITaskController;

/// Opens the board scene, for callers that must not depend on its widgets.
void openBoardScene(Ref<IMergeTableController> board, Ref<ITaskController> tasks);
