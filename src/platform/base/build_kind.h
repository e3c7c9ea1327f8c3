#pragma once

/// True in the dev preset, which has the debug menu and the verbose logs.
#ifdef GLAMFOLD_DEV
constexpr bool IS_DEV_BUILD = true;
#else
constexpr bool IS_DEV_BUILD = false;
#endif
