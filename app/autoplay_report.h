#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AttemptReport {
  int level = 0;
  bool success = false;
  std::optional<std::string> bonus;
  double gameSeconds = 0;
  int softCurrency = 0;
  int hardCurrency = 0;
  int alliesStart = 0;
  int enemyGroups = 0;
  int enemyUnits = 0;
  // Whether some coin upgrade could be bought before the army met the level's last group.
  bool coinUpgradeBeforeLastFight = false;
  // What the next permanent purchases cost, cheapest first, when the attempt ended.
  std::vector<int> permanentPrices;
};

struct AutoplayReport {
  std::uint32_t seed = 0;
  std::vector<AttemptReport> attempts;
  long long frames = 0;
  double wallSeconds = 0;

  int Successes() const;
  double GameSeconds() const;
  // One JSON object; everything but wall_seconds is the same for the same seed and save.
  void WriteJson(std::ostream& out) const;
  void WriteText(std::ostream& out) const;
  // In the form --report names: "text", or JSON.
  void Write(const std::string& format, std::ostream& out) const;
};

}  // namespace app
