#pragma once

#include "game/ui/frame/DialogBase.h"

namespace pk {
class TemplateRegistry;
}

// The one-time guidance boxes: plain dialogs whose picture and texts are in
// their templates; the OK button and the close mark close them.
class WheelGuidenceBox : public DialogBase {};
class StrangeGuidenceBox : public DialogBase {};

// The four templates "GuidenceBox/LevelBox", "WheelBox", "ObstacleBox" and "SawBox".
void RegisterGuidanceTemplates(pk::TemplateRegistry& templates);
