/*
 * Supplies the int versions of the comparison and of the condition that asks it.
 */
#pragma once

#include "game/core/bindings/VMBase.h"

// "==", ">", "<", ">=", "<=", "!="; any other operator judges false.
class VMComparisonInt : public VMComparisonBase<int> {
public:
    bool Judge(int value) const override;
};

class VMConditionInt : public VMConditionBase<int> {};
