#pragma once

#include <cstdint>
#include <string>

#include "game/base/singleton_mb.h"
#include "platform/prefs/commit.h"

namespace game {

// The player's progress on the device. Holds nothing in memory: every query reads the
// preferences and every change writes them, at once unless the caller lets a balance wait
// for the end of the frame. What is read and written stays within
// what the game can play (a level from 1, balances and steps from 0, none past the largest
// 32-bit integer); a value beyond is clamped with one warning naming the key and both values.
class SaveManager : public SingletonMB<SaveManager> {
 public:
  static constexpr const char* c_LevelSaveKey = "Level";
  static constexpr const char* c_SoftCurrencyKey = "SoftCurrency";
  static constexpr const char* c_HardCurrencyKey = "HardCurrency";
  static constexpr const char* c_SoftCurrencyTutoKey = "SoftCurrencyTuto";
  static constexpr const char* c_HardCurrencyTutoKey = "HardCurrencyTuto";

  int m_StartHardCurrencyValue = 0;
  int m_TutoSoftCurrencyValue = 0;

  void Visit(engine::FieldVisitor& v) override;

  int GetLevel() const;
  void LevelUp();
  int GetSoftCurrency() const;
  // Balances are kept from 0 to the largest 32-bit integer; a value beyond is clamped with
  // a warning, so a sum may be passed as it is.
  void SetSoftCurrency(std::int64_t currency, engine::Commit commit = engine::Commit::Now);
  void ClearSoftCurrency();
  int GetHardCurrency() const;
  void SetHardCurrency(std::int64_t currency, engine::Commit commit = engine::Commit::Now);
  int GetIncrementalStep(const std::string& saveKey) const;
  void NextIncrementalStep(const std::string& saveKey);
  void ClearIncremental(const std::string& saveKey);
  bool IsSCTutoDone() const;
  void SetSCTutoDone();
  bool IsHCTutoDone() const;
  void SetHCTutoDone();
};

}  // namespace game
