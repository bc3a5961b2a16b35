/*
 * Reads and writes the saved progress by key, passing levels, balances and steps through one clamp
 * in both directions. Raising a level or step reads the kept value, adds one in 64 bits and writes
 * it back through the same clamp. The tutorial flags skip the clamp and count as set only at 1.
 * The soft currency flag also decides what clearing that balance leaves behind.
 */
#include "game/base/save_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>

#include "platform/assets/field_visitor.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace game {
namespace {

using engine::Preferences;

// What the game can play with: levels count from 1, balances and steps from 0, and none
// passes the largest 32-bit integer, so one more never wraps round.
struct Playable {
  int least;
  int most = INT_MAX;
};
constexpr Playable kLevels{1};
constexpr Playable kAmounts{0};

int Kept(const std::string& key, std::int64_t value, Playable range, const char* instead) {
  // Clamps before narrowing: 2147483648 becomes 2147483647 here, while narrowing first would not
  // keep its value.
  const int kept = static_cast<int>(std::clamp<std::int64_t>(value, range.least, range.most));
  if (kept != value) {
    const std::string problem = "\"" + key + "\" " + std::to_string(value) + " is outside " +
                                std::to_string(range.least) + " to " + std::to_string(range.most) +
                                "; " + instead + " " + std::to_string(kept);
    // One warning per file and problem: the same saved value is read again every frame.
    static std::set<std::string> warned;
    if (warned.insert(Preferences::Path() + "\n" + problem).second)
      engine::Log::Warning("SaveManager: " + problem);
  }
  return kept;
}

// The default for an absent key is clamped too. A value out of range is only corrected in the
// result; the stored one stays until the next write.
int Read(const std::string& key, int absent, Playable range) {
  return Kept(key, Preferences::GetInt(key, absent), range, "reading it as");
}

void Write(const std::string& key, std::int64_t value, Playable range,
           engine::Commit commit = engine::Commit::Now) {
  Preferences::SetInt(key, Kept(key, value, range, "saving"), commit);
}

bool IsFlagSet(const char* key) {
  return Preferences::GetInt(key, 0) == 1;
}

}  // namespace

void SaveManager::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_StartHardCurrencyValue", m_StartHardCurrencyValue);
  v.Field("m_TutoSoftCurrencyValue", m_TutoSoftCurrencyValue);
}

int SaveManager::GetLevel() const {
  return Read(c_LevelSaveKey, 1, kLevels);
}

void SaveManager::LevelUp() {
  // Widened before adding, so at 2147483647 the sum does not overflow; it is clamped back and the
  // level stays where it is.
  Write(c_LevelSaveKey, std::int64_t{GetLevel()} + 1, kLevels);
}

int SaveManager::GetSoftCurrency() const {
  return Read(c_SoftCurrencyKey, 0, kAmounts);
}

void SaveManager::SetSoftCurrency(std::int64_t currency, engine::Commit commit) {
  Write(c_SoftCurrencyKey, currency, kAmounts, commit);
}

void SaveManager::ClearSoftCurrency() {
  // Until the tutorial is done, clearing leaves the tutorial's amount instead of 0, so whether
  // SetSCTutoDone runs before or after this call changes the balance.
  Write(c_SoftCurrencyKey, IsSCTutoDone() ? 0 : m_TutoSoftCurrencyValue, kAmounts);
}

int SaveManager::GetHardCurrency() const {
  // The start value only stands in while the key is absent and is not saved by reading. After the
  // first write, changing it no longer affects the balance.
  return Read(c_HardCurrencyKey, m_StartHardCurrencyValue, kAmounts);
}

void SaveManager::SetHardCurrency(std::int64_t currency, engine::Commit commit) {
  Write(c_HardCurrencyKey, currency, kAmounts, commit);
}

int SaveManager::GetIncrementalStep(const std::string& saveKey) const {
  return Read(saveKey, 0, kAmounts);
}

void SaveManager::NextIncrementalStep(const std::string& saveKey) {
  Write(saveKey, std::int64_t{GetIncrementalStep(saveKey)} + 1, kAmounts);
}

void SaveManager::ClearIncremental(const std::string& saveKey) {
  // Stores 0 and keeps the key; GetIncrementalStep returns 0 for an absent key as well.
  Write(saveKey, 0, kAmounts);
}

bool SaveManager::IsSCTutoDone() const {
  return IsFlagSet(c_SoftCurrencyTutoKey);
}

void SaveManager::SetSCTutoDone() {
  Preferences::SetInt(c_SoftCurrencyTutoKey, 1);
}

bool SaveManager::IsHCTutoDone() const {
  return IsFlagSet(c_HardCurrencyTutoKey);
}

void SaveManager::SetHCTutoDone() {
  Preferences::SetInt(c_HardCurrencyTutoKey, 1);
}

}  // namespace game
