#pragma once

class Driver;

/// Proves, by input only, that the game can be played on from wherever it stands: whatever is open
/// can be left, the board takes a move, the map and the board lead to each other, nothing is left
/// holding the scene's routes back, and the server agrees. Fails the line otherwise.
void proveWayOut(Driver& driver);
