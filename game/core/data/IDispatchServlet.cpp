/*
 * Gives servlets that cannot send a fallback Post, which reports failure through the callback
 * before it returns, so callers must expect re-entry.
 */
#include "game/core/data/IDispatchServlet.h"

#include "game/core/data/sync/DataInfo.h"
#include "game/core/data/sync/HttpRequest.h"

namespace Tolvane::DataCenter {

std::shared_ptr<HttpRequest> IDispatchServlet::Post(std::string_view, const DataInfo&,
                                                    std::function<void(bool)> cbFinish) const {
    if (cbFinish) cbFinish(false);
    return nullptr;
}

} // namespace Tolvane::DataCenter
