#include "platform/engine/Log.h"

int main() {
    pk::Log::Info("plonkit: nothing to play yet");
    return 0;
}
