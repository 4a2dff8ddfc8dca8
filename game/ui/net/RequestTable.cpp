#include "game/ui/net/RequestTable.h"

ResultInfo DeadlineFailure(const SingleHttp& http) {
    ResultInfo failed;
    failed.Key = http.Key;
    failed.Tag = http.Tag;
    failed.State = RequestState::Fail;
    return failed;
}
