#pragma once

/// The roof's side of every seam below it: the log-in's managers and prompts, the endpoints'
/// settings, the first scene, the map and the downloads of its art, and the links between the
/// features.
namespace GameWiring {

/// Before anything loads. Later calls change nothing.
void connect();

} // namespace GameWiring
