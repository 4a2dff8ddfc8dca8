#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

#include <functional>
#include <string>
#include <vector>

class MText;

namespace GameScene_Star {

// The star counter of the top bar and the stars that fly to it.
class StarView : public pk::Component {
public:
    static constexpr const char* FlyTweenId = "Star_Fly_Local_Bezier";
    static constexpr float Dip = 200;
    static constexpr double StarInterval = 0.05;

    // Set by the template.
    pk::Ref<pk::SceneObject> iconTf;
    pk::Ref<pk::SceneObject> rootNode;
    pk::Ref<MText> valueTex;
    std::string starTemplate;  // template path of a flying star
    pk::Ref<pk::SceneObject> starParentNode;

    void Init();
    void SetStarNumber(int number);
    // One star per entry from a world point (screen pixels), 0.05 s apart;
    // callback(number) as each lands.
    void FlyStar(float duration, std::vector<int> numbers, pk::Vector3 position, std::function<void(int)> callback);

    const std::vector<pk::Ref<pk::SceneObject>>& Stars() const { return _stars; }

protected:
    void OnDestroy() override;

private:
    pk::Routine FlyRoutine(float duration, std::vector<int> numbers, pk::Vector3 start, std::function<void(int)> callback);
    pk::SceneObject* _GetStar();

    std::vector<pk::Ref<pk::SceneObject>> _stars;
};

} // namespace GameScene_Star
