#pragma once

#include <string>

#include "game/flow/singleton_mb.h"

namespace game {

// The player's progress on the device. Holds nothing in memory: every query reads the
// preferences and every change writes them at once.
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
  void SetSoftCurrency(int _Currency);
  void ClearSoftCurrency();
  int GetHardCurrency() const;
  void SetHardCurrency(int _Currency);
  int GetIncrementalStep(const std::string& _SaveKey) const;
  void NextIncrementalStep(const std::string& _SaveKey);
  void ClearIncremental(const std::string& _SaveKey);
  bool IsSCTutoDone() const;
  void SetSCTutoDone();
  bool IsHCTutoDone() const;
  void SetHCTutoDone();
};

}  // namespace game
