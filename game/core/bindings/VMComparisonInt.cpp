/*
 * Compares the incoming value, on the left, with nValue: kType ">" with nValue 5 passes 6, not 5.
 */
#include "game/core/bindings/VMComparisonInt.h"

bool VMComparisonInt::Judge(int value) const {
    if (kType == "==") return value == nValue;
    if (kType == ">") return value > nValue;
    if (kType == "<") return value < nValue;
    if (kType == ">=") return value >= nValue;
    if (kType == "<=") return value <= nValue;
    if (kType == "!=") return value != nValue;
    return false;
}
