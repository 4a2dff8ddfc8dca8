#pragma once

#include "game/core/data/LocalStoreOperator.h"
#include "game/core/events/EventMgr.h"

#include "platform/engine/Engine.h"
#include "platform/storage/MemoryPrefStore.h"

#include <gtest/gtest.h>

// A headless engine on a manual clock with an in-memory preference store
// under the storage layer.
class StoreFixture : public ::testing::Test {
protected:
    using LocalStoreOperator = Tolvane::DataCenter::Utility::LocalStoreOperator;

    StoreFixture() { LocalStoreOperator::SetStore(&store); }
    ~StoreFixture() override {
        LocalStoreOperator::SetStore(nullptr);
        EventMgr::Clear();
    }

    // One frame at real time `now`.
    void FrameAt(double now) {
        clock.SetRealtime(now);
        engine.Frame();
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    pk::MemoryPrefStore store;
};
