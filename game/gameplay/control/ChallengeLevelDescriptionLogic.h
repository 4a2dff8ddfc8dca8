#pragma once

// What the one-time challenge description does to the records; the dialog
// and the top bar that opens it call these.
class ChallengeLevelDescriptionLogic {
public:
    // The top bar opens the description when a challenge level starts and the
    // player has not seen it yet.
    static bool ShouldOpen();
    // When the dialog wakes: it counts as seen from then on.
    static void OnAwake();
};
