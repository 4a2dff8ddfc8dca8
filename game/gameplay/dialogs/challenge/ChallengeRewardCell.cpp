/*
 * Fills a reward cell with an icon and a count text, each skipped when its Ref is empty, and
 * formats unlimited energy as a duration.
 */
#include "game/gameplay/dialogs/challenge/ChallengeRewardCell.h"

#include "game/player/PropID.h"
#include "game/ui/resources/ResMgr.h"

void ChallengeRewardCell::SetInfo(std::int32_t id, std::int32_t count) {
    if (MText* text = numberTex.Get()) text->SetText(CountText(id, count));
    if (pk::Image* icon = iconImg.Get()) ResMgr::LoadAssetSprite(*icon, "Props/Prop" + std::to_string(id));
}

std::string ChallengeRewardCell::CountText(std::int32_t id, std::int32_t count) {
    if (count == 0) return {};
    if (id != static_cast<std::int32_t>(PropID::UnlimitedEnergy)) return "x" + std::to_string(count);
    // For 1530 minutes, days is 1, hours is 25 - 24 = 1 and minutes is 30, giving "1d1h30m". Zero
    // parts are left out, so 2880 gives "2d".
    const std::int32_t days = count / 1440;
    const std::int32_t hours = count / 60 - days * 24;
    const std::int32_t minutes = count % 60;
    std::string text;
    if (count >= 1440) text += std::to_string(days) + "d";
    if (hours > 0) text += std::to_string(hours) + "h";
    if (minutes > 0) text += std::to_string(minutes) + "m";
    return text;
}
