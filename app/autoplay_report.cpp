/*
 * Prints the attempts of an autoplay run as JSON or as a fixed-width table, as Write chooses. Both
 * forms work out their totals from the attempts at the time of the call, so totals and rows agree.
 * The frames and wallSeconds fields are printed as they stand and must be set beforehand.
 */
#include "app/autoplay_report.h"

#include <iomanip>
#include <ostream>

#include <nlohmann/json.hpp>

namespace app {

int AutoplayReport::Successes() const {
  int count = 0;
  for (const AttemptReport& attempt : attempts)
    count += attempt.success;
  return count;
}

double AutoplayReport::GameSeconds() const {
  double seconds = 0;
  for (const AttemptReport& attempt : attempts)
    seconds += attempt.gameSeconds;
  return seconds;
}

void AutoplayReport::WriteJson(std::ostream& out) const {
  // The ordered kind keeps keys in the order they are added here, not sorted by name.
  nlohmann::ordered_json json;
  json["seed"] = seed;
  // Set even when no attempt has ended, so that readers find an empty array, not a missing key.
  json["attempts"] = nlohmann::ordered_json::array();
  for (const AttemptReport& attempt : attempts) {
    nlohmann::ordered_json row;
    row["level"] = attempt.level;
    row["result"] = attempt.success ? "success" : "failure";
    row["bonus"] = attempt.bonus ? nlohmann::ordered_json(*attempt.bonus) : nullptr;
    row["game_seconds"] = attempt.gameSeconds;
    row["soft_currency"] = attempt.softCurrency;
    row["hard_currency"] = attempt.hardCurrency;
    row["allies_start"] = attempt.alliesStart;
    row["enemy_groups"] = attempt.enemyGroups;
    row["enemy_units"] = attempt.enemyUnits;
    row["coin_upgrade_before_last_fight"] = attempt.coinUpgradeBeforeLastFight;
    row["permanent_prices"] = attempt.permanentPrices;
    json["attempts"].push_back(row);
  }
  json["totals"]["successes"] = Successes();
  // The cast keeps the subtraction in int, not in the unsigned size type.
  json["totals"]["failures"] = static_cast<int>(attempts.size()) - Successes();
  json["totals"]["game_seconds"] = GameSeconds();
  json["totals"]["frames"] = frames;
  json["totals"]["wall_seconds"] = wallSeconds;
  out << json.dump(2) << '\n';
}

void AutoplayReport::WriteText(std::ostream& out) const {
  out << "seed " << seed << "\n\n";
  // A width holds for the next item only, while left, right and fixed last, so each row sets its
  // alignment anew.
  out << std::left << std::setw(9) << "attempt" << std::setw(7) << "level" << std::setw(9)
      << "result" << std::setw(14) << "bonus" << std::right << std::setw(9) << "seconds"
      << std::setw(7) << "coins" << std::setw(7) << "gems" << std::setw(8) << "allies"
      << std::setw(8) << "groups" << std::setw(8) << "enemies" << '\n';
  for (size_t i = 0; i < attempts.size(); ++i) {
    const AttemptReport& a = attempts[i];
    // Widths are minimums: a bonus name longer than 14 characters is printed whole and pushes the
    // later columns right.
    out << std::left << std::setw(9) << i + 1 << std::setw(7) << a.level << std::setw(9)
        << (a.success ? "success" : "failure") << std::setw(14) << a.bonus.value_or("-")
        << std::right << std::setw(9) << std::fixed << std::setprecision(2) << a.gameSeconds
        << std::setw(7) << a.softCurrency << std::setw(7) << a.hardCurrency << std::setw(8)
        << a.alliesStart << std::setw(8) << a.enemyGroups << std::setw(8) << a.enemyUnits << '\n';
  }
  out << "\n"
      << Successes() << " successes, " << attempts.size() - Successes() << " failures, "
      << std::fixed << std::setprecision(2) << GameSeconds() << " game seconds, " << frames
      << " frames, " << wallSeconds << " wall seconds\n";
}

void AutoplayReport::Write(const std::string& format, std::ostream& out) const {
  // Any format other than "text" gives JSON.
  if (format == "text")
    WriteText(out);
  else
    WriteJson(out);
}

}  // namespace app
