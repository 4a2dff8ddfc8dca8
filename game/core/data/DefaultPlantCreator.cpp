/*
 * Builds a separate plant on each call and ignores the name passed in, so a plant has no key
 * prefix until its Initialize runs.
 */
#include "game/core/data/IStoragePlant.h"
#include "game/core/data/LocalStoragePlant.h"
#include "game/core/data/LocalStoreOperator.h"

namespace Tolvane::DataCenter {

DefaultPlantCreator::DefaultPlantCreator() { Utility::LocalStoreOperator::RegisterApplicationEvent(); }

std::unique_ptr<IStoragePlant> DefaultPlantCreator::CreateStoragePlant(std::string_view /*dbName*/) {
    return std::make_unique<Utility::LocalStoragePlant>();
}

} // namespace Tolvane::DataCenter
