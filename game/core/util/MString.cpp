/*
 * Keeps one builder alive from first use and empties its text at each request.
 */
#include "game/core/util/MString.h"

MString& MString::I() {
    static MString instance;
    instance._stringBuilder.clear();
    return instance;
}
