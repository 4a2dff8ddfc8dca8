#pragma once

namespace Tolvane::DataCenter {

// The sender behind the models' data-server queues.
class IDispatchServlet {
public:
    virtual ~IDispatchServlet() = default;
    // Nothing logs in to a data server yet, so this stays false.
    virtual bool Logined() const = 0;
};

} // namespace Tolvane::DataCenter
