#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <string>

// One number and one text set on a template, so that a control can keep a
// small setting or state without a class of its own (read through the
// button that carries it).
class DataBase : public pk::Component {
public:
    std::int32_t nParam = 0;
    std::string sParam;
};
