/*
 * Lends out scene objects by template path and takes them back into one queue per template. Get
 * turns the path into an integer id and takes the oldest object of that queue, or instantiates one
 * and stamps it with the id and this pool. Recycle finds the queue again by the stamped id.
 */
#include "game/core/patterns/SceneObjectPool.h"

#include "game/core/patterns/PooledObject.h"

#include <algorithm>
#include <string>

SceneObjectPool::SceneObjectPool(pk::Engine& engine)
    : _engine(engine), _token(std::make_shared<SceneObjectPool*>(this)) {}

SceneObjectPool::~SceneObjectPool() = default;

int SceneObjectPool::TemplateId(std::string_view path) {
    static std::map<std::string, int, std::less<>> ids;
    const auto found = ids.find(path);
    if (found != ids.end()) return found->second;
    // Ids count up from 1, so none equals the 0 that a fresh PooledObject has as Key.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(path), id);
    return id;
}

void SceneObjectPool::DropDead(Queue& queue) {
    std::erase_if(queue, [](const pk::Ref<pk::SceneObject>& ref) {
        const pk::SceneObject* o = ref.Get();
        return o == nullptr || o->IsPendingDestroy();
    });
}

pk::SceneObject* SceneObjectPool::Get(std::string_view templatePath) {
    const int key = TemplateId(templatePath);
    if (auto found = _pools.find(key); found != _pools.end()) {
        Queue& queue = found->second;
        // Dead entries go before the size is tested; otherwise they would count as waiting and the
        // front could be null.
        DropDead(queue);
        // With two waiting, the older is handed out; with one, it stays and a new object is made.
        if (queue.size() > 1) {
            pk::SceneObject* object = queue.front().Get();
            queue.pop_front();
            return object;
        }
    }

    pk::SceneObject* object = _engine.Instantiate(templatePath);
    if (object == nullptr) return nullptr;
    PooledObject* info = object->GetComponent<PooledObject>();
    if (info == nullptr) info = &object->AddComponent<PooledObject>();
    info->SetPool(this);
    info->Key = key;
    object->SetActive(false);
    if (OnNewObjectInstantiated) OnNewObjectInstantiated(*object);
    return object;
}

void SceneObjectPool::Recycle(PooledObject& info) {
    pk::SceneObject& object = info.Owner();
    object.SetActive(false);
    Queue& queue = _pools[info.Key];
    const pk::Ref<pk::SceneObject> ref(object);
    if (std::find(queue.begin(), queue.end(), ref) != queue.end()) return;
    queue.push_back(ref);
}

void SceneObjectPool::Clear() {
    for (auto& [key, queue] : _pools)
        for (const auto& ref : queue)
            if (pk::SceneObject* o = ref.Get()) pk::Destroy(*o);
    _pools.clear();
}
