#include "game/ui/effects/TweenMgr.h"

#include "game/core/util/BezierTweenExtend.h"
#include "game/core/util/SceneExtend.h"
#include "game/core/util/TweenExtend.h"
#include "game/ui/controls/MImage.h"
#include "game/ui/frame/UIMgr.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace {

bool IsZero(pk::Vector2 v) { return v.x == 0 && v.y == 0; }

pk::Vector3 ControlPoint(const BezierFlyerInfo& info) {
    pk::Vector3 control = info.p2;
    if (!IsZero(info.offH)) control.x = pk::Random::Range(info.offH.x, info.offH.y);
    if (!IsZero(info.offV)) control.y += pk::Random::Range(info.offV.x, info.offV.y);
    return control;
}

} // namespace

void TweenMgr::BezierFlyer(const CellBuilder& cell, const BezierFlyerInfo& info, Callback<void()> callback,
                           std::string actionId) {
    pk::SceneObject* root = UIMgr::TopRoot.Get();
    if (!root) {
        pk::Log::Error("TweenMgr.BezierFlyer: no top layer root to fly in");
        return;
    }
    BezierFlyer(*root, cell, info, std::move(callback), std::move(actionId));
}

void TweenMgr::BezierFlyer(pk::SceneObject& layerRoot, const CellBuilder& cell, const BezierFlyerInfo& info,
                           Callback<void()> callback, std::string actionId) {
    if (info.count <= 0) return;
    if (!cell) {
        pk::Log::Error("TweenMgr.BezierFlyer: no cell to copy");
        return;
    }
    pk::TweenManager& tweens = pk::TweenManager::Current();
    for (int i = 0; i < info.count; ++i) {
        pk::SceneObject* copy = cell(layerRoot);
        if (!copy) {
            pk::Log::Error("TweenMgr.BezierFlyer: the cell gave no copy");
            return;
        }
        if (copy->Parent() != &layerRoot) copy->SetParent(&layerRoot, false);
        if (info.scale > -1) SceneExtend::SetScale3(*copy, info.scale);
        copy->GetTransform().SetLocalPosition(info.p1);
        copy->SetActive(false);

        const pk::Vector3 control = ControlPoint(info);
        const float flight = pk::Random::Range(info.duration, info.duration + 0.5f);
        const pk::Ref<pk::SceneObject> ref(copy);
        pk::Sequence sequence = tweens.NewSequence();
        sequence.SetTarget(*copy).SetId(actionId).SetEase(pk::Ease::InQuad);
        sequence.AppendInterval(info.interval * static_cast<float>(i));
        sequence.AppendCallback([ref] {
            if (pk::SceneObject* o = ref.Get()) o->SetActive(true);
        });
        sequence.Append(BezierTweenExtend::LocalBezierMove(copy->GetTransform(), flight, info.p1, control, info.p3));
        sequence.OnComplete([ref, callback] {
            if (pk::SceneObject* o = ref.Get()) SceneExtend::DestroySelf(*o);
            ActionExtend::InvokeSafe(callback);
        });
    }
}

void TweenMgr::BezierFlyerSprite(const std::string& sprite, const BezierFlyerInfo& info, Callback<void()> callback,
                                 std::string actionId) {
    BezierFlyer(CellOfSprite(sprite), info, std::move(callback), std::move(actionId));
}

TweenMgr::CellBuilder TweenMgr::CellOfTemplate(std::string path) {
    return [path = std::move(path)](pk::SceneObject& parent) { return parent.GetEngine().Instantiate(path, &parent); };
}

TweenMgr::CellBuilder TweenMgr::CellOfSprite(std::string sprite) {
    return [sprite = std::move(sprite)](pk::SceneObject& parent) {
        pk::SceneObject& object = parent.GetEngine().CreateObject("BezierFlyerCell", &parent);
        pk::RectTransform::Of(object);
        MImage& image = object.AddComponent<MImage>(sprite);
        image.SetRaycastTarget(false);
        image.SetNativeSize();
        return &object;
    };
}

pk::CanvasGroup& TweenMgr::Fade(pk::Component& component, float end, float duration) {
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(component.Owner());
    pk::TweenManager::Current().Fade(group, end, duration);
    return group;
}

pk::CanvasGroup& TweenMgr::Fade(pk::Component& component, float start, float end, float duration) {
    auto& group = SceneExtend::GetOrCreateComponent<pk::CanvasGroup>(component.Owner());
    group.SetAlpha(start);
    pk::TweenManager::Current().Fade(group, end, duration);
    return group;
}

pk::Tween TweenMgr::DelayCall(float delay, std::function<void()> callback) {
    return TweenExtend::DelayCall(delay, std::move(callback));
}
