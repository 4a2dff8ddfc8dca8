/*
 * Sends its object back to the pool that made it, on request or once the time counted in Update
 * passes Duration.
 */
#include "game/core/patterns/PooledObject.h"

#include "game/core/patterns/SceneObjectPool.h"
#include "platform/engine/Engine.h"

SceneObjectPool* PooledObject::Pool() const {
    const auto token = _pool.lock();
    return token ? *token : nullptr;
}

void PooledObject::SetPool(SceneObjectPool* pool) {
    _pool = pool ? pool->_token : std::weak_ptr<SceneObjectPool*>{};
}

void PooledObject::Recycle() {
    SceneObjectPool* pool = Pool();
    if (pool == nullptr) {
        pk::Destroy(Owner());
        return;
    }
    Owner().SetActive(false);
    pk::Transform& t = GetTransform();
    t.SetLocalPosition({});
    t.SetLocalRotation(0);
    pool->Recycle(*this);
}

// A reused object starts from zero, so time from its earlier use does not shorten the new one.
void PooledObject::OnEnable() { _timer = 0; }

void PooledObject::OnDisable() { Method = RecycleMethod::Manual; }

void PooledObject::Update() {
    if (Method != RecycleMethod::Time) return;
    _timer += GetEngine().GetClock().DeltaTime();
    // With Duration 2, a timer at exactly 2 still waits.
    if (Duration < _timer) Recycle();
}
