/*
 * Gives each saved value a key and a default for when nothing is stored yet. The setters write
 * plain numbers without checking their range or notifying anyone, so a caller that shows a value
 * must refresh it.
 */
#include "game/flow/save_manager.h"

#include "platform/assets/field_visitor.h"
#include "platform/prefs/preferences.h"

namespace game {
namespace {

using engine::Preferences;

// Testing the key tells a stored 0 from a value never written: hard currency spent down to 0 stays
// 0 and does not return to the starting amount.
int Read(const std::string& key, int absent) {
  return Preferences::HasKey(key) ? Preferences::GetInt(key) : absent;
}

bool IsFlagSet(const char* key) {
  return Preferences::HasKey(key) && Preferences::GetInt(key) == 1;
}

}  // namespace

void SaveManager::Visit(engine::FieldVisitor& v) {
  SingletonMB::Visit(v);
  v.Field("m_StartHardCurrencyValue", m_StartHardCurrencyValue);
  v.Field("m_TutoSoftCurrencyValue", m_TutoSoftCurrencyValue);
}

int SaveManager::GetLevel() const {
  return Read(c_LevelSaveKey, 1);
}

// With no level saved, GetLevel gives 1, so the first call stores 2.
void SaveManager::LevelUp() {
  Preferences::SetInt(c_LevelSaveKey, GetLevel() + 1);
}

int SaveManager::GetSoftCurrency() const {
  return Read(c_SoftCurrencyKey, 0);
}

void SaveManager::SetSoftCurrency(int _Currency) {
  Preferences::SetInt(c_SoftCurrencyKey, _Currency);
}

// Until the tutorial flag is set, clearing leaves the tutorial amount: with 50 configured the
// balance becomes 50, and afterwards 0.
void SaveManager::ClearSoftCurrency() {
  Preferences::SetInt(c_SoftCurrencyKey, IsSCTutoDone() ? 0 : m_TutoSoftCurrencyValue);
}

int SaveManager::GetHardCurrency() const {
  return Read(c_HardCurrencyKey, m_StartHardCurrencyValue);
}

void SaveManager::SetHardCurrency(int _Currency) {
  Preferences::SetInt(c_HardCurrencyKey, _Currency);
}

int SaveManager::GetIncrementalStep(const std::string& _SaveKey) const {
  return Read(_SaveKey, 0);
}

void SaveManager::NextIncrementalStep(const std::string& _SaveKey) {
  Preferences::SetInt(_SaveKey, Read(_SaveKey, 0) + 1);
}

void SaveManager::ClearIncremental(const std::string& _SaveKey) {
  Preferences::SetInt(_SaveKey, 0);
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
