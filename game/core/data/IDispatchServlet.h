#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace Tolvane::DataCenter {

struct DataInfo;
class HttpRequest;

// The sender behind the models' data-server queues.
class IDispatchServlet {
public:
    virtual ~IDispatchServlet() = default;
    // Posts one batch of the model dbname; cbFinish gets whether the server
    // took it, exactly once. The request in flight, or nullptr when nothing
    // was sent. A servlet that cannot post answers false at once, so the
    // batch stays queued.
    virtual std::shared_ptr<HttpRequest> Post(std::string_view dbname, const DataInfo& info,
                                              std::function<void(bool)> cbFinish) const;
    // Nothing logs in to a data server yet, so this stays false.
    virtual bool Logined() const = 0;
};

} // namespace Tolvane::DataCenter
