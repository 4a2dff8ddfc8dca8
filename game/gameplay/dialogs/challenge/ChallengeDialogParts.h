#pragma once

#include "game/ui/frame/DialogParts.h"

// Pieces the challenge dialogs' templates are built from: the dialog family's.
namespace ChallengeDialogParts {

using DialogParts::Element;
using DialogParts::FullScreen;
using DialogParts::Label;

} // namespace ChallengeDialogParts
