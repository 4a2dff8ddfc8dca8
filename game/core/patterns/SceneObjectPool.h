#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

class PooledObject;

// Reuses short-lived effect objects, keyed by the template they were made
// from. One belongs to the game manager; Clear at level teardown destroys
// what waits, otherwise the waiting objects go with their scene.
//
// Once a template has had an object back, one always stays waiting: Get
// takes from a queue only while it holds two or more.
class SceneObjectPool {
public:
    using Queue = std::deque<pk::Ref<pk::SceneObject>>;

    explicit SceneObjectPool(pk::Engine& engine = pk::Engine::Current());
    ~SceneObjectPool();
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    // The identity of the template at path, the same number for the whole run.
    static int TemplateId(std::string_view path);

    // An inactive object made from the template at path, reused or new (with
    // a PooledObject). An unknown path logs an error and gives nullptr.
    pk::SceneObject* Get(std::string_view templatePath);
    template <class T>
    T* Get(std::string_view templatePath) {
        pk::SceneObject* object = Get(templatePath);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Queues the object of info, inactive; it keeps its parent. An object
    // already waiting is not queued twice, since it would be handed out twice.
    void Recycle(PooledObject& info);
    // Destroys every waiting object and forgets every queue.
    void Clear();

    const std::map<int, Queue>& Pool() const { return _pools; }

    // Raised with each newly made object.
    std::function<void(pk::SceneObject&)> OnNewObjectInstantiated;

private:
    friend class PooledObject;

    // Objects destroyed elsewhere (with their scene) leave dead entries.
    static void DropDead(Queue& queue);

    pk::Engine& _engine;
    std::map<int, Queue> _pools;
    std::shared_ptr<SceneObjectPool*> _token;
};
