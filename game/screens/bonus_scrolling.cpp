/*
 * Spins a strip of bonus pictures to a bonus chosen beforehand. Play checks the request, shuffles
 * its own copy of the list, swaps the chosen bonus into the place where the travel ends, builds
 * the items and starts a coroutine. Each frame the coroutine turns elapsed time into a scroll
 * distance, and RefreshContent lays out the whole strip from that distance alone.
 */
#include "game/screens/bonus_scrolling.h"

#include <algorithm>
#include <cmath>

#include "game/base/feel_cues.h"
#include "game/screens/bonus_item.h"
#include "packages/custom/extension_methods_list.h"
#include "platform/assets/field_visitor.h"
#include "platform/core/instantiate.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/math/mathf.h"

namespace game {

void BonusScrolling::Visit(engine::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("m_Content", m_Content);
  v.Field("m_ItemPrefab", m_ItemPrefab);
  v.Field("m_ItemHeight", m_ItemHeight);
}

bool BonusScrolling::CanLand(int count, const BonusData* bonusData,
                             const std::vector<engine::Ref<BonusData>>& bonuses) const {
  const std::string where = "BonusScrolling on \"" + gameObject()->name() + "\": ";
  // Written as a negation so that a NaN height is refused too.
  if (!(m_ItemHeight > 0)) {
    engine::Log::Error(where + "m_ItemHeight must be above 0, found " +
                       std::to_string(m_ItemHeight));
    return false;
  }
  if (count < 0) {
    engine::Log::Error(where + "cannot spin a negative count " + std::to_string(count));
    return false;
  }
  // An empty list is refused here as well, which keeps PlaceLandingBonus from taking a remainder
  // by zero.
  if (std::find(bonuses.begin(), bonuses.end(), bonusData) == bonuses.end()) {
    engine::Log::Error(where + "the bonus to land on is not in the reel");
    return false;
  }
  return true;
}

void BonusScrolling::Play(int count, BonusData* bonusData,
                          const std::vector<engine::Ref<BonusData>>& bonuses, float duration,
                          const engine::AnimationCurve& curve, OnEnded onEnded) {
  if (!CanLand(count, bonusData, bonuses))
    return;
  m_Bonuses = bonuses;
  // The landing swap has to follow the shuffle, which would otherwise move the chosen bonus away
  // again.
  CustomPackages::ExtensionMethodsList::Shuffle(&m_Bonuses);
  PlaceLandingBonus(count, bonusData);
  RebuildItems();
  RefreshContent(0);
  StartCoroutine(PlayCoroutine(count, duration, curve, std::move(onEnded)));
}

// A travel of count item heights ends on reel position count mod n.
void BonusScrolling::PlaceLandingBonus(int count, BonusData* bonusData) {
  const int landing = static_cast<int>(std::find(m_Bonuses.begin(), m_Bonuses.end(), bonusData) -
                                       m_Bonuses.begin());
  // With count 10 and 4 bonuses the target is 10 % 4 = 2. The bonus found there takes the chosen
  // one's old place, so the reel keeps the same set.
  const int target = count % static_cast<int>(m_Bonuses.size());
  const engine::Ref<BonusData> displaced = m_Bonuses[target];
  m_Bonuses[target] = bonusData;
  m_Bonuses[landing] = displaced;
}

void BonusScrolling::RebuildItems() {
  while (!m_Items.empty()) {
    if (m_Items.front())
      engine::Destroy(m_Items.front()->gameObject());
    m_Items.erase(m_Items.begin());
  }
  m_ContentHeight = m_Content->rect().height;
  const int visible = engine::Mathf::CeilToInt(m_ContentHeight / m_ItemHeight);
  m_ItemsTrs.clear();
  // A window of 250 with items of 100 needs 3 to cover it, and one more to fill the gap while the
  // strip is shifted by part of an item.
  for (int i = 0; i < visible + 1; ++i) {
    BonusItem* item = engine::Instantiate(*m_ItemPrefab, m_Content.get());
    m_Items.push_back(item);
    m_ItemsTrs.push_back(dynamic_cast<engine::RectTransform*>(item->transform()));
  }
}

void BonusScrolling::RefreshContent(float scrollY) {
  const float h = m_ItemHeight;
  const int n = static_cast<int>(m_Bonuses.size());
  // Items are filled from the highest position downwards. With 4 items of height 100 and scrollY
  // 250 the first shows position 2 + 4 - 1 = 5 and the last shows 2.
  int reelPosition = engine::Mathf::FloorToInt(scrollY / h) + static_cast<int>(m_Items.size()) - 1;
  // fmod keeps the sign of scrollY, so -30 with height 100 gives -30, raised below to 70 to agree
  // with the floor above.
  float offset = std::fmod(scrollY, h);
  if (offset < 0)
    offset += h;
  float y = h / 2 + m_ContentHeight / 2 - offset;
  for (size_t i = 0; i < m_Items.size(); ++i) {
    // Kept non-negative, so that a distance before the start still names a reel position.
    const BonusData& bonus = *m_Bonuses[(reelPosition % n + n) % n];
    m_Items[i]->Init(bonus.m_Icon.get(), bonus.m_Desc);
    m_ItemsTrs[i]->SetAnchoredPosition({0, y});
    --reelPosition;
    y -= h;
  }
}

// The curve and the callback are taken by value because the coroutine goes on after Play has
// returned.
engine::Routine BonusScrolling::PlayCoroutine(int count, float duration,
                                              engine::AnimationCurve curve, OnEnded onEnded) {
  const float distance = m_ItemHeight * static_cast<float>(count);
  int itemsPassed = 0;
  float t = 0;
  // The pass that brings t to 1 or more still refreshes the strip before the loop ends, so the
  // reel is laid out for the end of the curve.
  do {
    t += engine::Time::deltaTime / duration;
    const float y = engine::Mathf::Lerp(0, distance, curve.Evaluate(t));
    RefreshContent(y);
    // A frame that passes several items at once still raises a single tick.
    if (const int passed = engine::Mathf::FloorToInt(y / m_ItemHeight); passed != itemsPassed) {
      itemsPassed = passed;
      FeelCues::onReelTick.Raise();
    }
    co_await engine::NextFrame{};
  } while (t < 1);
  FeelCues::onReelStop.Raise();
  for (const engine::Ref<BonusItem>& item : m_Items)
    item->ActivateSunshaft();
  if (onEnded)
    onEnded();
}

}  // namespace game
