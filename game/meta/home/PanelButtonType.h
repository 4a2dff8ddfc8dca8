#pragma once

// The bottom menu's buttons, by their index in the menu.
enum class PanelButtonType { Store = 0, Room = 1, Home = 2, Collect = 3, Setting = 4 };
