#include "game/services/update/UpdateVersion.h"

void UpdateVersion::CheckVersion() {
    // No configuration server yet: the check is over at once.
    if (func_finish) func_finish();
}
