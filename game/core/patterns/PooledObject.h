#pragma once

#include "platform/engine/Component.h"

#include <memory>

class SceneObjectPool;

// Carried by every object a SceneObjectPool makes: where the object goes
// back to, and whether it goes back by itself after a time.
class PooledObject : public pk::Component {
public:
    enum class RecycleMethod { Manual = 0, Time = 1 };

    int Key = 0;  // the template identity of its pool queue
    // Reset to Manual whenever the object becomes inactive, so a user sets
    // Method and Duration again after every Get.
    RecycleMethod Method = RecycleMethod::Manual;
    float Duration = 0;  // seconds of scaled time, with Method Time

    // None when the object is not pooled, or its pool is gone.
    SceneObjectPool* Pool() const;
    void SetPool(SceneObjectPool* pool);

    // Back into its pool (inactive, at the local origin, unturned), or
    // destroyed when it has no pool.
    void Recycle();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The pool may die before the objects it made (they live in the scene),
    // so it is held through the pool's lifetime token.
    std::weak_ptr<SceneObjectPool*> _pool;
    float _timer = 0;
};
