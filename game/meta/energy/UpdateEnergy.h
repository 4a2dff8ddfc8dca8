#pragma once

#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

// The energy display of a screen: the count with the clock to the next point
// (or the full-energy word), the add button that opens the energy dialog,
// and the unlimited-energy icon with its own clock while energy is unlimited.
// Any reference may be absent; what is absent is skipped.
class UpdateEnergy : public pk::Component {
public:
    static constexpr std::string_view TemplatePath = "Energy/UpdateEnergy";
    static constexpr std::string_view FullWordKey = "Goldpig4";

    // Set by the template.
    pk::Ref<MText> energyValueTex;
    pk::Ref<MText> timeValueTex;  // needs a LanguageText for the full-energy word
    pk::Ref<MButton> addButton;
    pk::Ref<pk::SceneObject> unlimitedEnergyIconObj;
    float addWidth = 190;     // not read
    float notAddWidth = 165;  // not read

    // The clock texts: MM:SS under an hour, HH:MM:SS from an hour on.
    static std::string RecoveryClock(std::int64_t seconds);
    // HH:MM:SS under a day, "Nd Hh" from a day on.
    static std::string UnlimitedClock(std::int64_t seconds);

    void _RefreshUI();
    bool IsFull() const { return _isFull; }

    static void RegisterTemplate(pk::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    void _EnergyChange(int last, int now);
    void _ClickAdd(MButton& button);
    void SetWordFull(bool active);
    void StopCounter();
    void ShowUnlimited(bool unlimited);
    void CountDown(std::int64_t seconds, bool unlimited);

    bool _isFull = false;
};
