#pragma once

#include "game/core/patterns/QueuePoolComponent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>
#include <vector>

enum class FunctionType { None = 0, LuckyPrize = 1, NoAds = 2, CollectBullion = 3, Pig = 4 };
enum class EjectType { Break = 0, Continue = 1 };

std::string_view FunctionTypeName(FunctionType type);

// One automatic pop-up of the home screen.
class EjectItem : public pk::Component {
public:
    FunctionType functionType = FunctionType::None;

    virtual void Init() = 0;
    // True when it showed its pop-up; that pop-up calls End when it closes.
    virtual bool Eject() = 0;
    virtual void ForceEject() {}
    void End(EjectType type);
};

// The queue of automatic pop-ups on the home screen: a pass shows them in
// the configured order, at most the configured number, one after another.
class EjectControl : public QueuePoolComponent<EjectItem> {
public:
    static inline pk::Ref<EjectControl> I;

    void Refresh(bool isCheck);
    void Next(EjectType type);

    std::vector<pk::Ref<EjectItem>> items;

protected:
    void Awake() override { I = pk::Ref<EjectControl>(*this); }
    void OnDestroy() override {
        if (I.Get() == this) I = nullptr;
    }

private:
    int _maxShowNumber = 0;
};
