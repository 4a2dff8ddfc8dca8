#pragma once

#include <string_view>

// What the in-level dialogs share on their ways out of a level.
namespace LevelRoads {

// Level_Quit with the running level's data id and pieces (0s without a board).
void SendLevelQuit();
// Covers the screen, switches to the
// home scene and lifts the cover once it is there.
void GoHome();

} // namespace LevelRoads
